/*
 * Exercises the prospect imports against a database the test system starts empty.
 * ImportacaoPotenciais is driven for its three tab-separated text files, and
 * ImportacaoPlanilhaPotenciais for reading, formatting and writing a spreadsheet. Before every
 * test, init builds a fresh system with the relationship and fiscal modules on it, a temporary
 * folder, a configuration row and a key counter; cleanup tears them down in dependency order.
 * Tests seed rows with the small helpers, run an import, then check the result object, the rows by
 * SQL, the fake progress window and the dialogs the fake prompter showed. The spreadsheet importer
 * is built lazily by planilha(), so its table lives across several Ler, AplicarOpcoes and Importar
 * calls within one test.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/importacao/ImportacaoPlanilhaPotenciais.h"
#include "relationship/importacao/ImportacaoPotenciais.h"
#include "relationship/udtmRelvanta.h"
#include "system/planilhas/EscritaXlsx.h"
#include "system/planilhas/Planilha.h"
#include "system/udtmSistema.h"

#include "support/data/Consulta.h"
#include "support/data/LivroXlsx.h"
#include "support/system/SistemaTeste.h"

#include <QTest>

using Linha = QVariantMap;
using Chave = ImportacaoPlanilhaPotenciais::Chave;
// These declarations let QTest data columns and QFETCH carry Chave and FormatacaoImportacao;
// without them addColumn for these types would not compile.
Q_DECLARE_METATYPE(Chave)
Q_DECLARE_METATYPE(FormatacaoImportacao)

// The prospect imports on a real database: the three text files and the
// spreadsheet's three steps, with prospects outside the window's list,
// repeated codes, re-runs, refusals of broken files and a stop by the user.
class TestImportacaoPotenciais : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void textoPotenciais();
    void textoRepetidosCurtosESemCodigo();
    void textoRecusado_data();
    void textoRecusado();
    void textoContatos();
    void textoHistoricoDuasVezes();
    void textoInterrompido();
    void lerPlanilha_data();
    void lerPlanilha();
    void planilhaRecusada_data();
    void planilhaRecusada();
    void opcoes_data();
    void opcoes();
    void importarPorCodigo();
    void chaves_data();
    void chaves();
    void criarCodigo_data();
    void criarCodigo();
    void linhaInconsistente_data();
    void linhaInconsistente();
    void camposVazios_data();
    void camposVazios();

private:
    // All helpers query the test system's database connection directly, so they see what the
    // imports wrote without going through the window's datasets.
    Connection &banco() { return m_teste->sistema->IBODatabase; }
    FakeServices &servicos() { return m_teste->services; }
    QVariant valor(const QString &sql, const QVector<QVariant> &valores = {})
    {
        return Consulta::Valor(banco(), sql, valores);
    }
    int contar(const QString &tabela, const QString &condicao = QStringLiteral("1=1"))
    {
        return Consulta::Contar(banco(), tabela, condicao);
    }
    // The column name is pasted into the SQL text while the code is bound as a parameter; the
    // checks read a null QVariant as a column left NULL.
    QVariant dePotencial(const QString &codigo, const QString &coluna)
    {
        return valor(QStringLiteral("SELECT %1 FROM CRM_POTENCIAIS WHERE CD_POTENCIAL = ?").arg(coluna), { codigo });
    }
    void inserir(const QString &tabela, const Linha &valores);
    void potencial(int id, const QString &codigo, const QString &nome, Linha extra = {});
    // The window's list shows only the active prospects.
    void listarAtivos();
    QString arquivo(const QString &nome, const QByteArray &conteudo);
    QStringList mensagens() const;
    ImportacaoPlanilhaPotenciais &planilha();
    // Rows of the import table from field maps.
    void preencher(const QList<Linha> &linhas);
    QStringList situacoes();

    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmRelvanta> m_relvanta;
    std::unique_ptr<TdtmFiscaloria> m_fiscaloria;
    std::unique_ptr<ImportacaoPlanilhaPotenciais> m_planilha;
    std::unique_ptr<TempDir> m_pasta;
};

// Runs before every test function, so each one starts from an empty database with nothing left by
// the previous test.
void TestImportacaoPotenciais::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
    m_teste->sistema->IdUsuarioAtual = 7;
    m_relvanta = std::make_unique<TdtmRelvanta>(*m_teste->sistema);
    m_fiscaloria = std::make_unique<TdtmFiscaloria>(*m_teste->sistema);
    m_pasta = std::make_unique<TempDir>();
    // Attendant function 5 is the one textoHistoricoDuasVezes expects on the employee the history
    // import creates.
    inserir(QStringLiteral("CRM_CONFIGURACAO"), { { "ID_CONFIGURACAO", 100 }, { "ID_FUNCAO_ATENDENTE", 5 } });
    // The prospects written here directly take keys below the counter's.
    inserir(QStringLiteral("SIS_CODIGOS"), { { "TX_TABELA", "CRM_POTENCIAIS" }, { "ID_CODIGO", 100 } });
}

// The spreadsheet importer holds references to both modules and to the progress service, and the
// modules are built on the system, so each is reset before what it refers to; the folder goes
// last.
void TestImportacaoPotenciais::cleanup()
{
    m_planilha.reset();
    m_fiscaloria.reset();
    m_relvanta.reset();
    m_teste.reset();
    m_pasta.reset();
}

// A failed insert fails the calling test with the table's name; QVERIFY2 returns only from this
// helper, so the caller goes on after it.
void TestImportacaoPotenciais::inserir(const QString &tabela, const Linha &valores)
{
    QVERIFY2(Consulta::Inserir(banco(), tabela, valores), qPrintable(tabela));
}

// The situation defaults to "I" unless the caller gives one, which keeps every seeded prospect
// outside the active list opened by listarAtivos.
void TestImportacaoPotenciais::potencial(int id, const QString &codigo, const QString &nome, Linha extra)
{
    extra.insert(QStringLiteral("ID_POTENCIAL"), id);
    extra.insert(QStringLiteral("CD_POTENCIAL"), codigo);
    extra.insert(QStringLiteral("TX_NOME"), nome);
    if (!extra.contains(QStringLiteral("TP_SITUACAO")))
        extra.insert(QStringLiteral("TP_SITUACAO"), QStringLiteral("I"));
    inserir(QStringLiteral("CRM_POTENCIAIS"), extra);
}

void TestImportacaoPotenciais::listarAtivos()
{
    Dataset *p = m_relvanta->tblPotenciais;
    // Only rows with situation 'A' are opened, so the tests can show the imports search the whole
    // table and not this dataset.
    p->setSql(QStringLiteral("SELECT * FROM CRM_POTENCIAIS WHERE TP_SITUACAO = 'A' ORDER BY TX_NOME"));
    QVERIFY(p->open());
}

// Each test passes raw bytes, choosing the file's encoding, line ends and byte order mark itself;
// the full path returned is what the imports open.
QString TestImportacaoPotenciais::arquivo(const QString &nome, const QByteArray &conteudo)
{
    m_pasta->write(nome, conteudo);
    return m_pasta->file(nome);
}

// Collects the texts the fake prompter showed, in order; tests compare the whole list, so any
// extra dialog fails them.
QStringList TestImportacaoPotenciais::mensagens() const
{
    QStringList textos;
    for (const ShownMessage &m : m_teste->services.prompter->shown)
        textos << m.text;
    return textos;
}

// Created on first use, after init set up the modules, and kept until cleanup, so one test can
// read, format and import on the same table across several calls.
ImportacaoPlanilhaPotenciais &TestImportacaoPotenciais::planilha()
{
    if (!m_planilha)
        m_planilha = std::make_unique<ImportacaoPlanilhaPotenciais>(*m_relvanta, *m_fiscaloria, *servicos().progress);
    return *m_planilha;
}

// Clears the table first, then adds one row per map and stores every value as text through
// toString; fields a map lacks are never set on that row.
void TestImportacaoPotenciais::preencher(const QList<Linha> &linhas)
{
    TabelaImportacao &t = planilha().tabela();
    t.limpar();
    for (const Linha &valores : linhas) {
        const int l = t.acrescentar();
        for (auto it = valores.begin(); it != valores.end(); ++it)
            t.definir(l, it.key(), it.value().toString());
    }
}

// TX_IMPORTACAO is where Importar leaves each row's outcome, such as Novo, Atualizado or
// Inconsistente; the list follows row order.
QStringList TestImportacaoPotenciais::situacoes()
{
    QStringList s;
    for (int l = 0; l < planilha().tabela().linhas(); ++l)
        s << planilha().tabela().valor(l, QStringLiteral("TX_IMPORTACAO"));
    return s;
}

// Prospects are found by code over the whole table (the one outside the
// window's list is updated, not added again); a record without a name
// posts only its code; without a TP_SITUACAO column the situation is empty.
void TestImportacaoPotenciais::textoPotenciais()
{
    // Code 00001 is seeded with situation "I", so it lies outside the list opened below and must
    // still be found by code.
    potencial(1, QStringLiteral("00001"), QStringLiteral("Antigo"));
    // Segment 30 exists and 99 does not, so the file's 30 is kept and its 99 becomes NULL.
    inserir(QStringLiteral("CRM_SEGMENTOS"), { { "ID_SEGMENTO", 30 }, { "TX_DESCRICAO", "Varejo" } });
    listarAtivos();
    const QString sqlDaJanela = m_relvanta->tblPotenciais->sql();
    // Records: 00001 updates the seeded prospect, 00002 is new, the row without a code is skipped,
    // and 00003 has only its code, so it is written with a NULL name. Lines end in CR LF, and
    // accented letters are single bytes above 0x7F with no byte order mark.
    const QString caminho = arquivo(QStringLiteral("p.txt"),
        "CD_POTENCIAL\tTX_NOME\tTX_TELEFONE\tTX_TELEFONE_1\tID_SEGMENTO\tTX_CIDADE\r\n"
        "00001\tNovo Nome\t11\t2222\t30\tS\xE3o Paulo\r\n"
        "00002\tJo\xE3o\t\t\t99\t\r\n"
        "\tSem c\xF3"
        "digo\r\n"
        "00003\r\n");
    const auto r = ImportacaoPotenciais(*m_relvanta, *servicos().progress).ImportarPotenciais(caminho);
    QVERIFY2(r.ok, qPrintable(mensagens().join(QLatin1Char('|'))));
    // Four records follow the header, the one without a code included, but only three are stored,
    // so registros counts what was read and gravados what was written.
    QCOMPARE(r.registros, 4);
    QCOMPARE(r.gravados, 3);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 3);
    // The update keeps the seeded key 1 instead of creating a second row with the same code.
    QCOMPARE(dePotencial(QStringLiteral("00001"), QStringLiteral("ID_POTENCIAL")).toInt(), 1);
    QCOMPARE(dePotencial(QStringLiteral("00001"), QStringLiteral("TX_NOME")).toString(), QStringLiteral("Novo Nome"));
    QCOMPARE(dePotencial(QStringLiteral("00001"), QStringLiteral("TX_CIDADE")).toString(), QStringLiteral("São Paulo"));
    // The two phone cells are joined with a space into TX_TELEFONE; the comparison includes the
    // trailing blanks of the stored value.
    QCOMPARE(
        dePotencial(QStringLiteral("00001"), QStringLiteral("TX_TELEFONE")).toString(), QStringLiteral("11 2222   "));
    QCOMPARE(dePotencial(QStringLiteral("00001"), QStringLiteral("ID_SEGMENTO")).toInt(), 30);
    // The seeded "I" is gone: with no TP_SITUACAO column in the file, the updated prospect's
    // situation is written as NULL, unlike the short line of the next test, which leaves a new
    // prospect with "A".
    QVERIFY(dePotencial(QStringLiteral("00001"), QStringLiteral("TP_SITUACAO")).isNull());
    QVERIFY(dePotencial(QStringLiteral("00002"), QStringLiteral("ID_SEGMENTO")).isNull());
    QCOMPARE(dePotencial(QStringLiteral("00002"), QStringLiteral("TX_NOME")).toString(), QStringLiteral("João"));
    QVERIFY(dePotencial(QStringLiteral("00003"), QStringLiteral("TX_NOME")).isNull());
    // One progress text for the whole run, and one message per record in "code - name" form.
    QCOMPARE(servicos().progress->texts, QStringList { ImportacaoPotenciais::MensagemPotenciais });
    QCOMPARE(servicos().progress->messages.first(), QStringLiteral("00001 - Novo Nome"));
    // done counts the skipped record too, so it matches registros, not gravados.
    QCOMPARE(servicos().progress->done, 4);
    // The import leaves the window's query as it was while searching the whole table.
    QCOMPARE(m_relvanta->tblPotenciais->sql(), sqlDaJanela);
    // A successful run shows no dialog at all.
    QVERIFY(mensagens().isEmpty());
}

// A code met again in the file is left out (the first row stays as written),
// a short line leaves its missing cells alone (a new prospect keeps its
// situation "A"), a code longer than the column is never cut into another
// one, and every record is counted, with the reasons of those left out.
void TestImportacaoPotenciais::textoRepetidosCurtosESemCodigo()
{
    const QString caminho = arquivo(QStringLiteral("p.txt"),
        "CD_POTENCIAL\tTX_NOME\tTX_CIDADE\tTP_SITUACAO\r\n"
        "00001\tAna\tRecife\tA\r\n"
        "00001\tAna Segunda\t\t\r\n"
        "\tSem c\xF3"
        "digo\tNatal\tA\r\n"
        "00002\tCurta\r\n"
        "ABCDEFGHIJ-1\tLonga Um\tX\tA\r\n"
        "ABCDEFGHIJ-2\tLonga Dois\tX\tA\r\n");
    const auto r = ImportacaoPotenciais(*m_relvanta, *servicos().progress).ImportarPotenciais(caminho);
    QVERIFY(r.ok);
    // 6 records = 2 new + 0 updated + 4 ignored; the repeated 00001 is ignored instead of counted
    // as an update, since it is a second row of the same file.
    QCOMPARE(r.registros, 6);
    QCOMPARE(r.novos, 2);
    QCOMPARE(r.atualizados, 0);
    QCOMPARE(r.gravados, 2);
    QCOMPARE(r.ignorados,
        (QStringList { QStringLiteral("Linha 3: código 00001 repetido no arquivo"),
            QStringLiteral("Linha 4: sem código"),
            QStringLiteral("Linha 6: código ABCDEFGHIJ maior que a coluna (Inconsistente)"),
            QStringLiteral("Linha 7: código ABCDEFGHIJ maior que a coluna (Inconsistente)") }));
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 2);
    // The first 00001 row's values stand; the repeat's new name and empty city did not overwrite
    // them.
    QCOMPARE(dePotencial(QStringLiteral("00001"), QStringLiteral("TX_NOME")).toString(), QStringLiteral("Ana"));
    QCOMPARE(dePotencial(QStringLiteral("00001"), QStringLiteral("TX_CIDADE")).toString(), QStringLiteral("Recife"));
    // The short line's missing TP_SITUACAO cell leaves the new prospect with "A", and its missing
    // city stays NULL.
    QCOMPARE(dePotencial(QStringLiteral("00002"), QStringLiteral("TP_SITUACAO")).toString(), QStringLiteral("A"));
    QVERIFY(dePotencial(QStringLiteral("00002"), QStringLiteral("TX_CIDADE")).isNull());
    // A prefix match proves neither long code was stored in any form.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("CD_POTENCIAL STARTING WITH 'ABC'")), 0);
    const QString resumo = ImportacaoPotenciais::MensagemConcluida(r);
    // The summary is checked only up to the start of the first ignored reason, which follows the
    // counts line.
    QVERIFY2(resumo.startsWith(QStringLiteral("Importação concluída.\n2 registro(s) gravado(s).\n6 registro(s) no "
                                              "arquivo: 2 novo(s), 0 atualizado(s), 4 ignorado(s).\nLinha 3: ")),
        qPrintable(resumo));
}

void TestImportacaoPotenciais::textoRecusado_data()
{
    // importacao picks the call: 0 prospects, 1 contacts, 2 history; mensagem is the only dialog
    // the refusal may show.
    QTest::addColumn<int>("importacao");
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("mensagem");
    // The first line holds data instead of titles, so there is no CD_POTENCIAL column and the file
    // is refused with SemCodigo.
    QTest::newRow("cabecalho que nao e cabecalho")
        << 0 << QByteArray("00001\tJo\xE3o\n00002\tAna\n") << ImportacaoPotenciais::SemCodigo;
    // The length 7 is passed because the bytes start with a NUL, where the plain char-pointer
    // constructor would stop and leave an empty array.
    QTest::newRow("lixo binario") << 1 << QByteArray("\x00\x9F\xFF\x01\n\x02\x03", 7)
                                  << ImportacaoPotenciais::SemCodigo;
    // The date on the second line of the file is valid and the third has a month out of range;
    // nothing is written even for the valid one, so the whole file is checked before the first
    // write.
    QTest::newRow("data que nao e data")
        << 2 << QByteArray("CD_POTENCIAL\tDT_HISTORICO\n00001\t10/01/2024\n00001\t10/13/2024\n")
        << "Linha 3: \"10/13/2024\" não é uma data válida para o campo DT_HISTORICO (use dd/mm/aaaa).\n"
           "Nada foi importado.";
    // A word where ID_SEGMENTO needs an integer; the message names the line and the field.
    QTest::newRow("numero que nao e numero")
        << 0 << QByteArray("CD_POTENCIAL\tTX_NOME\tID_SEGMENTO\n00001\tAna\tdez\n")
        << "Linha 2: \"dez\" não é um número inteiro válido para o campo ID_SEGMENTO.\nNada foi importado.";
}

// A broken file is refused before anything is written.
void TestImportacaoPotenciais::textoRecusado()
{
    QFETCH(int, importacao);
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, mensagem);
    // Seeded so the checks below can prove the refused import neither added nor changed a
    // prospect.
    potencial(1, QStringLiteral("00001"), QStringLiteral("Antigo"));
    const QString caminho = arquivo(QStringLiteral("r.txt"), conteudo);
    ImportacaoPotenciais imp(*m_relvanta, *servicos().progress);
    const auto r = importacao == 0 ? imp.ImportarPotenciais(caminho)
        : importacao == 1          ? imp.ImportarContatos(caminho)
                                   : imp.ImportarHistorico(caminho);
    QVERIFY(!r.ok);
    QCOMPARE(mensagens(), QStringList { mensagem });
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 1);
    QCOMPARE(dePotencial(QStringLiteral("00001"), QStringLiteral("TX_NOME")).toString(), QStringLiteral("Antigo"));
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO")), 0);
    // No progress text was set, so the file is refused before progress starts.
    QVERIFY(servicos().progress->texts.isEmpty());
}

void TestImportacaoPotenciais::textoContatos()
{
    // Prospect 00001 is outside the active list, yet its contact must be written under key 1.
    potencial(1, QStringLiteral("00001"), QStringLiteral("Antigo"));
    listarAtivos();
    // This file starts with the UTF-8 byte order mark, encodes its accents as UTF-8 and ends lines
    // with LF alone, unlike the other text files; the names must still come out as expected.
    const QString caminho = arquivo(QStringLiteral("c.txt"),
        "\xEF\xBB\xBF"
        "CD_POTENCIAL\tTX_NOME\tTX_SETOR\tTX_TELEFONE\tTX_TELEFONE_1\tTX_TELEFONE_2\tTX_CELULAR\tTX_EMAIL\n"
        "00001\tM\xC3\xA1rcia\tVendas\t11\t2222\t\t9999\tm@x.com\n"
        "00009\tNingu\xC3\xA9m\n"
        "\tSem c\xC3\xB3"
        "digo\n");
    const auto r = ImportacaoPotenciais(*m_relvanta, *servicos().progress).ImportarContatos(caminho);
    QVERIFY(r.ok);
    // Only the 00001 row is written: 00009 has no prospect and the last row has no code, though
    // both still post progress.
    QCOMPARE(r.gravados, 1);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_CONTATOS")), 1);
    const QVector<QVariant> c
        = banco().selectRow(QStringLiteral("SELECT ID_POTENCIAL, TX_NOME, TX_SETOR, TX_COMERCIAL, TX_CELULAR, TX_EMAIL "
                                           "FROM CRM_POTENCIAIS_CONTATOS"));
    // TX_TELEFONE and TX_TELEFONE_1 are joined with a space into TX_COMERCIAL; the empty
    // TX_TELEFONE_2 adds nothing.
    QCOMPARE(c,
        (QVector<QVariant> { 1, QStringLiteral("Márcia"), QStringLiteral("Vendas"), QStringLiteral("11 2222"),
            QStringLiteral("9999"), QStringLiteral("m@x.com") }));
    // A row without a code still posts a progress message, with an empty code before the dash.
    QCOMPARE(servicos().progress->messages,
        (QStringList {
            QStringLiteral("00001 - Márcia"), QStringLiteral("00009 - Ninguém"), QStringLiteral(" - Sem código") }));
}

// Each run adds every history row again; the action and the attendant
// are created once. A row without a date keeps today's.
void TestImportacaoPotenciais::textoHistoricoDuasVezes()
{
    // 00777 has no prospect, so its row is never stored and its attendant Zeca is never created.
    potencial(1, QStringLiteral("00001"), QStringLiteral("Antigo"));
    const QString caminho = arquivo(QStringLiteral("h.txt"),
        "CD_POTENCIAL\tDT_HISTORICO\tTX_ACAO\tTX_CONTATO\tTX_RESPONSAVEL\tTP_SITUACAO\t"
        "TL_OBSERVACOES\r\n"
        "00001\t15/01/2024\tLiga\xE7\xE3o\tCarlos Alberto Pereira da Silva\tRui\tA\tobs\r\n"
        "00001\t\tLiga\xE7\xE3o\t\tRui\t\t\r\n"
        "00777\t16/01/2024\tVisita\t\tZeca\t\t\r\n");
    // The same file runs twice through fresh importers, showing history rows are appended each
    // time while the action and employee lookups reuse what the first run created.
    for (int vez = 1; vez <= 2; ++vez) {
        const auto r = ImportacaoPotenciais(*m_relvanta, *servicos().progress).ImportarHistorico(caminho);
        QVERIFY(r.ok);
        // Two rows per run: both 00001 rows, never the 00777 row.
        QCOMPARE(r.gravados, 2);
    }
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), QStringLiteral("ID_POTENCIAL = 1")), 4);
    // "Ligação" appears in two rows and two runs, yet only one action exists.
    QCOMPARE(contar(QStringLiteral("CRM_ACOES")), 1);
    // Rui is created once, with the function from ID_FUNCAO_ATENDENTE set in init; with Zeca never
    // created the table holds one employee.
    QCOMPARE(contar(QStringLiteral("TLV_FUNCIONARIOS"), QStringLiteral("TX_NOME = 'Rui' AND ID_FUNCAO = 5")), 1);
    QCOMPARE(contar(QStringLiteral("TLV_FUNCIONARIOS")), 1);
    // TX_CONTATO keeps the first 20 characters of the name: "Carlos Alberto Perei" is 6 + 1 + 7 +
    // 1 + 5. One such row per run gives 2.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO"),
                 QStringLiteral("TX_CONTATO = 'Carlos Alberto Perei' AND DT_HISTORICO = '2024-01-15' AND "
                                "ID_ACAO IS NOT NULL AND ID_FUNCIONARIO IS NOT NULL")),
        2);
    // Both dateless rows, one per run, were stored with the same filled-in date.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_HISTORICO"), QStringLiteral("DT_HISTORICO = '2024-01-31'")), 2);
    // Progress shows each row's date in file order, the filled-in one included, and the skipped
    // 00777 row still posts its own.
    QCOMPARE(servicos().progress->messages.mid(0, 3),
        (QStringList { QStringLiteral("15/01/2024"), QStringLiteral("31/01/2024"), QStringLiteral("16/01/2024") }));
}

// The user stops after two records: they stay, the message says so.
void TestImportacaoPotenciais::textoInterrompido()
{
    const QString caminho = arquivo(QStringLiteral("i.txt"), "CD_POTENCIAL\tTX_NOME\n1\tA\n2\tB\n3\tC\n4\tD\n");
    FakeProgress &progresso = *servicos().progress;
    // onAdvance receives the count of records done; cancel turns true after the second, and the
    // importer stops keeping the two rows already written.
    progresso.onAdvance = [&progresso](int feitos) { progresso.cancel = feitos == 2; };
    const auto r = ImportacaoPotenciais(*m_relvanta, progresso).ImportarPotenciais(caminho);
    QVERIFY(!r.ok);
    QCOMPARE(r.gravados, 2);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 2);
    QCOMPARE(mensagens(), QStringList { ImportacaoPotenciais::MensagemInterrompida(2) });
    // The progress window is closed on the interrupted path too.
    QVERIFY(!progresso.active);
}

void TestImportacaoPotenciais::lerPlanilha_data()
{
    QTest::addColumn<QList<QVariantList>>("linhas"); // empty: the .xls fixture
    QTest::addColumn<Linha>("esperado"); // the first row of the table
    // Titles are matched after trimming and ignoring case and accents, so "TX_CÉP" fills TX_CEP;
    // the unknown "Outra" column is dropped, 42 becomes the text "42" and the date is written
    // day/month/year.
    QTest::newRow("colunas pelo titulo, sem caixa nem acentos")
        << QList<QVariantList> { { "TX_NOME", " Cd_Cliente ", "TX_CÉP", "Outra", "dt_nascimento" },
               { "Ana", 42, 1310100, "x", QDate(1980, 5, 17) } }
        << Linha { { "TX_NOME", "Ana" }, { "CD_CLIENTE", "42" }, { "TX_CEP", "1310100" },
               { "DT_NASCIMENTO", "17/05/1980" } };
    // None of these titles is a field name, so the columns go to CD_CLIENTE, TP_CLIENTE and
    // TX_EMPRESA in order; the title line itself still does not become a table row.
    QTest::newRow("sem titulos, pela ordem dos campos") << QList<QVariantList> { { "Código", "Tipo", "Empresa" },
        { "7", "J", "Acme" } } << Linha { { "CD_CLIENTE", "7" }, { "TP_CLIENTE", "J" }, { "TX_EMPRESA", "Acme" } };
    // An .xls fixture must fill the table with the same kind of text as a written .xlsx.
    QTest::newRow("xls") << QList<QVariantList> {}
                         << Linha { { "CD_CLIENTE", "42" }, { "TX_EMPRESA", "Padaria São João" },
                                { "TX_NOME", "Márcia" }, { "DT_NASCIMENTO", "17/05/1980" }, { "TX_CEP", "1310100" } };
}

void TestImportacaoPotenciais::lerPlanilha()
{
    QFETCH(QList<QVariantList>, linhas);
    QFETCH(Linha, esperado);
    // QFINDTESTDATA resolves the fixture path for the test; a row with data replaces it with a
    // freshly written .xlsx.
    QString caminho = QFINDTESTDATA("../fixtures/potenciais.xls");
    if (!linhas.isEmpty()) {
        caminho = m_pasta->file(QStringLiteral("p.xlsx"));
        QVERIFY(EscritaXlsx::escrever(caminho, linhas));
    }
    QStringList status;
    // Collects each status text Ler reports, checked below as exactly two.
    planilha().aoMudarStatus = [&status](const QString &s) { status << s; };
    QVERIFY(planilha().Ler(caminho));
    // Only the first table row is compared, and only on the fields the data row lists.
    QVERIFY(planilha().tabela().linhas() >= 1);
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        QCOMPARE(planilha().tabela().valor(0, it.key()), it.value().toString());
    QCOMPARE(status,
        (QStringList {
            QStringLiteral("Lendo o arquivo de clientes..."), QStringLiteral("Importado o arquivo: ") + caminho }));

    // A damaged file is refused with a message; nothing is written.
    QVERIFY(!planilha().Ler(arquivo(QStringLiteral("lixo.xls"), "PK\x03\x04 truncado")));
    QCOMPARE(
        mensagens(), QStringList { QStringLiteral("A planilha está danificada ou incompleta e não pôde ser lida.") });
    QCOMPARE(planilha().tabela().linhas(), 0);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 0);
}

void TestImportacaoPotenciais::planilhaRecusada_data()
{
    // depois is XML appended after the generated rows, celulas the cell limit set on the system,
    // cancelarNoPasso the progress step on which the user stops.
    QTest::addColumn<QByteArray>("depois");
    QTest::addColumn<qint64>("celulas");
    QTest::addColumn<int>("cancelarNoPasso");
    QTest::addColumn<QStringList>("mensagens");
    // Row 1048577 is one past Excel's last row, 1048576, so the file is refused although its first
    // 50000 rows are fine.
    QTest::newRow("linha além da última do Excel")
        << QByteArray("<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>") << Planilha::CelulasPadrao << 0
        << QStringList { QStringLiteral("A planilha tem linhas além da última do Excel (1048577).") };
    // 50000 rows of two cells each go far beyond a limit of 5.
    QTest::newRow("mais células que a instalação permite")
        << QByteArray() << qint64(5) << 0
        << QStringList { QStringLiteral("A planilha tem mais de 5 células; divida o arquivo.") };
    // No dialog is expected when the user stops the read.
    QTest::newRow("leitura cancelada") << QByteArray() << Planilha::CelulasPadrao << 10 << QStringList {};
}

// A spreadsheet refused at step 1 (damaged past its first rows, beyond the
// installation's limit, or stopped by the user while a large file was read)
// leaves nothing in the table: step 3 writes nothing.
void TestImportacaoPotenciais::planilhaRecusada()
{
    QFETCH(QByteArray, depois);
    QFETCH(qint64, celulas);
    QFETCH(int, cancelarNoPasso);
    QFETCH(QStringList, mensagens);
    // The title row names CD_CLIENTE and TX_EMPRESA as inline strings, the fields the data rows
    // fill.
    QByteArray linhas = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>CD_CLIENTE</t></is></c>"
                        "<c r=\"B1\" t=\"inlineStr\"><is><t>TX_EMPRESA</t></is></c></row>";
    // Large enough for the progress window.
    for (int i = 2; i <= 50000; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Each data row has its number as the code in column A and an inline-string company name
        // in column B.
        linhas += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c><c r=\"B" + n
            + "\" t=\"inlineStr\"><is><t>Empresa de número " + n + "</t></is></c></row>";
    }
    const QString caminho = m_pasta->file(QStringLiteral("recusada.xlsx"));
    // The extra XML goes after all the good rows, so the reader meets it only late in the file.
    QVERIFY(EscreverLivroXlsx(caminho, linhas + depois));
    m_teste->sistema->MaximoCelulasPlanilha = celulas;
    FakeProgress &progresso = *servicos().progress;
    // Once set, cancel stays true for the rest of the read, so a later step cannot clear it.
    progresso.onAdvance = [&](int passo) { progresso.cancel = progresso.cancel || passo == cancelarNoPasso; };

    QVERIFY(!planilha().Ler(caminho));
    QCOMPARE(this->mensagens(), mensagens);
    QCOMPARE(planilha().tabela().linhas(), 0);
    // An empty status() shows no "imported" text survives a refused read.
    QCOMPARE(planilha().status(), QString());
    // Clears the leftover stop so the Importar call is not interrupted by it; it still writes
    // nothing, as the table is empty.
    progresso.cancel = false;
    QCOMPARE(planilha().Importar({}).gravados(), 0);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 0);
}

void TestImportacaoPotenciais::opcoes_data()
{
    QTest::addColumn<Linha>("entrada");
    QTest::addColumn<Linha>("esperado");
    QTest::addColumn<FormatacaoImportacao>("opcoes");
    FormatacaoImportacao cep, cpf, cnpj, codigo, documento;
    // Each set turns on a single option, so every data row tests one option alone.
    cep.formatarCep = cpf.formatarCpf = cnpj.formatarCnpj = codigo.formatarCodigo = documento.formatarDocumento = true;
    // Non-digits are dropped and the eight digits are split 5-3.
    QTest::newRow("cep com outros caracteres")
        << Linha { { "TX_CEP", "01.310 100" } } << Linha { { "TX_CEP", "01310-100" } } << cep;
    // Seven digits, the leading zero lost as a number, are left-padded to eight: "5010000" becomes
    // "05010-000".
    QTest::newRow("cep guardado como número")
        << Linha { { "TX_CEP", "5010000" } } << Linha { { "TX_CEP", "05010-000" } } << cep;
    QTest::newRow("cep vazio fica vazio") << Linha { { "TX_CEP", "" } } << Linha { { "TX_CEP", "" } } << cep;
    // Eleven digits are grouped 3.3.3-2 with person type "F"; the e-mail is trimmed and lowercased
    // in the same run.
    QTest::newRow("cpf e e-mail") << Linha { { "TX_CPF", "123 456 789 09" }, { "TX_EMAIL", " Ana@X.COM " } }
                                  << Linha { { "TX_CPF", "123.456.789-09" }, { "TP_CLIENTE", "F" },
                                         { "TX_EMAIL", "ana@x.com" } }
                                  << cpf;
    // Too few digits empty both the CPF and the type given, instead of leaving a partial document.
    QTest::newRow("cpf curto esvazia") << Linha { { "TX_CPF", "123" }, { "TP_CLIENTE", "J" } }
                                       << Linha { { "TX_CPF", "" }, { "TP_CLIENTE", "" } } << cpf;
    // Fourteen characters are grouped 2.3.3/4-2 with company type "J".
    QTest::newRow("cnpj numerico") << Linha { { "TX_CNPJ", "11222333000181" } }
                                   << Linha { { "TX_CNPJ", "11.222.333/0001-81" }, { "TP_CLIENTE", "J" } } << cnpj;
    // Letters are accepted before the last two characters and are uppercased.
    QTest::newRow("cnpj alfanumerico") << Linha { { "TX_CNPJ", "12abc34501de35" } }
                                       << Linha { { "TX_CNPJ", "12.ABC.345/01DE-35" }, { "TP_CLIENTE", "J" } } << cnpj;
    // The last two characters must be digits; an X there empties the CNPJ and its type.
    QTest::newRow("cnpj com letra no digito esvazia")
        << Linha { { "TX_CNPJ", "12ABC34501DE3X" }, { "TP_CLIENTE", "J" } }
        << Linha { { "TX_CNPJ", "" }, { "TP_CLIENTE", "" } } << cnpj;
    // TX_DOCUMENTO is sorted by length: eleven digits go to TX_CPF as a person.
    QTest::newRow("documento cpf") << Linha { { "TX_DOCUMENTO", "123.456.789-09" } }
                                   << Linha { { "TX_CPF", "123.456.789-09" }, { "TP_CLIENTE", "F" } } << documento;
    // Fourteen characters go to TX_CNPJ as a company, uppercased.
    QTest::newRow("documento cnpj alfanumerico")
        << Linha { { "TX_DOCUMENTO", "12.abc.345/01de-35" } }
        << Linha { { "TX_CNPJ", "12.ABC.345/01DE-35" }, { "TP_CLIENTE", "J" } } << documento;
    // A five-character document fits neither: the existing TX_CPF is kept and the type is emptied.
    QTest::newRow("documento de outro tamanho") << Linha { { "TX_DOCUMENTO", "12345" }, { "TX_CPF", "x" } }
                                                << Linha { { "TX_CPF", "x" }, { "TP_CLIENTE", "" } } << documento;
    // A numeric code is left-padded with zeros to five digits.
    QTest::newRow("codigo numerico") << Linha { { "CD_CLIENTE", "42" } } << Linha { { "CD_CLIENTE", "00042" } }
                                     << codigo;
    QTest::newRow("codigo nao numerico fica")
        << Linha { { "CD_CLIENTE", "A-7" } } << Linha { { "CD_CLIENTE", "A-7" } } << codigo;
    QTest::newRow("codigo vazio fica vazio")
        << Linha { { "CD_CLIENTE", "" } } << Linha { { "CD_CLIENTE", "" } } << codigo;
}

// Each option alone, applied twice: the second time changes nothing.
void TestImportacaoPotenciais::opcoes()
{
    QFETCH(Linha, entrada);
    QFETCH(Linha, esperado);
    QFETCH(FormatacaoImportacao, opcoes);
    preencher({ entrada });
    // Formatted output is fed back in on the second pass and must come out unchanged.
    for (int vez = 1; vez <= 2; ++vez) {
        planilha().AplicarOpcoes(opcoes);
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            QCOMPARE(planilha().tabela().valor(0, it.key()), it.value().toString());
    }
    // Formatting alone posts no status text.
    QVERIFY(planilha().status().isEmpty());
}

// Through a written spreadsheet: a company outside the window's list is
// updated with its contact, a repeated code updates the prospect the row
// before created, rows without code or name are marked and written nowhere.
// The second run updates everything and keeps one contact per company.
void TestImportacaoPotenciais::importarPorCodigo()
{
    // Code 00001, seeded "I" and outside the list, is the prospect the first spreadsheet row must
    // update.
    potencial(1, QStringLiteral("00001"), QStringLiteral("Antiga Ltda"));
    // Profile 50 is found from the row's TX_PERFIL text "Varejo".
    inserir(QStringLiteral("CRM_PERFISPOTENCIAIS"), { { "ID_PERFIL", 50 }, { "TX_DESCRICAO", "Varejo" } });
    listarAtivos();
    const QString caminho = m_pasta->file(QStringLiteral("c.xlsx"));
    // Rows after the titles: 00001 as a company with contact data, 00002 as a person with CPF and
    // cell phone, 00002 again with a longer name, 00003 with no name, and a name with no code;
    // short rows leave their other cells empty.
    QVERIFY(EscritaXlsx::escrever(caminho,
        { { "CD_CLIENTE", "TX_EMPRESA", "TX_NOME", "TX_NOME_1", "TX_DDD", "TX_TELEFONE", "TX_CARGO", "TX_CNPJ",
              "TX_EMAIL", "TX_EMAIL_1", "DT_NASCIMENTO", "TX_PERFIL", "TX_CPF", "TX_CELULAR" },
            { "00001", "Acme Ltda", "Maria", "Silva", 11, "5555-1234", "Compras", "11.222.333/0001-81", "a@acme.com",
                "b@acme.com", QDate(1980, 5, 17), "Varejo" },
            { "00002", QVariant(), "João", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                QVariant(), QVariant(), QVariant(), "123.456.789-09", "99999" },
            { "00002", QVariant(), "João Pedro" }, { "00003" }, { QVariant(), QVariant(), "Sem código" } }));
    QVERIFY(planilha().Ler(caminho));
    QCOMPARE(planilha().tabela().linhas(), 5);

    auto r = planilha().Importar({});
    QVERIFY2(r.completo, qPrintable(mensagens().join(QLatin1Char('|'))));
    // Row 1 updates the seeded prospect, row 2 creates 00002 and row 3 updates it; the rows
    // without name or code are Inconsistente.
    QCOMPARE(situacoes(), (QStringList { "Atualizado", "Novo", "Atualizado", "Inconsistente", "Inconsistente" }));
    QCOMPARE(planilha().status(), QStringLiteral("Fim da importação dos clientes."));
    // The first progress message comes after 1 of 5 rows: 1/5 = 20%, shown with two decimals and a
    // comma.
    QCOMPARE(servicos().progress->messages.first(), QStringLiteral("Importando Clientes: 20,00%"));
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 2);
    const QVector<QVariant> acme = banco().selectRow(QStringLiteral(
        "SELECT TX_NOME, TP_POTENCIAL, TX_CNPJ, TX_EMAIL, ID_PERFIL, TP_SITUACAO, TP_SELECIONADO FROM CRM_POTENCIAIS "
        "WHERE ID_POTENCIAL = 1"));
    // The company name replaces the old one, type "J" comes with the CNPJ, the two e-mails are
    // joined by a space, and the prospect becomes active with TP_SELECIONADO "N".
    QCOMPARE(
        acme, (QVector<QVariant> { "Acme Ltda", "J", "11.222.333/0001-81", "a@acme.com b@acme.com", 50, "A", "N" }));
    const QVector<QVariant> joao = banco().selectRow(QStringLiteral(
        "SELECT TX_NOME, TP_POTENCIAL, TX_CPF, TX_CELULAR FROM CRM_POTENCIAIS WHERE CD_POTENCIAL = '00002'"));
    // The later 00002 row's name wins; the CPF and cell phone from the earlier row were not
    // cleared by its empty cells.
    QCOMPARE(joao, (QVector<QVariant> { "João Pedro", "F", "123.456.789-09", "99999" }));
    const QString contato = QStringLiteral("SELECT TX_NOME, TX_COMERCIAL, TX_SETOR, DT_NASCIMENTO FROM "
                                           "CRM_POTENCIAIS_CONTATOS WHERE ID_POTENCIAL = 1");
    // The contact joins TX_NOME and TX_NOME_1, joins TX_DDD and TX_TELEFONE into TX_COMERCIAL,
    // takes TX_CARGO as TX_SETOR and stores the birth date as a midnight timestamp.
    QCOMPARE(banco().selectRow(contato),
        (QVector<QVariant> { "Maria Silva", "11 5555-1234", "Compras", QDateTime(QDate(1980, 5, 17), QTime(0, 0)) }));

    // The same table again finds all three coded rows as existing, and the contact is updated, not
    // duplicated.
    r = planilha().Importar({});
    QCOMPARE(r.atualizados, 3);
    QCOMPARE(r.novos, 0);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 2);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS_CONTATOS")), 1);
    QCOMPARE(m_fiscaloria->CadastroAberto, QStringLiteral("C"));
    QVERIFY(mensagens().isEmpty());

    // Stopped by the user after the first row: it stays, the message says so.
    FakeProgress &progresso = *servicos().progress;
    // Cancel turns true after the first row, which stays written.
    progresso.onAdvance = [&progresso](int feitos) { progresso.cancel = feitos == 1; };
    r = planilha().Importar({});
    QVERIFY(!r.completo);
    QCOMPARE(r.gravados(), 1);
    QCOMPARE(
        mensagens(), QStringList { QStringLiteral("Importação interrompida.\n1 cliente(s) gravado(s) até aqui.") });
}

void TestImportacaoPotenciais::chaves_data()
{
    QTest::addColumn<Chave>("chave");
    QTest::addColumn<Linha>("linha");
    QTest::addColumn<bool>("atualiza");
    // The row's TX_EMPRESA is matched against the prospect's TX_NOME.
    QTest::newRow("nome da empresa") << Chave::NomeEmpresa << Linha { { "TX_EMPRESA", "Acme Ltda" } } << true;
    QTest::newRow("nome do cliente") << Chave::NomeCliente << Linha { { "TX_NOME", "Acme Ltda" } } << true;
    QTest::newRow("cpf") << Chave::Cpf << Linha { { "TX_CPF", "529.982.247-25" } } << true;
    // The company name differs, yet the CNPJ alone finds prospect 1.
    QTest::newRow("cnpj") << Chave::Cnpj << Linha { { "TX_EMPRESA", "Outra" }, { "TX_CNPJ", "11.222.333/0001-81" } }
                          << true;
    // Prospect 2 has an empty CPF too; an empty key must not match it, so a new prospect is
    // created.
    QTest::newRow("cpf vazio nunca acha") << Chave::Cpf << Linha { { "TX_CPF", "" } } << false;
    // With NomeEmpresa, a row without TX_EMPRESA is a person and is never matched by name.
    QTest::newRow("nome da empresa de pessoa") << Chave::NomeEmpresa << Linha { { "TX_NOME", "Acme Ltda" } } << false;
}

// The other keys, over the whole table (both prospects are outside the list).
void TestImportacaoPotenciais::chaves()
{
    QFETCH(Chave, chave);
    QFETCH(Linha, linha);
    QFETCH(bool, atualiza);
    // Prospect 1 carries both documents; prospect 2 has them empty, the trap for empty keys.
    potencial(1, QStringLiteral("00001"), QStringLiteral("Acme Ltda"),
        { { "TX_CPF", "529.982.247-25" }, { "TX_CNPJ", "11.222.333/0001-81" } });
    potencial(2, QStringLiteral("00002"), QStringLiteral("Sem documentos"), { { "TX_CPF", "" }, { "TX_CNPJ", "" } });
    listarAtivos();
    // A code not in the table, so only the chosen key can find prospect 1; when it does, this code
    // is written over prospect 1's.
    linha.insert(QStringLiteral("CD_CLIENTE"), QStringLiteral("00099"));
    // A row without a name would be Inconsistente and written nowhere, so one is added when
    // missing.
    if (!linha.contains(QStringLiteral("TX_NOME")))
        linha.insert(QStringLiteral("TX_NOME"), QStringLiteral("Ana"));
    preencher({ linha });
    ImportacaoPlanilhaPotenciais::Opcoes opcoes;
    opcoes.chave = chave;
    const auto r = planilha().Importar(opcoes);
    QVERIFY(r.completo);
    QCOMPARE(r.atualizados, atualiza ? 1 : 0);
    // A match updates prospect 1 and leaves two rows; a miss adds a third.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), atualiza ? 2 : 3);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("CD_POTENCIAL = '00099' AND ID_POTENCIAL = 1")),
        atualiza ? 1 : 0);
    // Prospect 2 stays as seeded in every case.
    QCOMPARE(
        contar(QStringLiteral("CRM_POTENCIAIS"), QStringLiteral("ID_POTENCIAL = 2 AND CD_POTENCIAL = '00002'")), 1);
}

void TestImportacaoPotenciais::criarCodigo_data()
{
    QTest::addColumn<QString>("contador"); // empty: no prospect numbering
    QTest::addColumn<QStringList>("codigos");
    // The largest numeric code seeded is 00007 and "ABC" is not numeric, so new codes start at
    // 00008.
    QTest::newRow("sem numeracao, acima do maior") << "" << QStringList { "00008", "00009", "00001" };
    // A counter behind the largest existing code is passed over: still 00008.
    QTest::newRow("numeracao atrasada") << "00003" << QStringList { "00008", "00009", "00001" };
    // A counter ahead of the existing codes is followed: 00021 and 00022.
    QTest::newRow("numeracao adiante") << "00020" << QStringList { "00021", "00022", "00001" };
}

// New codes never repeat an existing one (the row's position did: "00001"
// went over the first prospect); a prospect found keeps its code.
void TestImportacaoPotenciais::criarCodigo()
{
    QFETCH(QString, contador);
    QFETCH(QStringList, codigos);
    // Prospect 1's CPF lets the third row find it; prospects 2 and 3 give a numeric and a
    // non-numeric code.
    potencial(1, QStringLiteral("00001"), QStringLiteral("Primeiro"), { { "TX_CPF", "529.982.247-25" } });
    potencial(2, QStringLiteral("00007"), QStringLiteral("Sétimo"));
    potencial(3, QStringLiteral("ABC"), QStringLiteral("Letras"));
    if (!contador.isEmpty())
        inserir(QStringLiteral("SIS_NUMERACAO"),
            { { "TX_TABELA", "CRM_POTENCIAIS" }, { "CD_NUMERACAO", contador }, { "TP_AUTOMATICO", "S" } });
    // Rows: Ana with a new CPF, Bia with none, and one carrying prospect 1's CPF.
    preencher({ { { "TX_NOME", "Ana" }, { "TX_CPF", "123.456.789-09" } }, { { "TX_NOME", "Bia" } },
        { { "TX_NOME", "Primeiro Atualizado" }, { "TX_CPF", "529.982.247-25" } } });
    ImportacaoPlanilhaPotenciais::Opcoes opcoes;
    opcoes.criarCodigo = true;
    opcoes.chave = Chave::Cpf;
    auto r = planilha().Importar(opcoes);
    QCOMPARE(r.novos, 2);
    QCOMPARE(r.atualizados, 1);
    QStringList obtidos;
    // Importar writes the codes it creates back into CD_CLIENTE, and the found row receives
    // prospect 1's code.
    for (int l = 0; l < 3; ++l)
        obtidos << planilha().tabela().valor(l, QStringLiteral("CD_CLIENTE"));
    QCOMPARE(obtidos, codigos);
    // Three seeded plus two new.
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 5);
    QCOMPARE(dePotencial(codigos[0], QStringLiteral("TX_NOME")).toString(), QStringLiteral("Ana"));
    QCOMPARE(dePotencial(QStringLiteral("00001"), QStringLiteral("TX_NOME")).toString(),
        QStringLiteral("Primeiro Atualizado"));

    // Again by code: the codes now in the table find the same prospects.
    opcoes.chave = Chave::CodigoCliente;
    r = planilha().Importar(opcoes);
    // All three rows now find their prospects by the codes written back, so nothing new is added.
    QCOMPARE(r.atualizados, 3);
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 5);
}

void TestImportacaoPotenciais::linhaInconsistente_data()
{
    QTest::addColumn<Linha>("linha");
    // Twelve characters where the column holds ten.
    QTest::newRow("código maior que a coluna") << Linha { { "CD_CLIENTE", "ABCDEFGHIJ-1" } };
    // A CPF of one repeated digit is refused even though its check digits compute.
    QTest::newRow("CPF de um dígito repetido") << Linha { { "TX_CPF", "111.111.111-11" } };
    // Only the last digit differs from the valid 529.982.247-25 used elsewhere.
    QTest::newRow("CPF de dígito errado") << Linha { { "TX_CPF", "529.982.247-24" } };
    // Only the last digit differs from the valid 11.222.333/0001-81.
    QTest::newRow("CNPJ de dígito errado") << Linha { { "TX_EMPRESA", "Acme" }, { "TX_CNPJ", "11.222.333/0001-82" } };
}

// A code longer than the import table's column is an error of its row, not
// a shorter code that would merge two prospects into one; so is a document
// that is no one's. The row is marked and written nowhere; the good row
// after it is imported.
void TestImportacaoPotenciais::linhaInconsistente()
{
    QFETCH(Linha, linha);
    if (!linha.contains(QStringLiteral("CD_CLIENTE")))
        linha.insert(QStringLiteral("CD_CLIENTE"), QStringLiteral("ABCDEFGHIJ-2"));
    linha.insert(QStringLiteral("TX_NOME"), QStringLiteral("Um"));
    // The second row is good: a ten-character code, the name Dois and a valid CPF.
    preencher({ linha, { { "CD_CLIENTE", "ABCDEFGHIJ" }, { "TX_NOME", "Dois" }, { "TX_CPF", "529.982.247-25" } } });
    ImportacaoPlanilhaPotenciais::Opcoes opcoes;
    const auto r = planilha().Importar(opcoes);
    // Exactly one inconsistent row, the first.
    QCOMPARE(r.inconsistentes, 1);
    QCOMPARE(r.novos, 1);
    QCOMPARE(
        situacoes(), (QStringList { ImportacaoPlanilhaPotenciais::Inconsistente, ImportacaoPlanilhaPotenciais::Novo }));
    QCOMPARE(contar(QStringLiteral("CRM_POTENCIAIS")), 1);
    // The ten-character code is stored whole and holds the second row's name, so nothing from the
    // first row merged into it.
    QCOMPARE(dePotencial(QStringLiteral("ABCDEFGHIJ"), QStringLiteral("TX_NOME")).toString(), QStringLiteral("Dois"));
}

void TestImportacaoPotenciais::camposVazios_data()
{
    QTest::addColumn<bool>("naoImportarVazios");
    QTest::newRow("marcado: vazios nao apagam") << true;
    QTest::newRow("desmarcado: vazios apagam") << false;
}

void TestImportacaoPotenciais::camposVazios()
{
    QFETCH(bool, naoImportarVazios);
    // The seeded bairro, fax and CPF are columns the table row never sets.
    potencial(1, QStringLiteral("00001"), QStringLiteral("Ana"),
        { { "TX_BAIRRO", "Centro" }, { "TX_FAX", "123" }, { "TX_CPF", "111.111.111-11" } });
    preencher({ { { "CD_CLIENTE", "00001" }, { "TX_NOME", "Ana Maria" } } });
    ImportacaoPlanilhaPotenciais::Opcoes opcoes;
    opcoes.naoImportarVazios = naoImportarVazios;
    // The prospect is found by code 00001 and updated whichever way the option is set.
    QCOMPARE(planilha().Importar(opcoes).atualizados, 1);
    const QVector<QVariant> p = banco().selectRow(
        QStringLiteral("SELECT TX_NOME, TX_BAIRRO, TX_FAX, TX_CPF FROM CRM_POTENCIAIS WHERE ID_POTENCIAL = 1"));
    QCOMPARE(p.value(0).toString(), QStringLiteral("Ana Maria"));
    // With the option off, the columns the row lacks count as empty and are written as NULL; with
    // it on, the seeded values remain.
    for (int c = 1; c < 4; ++c)
        QCOMPARE(p.value(c).isNull(), !naoImportarVazios);
}

// QTEST_MAIN builds the main function that runs every private slot, with init and cleanup around
// each.
QTEST_MAIN(TestImportacaoPotenciais)
#include "tst_importacaopotenciais.moc"
