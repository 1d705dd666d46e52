/*
 * Builds the client window's header group from its designer form and binds every control to the
 * clients source given by the window. The situation combo stores one letter per option ("A", "I"
 * or "B"), and AjustarCodigo lets the window switch the code field between typed and read only.
 */
#include "janelas/clientes/CabecalhoCliente.h"

#include "ui_CabecalhoCliente.h"

#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"

CabecalhoCliente::CabecalhoCliente(DataSource *clientes, QWidget *parent)
    : QGroupBox(parent)
    , m_ui(std::make_unique<Ui::CabecalhoCliente>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("grpCabecalho"));
    m_ui->cbxSituacao->setOptions({ QStringLiteral("Ativo"), QStringLiteral("Inativo"), QStringLiteral("Bloqueado") },
        { QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("B") });
    DataBinding::bind(this, clientes);
}

CabecalhoCliente::~CabecalhoCliente() = default;

void CabecalhoCliente::AjustarCodigo(bool automatico)
{
    DataLineEdit *codigo = m_ui->edtCodigo;
    codigo->setReadOnly(automatico);
    codigo->setFocusPolicy(automatico ? Qt::ClickFocus : Qt::StrongFocus);
    QPalette cores = codigo->palette();
    // The read-only code takes the group's button colour as its background; otherwise it gets the
    // group's own base colour back, so switching back and forth never leaves a stale colour.
    cores.setColor(QPalette::Base, automatico ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    codigo->setPalette(cores);
}
