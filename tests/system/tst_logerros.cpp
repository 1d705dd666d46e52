/*
 * Checks the daily error log that LogErros writes: MontarEntrada builds one entry from a
 * CabecalhoLog, the message lines and a time, and Gravar appends that entry to a file named after
 * the day in a "log" folder. Gravar takes a list of base folders and returns the path it wrote, or
 * an empty string when no folder could take the file. The fake clock in FakeServices sets the day,
 * so the file name can be stepped across midnight.
 */
#include "data/Windows1252.h"
#include "system/LogErros.h"

#include "support/data/TempDir.h"
#include "support/framework/FakeServices.h"

#include <QTest>

// The daily error log: exact entry layout, one file per day, appending, the
// folder created on the first error, and a fallback folder when the
// program's folder cannot be written.
class TestLogErros : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A fresh FakeServices for each test, so a clock set in one test is not seen by the next.
    void init() { m_services = std::make_unique<FakeServices>(); }
    void cleanup() { m_services.reset(); }
    void entradaTemOLayoutExato();
    void primeiroErroDoDiaCriaPastaEArquivoDepoisAcrescenta();
    void pastaQueNaoPodeSerGravadaUsaAAlternativa();

private:
    std::unique_ptr<FakeServices> m_services;
};

void TestLogErros::entradaTemOLayoutExato()
{
    // The header fields show up in the entry in this order: module, form, version, computer, user;
    // an empty user still gets its label, followed by nothing.
    const CabecalhoLog c { "Relvanta.exe", "cadRegioes", "1.0.0.0", "ESTACAO01", "" };
    const QByteArray entrada = LogErros::MontarEntrada(
        c, { "linha um", "linha dois", "linha três" }, QDateTime(QDate(2024, 1, 31), QTime(9, 8, 7)));
    // Fields are joined by " - ", lines end in CRLF, the message lines sit between blank lines,
    // and a rule of 82 '=' closes the entry.
    const QByteArray esperado
        = "\r\n31/01/2024 09:08:07 - M\xf3"
          "dulo: Relvanta.exe - Formul\xe1rio: cadRegioes - Vers\xe3o: 1.0.0.0"
          " - Computador: ESTACAO01 - Usu\xe1rio: \r\n\r\nlinha um\r\nlinha dois\r\nlinha tr\xeas\r\n\r\n"
        + QByteArray(82, '=') + "\r\n";
    QCOMPARE(entrada, esperado);
}

void TestLogErros::primeiroErroDoDiaCriaPastaEArquivoDepoisAcrescenta()
{
    TempDir dir;
    const LogErros log({ dir.path() });
    const CabecalhoLog c { "Relvanta.exe", "", "1.0.0.0", "ESTACAO01", "MASTER" };

    // Two seconds that cross midnight: 23:59:59 on 31 Jan writes to log_20240131.txt, and 00:00:01
    // on 1 Feb moves to log_20240201.txt.
    m_services->clock->current = QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59));
    QCOMPARE(log.Gravar(c, { "primeiro" }), dir.file("log/log_20240131.txt"));
    QCOMPARE(log.Gravar(c, { "segundo" }), dir.file("log/log_20240131.txt"));
    const QByteArray conteudo = dir.read("log/log_20240131.txt");
    // Each entry ends with one rule, so exactly two rules show that the second Gravar appended
    // rather than overwrote.
    QCOMPARE(conteudo.count(QByteArray(82, '=')), 2);
    QVERIFY(conteudo.indexOf("primeiro") < conteudo.indexOf("segundo"));

    m_services->clock->current = QDateTime(QDate(2024, 2, 1), QTime(0, 0, 1));
    QCOMPARE(log.Gravar(c, { "terceiro" }), dir.file("log/log_20240201.txt"));
    QVERIFY(dir.read("log/log_20240201.txt").startsWith("\r\n01/02/2024 00:00:01 - M"));
}

void TestLogErros::pastaQueNaoPodeSerGravadaUsaAAlternativa()
{
    TempDir programa, alternativa;
    // A plain file named "log" takes the place of the folder, so the folder cannot be created
    // under the program's path and the second base folder is used.
    programa.write("log", "um arquivo onde deveria estar a pasta");
    const LogErros log({ programa.path(), alternativa.path() });
    const QString gravado = log.Gravar({}, { "erro" });
    QCOMPARE(gravado, alternativa.file("log/log_20240131.txt"));
    QVERIFY(alternativa.read("log/log_20240131.txt").contains("erro"));

    // With no other folder to fall back on, Gravar returns an empty path.
    QCOMPARE(LogErros({ programa.path() }).Gravar({}, { "erro" }), QString());
}

QTEST_GUILESS_MAIN(TestLogErros)
#include "tst_logerros.moc"
