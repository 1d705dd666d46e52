#include "system/IndicesNome.h"

#include "data/Connection.h"
#include "data/SqlStatement.h"

namespace {

struct Indice
{
    const char *nome;
    const char *tabela;
};

const Indice Indices[] = {
    { "IX_FSC_CLIENTES_TX_NOME_UP", "FSC_CLIENTES" },
    { "IX_CRM_POTENCIAIS_TX_NOME_UP", "CRM_POTENCIAIS" },
};

// Whether the query finds a row; true when it cannot be answered, so that
// a database in an unknown state is left alone.
bool encontra(Connection &conexao, const QString &sql, const QString &nome)
{
    bool achou = true;
    conexao.run(
        Connection::Mode::Read,
        [&](Connection::Work &w) {
            SqlStatement &st = w.statement(sql);
            st.bind(w.status, w.transaction, { nome });
            Firebird::IResultSet *cursor = st.openCursor(w.status, w.transaction);
            achou = cursor->fetchNext(&w.status, st.outputBuffer()) == Firebird::IStatus::RESULT_OK;
            cursor->close(&w.status);
            return true;
        },
        nullptr, true);
    return achou;
}

} // namespace

void IndicesNome::Criar(Connection &conexao)
{
    for (const Indice &i : Indices) {
        const QString nome = QLatin1String(i.nome);
        const QString tabela = QLatin1String(i.tabela);
        if (!conexao.isOpen()
            || encontra(conexao, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"), nome)
            || !encontra(conexao, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), tabela))
            continue;
        // A transaction that does not wait: another workstation's use of
        // the table makes it fail at once, quietly.
        conexao.executeDirect(
            QStringLiteral("CREATE INDEX %1 ON %2 COMPUTED BY (UPPER(TX_NOME))").arg(nome, tabela), true);
    }
}
