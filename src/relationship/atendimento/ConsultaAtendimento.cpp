/*
 * Builds and runs the query of the attendance reports for one TipoAtendimento, whose history
 * table, record table, key column, name alias and texts shape every statement. Validar rejects a
 * filter left unticked with nothing chosen; Montar writes the SQL and sets each filter's value on
 * the dataset that will run it; Titulo and Periodo make the two lines printed under the title.
 * Abrir passes its own read-only dataset to Montar, so the same dataset receives the values and
 * the SQL before it opens.
 */
#include "relationship/atendimento/ConsultaAtendimento.h"

#include "data/Dataset.h"
#include "relationship/atendimento/TipoAtendimento.h"

namespace {

// Drops empty texts and joins the rest with two blanks: {"", "Situação: Aberta", ""} gives
// "Situação: Aberta".
QString juntar(const QStringList &textos)
{
    QStringList aplicados;
    for (const QString &t : textos)
        if (!t.isEmpty())
            aplicados << t;
    return aplicados.join(QStringLiteral("  ")).trimmed();
}

QString texto(const EscolhaRelatorio &escolha, const QString &prefixo)
{
    return escolha.todos ? QString() : prefixo + escolha.texto;
}

} // namespace

ConsultaAtendimento::ConsultaAtendimento(const TipoAtendimento &tipo, Connection *banco)
    : m_tipo(tipo)
    , m_dados(std::make_unique<Dataset>(banco))
{
    m_dados->setReadOnly(true);
}

ConsultaAtendimento::~ConsultaAtendimento() = default;

QString ConsultaAtendimento::Validar(const TipoAtendimento &tipo, const FiltroRelatorioAtendimento &filtro)
{
    // Checked in this order and the first failing choice wins, so the record is reported before
    // the attendant; its message depends on tipo.potenciais.
    const std::pair<const EscolhaRelatorio &, QString> escolhas[] = {
        { filtro.registro,
            tipo.potenciais ? QStringLiteral("SELECIONE O POTENCIAL") : QStringLiteral("SELECIONE O CLIENTE") },
        { filtro.atendente, QStringLiteral("SELECIONE O ATENDENTE") },
        { filtro.acao, QStringLiteral("SELECIONE A AÇÃO") },
        { filtro.situacao, QStringLiteral("SELECIONE A SITUAÇÃO") },
    };
    for (const auto &[escolha, mensagem] : escolhas)
        if (!escolha.todos && escolha.id == 0)
            return mensagem;
    return {};
}

QString ConsultaAtendimento::Montar(
    const TipoAtendimento &tipo, const FiltroRelatorioAtendimento &filtro, Dataset &destino)
{
    const QString &h = tipo.historico;
    // %1 is the history table, %2 the record table, %3 the alias given to the record's name, %4
    // the key joining them; the inner join keeps only records that have history rows.
    QString sql
        = QStringLiteral("SELECT %1.DT_HISTORICO, %2.TX_NOME AS %3, CRM_ACOES.TX_DESCRICAO AS TX_ACAO, "
                         "CRM_SITUACOES.TX_DESCRICAO AS TX_SITUACAO, TLV_FUNCIONARIOS.TX_NOME AS TX_ATENDENTE "
                         "FROM %2 JOIN %1 ON (%2.%4 = %1.%4) "
                         "LEFT OUTER JOIN CRM_ACOES ON (%1.ID_ACAO = CRM_ACOES.ID_ACAO) "
                         "LEFT OUTER JOIN CRM_SITUACOES ON (%1.ID_SITUACAO = CRM_SITUACOES.ID_SITUACAO) "
                         "LEFT OUTER JOIN TLV_FUNCIONARIOS ON (TLV_FUNCIONARIOS.ID_FUNCIONARIO = %1.ID_FUNCIONARIO) "
                         "WHERE 1=1")
              .arg(h, tipo.tabela, tipo.aliasNome, tipo.chave);
    const auto condicao = [&](const QString &texto, const QString &parametro, const QVariant &valor) {
        sql += texto;
        destino.setParam(parametro, valor);
    };
    // The start is inclusive from the first moment of its day.
    if (filtro.inicio.isValid())
        condicao(QStringLiteral(" AND %1.DT_HISTORICO >= :DT_INICIO").arg(h), QStringLiteral("DT_INICIO"),
            filtro.inicio.startOfDay());
    // The end is the next day's start, exclusive, so the whole last day counts: fim 31/03 gives
    // DT_HISTORICO < 01/04 00:00.
    if (filtro.fim.isValid())
        condicao(QStringLiteral(" AND %1.DT_HISTORICO < :DT_FIM").arg(h), QStringLiteral("DT_FIM"),
            filtro.fim.addDays(1).startOfDay());
    // The record is filtered on the record table's own key.
    if (!filtro.registro.todos)
        condicao(QStringLiteral(" AND %1.%2 = :ID_REGISTRO").arg(tipo.tabela, tipo.chave),
            QStringLiteral("ID_REGISTRO"), filtro.registro.id);
    if (!filtro.atendente.todos)
        condicao(QStringLiteral(" AND %1.ID_FUNCIONARIO = :ID_FUNCIONARIO").arg(h), QStringLiteral("ID_FUNCIONARIO"),
            filtro.atendente.id);
    if (!filtro.acao.todos)
        condicao(QStringLiteral(" AND CRM_ACOES.ID_ACAO = :ID_ACAO"), QStringLiteral("ID_ACAO"), filtro.acao.id);
    if (!filtro.situacao.todos)
        condicao(QStringLiteral(" AND CRM_SITUACOES.ID_SITUACAO = :ID_SITUACAO"), QStringLiteral("ID_SITUACAO"),
            filtro.situacao.id);
    // The detailed order puts the date right after the action, matching Analitico's single action
    // group; the summary order matches Sintetico's action, situation and attendant groups.
    if (filtro.analitico)
        sql += QStringLiteral(" ORDER BY CRM_ACOES.TX_DESCRICAO, %1.DT_HISTORICO, CRM_SITUACOES.TX_DESCRICAO, "
                              "TLV_FUNCIONARIOS.TX_NOME")
                   .arg(h);
    else
        sql += QStringLiteral(" ORDER BY CRM_ACOES.TX_DESCRICAO, CRM_SITUACOES.TX_DESCRICAO, TLV_FUNCIONARIOS.TX_NOME");
    return sql;
}

QString ConsultaAtendimento::Titulo(const TipoAtendimento &tipo, const FiltroRelatorioAtendimento &filtro)
{
    // Filters appear as action, situation, attendant and record, each with its prefix, ticked ones
    // left out.
    return juntar({ texto(filtro.acao, QStringLiteral("Ação: ")), texto(filtro.situacao, QStringLiteral("Situação: ")),
        texto(filtro.atendente, QStringLiteral("Atendente: ")), texto(filtro.registro, tipo.prefixoFiltro) });
}

QString ConsultaAtendimento::Periodo(const QDate &inicio, const QDate &fim)
{
    const auto dia = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    if (!inicio.isValid() && !fim.isValid())
        return QStringLiteral("Período: Todos");
    if (!fim.isValid())
        return QStringLiteral("Período: Após ") + dia(inicio);
    if (!inicio.isValid())
        return QStringLiteral("Período: Até ") + dia(fim);
    return QStringLiteral("Período: %1 a %2").arg(dia(inicio), dia(fim));
}

bool ConsultaAtendimento::Abrir(const FiltroRelatorioAtendimento &filtro)
{
    m_dados->setSql(Montar(m_tipo, filtro, *m_dados));
    // Returns false when the query could not be opened.
    return m_dados->open();
}

void ConsultaAtendimento::Fechar()
{
    m_dados->close();
}
