/*
 * Builds the settings dataset, the attendants dataset and the description and profile catalogues
 * on the module passed in, and stores each dataset in the module's fields. Each table comes from
 * NovaTabela with its query and a RegraTabela of key column and table, and catalogue queries come
 * from lista. Most tables then get RecusarApagarEmUso with the tables and columns that hold their
 * key. The attendants depend on the settings dataset, both as their master and for their defaults,
 * so the settings are built first.
 */
#include "relationship/CatalogosRelvanta.h"

#include "data/Dataset.h"
#include "framework/services/Services.h"
#include "relationship/udtmRelvanta.h"
#include "system/ApagarEmUso.h"
#include "system/RegrasRegistro.h"

namespace {

// Builds the query for a whole catalogue in one order: lista("CRM_ACOES", "TX_DESCRICAO") gives
// "SELECT * FROM CRM_ACOES\nORDER BY TX_DESCRICAO". Both arguments are spliced in unquoted, so
// they must be fixed table and column names.
QString lista(const char *tabela, const char *ordem)
{
    return QStringLiteral("SELECT * FROM %1\nORDER BY %2").arg(QLatin1String(tabela), QLatin1String(ordem));
}

// The history tables, each naming actions, attendants and situations.
QList<UsoChave> nosHistoricos(const QString &coluna)
{
    // The column has the same name in all three tables, so one argument serves each catalogue
    // whose key those tables hold.
    return { { QStringLiteral("CRM_CLIENTES_HISTORICO"), coluna },
        { QStringLiteral("CRM_POTENCIAIS_HISTORICO"), coluna },
        { QStringLiteral("CRM_FORNECEDORES_HISTORICO"), coluna } };
}

void situacaoAtiva(Dataset &ds)
{
    // Defaults a new row to situation "A". It is shared by the attendant defaults and the profile
    // rules.
    ds.setValue(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"));
}

} // namespace

CatalogosRelvanta::CatalogosRelvanta(TdtmRelvanta &modulo)
    : m_modulo(modulo)
{
    // Order matters: CriarConfiguracao sets tblConfiguracao, which the attendants use as their
    // master and in their defaults.
    CriarConfiguracao();
    CriarDescricoes();
    CriarPerfis();
}

void CatalogosRelvanta::CriarConfiguracao()
{
    TdtmRelvanta &m = m_modulo;
    m.tblConfiguracao
        = m.NovaTabela(QStringLiteral("tblConfiguracao"), QStringLiteral("SELECT * FROM CRM_CONFIGURACAO"),
            { QStringLiteral("ID_CONFIGURACAO"), QStringLiteral("CRM_CONFIGURACAO") });

    // Captured by pointer in the defaults below, so each new attendant reads the settings row that
    // is current when it is appended, not when it was built.
    Dataset *configuracao = m.tblConfiguracao;
    RegraTabela atendente { QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("TLV_FUNCIONARIOS") };
    atendente.padroes = [configuracao](Dataset &ds) {
        ds.setValue(QStringLiteral("ID_FUNCAO"), configuracao->value(QStringLiteral("ID_FUNCAO_ATENDENTE")));
        situacaoAtiva(ds);
    };
    // Only employees of the configured attendant function are listed. The :ID_FUNCAO_ATENDENTE
    // parameter is filled from the settings dataset through the master link set next.
    m.tblAtendentes = m.NovaTabela(QStringLiteral("tblAtendentes"),
        QStringLiteral("SELECT ID_FUNCIONARIO, ID_FUNCAO, TX_NOME, TP_SITUACAO, ID_USUARIO, DT_ATUALIZACAO\n"
                       "FROM TLV_FUNCIONARIOS\nWHERE ID_FUNCAO = :ID_FUNCAO_ATENDENTE\nORDER BY TX_NOME"),
        atendente);
    m.tblAtendentes->setMaster(
        configuracao, { { QStringLiteral("ID_FUNCAO_ATENDENTE"), QStringLiteral("ID_FUNCAO_ATENDENTE") } });
    m.tblAtendentes->setRequired(QStringLiteral("ID_FUNCAO"));
    // When the settings name no attendant function, the default leaves ID_FUNCAO null, and the
    // post is aborted with a warning asking for that function.
    QObject::connect(m.tblAtendentes, &Dataset::beforePost, m.tblAtendentes, [](Dataset *ds) {
        if (!ds->value(QStringLiteral("ID_FUNCAO")).isNull())
            return;
        Services::prompter().message(MessageType::Warning, SemFuncaoAtendente);
        ds->abort();
    });
    // An employee cannot be deleted while any of the three histories names it as ID_FUNCIONARIO or
    // a prospect names it as ID_ATENDENTE.
    QList<UsoChave> usos = nosHistoricos(QStringLiteral("ID_FUNCIONARIO"));
    usos.append({ QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("ID_ATENDENTE") });
    RecusarApagarEmUso(*m.tblAtendentes, QStringLiteral("ID_FUNCIONARIO"), usos);
}

void CatalogosRelvanta::CriarDescricoes()
{
    TdtmRelvanta &m = m_modulo;
    m.tblAcoes = m.NovaTabela(QStringLiteral("tblAcoes"), lista("CRM_ACOES", "TX_DESCRICAO"),
        { QStringLiteral("ID_ACAO"), QStringLiteral("CRM_ACAO") });
    // Each catalogue key is checked in the tables that hold it, so deleting a row still named
    // elsewhere is refused.
    RecusarApagarEmUso(*m.tblAcoes, QStringLiteral("ID_ACAO"), nosHistoricos(QStringLiteral("ID_ACAO")));

    m.tblSituacoes = m.NovaTabela(QStringLiteral("tblSituacoes"), lista("CRM_SITUACOES", "TX_DESCRICAO"),
        { QStringLiteral("ID_SITUACAO"), QStringLiteral("CRM_SITUACOES") });
    RecusarApagarEmUso(*m.tblSituacoes, QStringLiteral("ID_SITUACAO"), nosHistoricos(QStringLiteral("ID_SITUACAO")));

    m.tblOrigens = m.NovaTabela(QStringLiteral("tblOrigens"), lista("CRM_ORIGENS", "TX_DESCRICAO"),
        { QStringLiteral("ID_ORIGEM"), QStringLiteral("CRM_ORIGENS") });
    RecusarApagarEmUso(*m.tblOrigens, QStringLiteral("ID_ORIGEM"),
        { { QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("ID_ORIGEM") } });

    m.tblSegmentos = m.NovaTabela(QStringLiteral("tblSegmentos"), lista("CRM_SEGMENTOS", "TX_DESCRICAO"),
        { QStringLiteral("ID_SEGMENTO"), QStringLiteral("CRM_SEGMENTOS") });
    RecusarApagarEmUso(*m.tblSegmentos, QStringLiteral("ID_SEGMENTO"),
        { { QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("ID_SEGMENTO") },
            { QStringLiteral("FSC_CLIENTES"), QStringLiteral("ID_SEGMENTO") } });

    m.tblAtividades = m.NovaTabela(QStringLiteral("tblAtividades"), lista("CRM_ATIVIDADES", "TX_DESCRICAO"),
        { QStringLiteral("ID_ATIVIDADE"), QStringLiteral("CRM_ATIVIDADES") });
    RecusarApagarEmUso(*m.tblAtividades, QStringLiteral("ID_ATIVIDADE"),
        { { QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("ID_ATIVIDADE") },
            { QStringLiteral("FSC_CLIENTES"), QStringLiteral("ID_ATIVIDADE") } });
}

void CatalogosRelvanta::CriarPerfis()
{
    TdtmRelvanta &m = m_modulo;
    // Builds one profile dataset: key ID_PERFIL, rows listed by description, and new rows
    // defaulted to situation "A" through situacaoAtiva.
    const auto perfil = [&m](const char *nome, const char *tabela) {
        RegraTabela regra { QStringLiteral("ID_PERFIL"), QLatin1String(tabela) };
        regra.padroes = situacaoAtiva;
        return m.NovaTabela(QLatin1String(nome), lista(tabela, "TX_DESCRICAO"), regra);
    };
    m.tblPerfisPotenciais = perfil("tblPerfisPotenciais", "CRM_PERFISPOTENCIAIS");
    m.tblPerfisClientes = perfil("tblPerfisClientes", "CRM_PERFISCLIENTES");
    m.tblPerfisFornecedores = perfil("tblPerfisFornecedores", "CRM_PERFISFORNECEDORES");
    // A prospect profile is checked against the prospects before deletion, and a client profile
    // against the finance clients.
    RecusarApagarEmUso(*m.tblPerfisPotenciais, QStringLiteral("ID_PERFIL"),
        { { QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("ID_PERFIL") } });
    RecusarApagarEmUso(*m.tblPerfisClientes, QStringLiteral("ID_PERFIL"),
        { { QStringLiteral("FSC_CLIENTES"), QStringLiteral("ID_PERFIL") } });
}
