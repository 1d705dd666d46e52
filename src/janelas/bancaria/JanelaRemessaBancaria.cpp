/*
 * Shows, per bank account, the titles RemessaBancaria::Selecionar picks for today's date and
 * writes the remittance files. Atualizar rebuilds m_lotes and the tree: a bold account row with
 * the lot total and count, and one child per title, carrying a "Fora do arquivo" reason when that
 * title has an error. Gerar walks m_lotes, calls RemessaBancaria::Gerar for each lot with titles,
 * gathers one message per lot, optionally previews each written file's report, then calls
 * Atualizar. Gerar works on the lots of the last Atualizar, not a fresh selection.
 */
#include "janelas/bancaria/JanelaRemessaBancaria.h"

#include "billing/bancaria/RelatorioCobrancaBancaria.h"
#include "framework/services/Services.h"
#include "system/udtmSistema.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

JanelaRemessaBancaria::JanelaRemessaBancaria(TdtmSistema &sistema, QWidget *parent)
    : QDialog(parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("JanelaRemessaBancaria"));
    setWindowTitle(QStringLiteral("Gerar Remessa"));
    trvTitulos = new QTreeWidget(this);
    trvTitulos->setObjectName(QStringLiteral("trvTitulos"));
    trvTitulos->setHeaderLabels(
        { QStringLiteral("Conta / Cliente"), QStringLiteral("Documento"), QStringLiteral("Vencimento"),
            QStringLiteral("Movimento"), QStringLiteral("Valor"), QStringLiteral("Observação") });
    trvTitulos->setAlternatingRowColors(true);
    trvTitulos->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lblTotais = new QLabel(this);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    btnGerar = new QPushButton(QStringLiteral("&Gerar Remessa"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnAtualizar = new QPushButton(QStringLiteral("&Atualizar"), this);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblTotais, 1);
    for (QPushButton *b : { btnGerar, btnAtualizar, btnFechar })
        botoes->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(trvTitulos, 1);
    layout->addLayout(botoes);
    // Wrapped in a lambda so Gerar runs with its default and shows the reports; connected
    // directly, the checked argument of clicked (false) would be passed as relatorios.
    connect(btnGerar, &QPushButton::clicked, this, [this] { Gerar(); });
    connect(btnAtualizar, &QPushButton::clicked, this, &JanelaRemessaBancaria::Atualizar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
    // Filled once on opening; "Atualizar" selects again on demand.
    Atualizar();
}

void JanelaRemessaBancaria::Atualizar()
{
    // The selection date is today from the service clock, not the system clock directly.
    m_lotes = RemessaBancaria::Selecionar(m_sistema.IBODatabase, Services::clock().now().date());
    trvTitulos->clear();
    int titulos = 0;
    Money total;
    for (const RemessaBancaria::Lote &lote : std::as_const(m_lotes)) {
        // Column 4 holds the lot total and column 5 its count of titles to send.
        auto *conta = new QTreeWidgetItem(trvTitulos,
            { lote.conta.descricao, {}, {}, {}, lote.total().toDisplayString(2),
                QStringLiteral("%1 título(s) a enviar").arg(lote.quantidade()) });
        QFont negrito = conta->font(0);
        negrito.setBold(true);
        // Bold is set on every column, not only the first, so the whole account row stands out.
        for (int c = 0; c < trvTitulos->columnCount(); ++c)
            conta->setFont(c, negrito);
        conta->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        for (const RemessaBancaria::Titulo &t : lote.titulos) {
            auto *item = new QTreeWidgetItem(conta,
                { t.cliente, t.dados.seuNumero, t.dados.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                    RelatorioCobrancaBancaria::NomeMovimento(t.dados.movimento), t.dados.valor.toDisplayString(2),
                    t.erro.isEmpty() ? QString() : QStringLiteral("Fora do arquivo: ") + t.erro });
            item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        }
        conta->setExpanded(true);
        // titulos sums quantidade() over the lots, so "Gerar Remessa" is enabled only when some
        // lot has titles to send; Gerar skips lots whose quantidade() is 0.
        titulos += lote.quantidade();
        total += lote.total();
    }
    lblTotais->setText(QStringLiteral("%1 conta(s), %2 título(s), valor total %3")
                           .arg(m_lotes.size())
                           .arg(titulos)
                           .arg(total.toDisplayString(2)));
    btnGerar->setEnabled(titulos > 0);
    // Column 0 stretches with the header, so only the other columns are sized to their contents.
    for (int c = 1; c < trvTitulos->columnCount(); ++c)
        trvTitulos->resizeColumnToContents(c);
}

QVector<RemessaBancaria::ArquivoEscrito> JanelaRemessaBancaria::Gerar(bool relatorios)
{
    QVector<RemessaBancaria::ArquivoEscrito> escritos;
    QStringList mensagens;
    // One timestamp is taken for every file of the run.
    const QDateTime agora = Services::clock().now();
    for (const RemessaBancaria::Lote &lote : std::as_const(m_lotes)) {
        if (lote.quantidade() == 0)
            continue;
        const RemessaBancaria::ArquivoEscrito e
            = RemessaBancaria::Gerar(m_sistema.IBODatabase, lote, m_sistema.IdUsuarioAtual, agora);
        escritos.append(e);
        // An empty caminho means no file was written and the line is the error alone; otherwise
        // the line names the account, path, count and value, and an error alongside a written file
        // is added on its own line.
        mensagens << (e.caminho.isEmpty() ? e.erro
                                          : QStringLiteral("%1: arquivo %2 com %3 título(s), valor %4.")
                                                .arg(lote.conta.descricao, e.caminho)
                                                .arg(e.quantidade)
                                                .arg(e.total.toDisplayString(2)));
        if (!e.caminho.isEmpty() && !e.erro.isEmpty())
            mensagens << e.erro;
        // Reports are previewed only for files that were written.
        if (relatorios && !e.caminho.isEmpty()) {
            RelatorioCobrancaBancaria relatorio(m_sistema.IBODatabase, lote, e);
            relatorio.Visualizar(this);
        }
    }
    // All lots are reported in one message, one line each.
    if (!mensagens.isEmpty())
        Services::prompter().message(MessageType::Information, mensagens.join(QLatin1Char('\n')));
    // Reread from the database after writing, so the tree and totals reflect the new state.
    Atualizar();
    return escritos;
}
