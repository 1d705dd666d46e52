/*
 * Pix settings page. The box lists the company entry first, then each bank account in description
 * order. Changing the box calls Mostrar, which reads that receiver and the company-wide options
 * into the fields. Gravar writes the receiver of the chosen account, then the options, and reads
 * everything back through Mostrar. The receiver belongs to the account, while the slip flag and
 * the message are shared, so both are reloaded whichever entry is chosen.
 */
#include "janelas/registros/PaginaPix.h"

#include "billing/boletos/ConfiguracaoPix.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "framework/services/Services.h"
#include "funcoes/uPix.h"
#include "system/udtmSistema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

PaginaPix::PaginaPix(TdtmSistema &sistema, QWidget *parent)
    : QWidget(parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("pagPix"));
    cbxConta = new QComboBox(this);
    cbxConta->setObjectName(QStringLiteral("cbxConta"));
    // The company entry carries ConfiguracaoPix::Empresa as its data, so currentData().toInt()
    // tells it apart from the account ids.
    cbxConta->addItem(QStringLiteral("Empresa (todas as contas)"), ConfiguracaoPix::Empresa);
    // A local query on the system connection. If it fails to open, the box holds only the company
    // entry.
    Dataset contas(&sistema.IBODatabase);
    contas.setSql(
        QStringLiteral("SELECT ID_CONTABANCARIA, TX_DESCRICAO FROM FSC_CONTASBANCARIAS ORDER BY TX_DESCRICAO"));
    if (contas.open()) {
        contas.fetchAll();
        // Positions run from 1 to recordCount, after fetchAll has read the rows.
        for (int i = 1; i <= contas.recordCount(); ++i) {
            contas.moveTo(i);
            // Column 0, the id, becomes the item data, and column 1, the description, becomes the
            // text, following the order of the SELECT.
            cbxConta->addItem(contas.value(1).toString(), contas.value(0).toInt());
        }
    }
    // setMaxLength only caps typing. The shorter limits named in the hints (25 and 15 letters) are
    // not enforced on this page.
    const auto campo = [this](const char *nome, int limite, const QString &dica) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(limite);
        e->setPlaceholderText(dica);
        return e;
    };
    edtChave = campo("edtChave", 77, QStringLiteral("CPF, CNPJ, e-mail, +55 DDD número ou chave aleatória"));
    edtNome = campo("edtNome", 60, QStringLiteral("até 25 letras, sem acentos"));
    edtCidade = campo("edtCidade", 60, QStringLiteral("até 15 letras, sem acentos"));
    chkBoletos = new QCheckBox(QStringLiteral("Imprimir o Pix da empresa nos boletos"), this);
    chkBoletos->setObjectName(QStringLiteral("chkBoletos"));
    edtMensagem = new QPlainTextEdit(this);
    edtMensagem->setObjectName(QStringLiteral("edtMensagem"));
    edtMensagem->setToolTip(QStringLiteral("{nome}, {valor}, {vencimento}, {linha} (linha digitável) e {pix} "
                                           "(Pix Copia e Cola) são trocados pelos dados do documento."));
    btnGravarPix = new QPushButton(QStringLiteral("&Gravar Pix"), this);
    btnGravarPix->setObjectName(QStringLiteral("btnGravarPix"));

    auto *campos = new QFormLayout(this);
    campos->addRow(QStringLiteral("Conta"), cbxConta);
    campos->addRow(QStringLiteral("Chave Pix"), edtChave);
    campos->addRow(QStringLiteral("Nome do recebedor"), edtNome);
    campos->addRow(QStringLiteral("Cidade do recebedor"), edtCidade);
    campos->addRow(chkBoletos);
    campos->addRow(new QLabel(QStringLiteral("Mensagem do WhatsApp: {nome} {valor} {vencimento} {linha} {pix}"), this));
    campos->addRow(edtMensagem);
    campos->addRow(btnGravarPix);
    // Connected after the box is filled, so the first addItem, which makes index 0 current, does
    // not call Mostrar early. The call below loads that first entry.
    connect(cbxConta, &QComboBox::currentIndexChanged, this, &PaginaPix::Mostrar);
    connect(btnGravarPix, &QPushButton::clicked, this, &PaginaPix::Gravar);
    Mostrar();
}

void PaginaPix::Mostrar()
{
    Connection &banco = m_sistema.IBODatabase;
    // For the company entry, currentData() gives ConfiguracaoPix::Empresa, so the company's
    // receiver is read.
    const RecebedorPix recebedor = ConfiguracaoPix::Ler(banco, cbxConta->currentData().toInt());
    edtChave->setText(recebedor.chave);
    edtNome->setText(recebedor.nome);
    edtCidade->setText(recebedor.cidade);
    const ConfiguracaoPix::Opcoes opcoes = ConfiguracaoPix::LerOpcoes(banco);
    chkBoletos->setChecked(opcoes.boletos);
    // An empty saved message shows the default text, so the next save writes that default out as
    // the message.
    edtMensagem->setPlainText(opcoes.mensagem.isEmpty() ? ConfiguracaoPix::MensagemPadrao : opcoes.mensagem);
}

bool PaginaPix::Gravar()
{
    Connection &banco = m_sistema.IBODatabase;
    // One timestamp serves both writes, so receiver and options carry the same moment.
    const QDateTime agora = Services::clock().now();
    const QString erro = ConfiguracaoPix::Gravar(banco, cbxConta->currentData().toInt(),
        { edtChave->text(), edtNome->text(), edtCidade->text() }, m_sistema.IdUsuarioAtual, agora);
    // ConfiguracaoPix::Gravar returns an error text, empty on success. When the receiver is
    // refused, the options are not written at all.
    if (!erro.isEmpty()) {
        Services::prompter().message(MessageType::Warning, erro);
        return false;
    }
    // Reached only after the receiver was written, so a failure here leaves the receiver saved and
    // the options not.
    if (!ConfiguracaoPix::GravarOpcoes(
            banco, { chkBoletos->isChecked(), edtMensagem->toPlainText() }, m_sistema.IdUsuarioAtual, agora)) {
        Services::prompter().message(MessageType::Error, QStringLiteral("Não foi possível gravar as opções do Pix."));
        return false;
    }
    // The fields are read back from the database, so they show what was stored.
    Mostrar();
    Services::prompter().message(MessageType::Information, QStringLiteral("Configurações do Pix gravadas."));
    return true;
}
