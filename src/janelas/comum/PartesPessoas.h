#pragma once

#include "framework/dataaware/GridColumn.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

class DataGrid;
class DataNavigator;
class DataSource;
class QAction;
class QButtonGroup;
class QGroupBox;
class QMenu;
class QPushButton;
class TmstCadastro;

// What the client and prospect registry windows lay out alike.
namespace PartesPessoas {

// The contacts grid: name, job, phone, mobile, e-mail, birth date and the
// "Impr." and "Princ." flags.
QList<GridColumn> ColunasContatos();

// The contacts page over contatos: the navigator and the grid with the
// columns above; Insert in the grid adds a row, as "Adicionar" does, and the
// focus goes back to the grid when the row is confirmed or cancelled;
// enviarEmail writes to the current contact.
void MontarContatos(DataSource *contatos, DataNavigator *navegador, DataGrid *grade, QPushButton *enviarEmail);

// A new message to the address in the desktop's mail program.
void EnviarEmail(const QString &endereco);

// The " Procurar por: " choices above the window's search page, one radio
// button a title, the first one chosen. Choosing one, or showing the page,
// calls procurar with the choice's number; Enter in the search box shows the
// first page. The group box is given back through grupo.
QButtonGroup *MontarProcurarPor(
    TmstCadastro &janela, const QStringList &titulos, const std::function<void(int)> &procurar, QGroupBox *&grupo);

// A menu item named nome (its object name), kept in acoes by that name.
QAction *NovaAcao(
    QMenu *menu, const char *nome, const QString &texto, bool habilitada, QHash<QString, QAction *> &acoes);

} // namespace PartesPessoas
