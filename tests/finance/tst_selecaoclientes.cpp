/*
 * Checks client selection against a real test database that init seeds with five clients and four
 * sales. Each test builds a SelecaoClientes on the module and asks for a selection. It then reads
 * the rows back through tblClientes with nomesCarregados and checks the result code, the panel
 * text and any message the test prompter recorded. Filters are given as FiltroClientes fields.
 * SelecaoClientes::Validar checks them, and Selecionar refuses a bad filter with a single message,
 * leaving the list's statement and rows as they were.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/SelecaoClientes.h"
#include "finance/udtmFiscaloria.h"

#include "support/system/SistemaTeste.h"

#include <QTest>

// The selections of the client list on a real database: the filter of the
// "Selecionar" page (its conditions, typed quotes and "%" taken literally,
// the birth-month order, the sale period), the refusal of a day, month or
// period typed wrong before any query, and the menu selections with their
// panel texts.
class TestSelecaoClientes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void filtroDaPagina_data();
    void filtroDaPagina();
    void filtroInvalidoRecusado_data();
    void filtroInvalidoRecusado();
    void selecoesDoMenu_data();
    void selecoesDoMenu();

private:
    TdtmSistema &sistema() { return *m_teste->sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    Dataset &clientes() { return *m_fiscaloria->tblClientes; }
    QStringList nomesCarregados();
    void cliente(int id, const QString &nome, const QString &situacao, const QDate &nascimento, int segmento,
        const QString &estado, const QString &cidade, const QVariant &email);
    void venda(int item, int idCliente, const QDateTime &quando);

    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmFiscaloria> m_fiscaloria;
};

void TestSelecaoClientes::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
    m_fiscaloria = std::make_unique<TdtmFiscaloria>(sistema());
    // Clients 1 and 5 have an e-mail, 2 has an empty one, and 3 and 4 have none. Client 3 is the
    // only inactive one. Clients 1, 2, 3 and 5 were born in March.
    cliente(1, QStringLiteral("ANA SILVA"), "A", QDate(1990, 3, 15), 5, "SP", QStringLiteral("SÃO PAULO"), "ana@x.br");
    cliente(2, QStringLiteral("BRUNO"), "A", QDate(1985, 3, 2), 5, "RJ", QStringLiteral("NITERÓI"), QString(""));
    cliente(3, QStringLiteral("CARLA"), "I", QDate(1970, 3, 20), 6, "RJ", QStringLiteral("RIO"), QVariant());
    // This name holds a quote and a percent sign; client 5 differs from it only by X in place of
    // %.
    cliente(4, QStringLiteral("D'ÁVILA 50% OFF"), "A", QDate(1980, 7, 1), 5, "MG", QStringLiteral("UBÁ"), QVariant());
    cliente(5, QStringLiteral("D'ÁVILA 50X OFF"), "A", QDate(1981, 3, 9), 6, "MG", QStringLiteral("UBÁ"), "d@x.br");
    // The sale times sit on the edges of January 2024: 23:00 on 31 December, midnight on 1
    // January, 15:30 on 31 January and 10:00 on 1 February.
    venda(1, 1, QDateTime(QDate(2023, 12, 31), QTime(23, 0)));
    venda(2, 2, QDateTime(QDate(2024, 1, 31), QTime(15, 30)));
    venda(3, 3, QDateTime(QDate(2024, 2, 1), QTime(10, 0)));
    venda(4, 5, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
}

void TestSelecaoClientes::cleanup()
{
    m_fiscaloria.reset();
    m_teste.reset();
}

void TestSelecaoClientes::cliente(int id, const QString &nome, const QString &situacao, const QDate &nascimento,
    int segmento, const QString &estado, const QString &cidade, const QVariant &email)
{
    QVERIFY(banco().execute(QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, TP_SITUACAO, "
                                           "DT_NASCIMENTO, ID_SEGMENTO, TX_ESTADO, TX_CIDADE, TX_EMAIL, CD_CIDADE) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { id, nome, situacao, QDateTime(nascimento, QTime(0, 0)), segmento, estado, cidade, email,
            id % 2 ? QVariant(QStringLiteral("999")) : QVariant() }));
}

void TestSelecaoClientes::venda(int item, int idCliente, const QDateTime &quando)
{
    QVERIFY(banco().execute(
        QStringLiteral("INSERT INTO MRK_CLIENTES_MOVIMENTO (ID_ITEM, ID_CLIENTE, DT_VENDA) VALUES (?, ?, ?)"),
        { item, idCliente, quando }));
}

QStringList TestSelecaoClientes::nomesCarregados()
{
    QStringList nomes;
    // Walks the rows from the first one and leaves the dataset at eof.
    for (clientes().first(); !clientes().eof(); clientes().next())
        nomes << clientes().value("TX_NOME").toString();
    return nomes;
}

void TestSelecaoClientes::filtroDaPagina_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QStringList>("esperados");
    QTest::addColumn<bool>("naOrdem");
    // Splits a '|'-separated string of expected names into a list.
    const auto nomes = [](const char *texto) { return QString::fromUtf8(texto).split(QLatin1Char('|')); };
    QTest::newRow("mês de nascimento com segmento, por nascimento")
        << "mes+segmento" << QVariant(QStringLiteral("3")) << nomes("BRUNO|ANA SILVA") << true;
    QTest::newRow("mês de nascimento, por nascimento")
        << "mes" << QVariant(QStringLiteral(" 3")) << nomes("CARLA|D'ÁVILA 50X OFF|BRUNO|ANA SILVA") << true;
    QTest::newRow("aspa e por cento no nome")
        << "nome" << QVariant(QStringLiteral("d'ávila 50%")) << nomes("D'ÁVILA 50% OFF") << false;
    // No name contains "50_"; if the underscore acted as a wildcard, it would have matched both
    // D'ÁVILA names.
    QTest::newRow("sublinhado não é curinga") << "nome" << QVariant(QStringLiteral("50_")) << QStringList() << false;
    QTest::newRow("cidade acentuada") << "cidade" << QVariant(QStringLiteral("são")) << nomes("ANA SILVA") << false;
    // Accents are ignored in the city: "sao paulo" finds SÃO PAULO.
    QTest::newRow("cidade sem acento") << "cidade" << QVariant(QStringLiteral("sao paulo")) << nomes("ANA SILVA")
                                       << false;
    QTest::newRow("estado") << "estado" << QVariant(QStringLiteral("rj")) << nomes("BRUNO|CARLA") << false;
    QTest::newRow("inativos") << "situacao" << QVariant(int(FiltroClientes::Situacao::Inativos)) << nomes("CARLA")
                              << false;
    // Both bounds are inclusive: birth days 15 and 20 match, while days 2, 9 and 1 do not.
    QTest::newRow("dias de nascimento") << "dias" << QVariant(QStringLiteral("10-20")) << nomes("ANA SILVA|CARLA")
                                        << false;
    QTest::newRow("período de venda até o fim do último dia")
        << "venda" << QVariant(QStringLiteral("2024-01-01|2024-01-31")) << nomes("BRUNO|D'ÁVILA 50X OFF") << false;
}

// Every condition is a bound parameter: the quote and the "%" typed find
// the name that has them, and nothing else.
void TestSelecaoClientes::filtroDaPagina()
{
    QFETCH(QString, campo);
    QFETCH(QVariant, valor);
    QFETCH(QStringList, esperados);
    QFETCH(bool, naOrdem);
    FiltroClientes f;
    // Rows whose field starts with mes set the birth month; the mes+segmento row also sets segment
    // 5.
    if (campo.startsWith("mes"))
        f.mesNascimento = valor.toString();
    if (campo.endsWith("segmento"))
        f.idSegmento = 5;
    if (campo == "nome")
        f.nome = valor.toString();
    if (campo == "cidade")
        f.cidade = valor.toString();
    if (campo == "estado")
        f.estado = valor.toString();
    if (campo == "situacao")
        f.situacao = FiltroClientes::Situacao(valor.toInt());
    if (campo == "dias") {
        f.diaInicio = valor.toString().section('-', 0, 0);
        f.diaTermino = valor.toString().section('-', 1, 1);
    }
    if (campo == "venda") {
        f.vendaInicio = QDate::fromString(valor.toString().section('|', 0, 0), Qt::ISODate);
        f.vendaFim = QDate::fromString(valor.toString().section('|', 1, 1), Qt::ISODate);
    }
    SelecaoClientes selecao(*m_fiscaloria);
    const auto resultado = selecao.Selecionar(f);
    QCOMPARE(
        resultado, esperados.isEmpty() ? SelecaoClientes::Resultado::Vazia : SelecaoClientes::Resultado::ComRegistros);
    QCOMPARE(selecao.painel(), QStringLiteral("Selecionados"));
    QStringList nomes = nomesCarregados();
    // Rows that do not check order are compared after sorting both lists.
    if (!naOrdem) {
        nomes.sort();
        esperados.sort();
    }
    QCOMPARE(nomes, esperados);
    // A valid filter shows no message.
    QVERIFY(m_teste->services.prompter->shown.isEmpty());
}

void TestSelecaoClientes::filtroInvalidoRecusado_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("termino");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QDate>("vendaInicio");
    QTest::addColumn<QDate>("vendaFim");
    QTest::addColumn<QString>("mensagem");
    const QString dia = QStringLiteral("Dia Inicio inválido: informe um dia de 1 a 31.");
    const QString fim = QStringLiteral("Dia Término inválido: informe um dia de 1 a 31.");
    const QString mes = QStringLiteral("Mês Nascimento inválido: informe um mês de 1 a 12.");
    QTest::newRow("dia 32") << "32"
                            << ""
                            << "" << QDate() << QDate() << dia;
    QTest::newRow("dia 0") << "0"
                           << ""
                           << "" << QDate() << QDate() << dia;
    // Text that is not a whole day number is refused just like an out-of-range day.
    QTest::newRow("dia com SQL") << "1 OR 1=1"
                                 << ""
                                 << "" << QDate() << QDate() << dia;
    QTest::newRow("término em letras") << "1"
                                       << "abc"
                                       << "" << QDate() << QDate() << fim;
    QTest::newRow("mês 13") << ""
                            << ""
                            << "13" << QDate() << QDate() << mes;
    QTest::newRow("mês negativo") << ""
                                  << ""
                                  << "-1" << QDate() << QDate() << mes;
    // A sale period needs both dates; either one alone is refused.
    QTest::newRow("só a data inicial") << ""
                                       << ""
                                       << "" << QDate(2024, 1, 1) << QDate()
                                       << QStringLiteral("Informe as duas datas do Período de Venda.");
    QTest::newRow("só a data final") << ""
                                     << ""
                                     << "" << QDate() << QDate(2024, 1, 1)
                                     << QStringLiteral("Informe as duas datas do Período de Venda.");
    QTest::newRow("início depois do fim")
        << ""
        << ""
        << "" << QDate(2024, 2, 1) << QDate(2024, 1, 1)
        << QStringLiteral("A data inicial do Período de Venda é posterior à data final.");
}

// The message comes before any query: the list keeps its statement and rows.
void TestSelecaoClientes::filtroInvalidoRecusado()
{
    QFETCH(QString, inicio);
    QFETCH(QString, termino);
    QFETCH(QString, mes);
    QFETCH(QDate, vendaInicio);
    QFETCH(QDate, vendaFim);
    QFETCH(QString, mensagem);
    SelecaoClientes selecao(*m_fiscaloria);
    // The inactive clients are selected first, so the statement, rows and panel have known values
    // to compare after the refusal.
    QCOMPARE(selecao.SelecionarSituacao("I"), SelecaoClientes::Resultado::ComRegistros);
    const QString sql = clientes().sql();
    FiltroClientes f;
    f.diaInicio = inicio;
    f.diaTermino = termino;
    f.mesNascimento = mes;
    f.vendaInicio = vendaInicio;
    f.vendaFim = vendaFim;
    // Validar is static and returns the message text; Selecionar shows that message once through
    // the prompter and returns Recusada.
    QCOMPARE(SelecaoClientes::Validar(f), mensagem);
    QCOMPARE(selecao.Selecionar(f), SelecaoClientes::Resultado::Recusada);
    QCOMPARE(m_teste->services.prompter->shown.size(), 1);
    QCOMPARE(m_teste->services.prompter->shown.first().text, mensagem);
    QCOMPARE(clientes().sql(), sql);
    QCOMPARE(nomesCarregados(), QStringList { "CARLA" });
    QCOMPARE(selecao.painel(), QStringLiteral("Inativos"));
}

void TestSelecaoClientes::selecoesDoMenu_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("painel");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("ativos") << "A"
                            << "Ativos" << QStringList { "ANA SILVA", "BRUNO", "D'ÁVILA 50% OFF", "D'ÁVILA 50X OFF" };
    QTest::newRow("inativos") << "I"
                              << "Inativos" << QStringList { "CARLA" };
    QTest::newRow("bloqueados, nenhum") << "B"
                                        << "Bloqueados" << QStringList();
    // Starting from the active list, this selection keeps the Ativos panel and returns only active
    // clients without a city code.
    QTest::newRow("sem código IBGE") << "IBGE"
                                     << "Ativos" << QStringList { "BRUNO", "D'ÁVILA 50% OFF" };
    QTest::newRow("sem e-mail, dos ativos") << "EMAIL"
                                            << "Sem E-Mail" << QStringList { "BRUNO", "D'ÁVILA 50% OFF" };
    QTest::newRow("nova seleção tira o filtro") << "EMAIL+I"
                                                << "Inativos" << QStringList { "CARLA" };
    QTest::newRow("sem e-mail, dos inativos") << "I+EMAIL"
                                              << "Sem E-Mail" << QStringList { "CARLA" };
}

void TestSelecaoClientes::selecoesDoMenu()
{
    QFETCH(QString, comando);
    QFETCH(QString, painel);
    QFETCH(QStringList, esperados);
    SelecaoClientes selecao(*m_fiscaloria);
    // Every row starts from the active clients.
    QCOMPARE(selecao.SelecionarSituacao("A"), SelecaoClientes::Resultado::ComRegistros);
    SelecaoClientes::Resultado r {};
    if (comando == "IBGE")
        r = selecao.SemCodigoIbge();
    else if (comando.startsWith("EMAIL"))
        r = selecao.SemEmail();
    else if (comando == "I+EMAIL")
        r = selecao.SelecionarSituacao("I") == SelecaoClientes::Resultado::ComRegistros
            ? selecao.SemEmail()
            : SelecaoClientes::Resultado::Falhou;
    else
        r = selecao.SelecionarSituacao(comando);
    if (comando == "EMAIL+I")
        r = selecao.SelecionarSituacao("I");
    QCOMPARE(r, esperados.isEmpty() ? SelecaoClientes::Resultado::Vazia : SelecaoClientes::Resultado::ComRegistros);
    QCOMPARE(selecao.painel(), painel);
    // The clients without e-mail are asked of the database, not filtered
    // out of the rows read.
    QVERIFY(!clientes().isFiltered());
    QStringList nomes = nomesCarregados();
    nomes.sort();
    QCOMPARE(nomes, esperados);
}

QTEST_MAIN(TestSelecaoClientes)
#include "tst_selecaoclientes.moc"
