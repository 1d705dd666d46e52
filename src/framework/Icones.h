#pragma once

#include <QIcon>
#include <QString>

// The pictures of buttons and menu items, by their freedesktop names
// ("go-first", "document-print"). The desktop's icon theme is asked first;
// the program carries Adwaita's full-colour icons (24 and 48 pixels, under
// ":/icons/") for every name it uses, so a desktop without a theme, or one
// that lacks the name, still shows them.
namespace Icones {

QIcon Icone(const QString &nome);

} // namespace Icones
