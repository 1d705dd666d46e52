#pragma once

#include "framework/umstMaster.h"
#include "relationship/atendimento/ConsultaAtendimento.h"

#include <memory>

class EscolhaTodos;
class TdtmFiscaloria;
class TdtmRelvanta;
class TdtmSistema;
struct TipoAtendimento;
namespace Ui {
class JanelaRelatorioAtendimento;
}

// The attendance report window of a kind of record: the period (this month
// up to today when shown), the format, the action, situation, record and
// attendant filters each with its "Todos"/"Todas" box, and "&Visualizar",
// which shows the report in the viewer.
class TrelAtendimento : public TmstMaster
{
    Q_OBJECT
public:
    TrelAtendimento(const TipoAtendimento &tipo, const QString &nome, TdtmSistema &sistema, TdtmRelvanta &relvanta,
        TdtmFiscaloria &fiscaloria, QWidget *parent = nullptr);
    ~TrelAtendimento() override;

    Ui::JanelaRelatorioAtendimento &ui() const { return *m_ui; }
    FiltroRelatorioAtendimento Filtro() const;
    void Visualizar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const TipoAtendimento &m_tipo;
    TdtmSistema &m_sistema;
    std::unique_ptr<Ui::JanelaRelatorioAtendimento> m_ui;
    EscolhaTodos *m_acao;
    EscolhaTodos *m_situacao;
    EscolhaTodos *m_registro;
    EscolhaTodos *m_atendente;
};
