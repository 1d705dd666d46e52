#include "framework/dataaware/DataBinding.h"

#include "framework/dataaware/DataAwareControl.h"

#include <QWidget>

namespace DataBinding {

// findChildren searches at every depth, and the dynamic_cast picks out the widgets that are also
// data-aware controls.
int bind(QWidget *page, DataSource *source)
{
    int bound = 0;
    for (QWidget *child : page->findChildren<QWidget *>()) {
        auto *control = dynamic_cast<DataAwareControl *>(child);
        if (control && !control->fieldName().isEmpty()) {
            control->setDataSource(source);
            ++bound;
        }
    }
    return bound;
}

} // namespace DataBinding
