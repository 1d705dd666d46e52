/*
 * Builds and shows an attendance report. Preparar validates the filter and opens
 * ConsultaAtendimento. It then wraps the query rows, plus the title and period texts, in pipelines
 * and attaches them, with the company and system pipelines, to a Report whose layout matches the
 * analytic or synthetic choice. Visualizar runs Preparar, hands the report to the viewer, then
 * drops the report and closes the query. So relatorio() is usable only between a successful
 * Preparar and that reset.
 */
#include "relationship/atendimento/RelatorioAtendimento.h"

#include "data/Dataset.h"
#include "framework/services/Services.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "relationship/atendimento/ModelosAtendimento.h"
#include "relationship/atendimento/TipoAtendimento.h"
#include "report/DatasetPipeline.h"
#include "report/FixedPipeline.h"
#include "report/Report.h"
#include "system/udtmSistema.h"

RelatorioAtendimento::RelatorioAtendimento(const TipoAtendimento &tipo, TdtmSistema &sistema)
    : m_tipo(tipo)
    , m_sistema(sistema)
    , m_consulta(tipo, &sistema.IBODatabase)
{
}

RelatorioAtendimento::~RelatorioAtendimento() = default;

QString RelatorioAtendimento::NomeModelo(const TipoAtendimento &tipo, bool analitico)
{
    // For Clientes with analitico true this gives "Relatório de Atendimento a Clientes
    // (Analítico)".
    return tipo.tituloRelatorio + (analitico ? QStringLiteral(" (Analítico)") : QStringLiteral(" (Sintético)"));
}

bool RelatorioAtendimento::Preparar(const FiltroRelatorioAtendimento &filtro)
{
    const QString mensagem = ConsultaAtendimento::Validar(m_tipo, filtro);
    if (!mensagem.isEmpty()) {
        Services::prompter().message(MessageType::Warning, mensagem);
        return false;
    }
    if (!m_consulta.Abrir(filtro))
        return false;
    m_linhas = std::make_unique<DatasetPipeline>(m_consulta.dados(), QStringLiteral("Atendimento"));
    m_filtro = std::make_unique<FixedPipeline>(QStringLiteral("Filtro"),
        FixedPipeline::Values { { QStringLiteral("TX_TITULO"), ConsultaAtendimento::Titulo(m_tipo, filtro) },
            { QStringLiteral("TX_PERIODO"), ConsultaAtendimento::Periodo(filtro.inicio, filtro.fim) } });
    m_relatorio = std::make_unique<Report>(NomeModelo(m_tipo, filtro.analitico));
    m_relatorio->layout()
        = filtro.analitico ? ModelosAtendimento::Analitico(m_tipo) : ModelosAtendimento::Sintetico(m_tipo);
    // The company pipeline reads tblEmpresa, so that dataset is opened here when it is closed; it
    // is left open afterwards.
    if (!m_sistema.tblEmpresa->isActive())
        m_sistema.tblEmpresa->open();
    m_relatorio->addPipeline(m_sistema.pplEmpresa.get());
    m_relatorio->addPipeline(m_sistema.pplSistema.get());
    m_relatorio->addPipeline(m_filtro.get());
    m_relatorio->addPipeline(m_linhas.get());
    return true;
}

bool RelatorioAtendimento::Visualizar(const FiltroRelatorioAtendimento &filtro, QWidget *pai)
{
    if (!Preparar(filtro))
        return false;
    MostrarRelatorio(*m_relatorio, pai);
    // Once the viewer returns, the report is released and the query closed; the two pipelines stay
    // until the next Preparar replaces them.
    m_relatorio.reset();
    m_consulta.Fechar();
    return true;
}
