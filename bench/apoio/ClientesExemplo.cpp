/*
 * Fills a table with synthetic people. The table's columns are read from a query that returns no
 * rows, one INSERT with a placeholder per column is built, and cliente makes the row values,
 * written in transactions of 5,000. The generator has a fixed seed, so the same table and row
 * count give the same rows on every run.
 */
#include "apoio/ClientesExemplo.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"

#include <QRandomGenerator>

#include <cstdio>

namespace {

// Joins random syllables until the text reaches tamanho characters, cuts it there and capitalises
// the first letter. tamanho must be at least 1, because s[0] is read.
QString palavra(QRandomGenerator &r, int tamanho)
{
    static const char *silabas[] = { "ma", "ri", "so", "ta", "ne", "lu", "car", "los", "an", "dre", "pe", "dro", "sil",
        "va", "co", "sta", "fer", "nan", "des", "oli", "vei", "ra", "gon", "ça" };
    QString s;
    while (s.size() < tamanho)
        s += QString::fromUtf8(silabas[r.bounded(int(std::size(silabas)))]);
    s = s.left(tamanho);
    s[0] = s[0].toUpper();
    return s;
}

// A client as the registry holds them: the main texts filled, about half of
// the other text columns filled with short values, numbers and dates where
// the column asks for them, memos and pictures mostly empty.
QVector<QVariant> cliente(
    QRandomGenerator &r, const QVector<Column> &colunas, int id, const QString &chave, const QString &codigo)
{
    QVector<QVariant> valores;
    valores.reserve(colunas.size());
    for (const Column &c : colunas) {
        QVariant v;
        // The key and code columns always take the id. Every other column is tested in order, and
        // for most kinds a coin flip (a 1-in-10 chance for memos) decides whether it gets a value
        // or stays null.
        if (c.name == chave || c.name == codigo)
            v = id;
        else if (c.name == QLatin1String("TX_NOME"))
            v = QString(palavra(r, 8) + QLatin1Char(' ') + palavra(r, 6) + QLatin1Char(' ') + palavra(r, 9));
        else if (c.name.startsWith(QLatin1String("TP_")))
            v = r.bounded(2) ? QStringLiteral("S") : QStringLiteral("N");
        else if (c.kind == FieldKind::Text && r.bounded(2))
            v = palavra(r, std::min(c.length, 4 + int(r.bounded(16))));
        else if (c.kind == FieldKind::Integer && r.bounded(2))
            v = int(r.bounded(100000));
        else if (c.kind == FieldKind::Double && r.bounded(2))
            v = double(r.bounded(1000000)) / 100.0;
        else if (c.kind == FieldKind::Timestamp && r.bounded(2))
            v = QDateTime(QDate(2000, 1, 1).addDays(r.bounded(9000)), QTime(0, 0));
        else if (c.kind == FieldKind::TextBlob && r.bounded(10) == 0)
            v = QStringLiteral("Cliente desde a inauguração; prefere contato pela manhã.");
        valores.append(v);
    }
    return valores;
}

} // namespace

bool ClientesExemplo::preencher(Connection &c, int linhas)
{
    return preencher(c, linhas, QStringLiteral("FSC_CLIENTES"), QStringLiteral("ID_CLIENTE"), QString());
}

bool ClientesExemplo::preencher(
    Connection &c, int linhas, const QString &tabela, const QString &chave, const QString &codigo)
{
    Dataset vazio(&c);
    // WHERE 1 = 0 returns no rows but still describes every column, in table order.
    vazio.setSql(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela));
    if (!vazio.open())
        return false;
    QVector<Column> colunas;
    QStringList nomes, marcas;
    for (int i = 0; i < vazio.fieldCount(); ++i) {
        colunas.append(vazio.column(i));
        nomes.append(vazio.column(i).name);
        marcas.append(QStringLiteral("?"));
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabela, nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    QRandomGenerator r(20241213);
    // Each block of up to 5,000 ids is one write transaction that reuses the prepared statement;
    // 12,000 rows give blocks 1–5,000, 5,001–10,000 and 10,001–12,000.
    for (int inicio = 0; inicio < linhas; inicio += 5000) {
        const bool ok = c.run(Connection::Mode::Write, [&](Connection::Work &w) {
            SqlStatement &st = w.statement(insert);
            for (int id = inicio + 1; id <= std::min(linhas, inicio + 5000); ++id) {
                st.bind(w.status, w.transaction, cliente(r, colunas, id, chave, codigo));
                st.execute(w.status, w.transaction);
            }
            return true;
        });
        if (!ok)
            return false;
    }
    std::printf("colunas de %s: %d\n", qPrintable(tabela), int(colunas.size()));
    return true;
}
