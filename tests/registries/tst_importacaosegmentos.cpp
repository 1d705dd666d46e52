/*
 * Tests the segment import over a real CRM_SEGMENTOS dataset, using the fake progress and prompter
 * services from SistemaTeste, and also tests the TfrmGauge progress window. Each importar call
 * builds a fresh importer over the same dataset, so the only state carried between calls is the
 * table's rows. Data-driven rows cover header detection, extra columns, CRLF, blank lines,
 * case-sensitive duplicates, UTF-8 with and without BOM, Windows-1252, and truncation to 60
 * characters. When a file lacks the TX_DESCRICAO header, exactly one SemColuna prompt must appear,
 * no progress may start, and nothing is inserted.
 */
#include "registries/ImportacaoSegmentos.h"

#include "data/Dataset.h"
#include "data/Windows1252.h"
#include "framework/ufrmGauge.h"
#include "system/RegrasRegistro.h"

#include "support/system/SistemaTeste.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

// The segment import over a real segments table, and the progress window.
class TestImportacaoSegmentos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void importa_data();
    void importa();
    void segundaVezNadaInclui();
    void arquivoSemColunaNadaImporta_data();
    void arquivoSemColunaNadaImporta();
    void progressoAvancaPorLinha();
    void arquivoEmDisco();
    void janelaDeProgresso();

private:
    QStringList descricoes()
    {
        QStringList lista;
        Dataset ds(&s->IBODatabase);
        // Ordered by ID_SEGMENTO rather than the dataset's TX_DESCRICAO order, so expected lists
        // follow insertion order. For example, Indústria comes before Comércio.
        ds.setSql(QStringLiteral("SELECT TX_DESCRICAO FROM CRM_SEGMENTOS ORDER BY ID_SEGMENTO"));
        ds.open();
        for (ds.first(); !ds.eof(); ds.next())
            lista << ds.value(QStringLiteral("TX_DESCRICAO")).toString();
        return lista;
    }
    ImportacaoSegmentos::Resultado importar(const QByteArray &bytes)
    {
        // A temporary importer per call, so nothing but the table survives from one import to the
        // next.
        return ImportacaoSegmentos(*m_segmentos, *m_teste->services.progress).importar(bytes);
    }
    std::unique_ptr<SistemaTeste> m_teste;
    // Owned by m_teste and valid only between init and cleanup.
    TdtmSistema *s = nullptr;
    std::unique_ptr<Dataset> m_segmentos;
};

void TestImportacaoSegmentos::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    s = m_teste->iniciarVazio();
    m_segmentos = std::make_unique<Dataset>(&s->IBODatabase);
    m_segmentos->setSql(QStringLiteral("SELECT * FROM CRM_SEGMENTOS ORDER BY TX_DESCRICAO"));
    // The rules applied here back the importa check that no inserted row has a null ID_SEGMENTO,
    // ID_USUARIO or DT_ATUALIZACAO.
    AplicarRegras(*s, *m_segmentos, { QStringLiteral("ID_SEGMENTO"), QStringLiteral("CRM_SEGMENTOS") });
    QVERIFY(m_segmentos->open());
}

void TestImportacaoSegmentos::cleanup()
{
    m_segmentos.reset();
    m_teste.reset();
}

void TestImportacaoSegmentos::importa_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    // Counts data lines after the header, blank ones included. In the "linhas e descrições vazias"
    // row, the lines are Saúde, an empty line, a tab with 2, spaces with 3, and Ensino: 5 lines,
    // of which only 2 are inserted.
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QStringList>("esperado");

    // Shared by the three encoding rows; the second column (x, y) must be ignored.
    const QString acentos = QStringLiteral("Construção\tx\nAçúcar e Álcool\ty\n");
    QTest::newRow("cabeçalho e linhas") << QByteArray("TX_DESCRICAO\nIndústria\nComércio\n") << 2
                                        << QStringList { "Indústria", "Comércio" };
    QTest::newRow("outras colunas, CRLF") << QByteArray("ID\tTX_DESCRICAO\tX\r\n1\tVarejo\tz\r\n2\tAtacado\tz\r\n") << 2
                                          << QStringList { "Varejo", "Atacado" };
    QTest::newRow("linhas e descrições vazias") << QByteArray("TX_DESCRICAO\tID\nSaúde\t1\n\n\t2\n   \t3\nEnsino\t4\n")
                                                << 5 << QStringList { "Saúde", "Ensino" };
    // Exact repeats inside one file are skipped, but the comparison is case-sensitive: 4 lines
    // give 3 rows.
    QTest::newRow("repetida no arquivo; caixa diferente entra") << QByteArray(
        "TX_DESCRICAO\nVarejo\nVarejo\nVAREJO\nvarejo\n") << 4 << QStringList { "Varejo", "VAREJO", "varejo" };
    QTest::newRow("UTF-8") << (QByteArray("TX_DESCRICAO\tC\n") + acentos.toUtf8()) << 2
                           << QStringList { "Construção", "Açúcar e Álcool" };
    QTest::newRow("UTF-8 com BOM") << (QByteArray("\xEF\xBB\xBFTX_DESCRICAO\tC\n") + acentos.toUtf8()) << 2
                                   << QStringList { "Construção", "Açúcar e Álcool" };
    QTest::newRow("Windows-1252") << (QByteArray("TX_DESCRICAO\tC\n") + Windows1252::encode(acentos)) << 2
                                  << QStringList { "Construção", "Açúcar e Álcool" };
    // Seventy 'a' with no trailing newline still count as one line, and the stored value keeps the
    // first 60.
    QTest::newRow("cortada em 60") << (QByteArray("TX_DESCRICAO\n") + QByteArray(70, 'a')) << 1
                                   << QStringList { QString(60, QLatin1Char('a')) };
}

void TestImportacaoSegmentos::importa()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(int, linhas);
    QFETCH(QStringList, esperado);
    const auto resultado = importar(arquivo);
    QVERIFY(resultado.ok);
    QCOMPARE(resultado.linhas, linhas);
    QCOMPARE(resultado.incluidos, esperado.size());
    QCOMPARE(descricoes(), esperado);
    // A successful import shows no message.
    QVERIFY(m_teste->services.prompter->shown.isEmpty());
    QCOMPARE(s->IBODatabase
                 .selectRow("SELECT COUNT(*) FROM CRM_SEGMENTOS WHERE ID_USUARIO IS NULL "
                            "OR DT_ATUALIZACAO IS NULL OR ID_SEGMENTO IS NULL")
                 .value(0)
                 .toInt(),
        0);
}

void TestImportacaoSegmentos::segundaVezNadaInclui()
{
    const QByteArray arquivo("TX_DESCRICAO\nIndústria\nComércio\n");
    QCOMPARE(importar(arquivo).incluidos, 2);
    // Re-importing the same file adds nothing, because existing descriptions are matched too.
    QCOMPARE(importar(arquivo).incluidos, 0);
    // Only "indústria" is new, since case differs. "Comércio " with its trailing space matches the
    // stored Comércio, so 1 is inserted.
    QCOMPARE(importar("TX_DESCRICAO\nindústria\nComércio \n").incluidos, 1);
    QCOMPARE(descricoes(), (QStringList { "Indústria", "Comércio", "indústria" }));
}

void TestImportacaoSegmentos::arquivoSemColunaNadaImporta_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::newRow("outra coluna") << QByteArray("DESCRICAO\nIndústria\n");
    QTest::newRow("sem cabeçalho") << QByteArray("Indústria\nComércio\n");
    // An empty file has no header, so it fails like the other two rows.
    QTest::newRow("vazio") << QByteArray();
}

void TestImportacaoSegmentos::arquivoSemColunaNadaImporta()
{
    QFETCH(QByteArray, arquivo);
    const auto resultado = importar(arquivo);
    QVERIFY(!resultado.ok);
    QCOMPARE(resultado.incluidos, 0);
    QVERIFY(descricoes().isEmpty());
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QCOMPARE(m_teste->services.prompter->shown[0].text, ImportacaoSegmentos::SemColuna);
    // The missing column is detected before any progress is started.
    QVERIFY(m_teste->services.progress->texts.isEmpty());
}

void TestImportacaoSegmentos::progressoAvancaPorLinha()
{
    FakeProgress &p = *m_teste->services.progress;
    // The lines after the header are "A", "", "B" and ""; the last newline closes the fourth line
    // and adds none.
    importar("TX_DESCRICAO\nA\n\nB\n\n");
    QCOMPARE(p.texts, QStringList { ImportacaoSegmentos::Mensagem });
    // One step per line, blank lines included, with each line's text sent as the progress message.
    QCOMPARE(p.steps, 4);
    QCOMPARE(p.done, 4);
    QCOMPARE(p.messages, (QStringList { "A", "", "B", "" }));
    QVERIFY(!p.active);
}

void TestImportacaoSegmentos::arquivoEmDisco()
{
    // Written to disk as Windows-1252 with CRLF so importarArquivo exercises file reading and
    // decoding together.
    m_teste->programa.write("segmentos.txt", Windows1252::encode(QStringLiteral("TX_DESCRICAO\r\nConstrução\r\n")));
    ImportacaoSegmentos importacao(*m_segmentos, *m_teste->services.progress);
    QCOMPARE(importacao.importarArquivo(m_teste->programa.file("segmentos.txt")).incluidos, 1);
    QCOMPARE(descricoes(), QStringList { "Construção" });
    // A file that does not exist yields ok false instead of an import.
    QVERIFY(!importacao.importarArquivo(m_teste->programa.file("nao-existe.txt")).ok);
}

void TestImportacaoSegmentos::janelaDeProgresso()
{
    // QPointer turns null once the gauge is deleted, which lets the test observe the deleteLater
    // scheduled during the import.
    QPointer<TfrmGauge> gauge = new TfrmGauge;
    QCOMPARE(gauge->lblMensagem->text(), QStringLiteral("Aguarde, processando"));
    QVERIFY(gauge->lblMensagem->wordWrap());
    gauge->setWindowTitle(QStringLiteral("Importação de Segmentos"));
    ImportacaoSegmentos(*m_segmentos, *gauge).importar("TX_DESCRICAO\nA\nB\nC\n");
    QVERIFY(gauge.isNull() || !gauge->isVisible());
    // Runs the pending deferred deletions so the scheduled delete of the gauge happens here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(gauge.isNull());

    auto *janela = new TfrmGauge;
    // Driven directly with a maximum of 3: start shows the window non-modal, advance moves the bar
    // to 1, and setText replaces the label.
    janela->start(QStringLiteral("Importando"), 3);
    QVERIFY(janela->isVisible());
    QVERIFY(!janela->isModal());
    janela->advance();
    janela->setText(QStringLiteral("Varejo"));
    QCOMPARE(janela->pbProgresso->value(), 1);
    QCOMPARE(janela->pbProgresso->maximum(), 3);
    QCOMPARE(janela->lblMensagem->text(), QStringLiteral("Varejo"));
    janela->finish();
}

QTEST_MAIN(TestImportacaoSegmentos)
#include "tst_importacaosegmentos.moc"
