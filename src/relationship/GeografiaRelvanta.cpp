/*
 * Creates the five place datasets on the relationship module, each reading its whole table in
 * TX_NOME order with a record rule on its key. The four levels below region get a TX_REGIAO
 * lookup. Deletes of a place that rows below it still reference are refused. The name lookups run
 * a one-row query on the cities dataset's connection and return the first column as an int.
 */
#include "relationship/GeografiaRelvanta.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "relationship/udtmRelvanta.h"
#include "system/ApagarEmUso.h"
#include "system/RegrasRegistro.h"

GeografiaRelvanta::GeografiaRelvanta(TdtmRelvanta &modulo)
    : m_modulo(modulo)
{
    // tblRegioes is created first because the lookup loop below uses it as the source for every
    // other level.
    TdtmRelvanta &m = m_modulo;
    m.tblRegioes = Criar("tblRegioes", "CRM_REGIOES", "ID_REGIAO");
    m.tblPaises = Criar("tblPaises", "CRM_PAISES", "ID_PAIS");
    m.tblEstados = Criar("tblEstados", "CRM_ESTADOS", "ID_ESTADO");
    m.tblCidades = Criar("tblCidades", "CRM_CIDADES", "ID_CIDADE");
    m.tblBairros = Criar("tblBairros", "CRM_BAIRROS", "ID_BAIRRO");

    const QString regiao = QStringLiteral("ID_REGIAO");
    // Every level, not only countries, carries ID_REGIAO, so each one shows its region's TX_NOME
    // under TX_REGIAO.
    for (Dataset *ds : { m.tblPaises, m.tblEstados, m.tblCidades, m.tblBairros })
        ds->addLookupField(QStringLiteral("TX_REGIAO"), regiao, m.tblRegioes, regiao, QStringLiteral("TX_NOME"));

    // A region is refused while any country, state, city or district names it; each other level
    // checks only the level directly below it.
    RecusarApagarEmUso(*m.tblRegioes, regiao,
        { { QStringLiteral("CRM_PAISES"), regiao }, { QStringLiteral("CRM_ESTADOS"), regiao },
            { QStringLiteral("CRM_CIDADES"), regiao }, { QStringLiteral("CRM_BAIRROS"), regiao } });
    RecusarApagarEmUso(
        *m.tblPaises, QStringLiteral("ID_PAIS"), { { QStringLiteral("CRM_ESTADOS"), QStringLiteral("ID_PAIS") } });
    RecusarApagarEmUso(
        *m.tblEstados, QStringLiteral("ID_ESTADO"), { { QStringLiteral("CRM_CIDADES"), QStringLiteral("ID_ESTADO") } });
    RecusarApagarEmUso(
        *m.tblCidades, QStringLiteral("ID_CIDADE"), { { QStringLiteral("CRM_BAIRROS"), QStringLiteral("ID_CIDADE") } });
}

Dataset *GeografiaRelvanta::Criar(const char *nome, const char *tabela, const char *chave)
{
    // For example, Criar("tblPaises", "CRM_PAISES", "ID_PAIS") gives "SELECT * FROM CRM_PAISES
    // ORDER BY TX_NOME" with the rule keyed on ID_PAIS of CRM_PAISES.
    return m_modulo.NovaTabela(QLatin1String(nome),
        QStringLiteral("SELECT * FROM %1\nORDER BY TX_NOME").arg(QLatin1String(tabela)),
        { QLatin1String(chave), QLatin1String(tabela) });
}

int GeografiaRelvanta::Primeiro(const QString &sql, const QVector<QVariant> &valores) const
{
    const QVector<QVariant> linha = m_modulo.tblCidades->connection()->selectRow(sql, valores);
    // No row gives 0; a NULL first value also becomes 0 through toInt.
    return linha.isEmpty() ? 0 : linha.first().toInt();
}

int GeografiaRelvanta::IdEstado(const QString &estado) const
{
    // ID_ESTADO breaks ties between equal names, so the same row is chosen on every call.
    return Primeiro(QStringLiteral("SELECT FIRST 1 ID_ESTADO FROM CRM_ESTADOS WHERE TX_NOME = ? "
                                   "ORDER BY TX_NOME, ID_ESTADO"),
        { estado });
}

int GeografiaRelvanta::IdCidade(const QString &estado, const QString &cidade) const
{
    // The state is bound twice: once against the city's TX_ESTADO text and once through
    // CRM_ESTADOS.TX_NOME to ID_ESTADO. IdCidade("SP", "Campinas") binds "Campinas", "SP", "SP".
    return Primeiro(QStringLiteral("SELECT FIRST 1 ID_CIDADE FROM CRM_CIDADES WHERE TX_NOME = ? AND "
                                   "(TX_ESTADO = ? OR ID_ESTADO IN (SELECT ID_ESTADO FROM CRM_ESTADOS "
                                   "WHERE TX_NOME = ?)) ORDER BY TX_NOME, ID_CIDADE"),
        { cidade, estado, estado });
}

int GeografiaRelvanta::IdBairro(int idCidade, const QString &bairro) const
{
    // Without a city there is no district to find, so 0 is returned without a query.
    if (idCidade == 0)
        return 0;
    return Primeiro(QStringLiteral("SELECT FIRST 1 ID_BAIRRO FROM CRM_BAIRROS WHERE TX_NOME = ? AND ID_CIDADE = ? "
                                   "ORDER BY TX_NOME, ID_BAIRRO"),
        { bairro, idCidade });
}

int GeografiaRelvanta::IdBairro(const QString &estado, const QString &cidade, const QString &bairro) const
{
    // An unknown city yields 0 from IdCidade, which the guard above turns into 0 for the district
    // as well.
    return IdBairro(IdCidade(estado, cidade), bairro);
}
