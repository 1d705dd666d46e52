/*
 * Hands out a bank account's document numbers by moving its stored counter on in one UPDATE ...
 * RETURNING, so the increment and the read of the new value happen together. Avanco builds the
 * write step used by both Proximo and Reservar. Proximo runs it on its own through EsperaBloqueio,
 * and Reservar runs it inside the caller's unit of work. Documentos then rebuilds the block of
 * numbers that ends at the returned value. An account whose TP_DOCUMENTO is not 'A' is left
 * unchanged and returns no row, which Numera reads as not numbering.
 */
#include "billing/cobranca/DocumentoContaBancaria.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/SqlStatement.h"
#include "framework/services/Services.h"
#include "system/EsperaBloqueio.h"

namespace {

// The stored number moved on by the quantity bound (dialect 1 sums in
// floating point: the sum is cast back to an integer).
const QString Seguinte = QStringLiteral(
    "CAST(CAST(CASE WHEN TRIM(CD_DOCUMENTO) SIMILAR TO '[0-9]+' THEN CAST(TRIM(CD_DOCUMENTO) AS INTEGER) ELSE 0 END "
    "+ CAST(? AS INTEGER) AS INTEGER) AS VARCHAR(10))");

// The result is padded with zeros only when it is shorter than five digits. For example, a stored
// '00041' plus 3 gives '44', which is stored as '00044'; a six-digit result is kept as it is.
const QString Avancar = QStringLiteral("UPDATE FSC_CONTASBANCARIAS SET CD_DOCUMENTO = CASE WHEN CHAR_LENGTH(%1) >= 5 "
                                       "THEN %1 ELSE LPAD(%1, 5, '0') END, ID_USUARIO = ?, DT_ATUALIZACAO = ? "
                                       "WHERE ID_CONTABANCARIA = ? AND TP_DOCUMENTO = 'A' "
                                       "RETURNING CD_DOCUMENTO, VL_COBRANCA")
                            .arg(Seguinte);

QString Formatado(qint64 numero)
{
    return QString::number(numero).rightJustified(5, u'0');
}

Money Taxa(const QVariant &valor)
{
    // A null VL_COBRANCA gives a default Money instead of converting a null to a number.
    return valor.isNull() ? Money() : Money::fromStoredDouble(valor.toDouble());
}

// Moves the account's number on by `quantidade`; the values returned (empty
// when the account does not number its documents).
std::function<bool(Connection::Work &)> Avanco(
    int idContaBancaria, int idUsuario, int quantidade, QVector<QVariant> &lidos)
{
    return [=, &lidos](Connection::Work &w) {
        SqlStatement &st = w.statement(Avancar);
        // The first three values fill the three placeholders that Seguinte adds to Avancar. The
        // rest are the user, the time stamp and the account.
        st.bind(w.status, w.transaction,
            { quantidade, quantidade, quantidade, idUsuario, Services::clock().now(), idContaBancaria });
        st.execute(w.status, w.transaction);
        lidos = st.readValues(w.status, w.transaction);
        return true;
    };
}

// The numbers up to the last one returned.
QList<DocumentoContaBancaria::Documento> Documentos(const QVector<QVariant> &lidos, int quantidade)
{
    const qint64 ultimo = lidos.value(0).toString().toLongLong();
    QList<DocumentoContaBancaria::Documento> documentos;
    // Counts back from the returned last number. With ultimo 44 and quantidade 3, the documents
    // are 00042, 00043 and 00044, all with the same fee.
    for (qint64 n = ultimo - quantidade + 1; n <= ultimo; ++n)
        documentos.append({ Formatado(n), Taxa(lidos.value(1)) });
    return documentos;
}

bool Numera(const QVector<QVariant> &lidos)
{
    // No returned row, or a null number, is read as an account that does not number its documents.
    return !lidos.isEmpty() && !lidos.value(0).isNull();
}

} // namespace

DocumentoContaBancaria::Situacao DocumentoContaBancaria::Proximo(
    int idContaBancaria, int idUsuario, Documento &documento)
{
    QVector<QVariant> lidos;
    if (!EsperaBloqueio::Executar(m_conexao, Avanco(idContaBancaria, idUsuario, 1, lidos)))
        return Situacao::Falhou;
    if (!Numera(lidos))
        return Situacao::NaoNumera;
    documento = Documentos(lidos, 1).value(0);
    return Situacao::Numerado;
}

DocumentoContaBancaria::Situacao DocumentoContaBancaria::Reservar(
    int idContaBancaria, int idUsuario, int quantidade, QList<Documento> &documentos, DatabaseError *falha)
{
    documentos.clear();
    // Asking for fewer than one number returns Numerado with an empty list and touches no row.
    if (quantidade < 1)
        return Situacao::Numerado;
    QVector<QVariant> lidos;
    // Runs in write mode with any error collected into falha, so the caller can tell a collision
    // from other failures.
    if (!m_conexao.run(Connection::Mode::Write, Avanco(idContaBancaria, idUsuario, quantidade, lidos), falha, true))
        return Situacao::Falhou;
    if (!Numera(lidos))
        return Situacao::NaoNumera;
    documentos = Documentos(lidos, quantidade);
    return Situacao::Numerado;
}

std::optional<Money> DocumentoContaBancaria::TaxaSeNumera(int idContaBancaria)
{
    if (idContaBancaria == 0)
        return std::nullopt;
    // This only reads. An account without TP_DOCUMENTO 'A' gives no row and therefore no fee.
    const QVector<QVariant> linha = m_conexao.selectRow(
        QStringLiteral("SELECT VL_COBRANCA FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = ? AND TP_DOCUMENTO = 'A'"),
        { idContaBancaria });
    if (linha.isEmpty())
        return std::nullopt;
    return Taxa(linha.value(0));
}
