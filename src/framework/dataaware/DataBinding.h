#pragma once

class DataSource;
class QWidget;

// Binding a whole page at once: a page laid out in a form file names each
// control's column in its fieldName property, and one call hands every such
// control under the page (at any depth) the data source.
namespace DataBinding {

// Sets the data source of every data-aware control under page that names a
// field; returns how many were bound. Controls without a field name are left
// as they are.
int bind(QWidget *page, DataSource *source);

} // namespace DataBinding
