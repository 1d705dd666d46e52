#pragma once

#include "relationship/atendimento/ConsultaAtendimento.h"

#include <memory>

class DatasetPipeline;
class FixedPipeline;
class QWidget;
class Report;
class TdtmSistema;

// An attendance report ready for the viewer: the filter checked, the rows
// read, the texts under the title computed and the layout of the chosen
// format ("Sintético" or "Analítico") over "Empresa", "Sistema", "Filtro"
// and "Atendimento".
class RelatorioAtendimento
{
public:
    RelatorioAtendimento(const TipoAtendimento &tipo, TdtmSistema &sistema);
    ~RelatorioAtendimento();

    // The template names the layouts are stored under.
    static QString NomeModelo(const TipoAtendimento &tipo, bool analitico);

    // False, with the message of ConsultaAtendimento::Validar shown, when a
    // filter is unticked with nothing chosen; false when the rows could not
    // be read.
    bool Preparar(const FiltroRelatorioAtendimento &filtro);
    Report &relatorio() const { return *m_relatorio; }
    ConsultaAtendimento &consulta() { return m_consulta; }

    // Preparar, then the report viewer; the rows are let go afterwards.
    bool Visualizar(const FiltroRelatorioAtendimento &filtro, QWidget *pai = nullptr);

private:
    const TipoAtendimento &m_tipo;
    TdtmSistema &m_sistema;
    ConsultaAtendimento m_consulta;
    std::unique_ptr<DatasetPipeline> m_linhas;
    std::unique_ptr<FixedPipeline> m_filtro;
    std::unique_ptr<Report> m_relatorio;
};
