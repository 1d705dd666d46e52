/*
 * Processes bank return files for one account. Only accounts whose CRM_COBRANCA_CONTAS row has
 * layout '240' or '400' are listed. ListarPasta fills the list with
 * RetornoBancario::ArquivosPendentes for the chosen account, and "Escolher Arquivos..." adds files
 * picked starting in the account's configured folder; Adicionar skips paths already listed and
 * ticks new ones. Processar runs each ticked file through RetornoBancario::ProcessarArquivo, keeps
 * the results in m_resultados, writes their totals to txtResultado and unticks files that
 * succeeded; Relatorio previews a report over m_resultados.
 */
#include "janelas/bancaria/JanelaRetornoBancario.h"

#include "billing/bancaria/ConfiguracaoCobrancaBancaria.h"
#include "billing/bancaria/RelatorioCobrancaBancaria.h"
#include "billing/comum/Consultas.h"
#include "framework/services/Services.h"
#include "system/udtmSistema.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

JanelaRetornoBancario::JanelaRetornoBancario(TdtmSistema &sistema, QWidget *parent)
    : QDialog(parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("JanelaRetornoBancario"));
    setWindowTitle(QStringLiteral("Processar Retorno"));
    Connection &banco = sistema.IBODatabase;
    // Run before the account query, which joins the collection table.
    CobrancaBancaria::GarantirTabelas(banco);
    cbxConta = new QComboBox(this);
    cbxConta->setObjectName(QStringLiteral("cbxConta"));
    for (const QVector<QVariant> &l : Consultas::Linhas(banco,
             QStringLiteral("SELECT B.ID_CONTABANCARIA, B.TX_DESCRICAO FROM FSC_CONTASBANCARIAS B JOIN "
                            "CRM_COBRANCA_CONTAS G ON G.ID_CONTABANCARIA = B.ID_CONTABANCARIA WHERE G.TP_LAYOUT IN "
                            "('240', '400') ORDER BY B.TX_DESCRICAO")))
        cbxConta->addItem(l.value(1).toString().trimmed(), l.value(0).toInt());
    lstArquivos = new QListWidget(this);
    lstArquivos->setObjectName(QStringLiteral("lstArquivos"));
    txtResultado = new QPlainTextEdit(this);
    txtResultado->setObjectName(QStringLiteral("txtResultado"));
    txtResultado->setReadOnly(true);
    // Creates a button owned by the dialog with its object name set.
    const auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    btnEscolher = botao("btnEscolher", QStringLiteral("&Escolher Arquivos..."));
    btnProcessar = botao("btnProcessar", QStringLiteral("&Processar"));
    btnRelatorio = botao("btnRelatorio", QStringLiteral("&Relatório"));
    btnFechar = botao("btnFechar", QStringLiteral("&Fechar"));
    // Stays disabled until a run has produced results.
    btnRelatorio->setEnabled(false);

    auto *topo = new QFormLayout;
    auto *rotuloConta = new QLabel(QStringLiteral("&Conta bancária"), this);
    rotuloConta->setBuddy(cbxConta);
    topo->addRow(rotuloConta, cbxConta);
    auto *rotuloArquivos = new QLabel(QStringLiteral("&Arquivos (marcados serão processados)"), this);
    rotuloArquivos->setBuddy(lstArquivos);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnEscolher);
    botoes->addStretch(1);
    for (QPushButton *b : { btnProcessar, btnRelatorio, btnFechar })
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(rotuloArquivos);
    layout->addWidget(lstArquivos, 1);
    layout->addWidget(new QLabel(QStringLiteral("Resultado"), this));
    layout->addWidget(txtResultado, 2);
    layout->addLayout(botoes);
    // Changing account clears the list and lists that account's pending files; files added by hand
    // are dropped.
    connect(cbxConta, &QComboBox::currentIndexChanged, this, &JanelaRetornoBancario::ListarPasta);
    connect(btnEscolher, &QPushButton::clicked, this, [this] {
        // The start folder is read from the stored configuration each time; cancelling gives an
        // empty list, so nothing is added.
        Adicionar(QFileDialog::getOpenFileNames(this, QStringLiteral("Arquivos de retorno"),
            CobrancaBancaria::Ler(m_sistema.IBODatabase, cbxConta->currentData().toInt()).pasta));
    });
    // A lambda so Processar runs with its default and shows the report; connected directly, the
    // checked argument of clicked (false) would be passed as relatorio.
    connect(btnProcessar, &QPushButton::clicked, this, [this] { Processar(); });
    connect(btnRelatorio, &QPushButton::clicked, this, &JanelaRetornoBancario::Relatorio);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 560);
    ListarPasta();
}

void JanelaRetornoBancario::ListarPasta()
{
    lstArquivos->clear();
    // With no eligible account only the message is shown and Adicionar is not called.
    if (cbxConta->count() == 0) {
        txtResultado->setPlainText(
            QStringLiteral("Nenhuma conta tem o layout dos arquivos configurado (Configuração de Cobrança Bancária)."));
        return;
    }
    Adicionar(RetornoBancario::ArquivosPendentes(m_sistema.IBODatabase, cbxConta->currentData().toInt()));
}

void JanelaRetornoBancario::Adicionar(const QStringList &caminhos)
{
    for (const QString &caminho : caminhos) {
        // Duplicates are found by exact path text, so the same file under a differently written
        // path is listed twice.
        if (!lstArquivos->findItems(caminho, Qt::MatchExactly).isEmpty())
            continue;
        auto *item = new QListWidgetItem(caminho, lstArquivos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // Enabled by the number of files listed, whether or not any is ticked.
    btnProcessar->setEnabled(lstArquivos->count() > 0);
}

QVector<RetornoBancario::Resultado> JanelaRetornoBancario::Processar(bool relatorio)
{
    // Results of the previous run are discarded, so the report covers only this run.
    m_resultados.clear();
    QStringList texto;
    // Every ticked file is processed against the account chosen now.
    const int conta = cbxConta->currentData().toInt();
    for (int i = 0; i < lstArquivos->count(); ++i) {
        QListWidgetItem *item = lstArquivos->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        // Each file gets its own call and its own timestamp.
        const RetornoBancario::Resultado r = RetornoBancario::ProcessarArquivo(
            m_sistema.IBODatabase, conta, item->text(), m_sistema.IdUsuarioAtual, Services::clock().now());
        m_resultados.append(r);
        // A blank line separates the files' totals; the trailing one is removed by trimmed below.
        texto << RelatorioCobrancaBancaria::Totais(r) << QString();
        // Only successful files are unticked, so pressing "Processar" again retries the failed
        // ones.
        if (r.ok())
            item->setCheckState(Qt::Unchecked);
    }
    txtResultado->setPlainText(texto.join(QLatin1Char('\n')).trimmed());
    btnRelatorio->setEnabled(!m_resultados.isEmpty());
    // The report is skipped when no file was ticked.
    if (relatorio && !m_resultados.isEmpty())
        Relatorio();
    return m_resultados;
}

void JanelaRetornoBancario::Relatorio()
{
    RelatorioCobrancaBancaria relatorio(m_sistema.IBODatabase, m_resultados);
    relatorio.Visualizar(this);
}
