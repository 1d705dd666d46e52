/*
 * Replaces the SQL of a shared record list with an attendance selection and later puts the list
 * back. Validar and Montar are static, so the statement can be built into any dataset. Selecionar
 * validates, builds into the list and opens it, while SelecionarPor takes the caller's own
 * builder. Guardar snapshots the list's statement, bound values, open state and current key, and
 * Repor reapplies them; Restaurar instead sets the type's default statement.
 */
#include "relationship/atendimento/SelecaoAtendimento.h"

#include "data/Dataset.h"
#include "data/NamedParameters.h"
#include "framework/services/Services.h"
#include "relationship/atendimento/TipoAtendimento.h"

SelecaoAtendimento::SelecaoAtendimento(const TipoAtendimento &tipo, Dataset &lista)
    : m_tipo(tipo)
    , m_lista(lista)
{
}

QString SelecaoAtendimento::Validar(const TipoAtendimento &tipo, const FiltroAtendimento &filtro)
{
    // A situation is required unless the type offers "Sem Histórico" and the filter asks for it. A
    // client filter with idSituacao 0 therefore always gets MensagemSituacao, since Clientes has
    // semHistorico false.
    const bool semHistorico = tipo.semHistorico && filtro.semHistorico;
    return filtro.idSituacao == 0 && !semHistorico ? MensagemSituacao : QString();
}

// The history rows are asked with [NOT] EXISTS on the record's own key, so
// a history row without its record cannot hide every record. The end of the
// period takes its whole day, should a row carry a time. The situation is
// compared as "+ 0": its index (a few values over every row) would be
// merged into each record's lookup, which the record-and-date index serves
// alone.
QString SelecaoAtendimento::Montar(const TipoAtendimento &tipo, const FiltroAtendimento &filtro, Dataset &destino)
{
    const bool semHistorico = tipo.semHistorico && filtro.semHistorico;
    // Correlates each history row with the outer record; for Clientes this reads "H.ID_CLIENTE =
    // FSC_CLIENTES.ID_CLIENTE".
    QString condicoes = QStringLiteral("H.%1 = %2.%1").arg(tipo.chave, tipo.tabela);
    // Every condition added also binds its value on destino, so the statement text and the bound
    // parameters stay in step.
    const auto condicao = [&](const char *texto, const QString &parametro, const QVariant &valor) {
        condicoes += QLatin1String(texto);
        destino.setParam(parametro, valor);
    };
    // With "Sem Histórico" the situation is left out and the subquery becomes NOT EXISTS, so
    // attendant and period still decide which history rows exclude a record.
    if (!semHistorico)
        condicao(" AND H.ID_SITUACAO + 0 = :ID_SITUACAO", QStringLiteral("ID_SITUACAO"), filtro.idSituacao);
    if (filtro.idAtendente != 0)
        condicao(" AND H.ID_FUNCIONARIO = :ID_FUNCIONARIO", QStringLiteral("ID_FUNCIONARIO"), filtro.idAtendente);
    if (filtro.inicio.isValid())
        condicao(" AND H.DT_HISTORICO >= :DT_INICIO", QStringLiteral("DT_INICIO"), filtro.inicio.startOfDay());
    if (filtro.fim.isValid())
        condicao(" AND H.DT_HISTORICO < :DT_FIM", QStringLiteral("DT_FIM"), filtro.fim.addDays(1).startOfDay());
    return QStringLiteral("SELECT %1.* FROM %1 WHERE %2EXISTS (SELECT 1 FROM %3 H WHERE %4) ORDER BY %1.TX_NOME")
        .arg(tipo.tabela, semHistorico ? QStringLiteral("NOT ") : QString(), tipo.historico, condicoes);
}

SelecaoAtendimento::Resultado SelecaoAtendimento::Selecionar(const FiltroAtendimento &filtro)
{
    const QString mensagem = Validar(m_tipo, filtro);
    if (!mensagem.isEmpty()) {
        Services::prompter().message(MessageType::Warning, mensagem);
        return Resultado::Recusada;
    }
    m_lista.setSql(Montar(m_tipo, filtro, m_lista));
    return m_lista.open() ? Resultado::Aberta : Resultado::Falhou;
}

SelecaoAtendimento::Resultado SelecaoAtendimento::SelecionarPor(const std::function<QString(Dataset &)> &montar)
{
    m_lista.setSql(montar(m_lista));
    return m_lista.open() ? Resultado::Aberta : Resultado::Falhou;
}

void SelecaoAtendimento::Guardar()
{
    m_sqlGuardado = m_lista.sql();
    m_parametrosGuardados.clear();
    // Only the names the statement actually uses are kept, each with the value bound at this
    // moment.
    for (const QString &nome : NamedParameters::parse(m_sqlGuardado).names)
        m_parametrosGuardados.append({ nome, m_lista.param(nome) });
    m_abertaGuardada = m_lista.isActive();
    // The key is read only when the list is open; a closed list keeps a null key, and Repor will
    // not reopen it.
    m_chaveGuardada = m_abertaGuardada ? m_lista.value(m_tipo.chave) : QVariant();
}

bool SelecaoAtendimento::Repor()
{
    // A pending edit is saved, or dropped when saving fails, before the statement is replaced.
    if (m_lista.isEditing() && !m_lista.post())
        m_lista.cancel();
    m_lista.setSql(m_sqlGuardado);
    for (const auto &[nome, valor] : std::as_const(m_parametrosGuardados))
        m_lista.setParam(nome, valor);
    if (!m_abertaGuardada)
        return true;
    if (!m_lista.open())
        return false;
    if (!m_chaveGuardada.isNull())
        m_lista.locate(m_tipo.chave, m_chaveGuardada);
    return true;
}

void SelecaoAtendimento::Restaurar()
{
    m_lista.setSql(m_tipo.sqlPadrao);
}

bool SelecaoAtendimento::PosicionarHistorico(Dataset &historico, int idSituacao)
{
    if (!historico.isActive() || historico.isEmpty())
        return false;
    // idSituacao 0 skips the search; a failed search falls through to the first row, and only a
    // found situation returns true.
    if (idSituacao != 0 && historico.locate(QStringLiteral("ID_SITUACAO"), idSituacao))
        return true;
    historico.first();
    return false;
}
