/*
 * Takes the next slip number of a bank account in a single UPDATE ... RETURNING, run through
 * EsperaBloqueio while the row is locked elsewhere. The SQL fragment Proximo is spliced three
 * times into the update to increment the stored number and left-pad it to five digits.
 */
#include "relationship/cobranca/DocumentoContaBancaria.h"

#include "data/Connection.h"
#include "data/SqlStatement.h"
#include "framework/services/Services.h"
#include "system/EsperaBloqueio.h"

namespace {

// Dialect 1 sums in floating point: the sum is cast back to an integer.
const QString Proximo = QStringLiteral(
    "CAST(CAST(CASE WHEN TRIM(CD_DOCUMENTO) SIMILAR TO '[0-9]+' THEN CAST(TRIM(CD_DOCUMENTO) AS INTEGER) ELSE 0 END "
    "+ 1 AS INTEGER) AS VARCHAR(10))");

} // namespace

DocumentoContaBancaria::Situacao DocumentoContaBancaria::Proximo(int idContaBancaria, int idUsuario,
                                                                 Documento &documento)
{
    // Example: '00041' gives 42, padded to '00042'. '123456' gives '123457', which keeps its
    // length because it already has five characters or more. 'ABC' counts as 0 and gives '00001'.
    const QString sql = QStringLiteral("UPDATE FSC_CONTASBANCARIAS SET CD_DOCUMENTO = CASE WHEN CHAR_LENGTH(%1) >= 5 "
                                       "THEN %1 ELSE LPAD(%1, 5, '0') END, ID_USUARIO = ?, DT_ATUALIZACAO = ? "
                                       "WHERE ID_CONTABANCARIA = ? AND TP_DOCUMENTO = 'A' "
                                       "RETURNING CD_DOCUMENTO, VL_COBRANCA")
                            .arg(::Proximo);
    QVector<QVariant> lidos;
    const bool ok = EsperaBloqueio::Executar(m_conexao, [&](Connection::Work &w) {
        SqlStatement &st = w.statement(sql);
        st.bind(w.status, w.transaction, {idUsuario, Services::clock().now(), idContaBancaria});
        st.execute(w.status, w.transaction);
        lidos = st.readValues(w.status, w.transaction);
        return true;
    });
    if (!ok)
        return Situacao::Falhou;
    // No returned row means the account is missing or does not number its own documents
    // (TP_DOCUMENTO not 'A').
    if (lidos.isEmpty() || lidos.value(0).isNull())
        return Situacao::NaoNumera;
    documento.numero = lidos.value(0).toString();
    // A null fee leaves the default Money value.
    documento.taxa = lidos.value(1).isNull() ? Money() : Money::fromStoredDouble(lidos.value(1).toDouble());
    return Situacao::Numerado;
}
