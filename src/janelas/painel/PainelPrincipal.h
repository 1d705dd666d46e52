#pragma once

#include "billing/painel/PainelCobranca.h"

#include <QFrame>

class GraficoAtraso;
class QLabel;
class QPushButton;
class QTableWidget;

// The collections dashboard of the main window: the overdue debts by age
// (a bar chart; a bar opens the collection window on its range), tiles for
// what falls due, the agreements and this month's receipts, and the pending
// follow-ups per attendant (a row opens the attendance window on them).
// Without the right to see amounts it shows counts only, and no receipts.
// It computes nothing itself: "Atualizar" asks, Mostrar shows.
class PainelPrincipal : public QFrame
{
    Q_OBJECT
public:
    explicit PainelPrincipal(QWidget *parent = nullptr);

    void Mostrar(const FigurasPainel &figuras, bool comValores);
    // While the figures are computed the ones shown stay, marked as such.
    void MostrarCalculando();
    void MostrarFalha(const QString &erro);
    // A count as the dashboard writes it ("1.234"), and with its noun
    // ("1 título", "1.234 títulos").
    static QString Inteiro(int n);
    static QString Quantidade(int n);

    GraficoAtraso *grfAtraso;
    QLabel *lblAtualizado;
    QPushButton *btnAtualizar;
    QLabel *lblVencer7;
    QLabel *lblVencer30;
    QLabel *lblAcordosMes;
    QLabel *lblParcelas;
    QLabel *lblAcordosEmDia;
    QLabel *lblRecebidos;
    QTableWidget *grdAgendamentos;

Q_SIGNALS:
    void atualizar();
    void faixaEscolhida(int faixa);
    // The attendant of a row (0: the follow-ups of nobody).
    void agendamentosEscolhidos(int idFuncionario);

private:
    QLabel *Bloco(const QString &titulo, const QString &nome, QWidget *&bloco);
    void MostrarAgendamentos(const QList<AgendamentosAtendente> &agendamentos);

    QWidget *m_blocoRecebidos = nullptr;
};
