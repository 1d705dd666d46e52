#pragma once

#include "billing/cobranca/AcoesCobranca.h"
#include "billing/cobranca/Acordo.h"
#include "data/Money.h"
#include "data/NumeroDigitado.h"

#include <QList>
#include <QWidget>

#include <memory>

class DataSource;
class QLineEdit;
class TdtmFiscaloria;
class TdtmSistema;
namespace Ui {
class PaginaAcordo;
}

// The "Acordo" page of the collection window: the client's marked debts,
// the agreement value with fees and the authorised discount, the simulated
// entry and instalments, and the confirmation, the form and the slips.
// "Confirmar Acordo" is enabled only while the simulation shown matches the
// fields; after a confirmation the entry goes to the settlement window and
// the slips are offered.
class PaginaAcordo : public QWidget
{
    Q_OBJECT
public:
    inline static const QString EmSimulacao = QStringLiteral("ACORDO EM SIMULAÇÃO");
    inline static const QString Confirmado = QStringLiteral("ACORDO CONFIRMADO");
    inline static const QString PerguntaBoletos = QStringLiteral("Deseja imprimir os boletos das parcelas do acordo?");

    PaginaAcordo(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, const AcoesCobranca &acoes, DataSource *clientes,
        DataSource *debitos, QWidget *parent = nullptr);
    ~PaginaAcordo() override;

    Ui::PaginaAcordo &ui() const { return *m_ui; }
    Acordo &acordo() { return m_acordo; }

    // The window's defaults: the monthly interest (the daily rate x 30) and
    // the first due date.
    void Padroes(Money jurosDia, const QDate &primeiroVencimento);
    // The page is shown over the marked debts, whose total is given.
    void Mostrar(Money debitosMarcados);
    // The totals were computed again: the status is cleared.
    void LimparSituacao();
    TermosAcordo Termos() const;

    void Recalcular();
    void RecalcularPercentual();
    void Simular();
    void ApagarSimulacao();
    void Confirmar();
    void ImprimirAcordo();
    void ImprimirBoletos();
    // "Senha de Autorização": the discount fields become editable.
    void Autorizar();
    bool DescontoAutorizado() const { return m_autorizado; }

private:
    // A number field of the page, its caption and what it takes.
    struct CampoNumero
    {
        QLineEdit *campo;
        QString nome;
        NumeroDigitado::Regra regra;
    };
    QList<CampoNumero> CamposNumericos() const;
    // Every number field can be read; the first that cannot is told to the
    // clerk when avisar.
    bool CamposLegiveis(bool avisar) const;
    void Calcular(bool avisar);
    bool MostraConfirmado() const;
    void MostrarPercentual(Money percentual);
    void PreencherListas();
    void AtualizarConfirmar();
    void Indisponivel(const QString &funcao);
    int IdContaReceita() const;

    TdtmSistema &m_sistema;
    TdtmFiscaloria &m_fiscaloria;
    const AcoesCobranca &m_acoes;
    Acordo m_acordo;
    DataSource *m_fonteParcelas;
    std::unique_ptr<Ui::PaginaAcordo> m_ui;
    Money m_debitos;
    QString m_percentualMostrado;
    bool m_autorizado = false;
};
