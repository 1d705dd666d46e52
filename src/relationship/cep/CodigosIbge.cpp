/*
 * Resolves a city name and state to one CRM_CIDADES row through the connection of the cities
 * dataset, in two queries: a count with the lowest key, then that row's IBGE code and state.
 * Verificar walks the loaded client dataset and writes codes that differ. CidadeEscolhida fills a
 * blank state and code of a row being edited.
 */
#include "relationship/cep/CodigosIbge.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/udtmRelvanta.h"

#include <QLocale>

namespace {

const QString CampoEstado = QStringLiteral("TX_ESTADO");
const QString CampoCidade = QStringLiteral("TX_CIDADE");
const QString CampoCodigo = QStringLiteral("CD_CIDADE");

// A city names its state by abbreviation or by the state's key.
const QString NoEstado = QStringLiteral(" AND (UPPER(TX_ESTADO) = ? OR ID_ESTADO IN (SELECT ID_ESTADO FROM "
                                        "CRM_ESTADOS WHERE UPPER(TX_NOME) = ?))");

QString texto(const Dataset &ds, const QString &campo)
{
    return ds.value(campo).toString().trimmed();
}

} // namespace

CodigosIbge::CodigosIbge(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta)
    : m_fiscaloria(fiscaloria)
    , m_relvanta(relvanta)
{
}

Connection &CodigosIbge::conexao() const
{
    return *m_relvanta.tblCidades->connection();
}

CodigosIbge::Cidade CodigosIbge::Procurar(const QString &cidade, const QString &estado) const
{
    const QString nome = QLocale().toUpper(cidade.trimmed());
    const QString uf = QLocale().toUpper(estado.trimmed());
    if (nome.isEmpty())
        return {};
    QString sql = QStringLiteral("SELECT COUNT(*), MIN(ID_CIDADE) FROM CRM_CIDADES "
                                 "WHERE UPPER(TX_NOME COLLATE PXW_INTL850) = ?");
    QVector<QVariant> valores { nome };
    if (!uf.isEmpty()) {
        sql += NoEstado;
        // The same state text is bound twice: once against the city's own TX_ESTADO and once
        // against the name of a CRM_ESTADOS row.
        valores << uf << uf;
    }
    const QVector<QVariant> contagem = conexao().selectRow(sql, valores);
    // Zero matches, or two or more, give an empty Cidade; with exactly one match, MIN(ID_CIDADE)
    // is that city's key.
    if (contagem.value(0).toInt() != 1)
        return {};
    const int id = contagem.value(1).toInt();
    // The city's own TX_ESTADO wins; when it is null or empty, the linked state's name is used
    // instead.
    const QVector<QVariant> linha = conexao().selectRow(
        QStringLiteral("SELECT C.CD_IBGE, COALESCE(NULLIF(C.TX_ESTADO, ''), E.TX_NOME) FROM CRM_CIDADES C "
                       "LEFT JOIN CRM_ESTADOS E ON E.ID_ESTADO = C.ID_ESTADO WHERE C.ID_CIDADE = ?"),
        { id });
    if (linha.isEmpty())
        return {};
    return { id, linha.value(1).toString().trimmed(), linha.value(0).toString().trimmed() };
}

int CodigosIbge::Verificar()
{
    Dataset &clientes = *m_fiscaloria.tblClientes;
    if (!clientes.isActive())
        return 0;
    const int atual = clientes.recNo();
    int alterados = 0;
    // Controls are detached while the cursor walks every row, and reattached on both the normal
    // and the failing exit.
    clientes.disableControls();
    for (clientes.first(); !clientes.eof(); clientes.next()) {
        const QString uf = texto(clientes, CampoEstado);
        if (uf.isEmpty())
            continue;
        const Cidade c = Procurar(texto(clientes, CampoCidade), uf);
        // A row whose code already matches is not edited, so only real changes are counted.
        if (c.idCidade == 0 || c.codigoIbge.isEmpty() || c.codigoIbge == texto(clientes, CampoCodigo))
            continue;
        if (!clientes.edit() || !clientes.setValue(CampoCodigo, c.codigoIbge) || !clientes.post()) {
            if (clientes.isEditing())
                clientes.cancel();
            // After a failed save the cursor stays on that row instead of returning to the saved
            // position.
            alterados = -1;
            break;
        }
        ++alterados;
    }
    if (alterados >= 0)
        clientes.moveTo(atual);
    clientes.enableControls();
    return alterados;
}

void CodigosIbge::CidadeEscolhida(Dataset &registro) const
{
    if (!registro.isEditing())
        return;
    // An empty state runs the search without the state condition, so only a name unique in the
    // whole registry fills anything.
    const Cidade c = Procurar(texto(registro, CampoCidade), texto(registro, CampoEstado));
    if (c.idCidade == 0)
        return;
    if (texto(registro, CampoEstado).isEmpty() && !c.estado.isEmpty())
        registro.setValue(CampoEstado, c.estado);
    // CD_CIDADE is written only when the dataset has that field and it is still blank.
    if (registro.fieldIndex(CampoCodigo) >= 0 && texto(registro, CampoCodigo).isEmpty() && !c.codigoIbge.isEmpty())
        registro.setValue(CampoCodigo, c.codigoIbge);
}
