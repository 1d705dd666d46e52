/*
 * Checks the database after the workstations have finished. Each Contagens query yields one number
 * that must be 0. Verificar records each check as an "ok" or "FALHA" line through Registrar, which
 * also counts the failures. It then compares the sum of the settlements made by workstation users
 * with the cents the workstations reported. Validar adds the result of the server tool's full
 * validation to the same Resultado.
 */
#include "estacoes/Verificacao.h"

#include "estacoes/Mundo.h"

#include "data/Connection.h"

#include <QProcess>
#include <QStandardPaths>

#include <cmath>

namespace {

struct Contagem
{
    const char *nome;
    const char *sql; // one number, 0 when all is well
};

// COUNT minus COUNT DISTINCT gives the surplus duplicates, e.g. codes A, A, B give 3 - 2 = 1. Both
// ignore NULL. The counter check adds, for three tables, the SIS_CODIGOS rows below the table's
// highest id. It reads from Firebird's one-row RDB$DATABASE.
const Contagem Contagens[] = {
    { "clientes com código repetido", "SELECT COUNT(CD_CLIENTE) - COUNT(DISTINCT CD_CLIENTE) FROM FSC_CLIENTES" },
    { "potenciais com código repetido",
        "SELECT COUNT(CD_POTENCIAL) - COUNT(DISTINCT CD_POTENCIAL) FROM CRM_POTENCIAIS" },
    { "recibos com número repetido", "SELECT COUNT(CD_DEBITO) - COUNT(DISTINCT CD_DEBITO) FROM FSC_RECEBIMENTOS" },
    { "documentos de banco repetidos",
        "SELECT COUNT(*) FROM (SELECT ID_CONTA_CREDITO, CD_CREDITO FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'R' "
        "AND ID_CONTA_CREDITO = 601 GROUP BY 1, 2 HAVING COUNT(*) > 1)" },
    { "documentos de acordo repetidos num cliente",
        "SELECT COUNT(*) FROM (SELECT ID_LANCAMENTO, CD_CREDITO FROM FSC_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'R' "
        "AND TP_LANCAMENTO = 'DEB' AND CD_CREDITO STARTING WITH '99' GROUP BY 1, 2 HAVING COUNT(*) > 1)" },
    { "contadores atrás da tabela",
        "SELECT (SELECT COUNT(*) FROM SIS_CODIGOS C WHERE C.TX_TABELA = 'FSC_RECEBIMENTOS' AND C.ID_CODIGO < "
        "(SELECT MAX(ID_RECEBIMENTO) FROM FSC_RECEBIMENTOS)) + (SELECT COUNT(*) FROM SIS_CODIGOS C WHERE "
        "C.TX_TABELA = 'CRM_POTENCIAIS' AND C.ID_CODIGO < (SELECT MAX(ID_POTENCIAL) FROM CRM_POTENCIAIS)) + "
        "(SELECT COUNT(*) FROM SIS_CODIGOS C WHERE C.TX_TABELA = 'CRM_CLIENTES_HISTORICO' AND C.ID_CODIGO < "
        "(SELECT MAX(ID_HISTORICO) FROM CRM_CLIENTES_HISTORICO)) FROM RDB$DATABASE" },
    { "recebimentos em mais de um estado",
        "SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_SITUACAO IS NULL OR TP_SITUACAO NOT IN ('A', 'B', 'X') "
        "OR (TP_SITUACAO = 'B' AND (DT_RECEBIMENTO IS NULL OR VL_RECEBIMENTO IS NULL)) "
        "OR (TP_SITUACAO IN ('A', 'X') AND VL_RECEBIMENTO IS NOT NULL)" },
    { "baixas sem as formas de recebimento somando o recebido",
        "SELECT COUNT(*) FROM FSC_RECEBIMENTOS WHERE TP_SITUACAO = 'B' AND ID_USUARIO > 100 AND "
        "ABS(COALESCE(VL_FORMA_1, 0) + COALESCE(VL_FORMA_2, 0) + COALESCE(VL_FORMA_3, 0) - VL_RECEBIMENTO) > 0.005" },
    { "débitos fechados por acordo sem acordo",
        "SELECT COUNT(*) FROM FSC_RECEBIMENTOS D WHERE D.TP_SITUACAO = 'X' AND D.ID_USUARIO > 100 AND NOT EXISTS "
        "(SELECT 1 FROM FSC_RECEBIMENTOS P WHERE P.TP_RECEBIMENTO = 'R' AND P.TP_LANCAMENTO = 'DEB' AND "
        "P.ID_LANCAMENTO = (SELECT C.ID_CLIENTE FROM FSC_CLIENTES C WHERE C.ID_PLANOCONTA = D.ID_CONTA_DEBITO))" },
};

void Registrar(Verificacao::Resultado &r, const QString &nome, bool ok, const QString &achado)
{
    r.linhas << (ok ? QStringLiteral("ok    %1").arg(nome) : QStringLiteral("FALHA %1: %2").arg(nome, achado));
    if (!ok)
        ++r.falhas;
}

} // namespace

Verificacao::Resultado Verificacao::Verificar(Connection &banco, qint64 centavosBaixados)
{
    Resultado r;
    for (const Contagem &c : Contagens) {
        // A value that is not valid, with no row returned, counts as a failure, and the value
        // found is shown.
        const QVariant v = banco.selectRow(QString::fromUtf8(c.sql)).value(0);
        Registrar(r, QString::fromUtf8(c.nome), v.isValid() && v.toLongLong() == 0, v.toString());
    }
    const double soma
        = banco
              .selectRow(QStringLiteral("SELECT SUM(VL_RECEBIMENTO) FROM FSC_RECEBIMENTOS WHERE TP_SITUACAO = 'B' AND "
                                        "ID_USUARIO > ?"),
                  { Mundo::PrimeiroUsuario })
              .value(0)
              .toDouble();
    // Rounding to whole cents before the exact comparison keeps a sum such as 1234.4999999 from
    // missing 123450.
    const qint64 centavos = std::llround(soma * 100);
    Registrar(r, QStringLiteral("soma das baixas no banco = soma das estações (%1)").arg(centavosBaixados / 100.0),
        centavos == centavosBaixados, QString::number(centavos / 100.0, 'f', 2));
    return r;
}

void Verificacao::Validar(const QString &local, const QString &senha, Resultado &resultado)
{
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    // Falls back to /usr/bin/gfix when the tool is not on PATH.
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    gfix.start(programa.isEmpty() ? QStringLiteral("/usr/bin/gfix") : programa,
        { QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
            QStringLiteral("-password"), senha, local });
    // Waits up to 600000 ms, ten minutes. A run still going after that fails the check.
    const bool terminou = gfix.waitForFinished(600000);
    const QString saida = QString::fromLocal8Bit(gfix.readAll()).trimmed();
    // Passes only with exit code 0 and no output. Any output is shown as what was found, and
    // otherwise the exit code is shown.
    Registrar(resultado, QStringLiteral("gfix -v -full"), terminou && gfix.exitCode() == 0 && saida.isEmpty(),
        saida.isEmpty() ? QStringLiteral("código %1").arg(gfix.exitCode()) : saida);
}
