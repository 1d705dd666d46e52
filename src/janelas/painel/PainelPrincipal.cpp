/*
 * Builds the collections dashboard as a grid layout: a header row with the update time and button,
 * the age chart over two rows, figure tiles made by Bloco, and the follow-up table. Mostrar fills
 * every tile from one FigurasPainel, formatting counts and amounts through the helpers here, and
 * hides the receipts tile when amounts may not be shown. MostrarCalculando and MostrarFalha change
 * only the header label and the button, so the figures already shown stay in place. Clicks on the
 * chart and on table rows are re-emitted as signals.
 */
#include "janelas/painel/PainelPrincipal.h"

#include "janelas/painel/GraficoAtraso.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

QString Reais(Money valor)
{
    return QStringLiteral("R$ ") + valor.toDisplayString();
}

// Only a count of exactly 1 takes the singular, written literally; 0 and every other count take
// the plural with the count formatted by Inteiro.
QString Quantos(int n, const char *um, const char *varios)
{
    return n == 1 ? QStringLiteral("1 %1").arg(QString::fromUtf8(um))
                  : QStringLiteral("%1 %2").arg(PainelPrincipal::Inteiro(n), QString::fromUtf8(varios));
}

QString Soma(const SomaPainel &s, bool comValores)
{
    const QString titulos = PainelPrincipal::Quantidade(s.quantidade);
    // With amounts the tile holds two lines, count then value; without, only the count.
    return comValores ? titulos + u'\n' + Reais(s.valor) : titulos;
}

// A label that screen readers read as its tile's title and figures.
void Preencher(QLabel *rotulo, const QString &titulo, const QString &texto)
{
    rotulo->setText(texto);
    rotulo->setAccessibleName(titulo);
    // Newlines become commas so a screen reader reads the figures as one sentence.
    rotulo->setAccessibleDescription(QString(texto).replace(u'\n', QStringLiteral(", ")));
}

} // namespace

QString PainelPrincipal::Inteiro(int n)
{
    // The count goes through Money with no decimals so it gets the same digit grouping as the
    // amounts.
    return Money::fromWhole(n).toDisplayString(0);
}

QString PainelPrincipal::Quantidade(int n)
{
    return Quantos(n, "título", "títulos");
}

PainelPrincipal::PainelPrincipal(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlCobranca"));
    setAccessibleName(QStringLiteral("Painel de Cobrança"));
    // The bloco, titulo and valor selectors match the dynamic properties Bloco sets on each tile.
    setStyleSheet(QStringLiteral("#pnlCobranca { background: #eef1f5; }"
                                 "QFrame[bloco=\"true\"] { background: white; border: 1px solid #c9d1db; "
                                 "border-radius: 6px; }"
                                 "QLabel[titulo=\"true\"] { color: #3a4654; font-weight: bold; }"
                                 "QLabel[valor=\"true\"] { color: #101820; font-size: 17px; }"));
    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(12, 10, 12, 12);
    grade->setSpacing(10);

    auto *titulo = new QLabel(QStringLiteral("Painel de Cobrança"), this);
    titulo->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: #1d2b3a;"));
    lblAtualizado = new QLabel(this);
    lblAtualizado->setObjectName(QStringLiteral("lblAtualizado"));
    btnAtualizar = new QPushButton(QStringLiteral("&Atualizar"), this);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnAtualizar->setAccessibleName(QStringLiteral("Atualizar o painel"));
    connect(btnAtualizar, &QPushButton::clicked, this, &PainelPrincipal::atualizar);
    auto *topo = new QHBoxLayout;
    topo->addWidget(titulo);
    topo->addStretch();
    topo->addWidget(lblAtualizado);
    topo->addWidget(btnAtualizar);
    // The header row spans all four columns.
    grade->addLayout(topo, 0, 0, 1, 4);

    grfAtraso = new GraficoAtraso(this);
    connect(grfAtraso, &GraficoAtraso::faixaEscolhida, this, &PainelPrincipal::faixaEscolhida);
    // The chart takes rows 1 and 2 across columns 0 to 2; the tiles fill column 3 and row 3.
    grade->addWidget(grfAtraso, 1, 0, 2, 3);

    // Bloco returns each tile's frame through this reference, which is placed before the next call
    // overwrites it.
    QWidget *bloco = nullptr;
    lblVencer7 = Bloco(QStringLiteral("A vencer em 7 dias"), QStringLiteral("lblVencer7"), bloco);
    grade->addWidget(bloco, 1, 3);
    lblVencer30 = Bloco(QStringLiteral("A vencer em 30 dias"), QStringLiteral("lblVencer30"), bloco);
    grade->addWidget(bloco, 2, 3);
    lblAcordosMes = Bloco(QStringLiteral("Acordos no mês"), QStringLiteral("lblAcordosMes"), bloco);
    grade->addWidget(bloco, 3, 0);
    lblParcelas = Bloco(QStringLiteral("Parcelas de acordos vencidas"), QStringLiteral("lblParcelas"), bloco);
    grade->addWidget(bloco, 3, 1);
    lblAcordosEmDia = Bloco(QStringLiteral("Acordos em dia"), QStringLiteral("lblAcordosEmDia"), bloco);
    grade->addWidget(bloco, 3, 2);
    // The receipts frame is kept so Mostrar can hide it for users without the right to see
    // amounts; it spans rows 3 and 4.
    lblRecebidos = Bloco(QStringLiteral("Recebido no mês"), QStringLiteral("lblRecebidos"), m_blocoRecebidos);
    grade->addWidget(m_blocoRecebidos, 3, 3, 2, 1);

    grdAgendamentos = new QTableWidget(0, 3, this);
    grdAgendamentos->setObjectName(QStringLiteral("grdAgendamentos"));
    grdAgendamentos->setAccessibleName(QStringLiteral("Agendamentos por atendente"));
    grdAgendamentos->setHorizontalHeaderLabels(
        { QStringLiteral("Agendamentos: atendente"), QStringLiteral("Hoje"), QStringLiteral("Atrasados") });
    grdAgendamentos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdAgendamentos->verticalHeader()->hide();
    grdAgendamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAgendamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAgendamentos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAgendamentos->setCursor(Qt::PointingHandCursor);
    const auto escolher = [this](int linha) {
        // The attendant's id lives in column 0's UserRole; a row without that item emits nothing.
        if (QTableWidgetItem *item = grdAgendamentos->item(linha, 0))
            Q_EMIT agendamentosEscolhidos(item->data(Qt::UserRole).toInt());
    };
    // Connected to both click and activation so the keyboard (Enter) opens the follow-ups as well
    // as the mouse.
    connect(grdAgendamentos, &QTableWidget::cellClicked, this, escolher);
    connect(grdAgendamentos, &QTableWidget::cellActivated, this, escolher);
    grade->addWidget(grdAgendamentos, 4, 0, 1, 3);
    grade->setRowStretch(1, 3);
    grade->setRowStretch(2, 3);
    grade->setRowStretch(4, 2);
    for (int c = 0; c < 4; ++c)
        grade->setColumnStretch(c, 1);
    // This text later receives MostrarCalculando's marker or Mostrar's update time.
    lblAtualizado->setText(QStringLiteral("Calculando..."));
}

// Returns the value label to fill later and hands back the tile's frame for the caller to place.
QLabel *PainelPrincipal::Bloco(const QString &titulo, const QString &nome, QWidget *&bloco)
{
    auto *quadro = new QFrame(this);
    quadro->setProperty("bloco", true);
    auto *layout = new QVBoxLayout(quadro);
    auto *cabecalho = new QLabel(titulo, quadro);
    cabecalho->setProperty("titulo", true);
    auto *valor = new QLabel(QStringLiteral("..."), quadro);
    valor->setObjectName(nome);
    valor->setProperty("valor", true);
    valor->setAccessibleName(titulo);
    valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(cabecalho);
    // Stretch 1 with top alignment keeps a short value at the top of a tall tile.
    layout->addWidget(valor, 1, Qt::AlignTop);
    bloco = quadro;
    return valor;
}

void PainelPrincipal::Mostrar(const FigurasPainel &f, bool comValores)
{
    grfAtraso->Mostrar(f, comValores);
    Preencher(lblVencer7, QStringLiteral("A vencer em 7 dias"), Soma(f.vencer7, comValores));
    Preencher(lblVencer30, QStringLiteral("A vencer em 30 dias"), Soma(f.vencer30, comValores));
    const QString acordos = Quantos(f.acordosMes.quantidade, "acordo", "acordos");
    Preencher(lblAcordosMes, QStringLiteral("Acordos no mês"),
        comValores ? acordos + u'\n' + Reais(f.acordosMes.valor) : acordos);
    // This tile shows counts only, so it looks the same with or without the right to see amounts.
    Preencher(lblParcelas, QStringLiteral("Parcelas de acordos vencidas"),
        QStringLiteral("%1\n%2 pagas em dia\n%3 em atraso")
            .arg(Quantos(f.parcelasVencidas, "vencida", "vencidas"))
            .arg(Inteiro(f.parcelasEmDia), Inteiro(f.parcelasAtrasadas)));
    // An empty optional means no agreement has due instalments, and the tile says so instead of
    // showing a percentage.
    const std::optional<int> emDia = f.percentualAcordosEmDia();
    Preencher(lblAcordosEmDia, QStringLiteral("Acordos em dia"),
        emDia ? QStringLiteral("%1%\n%2 de %3")
                    .arg(*emDia)
                    .arg(Inteiro(f.acordosEmDia))
                    .arg(Quantos(f.acordosComVencidas, "acordo", "acordos"))
              : QStringLiteral("Nenhuma parcela vencida"));
    QStringList recebidos;
    Money total;
    // Each payment form becomes a line, "Sem forma" for an empty description, and its value is
    // added to the total; with no forms only the Total line appears.
    for (const RecebidoForma &r : f.recebidos) {
        recebidos << QStringLiteral("%1: %2").arg(
            r.descricao.isEmpty() ? QStringLiteral("Sem forma") : r.descricao, Reais(r.valor));
        total += r.valor;
    }
    recebidos << QStringLiteral("Total: %1").arg(Reais(total));
    Preencher(lblRecebidos, QStringLiteral("Recebido no mês"), recebidos.join(u'\n'));
    // The receipts are still written when hidden, so granting the right needs only a new Mostrar.
    m_blocoRecebidos->setVisible(comValores);
    MostrarAgendamentos(f.agendamentos);
    lblAtualizado->setText(QStringLiteral("Atualizado às %1").arg(f.calculadoEm.toString(QStringLiteral("HH:mm"))));
    // Re-enables the button MostrarCalculando disabled.
    btnAtualizar->setEnabled(true);
}

void PainelPrincipal::MostrarAgendamentos(const QList<AgendamentosAtendente> &agendamentos)
{
    // The row count follows the list; setItem then replaces every cell in the rows kept.
    grdAgendamentos->setRowCount(int(agendamentos.size()));
    for (int i = 0; i < int(agendamentos.size()); ++i) {
        const AgendamentosAtendente &a = agendamentos.at(i);
        auto *nome = new QTableWidgetItem(a.nome.isEmpty() ? QStringLiteral("Sem atendente") : a.nome);
        nome->setData(Qt::UserRole, a.idFuncionario);
        grdAgendamentos->setItem(i, 0, nome);
        grdAgendamentos->setItem(i, 1, new QTableWidgetItem(Inteiro(a.hoje)));
        grdAgendamentos->setItem(i, 2, new QTableWidgetItem(Inteiro(a.atrasados)));
        // Columns 1 and 2 hold counts, so they are right-aligned.
        for (int c = 1; c < 3; ++c)
            grdAgendamentos->item(i, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void PainelPrincipal::MostrarCalculando()
{
    const QString marca = QStringLiteral(" (atualizando...)");
    // The marker is appended only once, so repeated refreshes before a result don't stack it.
    if (!lblAtualizado->text().endsWith(marca))
        lblAtualizado->setText(lblAtualizado->text() + marca);
    btnAtualizar->setEnabled(false);
}

void PainelPrincipal::MostrarFalha(const QString &erro)
{
    // Only the header changes; the error text goes to the tooltip and the previous figures stay on
    // screen.
    lblAtualizado->setText(QStringLiteral("O painel não foi atualizado"));
    lblAtualizado->setToolTip(erro);
    btnAtualizar->setEnabled(true);
}
