/*
 * Swaps the prospects' dataset SQL, through SqlTrocada, for a query on one column for as long as
 * the object lives. Posicionar binds the value to :VALOR and reopens the dataset, recording
 * whether that failed.
 */
#include "relationship/LocalizacaoPotencial.h"

#include "data/Dataset.h"

#include <QStringList>

QString LocalizacaoPotencial::Sql(const QString &coluna)
{
    static const QStringList colunas = { QStringLiteral("CD_POTENCIAL"), QStringLiteral("TX_NOME"),
        QStringLiteral("TX_CPF"), QStringLiteral("TX_CNPJ") };
    // An unknown column stops debug builds. In release builds it falls back to CD_POTENCIAL, so
    // only listed names ever reach the SQL text.
    Q_ASSERT(colunas.contains(coluna));
    const QString nome = colunas.contains(coluna) ? coluna : colunas.first();
    // The cast keeps a value longer than the column from overflowing the parameter.
    return QStringLiteral("SELECT * FROM CRM_POTENCIAIS\nWHERE %1 = CAST(:VALOR AS VARCHAR(255))\n"
                          "ORDER BY ID_POTENCIAL")
        .arg(nome);
}

LocalizacaoPotencial::LocalizacaoPotencial(Dataset &potenciais, const QString &coluna)
    : m_potenciais(potenciais)
    , m_troca(potenciais, Sql(coluna))
{
}

bool LocalizacaoPotencial::Posicionar(const QString &valor)
{
    // An empty value binds NULL; "= NULL" matches no row, so the dataset opens empty and false is
    // returned.
    m_potenciais.setParam(QStringLiteral("VALOR"), valor.isEmpty() ? QVariant() : QVariant(valor));
    // m_falhou is overwritten on every call, so falhou reports only the last reading.
    m_falhou = !m_potenciais.open();
    return !m_falhou && !m_potenciais.isEmpty();
}
