#pragma once

// Qt's own texts (print dialog, text-field context menu, standard buttons)
// in Portuguese (Brazil), from the translations installed with Qt.
namespace TraducoesQt {

// Installs them in the running application once; false when they are not
// found (Qt's texts then stay in English).
bool Instalar();

} // namespace TraducoesQt
