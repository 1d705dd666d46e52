#include "apoio/ClientesExemplo.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"

#include <QRandomGenerator>

#include <cstdio>

namespace {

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

// The columns a realistic database fills as the program does: the ledger
// account, the code, active or not (one in ten inactive), person or company.
bool Realista(const QString &coluna, int id, int primeiraConta, QVariant &v)
{
    if (coluna == QLatin1String("ID_PLANOCONTA"))
        v = primeiraConta + id;
    else if (coluna == QLatin1String("CD_CLIENTE") || coluna == QLatin1String("CD_POTENCIAL"))
        v = QString::number(id);
    else if (coluna == QLatin1String("TP_SITUACAO"))
        v = id % 10 == 0 ? QStringLiteral("I") : QStringLiteral("A");
    else if (coluna == QLatin1String("TP_CLIENTE"))
        v = id % 4 == 0 ? QStringLiteral("J") : QStringLiteral("F");
    else
        return false;
    return true;
}

// A client as the registry holds them: the main texts filled, about half of
// the other text columns filled with short values, numbers and dates where
// the column asks for them, memos and pictures mostly empty.
QVector<QVariant> cliente(
    QRandomGenerator &r, const QVector<Column> &colunas, const QString &chave, int id, int primeiraConta)
{
    QVector<QVariant> valores;
    valores.reserve(colunas.size());
    for (const Column &c : colunas) {
        QVariant v;
        if (c.name == chave)
            v = id;
        else if (primeiraConta > 0 && Realista(c.name, id, primeiraConta, v)) {
            // filled as the program fills it
        } else if (c.name == QLatin1String("TX_NOME"))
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

namespace {

bool preencherTabela(Connection &c, const QString &tabela, const QString &chave, int linhas, int primeiraConta)
{
    Dataset vazio(&c);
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
    for (int inicio = 0; inicio < linhas; inicio += 5000) {
        const bool ok = c.run(Connection::Mode::Write, [&](Connection::Work &w) {
            SqlStatement &st = w.statement(insert);
            for (int id = inicio + 1; id <= std::min(linhas, inicio + 5000); ++id) {
                st.bind(w.status, w.transaction, cliente(r, colunas, chave, id, primeiraConta));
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

} // namespace

bool ClientesExemplo::preencher(Connection &c, int linhas, int primeiraConta)
{
    return preencherTabela(c, QStringLiteral("FSC_CLIENTES"), QStringLiteral("ID_CLIENTE"), linhas, primeiraConta);
}

bool ClientesExemplo::preencherPotenciais(Connection &c, int linhas)
{
    return preencherTabela(c, QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("ID_POTENCIAL"), linhas, 1);
}
