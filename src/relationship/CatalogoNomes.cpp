/*
 * Adds a typed country, state, city or district name to its registry unless a matching row is
 * already there. Each public method builds a Novo: the name to store, a query finding an existing
 * row by upper-cased name, its parameters, and extra columns. Incluir then checks with Existe,
 * appends, posts, refreshes and moves to the new row.
 */
#include "relationship/CatalogoNomes.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "relationship/GeografiaRelvanta.h"
#include "relationship/udtmRelvanta.h"

#include <QLocale>

// A name for a registry: the question that finds it already there (its
// first value the name in upper case) and the columns a new row gets.
struct CatalogoNomes::Novo
{
    QString nome;
    QString existe;
    QVector<QVariant> valores;
    QList<QPair<QString, QVariant>> colunas;
};

namespace {

// Names are compared in upper case under this collation, and the parameter is upper-cased with
// QLocale to match.
const QString MesmoNome = QStringLiteral(" WHERE UPPER(TX_NOME COLLATE PXW_INTL850) = ?");

QString maiusculas(const QString &texto)
{
    return QLocale().toUpper(texto.trimmed());
}

} // namespace

CatalogoNomes::CatalogoNomes(TdtmRelvanta &modulo)
    : m_modulo(modulo)
{
}

bool CatalogoNomes::IncluirPais(const QString &nome)
{
    return Incluir(m_modulo.tblPaises,
        { nome.trimmed(), QStringLiteral("SELECT FIRST 1 ID_PAIS FROM CRM_PAISES") + MesmoNome, { maiusculas(nome) },
            {} });
}

bool CatalogoNomes::IncluirEstado(const QString &nome)
{
    // States are stored upper-cased; the other names keep their typed case after trimming.
    return Incluir(m_modulo.tblEstados,
        { maiusculas(nome), QStringLiteral("SELECT FIRST 1 ID_ESTADO FROM CRM_ESTADOS") + MesmoNome,
            { maiusculas(nome) }, {} });
}

bool CatalogoNomes::IncluirCidade(const QString &nome, const QString &estado)
{
    Novo novo { nome.trimmed(), QStringLiteral("SELECT FIRST 1 ID_CIDADE FROM CRM_CIDADES") + MesmoNome,
        { maiusculas(nome) }, {} };
    const QString uf = maiusculas(estado);
    if (!uf.isEmpty()) {
        // A city matches when its own TX_ESTADO or its linked state's name equals the
        // abbreviation, so uf is bound twice.
        novo.existe += QStringLiteral(" AND (UPPER(TX_ESTADO) = ? OR ID_ESTADO IN (SELECT ID_ESTADO FROM "
                                      "CRM_ESTADOS WHERE UPPER(TX_NOME) = ?))");
        novo.valores << uf << uf;
        novo.colunas.append({ QStringLiteral("TX_ESTADO"), uf });
        const int idEstado = m_modulo.geografia().IdEstado(uf);
        // ID_ESTADO is set only when the state is found, while TX_ESTADO is set whenever a state
        // is given.
        if (idEstado != 0)
            novo.colunas.append({ QStringLiteral("ID_ESTADO"), idEstado });
    }
    return Incluir(m_modulo.tblCidades, novo);
}

bool CatalogoNomes::IncluirBairro(const QString &nome, const QString &cidade, const QString &estado)
{
    Novo novo { nome.trimmed(), QStringLiteral("SELECT FIRST 1 ID_BAIRRO FROM CRM_BAIRROS") + MesmoNome,
        { maiusculas(nome) }, {} };
    // A district is scoped to its city only when the city resolves; otherwise any district of that
    // name counts as existing.
    const int idCidade
        = cidade.trimmed().isEmpty() ? 0 : m_modulo.geografia().IdCidade(estado.trimmed(), cidade.trimmed());
    if (idCidade != 0) {
        novo.existe += QStringLiteral(" AND ID_CIDADE = ?");
        novo.valores << idCidade;
        novo.colunas.append({ QStringLiteral("ID_CIDADE"), idCidade });
    }
    return Incluir(m_modulo.tblBairros, novo);
}

bool CatalogoNomes::Existe(const QString &sql, const QVector<QVariant> &valores) const
{
    bool ok = false;
    const QVector<QVariant> linha = m_modulo.tblCidades->connection()->selectRow(sql, valores, &ok);
    // A failed query counts as not existing, so Incluir goes on to append.
    return ok && !linha.isEmpty();
}

bool CatalogoNomes::Incluir(Dataset *registro, const Novo &novo)
{
    if (novo.nome.isEmpty())
        return false;
    if (Existe(novo.existe, novo.valores))
        return true;
    if (!registro->isActive() && !registro->open())
        return false;
    // A pending edit is dropped before appending so the new row is not mixed with it.
    if (registro->isEditing())
        registro->cancel();
    if (!registro->append())
        return false;
    registro->setValue(QStringLiteral("TX_NOME"), novo.nome);
    for (const auto &coluna : novo.colunas)
        registro->setValue(coluna.first, coluna.second);
    if (!registro->post()) {
        registro->cancel();
        return false;
    }
    // The dataset is read again so the new row is listed, then made current by its name.
    registro->refresh();
    registro->locate(QStringLiteral("TX_NOME"), novo.nome);
    return true;
}
