/*
 * Checks the attendance selection of the client and prospect lists, the rows of the attendance
 * report query, the texts under the report's title and its printed pages. initTestCase starts the
 * modules once on a database filled by AtendimentoFixture. Every test reaches the lists and
 * history datasets through TipoAtendimento, which supplies the table, key, name alias and default
 * SQL for clients or prospects. Most data tables repeat their rows for both kinds. Because the
 * lists are shared between tests, init puts each one back on its default SQL, closes the histories
 * and clears the shown messages. Expectations name records by fixture id through
 * AtendimentoFixture::Nome.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/atendimento/ConsultaAtendimento.h"
#include "relationship/atendimento/RelatorioAtendimento.h"
#include "relationship/atendimento/SelecaoAtendimento.h"
#include "relationship/atendimento/TipoAtendimento.h"
#include "relationship/udtmRelvanta.h"
#include "report/Report.h"

#include "support/data/AtendimentoFixture.h"
#include "support/data/Programas.h"
#include "support/modulos/ModulosTeste.h"
#include "support/report/TextoRelatorio.h"

#include <QRegularExpression>
#include <QTest>

// The attendance selection of the client and prospect lists and the query,
// texts and printed pages of the attendance reports, on a real database
// with the small fixture of AtendimentoFixture.
class TestConsultaAtendimento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void selecao_data();
    void selecao();
    void historicoInicial_data();
    void historicoInicial();
    void listaGuardada();
    void consulta_data();
    void consulta();
    void textos_data();
    void textos();
    void impresso_data();
    void impresso();

private:
    // m_teste points into m_modulos and is valid only between initTestCase and cleanupTestCase.
    TdtmSistema &sistema() { return *m_teste->sistema; }
    const TipoAtendimento &tipo(bool potenciais)
    {
        // false picks clients and true prospects; the data rows drive this with their potenciais
        // column.
        return potenciais ? TipoAtendimento::Potenciais() : TipoAtendimento::Clientes();
    }
    // The list is owned by the modules and shared across tests, so a selection left open would
    // carry over into the next test unless init resets it.
    Dataset &lista(bool potenciais) { return *tipo(potenciais).Lista(*m_relvanta, *m_fiscaloria); }
    QStringList nomes(Dataset &ds, const QString &campo = QStringLiteral("TX_NOME"));

    // Owns the system and the modules; the three raw pointers below point into it.
    std::unique_ptr<ModulosTeste> m_modulos;
    SistemaTeste *m_teste = nullptr;
    TdtmRelvanta *m_relvanta = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
};

// Nothing here writes to the database: one fixture serves every test.
void TestConsultaAtendimento::initTestCase()
{
    m_modulos = std::make_unique<ModulosTeste>();
    ModulosTeste::Opcoes opcoes;
    opcoes.contasClientes = false;
    // AtendimentoFixture::Criar is handed over as the antes hook of the options, which fills the
    // database for every test.
    opcoes.antes = &AtendimentoFixture::Criar;
    QVERIFY(m_modulos->iniciar(opcoes));
    // Taken once; they stay valid until cleanupTestCase resets m_modulos.
    m_teste = &m_modulos->teste;
    m_relvanta = m_modulos->relvanta.get();
    m_fiscaloria = m_modulos->fiscaloria.get();
}

void TestConsultaAtendimento::init()
{
    // Each test counts only the messages it caused.
    m_teste->services.prompter->shown.clear();
    for (bool p : { false, true }) {
        // Both kinds go back to their default SQL with the history closed, so a test sees neither
        // the previous test's selection nor its history position.
        lista(p).setSql(tipo(p).sqlPadrao);
        tipo(p).Historico(*m_relvanta)->close();
    }
}

void TestConsultaAtendimento::cleanupTestCase()
{
    m_modulos.reset();
}

QStringList TestConsultaAtendimento::nomes(Dataset &ds, const QString &campo)
{
    QStringList lidos;
    // The column index is looked up once for all rows.
    const int c = ds.fieldIndex(campo);
    // Reads by row index without moving the current record; an inactive dataset gives an empty
    // list instead of being read.
    for (int i = 0; ds.isActive() && i < ds.recordCount(); ++i)
        lidos << ds.valueAt(i, c).toString();
    return lidos;
}

void TestConsultaAtendimento::selecao_data()
{
    QTest::addColumn<bool>("potenciais");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<int>("atendente");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<bool>("semHistorico");
    QTest::addColumn<QList<int>>("esperados"); // parents, in the list's order; empty: refused
    // A null date means no bound on that side.
    const QDate nenhuma;
    for (bool p : { false, true }) {
        const char *k = p ? "potenciais: " : "clientes: ";
        // The kind prefixes every row name, so the two passes of the loop give distinct rows.
        const auto linha = [k](const char *nome) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(k) + QString::fromUtf8(nome)));
        };
        const QList<int> retornar = p ? QList<int> { 2, 1 } : QList<int> { 2, 1 }; // Olga/Alice before Pedro/Carlos
        // Situation 20 with no attendant and no dates gives both parents that have such a row, in
        // list order.
        linha("situação, Todos, sem datas") << p << 20 << 0 << nenhuma << nenhuma << false << retornar;
        linha("só a data inicial") << p << 20 << 0 << QDate(2024, 3, 15) << nenhuma << false << QList<int> { 2 };
        linha("só a data final") << p << 20 << 0 << nenhuma << QDate(2024, 2, 20) << false << QList<int> { 2 };
        // An end date of 10 March still takes both parents, so the end bound covers that whole
        // day, unlike 20 February, which leaves only parent 2.
        linha("data final leva o dia inteiro") << p << 20 << 0 << nenhuma << QDate(2024, 3, 10) << false << retornar;
        // Both bounds together leave only parent 1.
        linha("período") << p << 20 << 0 << QDate(2024, 3, 1) << QDate(2024, 3, 15) << false << QList<int> { 1 };
        linha("atendente") << p << 20 << 11 << nenhuma << nenhuma << false << QList<int> { 2 };
        // Another situation, 21, gives parents 3 and 1.
        linha("outra situação") << p << 21 << 0 << nenhuma << nenhuma << false
                                << (p ? QList<int> { 3, 1 } : QList<int> { 3, 1 });
        // Situation 0 without Sem Histórico is refused.
        linha("sem situação: recusada") << p << 0 << 0 << nenhuma << nenhuma << false << QList<int> {};
    }
    // For prospects, Sem Histórico needs no situation: alone it gives prospect 4; with a period or
    // an attendant, prospect 3 also has no matching row and joins it.
    QTest::newRow("potenciais: Sem Histórico sozinho")
        << true << 0 << 0 << nenhuma << nenhuma << true << QList<int> { 4 };
    QTest::newRow("potenciais: Sem Histórico num período")
        << true << 0 << 0 << QDate(2024, 3, 1) << QDate(2024, 3, 31) << true << QList<int> { 4, 3 };
    QTest::newRow("potenciais: Sem Histórico de um atendente")
        << true << 0 << 10 << nenhuma << nenhuma << true << QList<int> { 4, 3 };
    // For clients, Sem Histórico alone is refused.
    QTest::newRow("clientes: Sem Histórico não vale") << false << 0 << 0 << nenhuma << nenhuma << true << QList<int> {};
}

// The records with a history row of the situation (attendant, period), each
// once and by name; "Sem Histórico", the prospects with no such row; no
// situation is refused with the message and nothing is read.
void TestConsultaAtendimento::selecao()
{
    QFETCH(bool, potenciais);
    QFETCH(int, situacao);
    QFETCH(int, atendente);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(bool, semHistorico);
    QFETCH(QList<int>, esperados);
    Dataset &ds = lista(potenciais);
    ds.open();
    const QString sqlAntes = ds.sql();
    SelecaoAtendimento selecao(tipo(potenciais), ds);
    // The fields are given in this order: situation, attendant, start, end and Sem Histórico.
    const auto resultado = selecao.Selecionar({ situacao, atendente, inicio, fim, semHistorico });
    if (esperados.isEmpty()) {
        QCOMPARE(resultado, SelecaoAtendimento::Resultado::Recusada);
        // A refusal shows exactly one message and leaves the SQL untouched.
        QCOMPARE(m_teste->services.prompter->shown.size(), 1);
        QCOMPARE(m_teste->services.prompter->shown.first().text, QStringLiteral("SELECIONE A SITUAÇÃO"));
        QCOMPARE(ds.sql(), sqlAntes);
        return;
    }
    QCOMPARE(resultado, SelecaoAtendimento::Resultado::Aberta);
    QStringList esperadosNomes;
    for (int id : esperados)
        esperadosNomes << AtendimentoFixture::Nome(potenciais, id);
    // Each parent appears once, in list order.
    QCOMPARE(nomes(ds), esperadosNomes);
    // The dates never appear as literals in the SQL text.
    QVERIFY(!ds.sql().contains(QLatin1String("2024")));
    // Restaurar gives back the default SQL and leaves the list closed.
    selecao.Restaurar();
    QCOMPARE(ds.sql(), tipo(potenciais).sqlPadrao);
    QVERIFY(!ds.isActive());
}

void TestConsultaAtendimento::historicoInicial_data()
{
    QTest::addColumn<bool>("potenciais");
    QTest::addColumn<int>("pai");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<int>("historico");
    for (bool p : { false, true }) {
        const QString k = p ? QStringLiteral("potenciais: ") : QStringLiteral("clientes: ");
        // Parent 1 with situation 20 lands on 102 rather than on its first row, 101.
        QTest::newRow(qPrintable(k + QStringLiteral("a que coincide não é a primeira"))) << p << 1 << 20 << 102;
        // Parent 2 lands on 103, the first of its two rows.
        QTest::newRow(qPrintable(k + QStringLiteral("a primeira de duas"))) << p << 2 << 20 << 103;
        // Situation 22 matches none of the rows, so the cursor stays on the first, 101.
        QTest::newRow(qPrintable(k + QStringLiteral("nenhuma: fica na primeira"))) << p << 1 << 22 << 101;
    }
}

// Opening a record lands on its first history row (in date order) with the
// situation selected.
void TestConsultaAtendimento::historicoInicial()
{
    QFETCH(bool, potenciais);
    QFETCH(int, pai);
    QFETCH(int, situacao);
    QFETCH(int, historico);
    Dataset &ds = lista(potenciais);
    QVERIFY(ds.open());
    // Makes pai the current record before its history is opened.
    QVERIFY(ds.locate(tipo(potenciais).chave, pai));
    Dataset &h = *tipo(potenciais).Historico(*m_relvanta);
    QVERIFY(h.open());
    // Starting from the last row shows that PosicionarHistorico moved the cursor itself.
    h.last();
    SelecaoAtendimento::PosicionarHistorico(h, situacao);
    QCOMPARE(h.value(QStringLiteral("ID_HISTORICO")).toInt(), historico);
}

// What another window does to the shared list is undone: the selection, its
// parameters and the current record come back.
void TestConsultaAtendimento::listaGuardada()
{
    for (bool p : { false, true }) {
        Dataset &ds = lista(p);
        SelecaoAtendimento selecao(tipo(p), ds);
        // Selecionar opens the list itself: situation 20 from 1 January 2024 gives parents 2 and
        // 1.
        QCOMPARE(selecao.Selecionar({ 20, 0, QDate(2024, 1, 1), {}, false }), SelecaoAtendimento::Resultado::Aberta);
        QVERIFY(ds.locate(tipo(p).chave, 1));
        // Guardar keeps the SQL, its parameters and the current record.
        selecao.Guardar();
        // Another window's query, every active row of the table, returns four records.
        ds.setSql(QStringLiteral("SELECT * FROM %1 WHERE TP_SITUACAO = 'A'").arg(tipo(p).tabela));
        QVERIFY(ds.open());
        QCOMPARE(ds.recordCount(), 4);
        // Repor reopens the kept selection and returns to parent 1.
        QVERIFY(selecao.Repor());
        QCOMPARE(nomes(ds), (QStringList { AtendimentoFixture::Nome(p, 2), AtendimentoFixture::Nome(p, 1) }));
        QCOMPARE(ds.value(tipo(p).chave).toInt(), 1);
    }
}

void TestConsultaAtendimento::consulta_data()
{
    QTest::addColumn<bool>("potenciais");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<int>("acao"); // -1: "Todas"
    QTest::addColumn<int>("atendente"); // -1: "Todos"
    QTest::addColumn<int>("registro"); // -1: "Todos"
    QTest::addColumn<QStringList>("linhas"); // action|situation|attendant|name by row; "!": refused with the message
    for (bool p : { false, true }) {
        const QString k = p ? QStringLiteral("potenciais: ") : QStringLiteral("clientes: ");
        const auto n = [p](int id) { return AtendimentoFixture::Nome(p, id); };
        QTest::newRow(qPrintable(k + QStringLiteral("tudo")))
            << p << QDate() << QDate() << -1 << -1 << -1
            << QStringList { QStringLiteral("|||") + n(3), QStringLiteral("Ligação|Concluído|Ana|") + n(1),
                   QStringLiteral("Ligação|Concluído|Beto|") + n(3), QStringLiteral("Ligação|Retornar|Ana|") + n(1),
                   QStringLiteral("Ligação|Retornar|Ana|") + n(2), QStringLiteral("Visita|Retornar|Beto|") + n(2) };
        // From 1 March, four rows remain, the empty row for record 3 among them.
        QTest::newRow(qPrintable(k + QStringLiteral("a partir de 01/03/2024")))
            << p << QDate(2024, 3, 1) << QDate() << -1 << -1 << -1
            << QStringList { QStringLiteral("|||") + n(3), QStringLiteral("Ligação|Concluído|Ana|") + n(1),
                   QStringLiteral("Ligação|Retornar|Ana|") + n(1), QStringLiteral("Ligação|Retornar|Ana|") + n(2) };
        // An end date of 10 March and attendant 10 leave Ana's two rows of parent 1.
        QTest::newRow(qPrintable(k + QStringLiteral("até 10/03/2024, de Ana")))
            << p << QDate() << QDate(2024, 3, 10) << -1 << 10 << -1
            << QStringList { QStringLiteral("Ligação|Concluído|Ana|") + n(1),
                   QStringLiteral("Ligação|Retornar|Ana|") + n(1) };
        // Action 31 and record 2 leave only the visit.
        QTest::newRow(qPrintable(k + QStringLiteral("uma ação e um registro")))
            << p << QDate() << QDate() << 31 << -1 << 2
            << QStringList { QStringLiteral("Visita|Retornar|Beto|") + n(2) };
        // An id of 0 stands for a filter unticked with nothing chosen; it is refused with a
        // message naming that filter.
        QTest::newRow(qPrintable(k + QStringLiteral("ação desmarcada sem escolha")))
            << p << QDate() << QDate() << 0 << -1 << -1 << QStringList { QStringLiteral("!SELECIONE A AÇÃO") };
        QTest::newRow(qPrintable(k + QStringLiteral("atendente desmarcado sem escolha")))
            << p << QDate() << QDate() << -1 << 0 << -1 << QStringList { QStringLiteral("!SELECIONE O ATENDENTE") };
    }
    // The refusal message of the record filter names the kind: client or prospect.
    QTest::newRow("clientes: registro desmarcado sem escolha")
        << false << QDate() << QDate() << -1 << -1 << 0 << QStringList { QStringLiteral("!SELECIONE O CLIENTE") };
    QTest::newRow("potenciais: registro desmarcado sem escolha")
        << true << QDate() << QDate() << -1 << -1 << 0 << QStringList { QStringLiteral("!SELECIONE O POTENCIAL") };
}

// The rows of the report: every history row of the filters, the ones with
// nothing chosen first; a filter unticked with nothing chosen is refused.
void TestConsultaAtendimento::consulta()
{
    QFETCH(bool, potenciais);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(int, acao);
    QFETCH(int, atendente);
    QFETCH(int, registro);
    QFETCH(QStringList, linhas);
    const auto escolha = [](int id) { return EscolhaRelatorio { id < 0, qMax(id, 0), QString() }; };
    // The record, attendant and action choices come in that order, and the situation choice is
    // left empty.
    FiltroRelatorioAtendimento filtro { inicio, fim, false, escolha(registro), escolha(atendente), escolha(acao), {} };
    RelatorioAtendimento relatorio(tipo(potenciais), sistema());
    if (linhas.first().startsWith(QLatin1Char('!'))) {
        // Preparar fails, shows the one message, and leaves the query dataset closed.
        QVERIFY(!relatorio.Preparar(filtro));
        QCOMPARE(m_teste->services.prompter->shown.size(), 1);
        QCOMPARE(m_teste->services.prompter->shown.first().text, linhas.first().mid(1));
        QVERIFY(!relatorio.consulta().dados().isActive());
        return;
    }
    QVERIFY(relatorio.Preparar(filtro));
    Dataset &ds = relatorio.consulta().dados();
    QStringList lidas;
    for (int i = 0; i < ds.recordCount(); ++i) {
        QStringList campos;
        // The name column is read through the kind's aliasNome, since clients and prospects name
        // it differently.
        for (const QString &c : { QStringLiteral("TX_ACAO"), QStringLiteral("TX_SITUACAO"),
                 QStringLiteral("TX_ATENDENTE"), tipo(potenciais).aliasNome })
            campos << ds.valueAt(i, ds.fieldIndex(c)).toString();
        lidas << campos.join(QLatin1Char('|'));
    }
    // Rows of one action, situation and attendant come in any order.
    QStringList esperadas = linhas;
    lidas.sort();
    esperadas.sort();
    QCOMPARE(lidas, esperadas);
    // As in the selection, the dates stay out of the SQL text.
    QVERIFY(!ds.sql().contains(QLatin1String("2024")));
}

void TestConsultaAtendimento::textos_data()
{
    QTest::addColumn<bool>("potenciais");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<bool>("filtrar");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("periodo");
    QTest::newRow("todos") << false << QDate() << QDate() << false << ""
                           << "Período: Todos";
    QTest::newRow("após") << false << QDate(2024, 3, 1) << QDate() << false << ""
                          << "Período: Após 01/03/2024";
    QTest::newRow("até") << true << QDate() << QDate(2024, 3, 31) << false << ""
                         << "Período: Até 31/03/2024";
    // Every filter set gives action, situation, attendant and record labels joined by two spaces;
    // both dates give "01/03/2024 a 31/03/2024".
    QTest::newRow("clientes, todos os filtros") << false << QDate(2024, 3, 1) << QDate(2024, 3, 31) << true
                                                << "Ação: Ligação  Situação: Retornar  Atendente: Ana  Cliente: Carlos"
                                                << "Período: 01/03/2024 a 31/03/2024";
    // For prospects the record label reads Potencial instead of Cliente.
    QTest::newRow("potenciais, todos os filtros")
        << true << QDate() << QDate() << true << "Ação: Ligação  Situação: Retornar  Atendente: Ana  Potencial: Carlos"
        << "Período: Todos";
}

// The two texts under the report's title.
void TestConsultaAtendimento::textos()
{
    QFETCH(bool, potenciais);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(bool, filtrar);
    QFETCH(QString, titulo);
    QFETCH(QString, periodo);
    const auto escolha = [filtrar](int id, const char *texto) {
        // With filtrar false, every choice gets its first member set, so its text is left out of
        // the heading.
        return EscolhaRelatorio { !filtrar, id, QString::fromUtf8(texto) };
    };
    const FiltroRelatorioAtendimento filtro { inicio, fim, false, escolha(1, "Carlos"), escolha(10, "Ana"),
        escolha(30, "Ligação"), escolha(20, "Retornar") };
    QCOMPARE(ConsultaAtendimento::Titulo(tipo(potenciais), filtro), titulo);
    QCOMPARE(ConsultaAtendimento::Periodo(inicio, fim), periodo);
}

void TestConsultaAtendimento::impresso_data()
{
    QTest::addColumn<bool>("potenciais");
    QTest::addColumn<bool>("analitico");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<int>("situacao"); // -1: "Todas"
    QTest::addColumn<QStringList>("linhas"); // printed in this order
    // A group with no action counts 1 with its own total. Ligação counts 1 + 1 + 2 = 4, Visita 1,
    // and the grand total is 1 + 4 + 1 = 6.
    QTest::newRow("clientes, sintético") << false << false << QDate() << -1
                                         << QStringList { "Relatório de Atendimento a Clientes", "Período: Todos",
                                                "Ação Situação Atendente Ocorrências", "1", "Total 1",
                                                "Ligação Concluído Ana 1", "Ligação Concluído Beto 1",
                                                "Ligação Retornar Ana 2", "Total 4", "Visita Retornar Beto 1",
                                                "Total 1", "Total 6" };
    // Choosing situation 20 prints "Situação: Retornar" as a heading and totals 2 + 1 = 3.
    QTest::newRow("potenciais, sintético de uma situação")
        << true << false << QDate() << 20
        << QStringList { "Relatório de Atendimento a Potenciais", "Situação: Retornar", "Período: Todos",
               "Ligação Retornar Ana 2", "Total 2", "Visita Retornar Beto 1", "Total 1", "Total 3" };
    // The detailed report groups dated rows under their action: three Ligação rows since March,
    // while the grand total of 4 also counts the row with no action.
    QTest::newRow("clientes, analítico a partir de março")
        << false << true << QDate(2024, 3, 1) << -1
        << QStringList { "Período: Após 01/03/2024", "Ligação", "Situação Atendente Cliente Data",
               "Concluído Ana Carlos 01/03/2024", "Retornar Ana Carlos 10/03/2024", "Retornar Ana Alice 20/03/2024",
               "Total 3", "Total 4" };
    // With nothing in the period, only the period line and a zero total are checked.
    QTest::newRow("nada no período: totais zero")
        << true << false << QDate(2030, 1, 1) << -1 << QStringList { "Período: Após 01/01/2030", "Total 0" };
}

// The reports rendered to PDF and read back: the lines by action,
// situation and attendant with their counts, the totals, the detailed rows.
void TestConsultaAtendimento::impresso()
{
    QFETCH(bool, potenciais);
    QFETCH(bool, analitico);
    QFETCH(QDate, inicio);
    QFETCH(int, situacao);
    QFETCH(QStringList, linhas);
    // pdftotext is needed to read the printed PDF back as text.
    EXIGIR_PROGRAMA("pdftotext", "poppler-utils");
    FiltroRelatorioAtendimento filtro;
    filtro.inicio = inicio;
    filtro.analitico = analitico;
    // A negative situacao means Todas, so the text "Retornar" only shows when a situation is
    // chosen.
    filtro.situacao = { situacao < 0, qMax(situacao, 0), QStringLiteral("Retornar") };
    RelatorioAtendimento relatorio(tipo(potenciais), sistema());
    QVERIFY(relatorio.Preparar(filtro));
    const QString texto
        = TextoRelatorio::Linhas(relatorio.relatorio(), m_teste->programa.file(QStringLiteral("atendimento.pdf")));
    qsizetype desde = 0;
    for (const QString &linha : std::as_const(linhas)) {
        // Anchored with ^ and $ under MultilineOption, each expected line must match a whole line
        // of the text.
        const QRegularExpression inteira(QStringLiteral("^") + QRegularExpression::escape(linha) + QStringLiteral("$"),
            QRegularExpression::MultilineOption);
        const auto achada = inteira.match(texto, desde);
        QVERIFY2(achada.hasMatch(), qPrintable(QStringLiteral("'%1' não está em:\n%2").arg(linha, texto.mid(desde))));
        // The next line is searched from the end of this match, so the order is checked while
        // other lines may come in between.
        desde = achada.capturedEnd();
    }
}

QTEST_MAIN(TestConsultaAtendimento)
#include "tst_consultaatendimento.moc"
