#pragma once

#include "billing/painel/PainelCobranca.h"

#include <QtCharts/QChartView>

class QStackedBarSeries;

// The overdue debts by age range as bars, one a range: the amount (or, for
// a user who may not see amounts, the number of debts), each range named
// under its bar with its figures in Brazilian form. The ranges go from light
// to dark with a pattern each, so they read apart in grey print. Clicking a
// bar reports its range.
class GraficoAtraso : public QChartView
{
    Q_OBJECT
public:
    explicit GraficoAtraso(QWidget *parent = nullptr);

    void Mostrar(const FigurasPainel &figuras, bool comValores);
    // The label of range i as shown under its bar.
    QString Rotulo(int faixa) const { return m_rotulos.value(faixa); }
    QStackedBarSeries *serie() const { return m_serie; }

Q_SIGNALS:
    void faixaEscolhida(int faixa);

private:
    QStackedBarSeries *m_serie;
    QStringList m_rotulos;
};
