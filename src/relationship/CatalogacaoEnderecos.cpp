/*
 * Walks every prospect row and makes sure its address's country, state, city and district exist in
 * the geography catalogues, adding the missing ones. Catalogar opens the datasets and calls
 * CatalogarEndereco per row. That call finds existing keys through GeografiaRelvanta or PorNome
 * and writes new rows with Incluir, under one unit of work per prospect. Progress goes to the
 * object given to the constructor, or else to the progress service.
 */
#include "relationship/CatalogacaoEnderecos.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/UnidadeTrabalho.h"
#include "framework/services/Services.h"
#include "relationship/GeografiaRelvanta.h"
#include "relationship/udtmRelvanta.h"

namespace {

QVariant chaveOuNulo(int id)
{
    // A zero key, meaning no parent found or added, becomes a null, so Incluir leaves that column
    // unset.
    return id != 0 ? QVariant(id) : QVariant();
}

} // namespace

CatalogacaoEnderecos::CatalogacaoEnderecos(TdtmRelvanta &modulo)
    : m_modulo(modulo)
{
}

CatalogacaoEnderecos::CatalogacaoEnderecos(TdtmRelvanta &modulo, Progress &progresso)
    : m_modulo(modulo)
    , m_progresso(&progresso)
{
}

bool CatalogacaoEnderecos::Catalogar()
{
    Dataset *potenciais = m_modulo.tblPotenciais;
    for (Dataset *ds : { m_modulo.tblPaises, m_modulo.tblEstados, m_modulo.tblCidades, m_modulo.tblBairros })
        if (!ds->isActive() && !ds->open())
            return false;
    if (!potenciais->isActive() && !potenciais->open())
        return false;
    const auto coluna = [potenciais](int linha, const char *nome) {
        return potenciais->valueAt(linha, potenciais->fieldIndex(QLatin1String(nome))).toString();
    };
    Progress &progresso = m_progresso ? *m_progresso : Services::progress();
    const int total = potenciais->recordCount();
    progresso.start(Titulo, total);
    potenciais->disableControls();
    bool ok = true;
    // The loop stops at the first prospect whose writes fail; later rows are neither shown nor
    // processed.
    for (int linha = 0; ok && linha < total; ++linha) {
        progresso.advance();
        progresso.setText(coluna(linha, "CD_POTENCIAL") + QStringLiteral(" - ") + coluna(linha, "TX_NOME"));
        ok = CatalogarEndereco({ coluna(linha, "TX_PAIS"), coluna(linha, "TX_ESTADO"), coluna(linha, "TX_CIDADE"),
            coluna(linha, "TX_BAIRRO") });
    }
    progresso.finish();
    // Controls stay detached while rows are read by index and are re-enabled only after returning
    // to the first row.
    potenciais->first();
    potenciais->enableControls();
    return ok;
}

// A place left empty in the address adds nothing and hangs nothing on it.
bool CatalogacaoEnderecos::CatalogarEndereco(const Endereco &e)
{
    TdtmRelvanta &m = m_modulo;
    const GeografiaRelvanta &geografia = m.geografia();
    UnidadeTrabalho unidade(*m.tblPotenciais->connection(), { m.tblPaises, m.tblEstados, m.tblCidades, m.tblBairros });
    int pais = 0;
    int estado = 0;
    int cidade = 0;
    bool ok = true;
    // garantir sets id to the found key or to the key of a newly added row. Once any step has
    // failed, or when the name is empty, it does nothing and id stays 0.
    const auto garantir = [&ok](int &id, const QString &nome, Dataset *catalogo, const char *chave, int achado,
                              const QList<QPair<QString, QVariant>> &valores) {
        if (!ok || nome.isEmpty())
            return;
        id = achado != 0 ? achado : Incluir(catalogo, QLatin1String(chave), nome, valores);
        ok = id != 0;
    };
    garantir(pais, e.pais, m.tblPaises, "ID_PAIS",
        PorNome(QStringLiteral("CRM_PAISES"), QStringLiteral("ID_PAIS"), e.pais), {});
    garantir(estado, e.estado, m.tblEstados, "ID_ESTADO", geografia.IdEstado(e.estado),
        { { QStringLiteral("ID_PAIS"), chaveOuNulo(pais) } });
    // With no state named, the city is found by name anywhere; with a state, only within it. For
    // example, Campinas in SP uses IdCidade("SP", "Campinas"), and a miss adds a row carrying
    // ID_ESTADO and TX_ESTADO "SP".
    garantir(cidade, e.cidade, m.tblCidades, "ID_CIDADE",
        e.estado.isEmpty() ? PorNome(QStringLiteral("CRM_CIDADES"), QStringLiteral("ID_CIDADE"), e.cidade)
                           : geografia.IdCidade(e.estado, e.cidade),
        { { QStringLiteral("ID_ESTADO"), chaveOuNulo(estado) },
            { QStringLiteral("TX_ESTADO"), e.estado.isEmpty() ? QVariant() : QVariant(e.estado) } });
    int bairro = 0;
    // A district is matched within its city's key. When the address names no city, any district of
    // that name matches.
    garantir(bairro, e.bairro, m.tblBairros, "ID_BAIRRO",
        e.cidade.isEmpty() ? PorNome(QStringLiteral("CRM_BAIRROS"), QStringLiteral("ID_BAIRRO"), e.bairro)
                           : geografia.IdBairro(cidade, e.bairro),
        { { QStringLiteral("ID_CIDADE"), chaveOuNulo(cidade) } });
    return ok && unidade.confirmar();
}

int CatalogacaoEnderecos::Incluir(
    Dataset *catalogo, const QString &chave, const QString &nome, const QList<QPair<QString, QVariant>> &valores)
{
    if (!catalogo->append())
        return 0;
    catalogo->setValue(QStringLiteral("TX_NOME"), nome);
    for (const auto &[coluna, valor] : valores)
        if (!valor.isNull())
            catalogo->setValue(coluna, valor);
    if (!catalogo->post()) {
        catalogo->cancel();
        return 0;
    }
    // The new key is read from the posted row; a null reads as 0, which garantir treats as
    // failure.
    return catalogo->value(chave).toInt();
}

// The first row of that name, in name order.
int CatalogacaoEnderecos::PorNome(const QString &tabela, const QString &chave, const QString &nome) const
{
    const QVector<QVariant> linha = m_modulo.tblPotenciais->connection()->selectRow(
        QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE TX_NOME = ? ORDER BY TX_NOME, %1").arg(chave, tabela),
        { nome });
    return linha.value(0).toInt();
}
