/*
 * Builds the addresses page. Both state combos, billing and delivery, get the fixed list of state
 * codes and upper-case input before every control is bound to the clients source.
 */
#include "janelas/clientes/PaginaEnderecosCliente.h"

#include "ui_PaginaEnderecosCliente.h"

#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"

PaginaEnderecosCliente::PaginaEnderecosCliente(DataSource *clientes, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::PaginaEnderecosCliente>())
{
    m_ui->setupUi(this);
    for (DataTextComboBox *estado : { m_ui->cbxCobEstado, m_ui->cbxEntEstado }) {
        estado->setNames(Estados());
        estado->setUpperCase(true);
    }
    DataBinding::bind(this, clientes);
}

PaginaEnderecosCliente::~PaginaEnderecosCliente() = default;

const QStringList &PaginaEnderecosCliente::Estados()
{
    // Built once on the first call and shared by every caller. The first literal ends with a
    // space, so the joined text splits into exactly 27 codes with no empty entry.
    static const QStringList siglas = QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO "
                                                     "RR RS SC SE SP TO")
                                          .split(QLatin1Char(' '));
    return siglas;
}
