/*
 * Counts what a spreadsheet reading builds against its limits and drives the progress window. Each
 * refusal records its first message in the Planilha and returns false so the reader can stop at
 * once.
 */
#include "system/planilhas/ControleLeituraPlanilha.h"

#include "framework/services/Progress.h"

namespace {
constexpr int Passos = 1000;
}

ControleLeituraPlanilha::ControleLeituraPlanilha(const Planilha::Limites &limites, Planilha &planilha)
    : m_limites(limites)
    , m_planilha(planilha)
{
    // A limit below one becomes one, so every limit and the character budget stay positive.
    m_limites.celulas = qMax<qint64>(m_limites.celulas, 1);
}

ControleLeituraPlanilha::~ControleLeituraPlanilha()
{
    if (m_mostrando)
        m_limites.progresso->finish();
}

bool ControleLeituraPlanilha::recusar(const QString &mensagem)
{
    if (m_planilha.erro.isEmpty())
        m_planilha.erro = mensagem;
    return false;
}

bool ControleLeituraPlanilha::celulas(qint64 quantidade)
{
    m_celulas += quantidade;
    if (m_celulas <= m_limites.celulas)
        return true;
    return recusar(Planilha::mensagemCelulas(m_limites.celulas));
}

bool ControleLeituraPlanilha::texto(qint64 caracteres)
{
    ++m_textos;
    m_caracteres += caracteres;
    if (m_textos > m_limites.celulas)
        return recusar(QStringLiteral("A planilha tem mais de %1 textos; divida o arquivo.")
                           .arg(Planilha::numero(m_limites.celulas)));
    // The character budget is the limit times 32; for example, a limit of 1000 allows 32000
    // characters in all.
    if (m_caracteres > m_limites.celulas * CaracteresPorCelula)
        return recusar(QStringLiteral("Os textos da planilha passam de %1 caracteres; divida o arquivo.")
                           .arg(Planilha::numero(m_limites.celulas * CaracteresPorCelula)));
    return true;
}

void ControleLeituraPlanilha::iniciar(qint64 total)
{
    m_total = total;
    if (!m_limites.progresso || total < TamanhoComProgresso || m_mostrando)
        return;
    m_mostrando = true;
    m_limites.progresso->start(QStringLiteral("Lendo a planilha..."), Passos);
}

bool ControleLeituraPlanilha::andamento(qint64 feitos)
{
    if (!m_mostrando)
        return true;
    // Steps are the share of bytes done out of 1000. For example, 2 MiB of 8 MiB gives 250, and
    // only steps not yet shown advance the bar.
    const int passo = m_total > 0 ? int(qMin<qint64>(Passos, feitos * Passos / m_total)) : 0;
    for (; m_passo < passo; ++m_passo)
        m_limites.progresso->advance();
    if (!m_limites.progresso->cancelled())
        return true;
    // Marks the Planilha as cancelled by the user, apart from a limit refusal.
    m_planilha.cancelada = true;
    return recusar(QStringLiteral("A leitura da planilha foi interrompida."));
}
