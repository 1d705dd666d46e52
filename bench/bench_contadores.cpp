// Identifiers per second from GerarCodigo on an embedded database, next to
// the floor: the same single update-and-commit issued directly through the
// client library, prepared once.

#include "data/Connection.h"
#include "data/FirebirdClient.h"
#include "system/Contadores.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstring>
#include <vector>

namespace {

// Owns the temporary folder and the connection; members are destroyed in reverse order, so the
// connection closes before the folder and its database file are removed.
struct Banco
{
    Banco()
    {
        conexao.setErrorHandler([](const DatabaseError &e) { qFatal("%s", qPrintable(e.text())); });
        ConnectionSettings cfg;
        cfg.location = pasta.filePath(QStringLiteral("contadores.fdb"));
        conexao.create(cfg);
        conexao.executeDirect(QStringLiteral("CREATE TABLE SIS_CODIGOS (TX_TABELA VARCHAR(60) NOT NULL PRIMARY KEY, "
                                             "ID_CODIGO INTEGER, DT_ATUALIZACAO TIMESTAMP)"));
        // Missing counters are created while this table is reserved.
        conexao.executeDirect(QStringLiteral("CREATE TABLE SIS_ACESSOS (ID_ACESSO INTEGER)"));
        // Only the floor's 'PISO' row is seeded, at 0; the FSC_CLIENTES counter used by
        // BM_GerarCodigo has no row here.
        conexao.execute(QStringLiteral("INSERT INTO SIS_CODIGOS VALUES ('PISO', 0, CURRENT_TIMESTAMP)"));
    }
    QTemporaryDir pasta;
    Connection conexao;
};

Banco &banco()
{
    // Built on the first call and shared by both benchmarks, so whichever runs second sees the
    // counters the first advanced.
    static Banco b;
    return b;
}

void BM_GerarCodigo(benchmark::State &state)
{
    // Built outside the loop so that only the GerarCodigo calls are timed.
    Contadores contadores(banco().conexao);
    for (auto _ : state)
        benchmark::DoNotOptimize(contadores.GerarCodigo(QStringLiteral("FSC_CLIENTES")));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GerarCodigo)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: one prepared UPDATE ... RETURNING and a commit per identifier.
void BM_PisoApiFirebird(benchmark::State &state)
{
    using namespace Firebird;
    // Makes sure the database file exists before it is attached below by path.
    banco();
    // Any failing status throws, so none of the calls below check their results.
    ThrowStatusWrapper status(FirebirdClient::master()->getStatus());
    // A second attachment of our own, so nothing of the data layer is involved.
    IXpbBuilder *dpb = FirebirdClient::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&status, isc_dpb_lc_ctype, "WIN1252");
    const QByteArray caminho = banco().pasta.filePath(QStringLiteral("contadores.fdb")).toLocal8Bit();
    IAttachment *att = FirebirdClient::provider()->attachDatabase(
        &status, caminho.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
    dpb->dispose();
    // The same parameter block serves the preparing transaction and every one started in the loop.
    const QByteArray tpb = FirebirdClient::waitingWriteTransaction(5);
    ITransaction *tra = att->startTransaction(
        &status, unsigned(tpb.size()), reinterpret_cast<const unsigned char *>(tpb.constData()));
    IStatement *st = att->prepare(&status, tra, 0,
        "UPDATE SIS_CODIGOS SET ID_CODIGO = ID_CODIGO + 1, DT_ATUALIZACAO = ? "
        "WHERE TX_TABELA = 'PISO' RETURNING ID_CODIGO",
        1, IStatement::PREPARE_PREFETCH_METADATA);
    // Preparing needs a transaction, but the prepared statement is reused after this commit across
    // all the loop's transactions.
    tra->commit(&status);
    IMessageMetadata *in = st->getInputMetadata(&status);
    IMessageMetadata *out = st->getOutputMetadata(&status);
    // The vectors start zeroed, so the input's null indicator stays 0 and the timestamp is never
    // sent as null.
    std::vector<unsigned char> entrada(in->getMessageLength(&status)), saida(out->getMessageLength(&status));
    // Offset of the single input parameter, the timestamp written into the buffer each iteration.
    const unsigned deslocamento = in->getOffset(&status, 0);
    for (auto _ : state) {
        const ISC_TIMESTAMP agora = FirebirdClient::fromDateTime(QDateTime::currentDateTime());
        std::memcpy(entrada.data() + deslocamento, &agora, sizeof agora);
        // The previous transaction ended at its commit, so each identifier gets a transaction of
        // its own.
        tra = att->startTransaction(
            &status, unsigned(tpb.size()), reinterpret_cast<const unsigned char *>(tpb.constData()));
        st->execute(&status, tra, in, entrada.data(), out, saida.data());
        tra->commit(&status);
        benchmark::DoNotOptimize(saida.data());
    }
    state.SetItemsProcessed(state.iterations());
    // Freed in order: metadata, then the statement, then the attachment, and the status last.
    in->release();
    out->release();
    st->free(&status);
    att->detach(&status);
    status.dispose();
}
BENCHMARK(BM_PisoApiFirebird)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
