/*
 * Lists open receivables (type 'R', situation 'A', no receipt date) with their client, at most
 * Limite rows taken by due date, optionally narrowed by text matched against the upper-cased
 * client name or the document code. The constructor builds the search row, the grid and the
 * "Baixar" button, wires Enter, clicks and row activation, and runs a first search. Procurar
 * refills the grid and keeps each row's receivable id in its first cell under Qt::UserRole.
 * IdEscolhido reads that id back from the current row, and Baixar hands it to
 * TcadAssinantesBaixa::Baixar and then searches again. m_procurado holds the trimmed text of the
 * last search.
 */
#include "janelas/baixa/ufrmRecebimentosAbertos.h"

#include "data/Dataset.h"
#include "data/Formats.h"
#include "data/Money.h"
#include "finance/VerificacoesCliente.h"
#include "finance/udtmFiscaloria.h"
#include "janelas/baixa/ucadAssinantesBaixa.h"
#include "system/udtmSistema.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Column headers; their count sets the grid's column count, and the column indices 0 to 3 used for
// widths and cells follow this order.
const char *const Titulos[] = { "Vencimento", "Documento", "Cliente", "Valor" };

// The given horizontal alignment always gets vertical centering added; the grid owns the item once
// it is passed to setItem.
QTableWidgetItem *Celula(const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto *celula = new QTableWidgetItem(texto);
    celula->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return celula;
}

// The rows read (due date 1, name 3) in the list's order: by due date, then
// by name.
QList<int> PorVencimentoENome(const Dataset &lista)
{
    // Returns record indices rather than reordering the dataset; stable_sort keeps the fetch order
    // for rows with equal date and name. Example: rows (day 10, "B"), (day 9, "Z"), (day 10, "A")
    // give the order 1, 2, 0.
    QList<int> ordem;
    for (int i = 0; i < lista.recordCount(); ++i)
        ordem << i;
    std::stable_sort(ordem.begin(), ordem.end(), [&lista](int a, int b) {
        const QDateTime va = lista.valueAt(a, 1).toDateTime();
        const QDateTime vb = lista.valueAt(b, 1).toDateTime();
        if (va != vb)
            return va < vb;
        return lista.valueAt(a, 3).toString() < lista.valueAt(b, 3).toString();
    });
    return ordem;
}

} // namespace

TfrmRecebimentosAbertos::TfrmRecebimentosAbertos(TdtmFiscaloria &fiscaloria, QWidget *parent)
    : TmstMaster(QStringLiteral("frmRecebimentosAbertos"), parent)
    , m_fiscaloria(fiscaloria)
{
    setWindowTitle(QStringLiteral("Recebimentos em Aberto"));
    auto *layout = new QVBoxLayout(conteudo());
    auto *procura = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Cliente ou documento:"), conteudo());
    edtProcurar = new QLineEdit(conteudo());
    edtProcurar->setObjectName(QStringLiteral("edtProcurar"));
    edtProcurar->setMaxLength(60);
    rotulo->setBuddy(edtProcurar);
    btnProcurar = new QPushButton(QStringLiteral("&Procurar"), conteudo());
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    procura->addWidget(rotulo);
    procura->addWidget(edtProcurar, 1);
    procura->addWidget(btnProcurar);
    layout->addLayout(procura);

    // The column count comes from Titulos, so adding a header adds a column.
    grdRecebimentos = new QTableWidget(0, int(std::size(Titulos)), conteudo());
    grdRecebimentos->setObjectName(QStringLiteral("grdRecebimentos"));
    QStringList titulos;
    for (const char *t : Titulos)
        titulos << QString::fromUtf8(t);
    grdRecebimentos->setHorizontalHeaderLabels(titulos);
    grdRecebimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRecebimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRecebimentos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecebimentos->verticalHeader()->hide();
    // Only the client column stretches; the other three get the fixed widths below.
    grdRecebimentos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdRecebimentos->setColumnWidth(0, 100);
    grdRecebimentos->setColumnWidth(1, 130);
    grdRecebimentos->setColumnWidth(3, 110);
    layout->addWidget(grdRecebimentos, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnBaixar = new QPushButton(QStringLiteral("&Baixar"), conteudo());
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    // Not an auto-default button, so it does not take over Enter; Enter in the list reaches Baixar
    // through activated instead.
    btnBaixar->setAutoDefault(false);
    botoes->addWidget(btnBaixar);
    layout->addLayout(botoes);

    // Enter in the search box searches and moves on to the list; Enter in
    // the list settles the row.
    setTabOrder(edtProcurar, grdRecebimentos);
    setTabOrder(grdRecebimentos, btnBaixar);
    setTabOrder(btnBaixar, btnProcurar);
    // editingFinished fires on Enter and when the box loses focus; comparing with m_procurado
    // skips a new query when the text is unchanged, for example when tabbing out right after a
    // search.
    connect(edtProcurar, &QLineEdit::editingFinished, this, [this] {
        if (edtProcurar->text().trimmed() != m_procurado)
            Procurar();
    });
    connect(btnProcurar, &QPushButton::clicked, this, &TfrmRecebimentosAbertos::Procurar);
    connect(btnBaixar, &QPushButton::clicked, this, &TfrmRecebimentosAbertos::Baixar);
    connect(grdRecebimentos, &QAbstractItemView::activated, this, &TfrmRecebimentosAbertos::Baixar);
    resize(760, 480);
    // The first fill runs with an empty box, so it shows the first Limite open receivables with no
    // filter.
    Procurar();
}

void TfrmRecebimentosAbertos::Procurar()
{
    const QString texto = edtProcurar->text().trimmed();
    // Recorded before the query runs, so even a search whose query fails counts as the last one.
    m_procurado = texto;
    Dataset lista(&m_fiscaloria.sistema().IBODatabase);
    // FIRST is the Firebird/InterBase row limit; Limite is written into the text, not bound as a
    // parameter.
    QString sql
        = QStringLiteral("SELECT FIRST %1 R.ID_RECEBIMENTO, R.DT_VENCIMENTO, R.CD_CREDITO, C.TX_NOME, R.VL_DOCUMENTO\n"
                         "FROM FSC_RECEBIMENTOS R JOIN FSC_CLIENTES C ON C.ID_PLANOCONTA = R.ID_CONTA_DEBITO\n"
                         "WHERE R.TP_RECEBIMENTO = 'R' AND R.TP_SITUACAO = 'A' AND R.DT_RECEBIMENTO IS NULL\n")
              .arg(Limite);
    // Both LIKE tests declare the backslash as their escape character for the patterns bound
    // below.
    if (!texto.isEmpty())
        sql += QStringLiteral(
            "AND (UPPER(C.TX_NOME) LIKE :NOME ESCAPE '\\' OR R.CD_CREDITO LIKE :DOCUMENTO ESCAPE '\\')\n");
    // The first rows by due date through its index (a second sort key would
    // make the database sort every open receivable first); the names of one
    // day are put in order here.
    sql += QStringLiteral("ORDER BY R.DT_VENCIMENTO");
    lista.setSql(sql);
    if (!texto.isEmpty()) {
        // The name pattern is upper-cased with the user's locale to compare with UPPER(C.TX_NOME);
        // the document pattern keeps its case. The leading '%' lets the match start anywhere in
        // the field.
        const QString contem = QLatin1Char('%') + VerificacoesCliente::PadraoInicio(QLocale().toUpper(texto));
        lista.setParam(QStringLiteral("NOME"), contem);
        lista.setParam(
            QStringLiteral("DOCUMENTO"), QString(QLatin1Char('%') + VerificacoesCliente::PadraoInicio(texto)));
    }
    // Cleared before opening, so a failed query leaves an empty grid and the status bar is not
    // updated.
    grdRecebimentos->setRowCount(0);
    if (!lista.open())
        return;
    // All rows are fetched before recordCount is used for the row count, the sort and the status
    // message.
    lista.fetchAll();
    grdRecebimentos->setRowCount(lista.recordCount());
    const QList<int> ordem = PorVencimentoENome(lista);
    // Grid row linha shows record ordem[linha]; query fields 1 to 4 go to the four columns, and
    // field 0, the id, is stored as data of the first cell.
    for (int linha = 0; linha < ordem.size(); ++linha) {
        const int i = ordem.at(linha);
        auto *vencimento = Celula(Formats::date(lista.valueAt(i, 1).toDate()));
        vencimento->setData(Qt::UserRole, lista.valueAt(i, 0));
        grdRecebimentos->setItem(linha, 0, vencimento);
        grdRecebimentos->setItem(linha, 1, Celula(lista.valueAt(i, 2).toString()));
        grdRecebimentos->setItem(linha, 2, Celula(lista.valueAt(i, 3).toString()));
        // The value arrives as a double and goes through Money::fromStoredDouble before being
        // formatted.
        grdRecebimentos->setItem(linha, 3,
            Celula(Money::fromStoredDouble(lista.valueAt(i, 4).toDouble()).toDisplayString(), Qt::AlignRight));
    }
    // The first row becomes current so that Enter or "Baixar" right after a search acts on it.
    if (lista.recordCount() > 0)
        grdRecebimentos->setCurrentCell(0, 0);
    stbStatus()->showMessage(lista.recordCount() == 0
            ? QStringLiteral("Nenhum recebimento em aberto encontrado.")
            : QStringLiteral("%1 recebimento(s) em aberto.").arg(lista.recordCount()));
}

int TfrmRecebimentosAbertos::IdEscolhido() const
{
    const int linha = grdRecebimentos->currentRow();
    // Yields 0 when no row is current or its first cell is missing; 0 is the "none chosen" value
    // Baixar tests.
    const QTableWidgetItem *celula = linha >= 0 ? grdRecebimentos->item(linha, 0) : nullptr;
    return celula ? celula->data(Qt::UserRole).toInt() : 0;
}

bool TfrmRecebimentosAbertos::Baixar()
{
    const int id = IdEscolhido();
    if (id == 0)
        return false;
    // After the settlement window returns, the list is read again with whatever text is now in the
    // box.
    TcadAssinantesBaixa::Baixar(m_fiscaloria, id, this);
    Procurar();
    return true;
}
