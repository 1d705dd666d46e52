/*
 * Draws the overdue-by-age bar chart as one stacked series in which each range has its own bar set
 * with a value only in its own column. That layout lets each bar carry its own patterned brush and
 * lets a click report the range index. Mostrar writes each range's height, the amount or the
 * count, into its own set, rebuilds the category labels as escaped rich text, rescales the hidden
 * value axis and sets an accessible description. m_rotulos keeps the plain label text that Rotulo
 * returns.
 */
#include "janelas/painel/GraficoAtraso.h"

#include "janelas/painel/PainelPrincipal.h"

#include <QPainter>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

namespace {

// Light to dark: older debts are darker. Each with its own pattern.
struct Aparencia
{
    QColor cor;
    Qt::BrushStyle padrao;
};
// Indexed by range position in the constructor, so it needs an entry for each of
// PainelCobranca::Faixas.
const Aparencia Aparencias[] = {
    { QColor(0xb8, 0xd4, 0xee), Qt::NoBrush },
    { QColor(0x86, 0xb0, 0xdc), Qt::BDiagPattern },
    { QColor(0x4f, 0x83, 0xbd), Qt::CrossPattern },
    { QColor(0x2b, 0x55, 0x8c), Qt::FDiagPattern },
    { QColor(0x13, 0x2a, 0x4c), Qt::DiagCrossPattern },
};

QBrush Preenchimento(const Aparencia &a)
{
    // A 12x12 tile becomes the brush's texture: flat colour, with the pattern drawn over it unless
    // NoBrush.
    QPixmap ladrilho(12, 12);
    ladrilho.fill(a.cor);
    if (a.padrao != Qt::NoBrush) {
        QPainter p(&ladrilho);
        // The pattern in a shade that stays apart from the fill in grey.
        p.fillRect(ladrilho.rect(), QBrush(a.cor.lightness() > 110 ? a.cor.darker(160) : a.cor.lighter(220), a.padrao));
    }
    return QBrush(ladrilho);
}

} // namespace

GraficoAtraso::GraficoAtraso(QWidget *parent)
    : QChartView(parent)
    , m_serie(new QStackedBarSeries)
{
    setObjectName(QStringLiteral("grfAtraso"));
    setAccessibleName(QStringLiteral("Vencidos por faixa de atraso"));
    setRenderHint(QPainter::Antialiasing);
    auto *grafico = new QChart;
    grafico->setTitle(QStringLiteral("Vencidos por faixa de atraso"));
    grafico->legend()->hide();
    grafico->setBackgroundRoundness(0);
    grafico->setMargins(QMargins(4, 4, 4, 4));
    const int faixas = int(PainelCobranca::Faixas.size());
    for (int i = 0; i < faixas; ++i) {
        // One set a range, its value only in its own column: each bar
        // gets its own look and the click its range.
        auto *conjunto = new QBarSet(PainelCobranca::NomeFaixa(i));
        // Every set holds a zero for each column; Mostrar only ever replaces column i of set i.
        for (int j = 0; j < faixas; ++j)
            conjunto->append(0);
        conjunto->setBrush(Preenchimento(Aparencias[i]));
        conjunto->setPen(QPen(QColor(0x13, 0x2a, 0x4c), 1));
        m_serie->append(conjunto);
        m_rotulos << PainelCobranca::NomeFaixa(i);
    }
    m_serie->setBarWidth(0.7);
    grafico->addSeries(m_serie);
    auto *categorias = new QBarCategoryAxis;
    categorias->append(m_rotulos);
    grafico->addAxis(categorias, Qt::AlignBottom);
    m_serie->attachAxis(categorias);
    // The figures are in the categories' text, in Brazilian form: the value
    // axis only draws the grid.
    auto *valores = new QValueAxis;
    valores->setLabelsVisible(false);
    valores->setTickCount(5);
    grafico->addAxis(valores, Qt::AlignLeft);
    m_serie->attachAxis(valores);
    setChart(grafico);
    connect(
        m_serie, &QStackedBarSeries::clicked, this, [this](int indice, QBarSet *) { Q_EMIT faixaEscolhida(indice); });
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(220);
}

void GraficoAtraso::Mostrar(const FigurasPainel &figuras, bool comValores)
{
    // The first horizontal and vertical axes are the ones the constructor added.
    auto *categorias = static_cast<QBarCategoryAxis *>(chart()->axes(Qt::Horizontal).value(0));
    auto *valores = static_cast<QValueAxis *>(chart()->axes(Qt::Vertical).value(0));
    QStringList descricao;
    double maximo = 0;
    for (int i = 0; i < int(figuras.atraso.size()); ++i) {
        const SomaPainel &s = figuras.atraso.at(i);
        const double altura = comValores ? s.valor.toStoredDouble() : double(s.quantidade);
        // Only set i's own column changes; the other columns stay zero, so each bar shows one
        // range.
        m_serie->barSets().at(i)->replace(i, altura);
        maximo = std::max(maximo, altura);
        const QString titulos = PainelPrincipal::Quantidade(s.quantidade);
        m_rotulos[i] = comValores
            ? QStringLiteral("%1\nR$ %2\n%3").arg(PainelCobranca::NomeFaixa(i), s.valor.toDisplayString(), titulos)
            : QStringLiteral("%1\n%2").arg(PainelCobranca::NomeFaixa(i), titulos);
        // A copy is made because replace works in place, leaving the newline form in m_rotulos.
        descricao << QString(m_rotulos[i]).replace(u'\n', QStringLiteral(", "));
    }
    // Axis labels take rich text: one line a figure.
    QStringList linhas;
    for (const QString &rotulo : std::as_const(m_rotulos))
        linhas << QString(rotulo).toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
    categorias->setCategories(linhas);
    // Ten percent headroom, so a maximum of 2000 gives 0 to 2200; with all zeros the range is 0 to
    // 1 rather than empty.
    valores->setRange(0, maximo > 0 ? maximo * 1.1 : 1);
    setAccessibleDescription(descricao.join(QStringLiteral("; ")));
}
