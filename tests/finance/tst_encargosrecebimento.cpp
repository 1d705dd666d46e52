/*
 * Checks the receivable calculations of EncargosRecebimento and SituacaoRecebimento as plain
 * functions of dates and Money values, with one data table per function. The dates are fixed days
 * of one week, so the weekend rules show up as Saturday and Sunday rows, and every amount is
 * written as text and parsed by M. The last test sets TZ to America/Sao_Paulo around two calls and
 * restores it before asserting.
 */
#include "finance/EncargosRecebimento.h"
#include "finance/SituacaoRecebimento.h"

#include <QTest>

#include <ctime>

// The charges of a receivable, its situation on save and its amount in
// words, as pure calculations.
class TestEncargosRecebimento : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void diasDeAtraso_data();
    void diasDeAtraso();
    void quatroCasasComEmpatePar_data();
    void quatroCasasComEmpatePar();
    void encargosDaLista_data();
    void encargosDaLista();
    void encargosDoCliente_data();
    void encargosDoCliente();
    void imposto_data();
    void imposto();
    void situacao_data();
    void situacao();
    void extenso_data();
    void extenso();
    void vencimentoNoInicioDoHorarioDeVerao_data();
    void vencimentoNoInicioDoHorarioDeVerao();
};

namespace {

Money M(const char *texto)
{
    // Parses with Money::parse and unwraps the result with value(), so every literal in the tables
    // has to parse.
    return Money::parse(QString::fromLatin1(texto)).value();
}

QDateTime Dia(int ano, int mes, int dia, QTime hora = QTime(0, 0))
{
    // A local date and time, midnight unless a time is given.
    return QDateTime(QDate(ano, mes, dia), hora);
}

// 6 January 2024 is a Saturday.
const QDateTime Sabado = Dia(2024, 1, 6);
const QDateTime Domingo = Dia(2024, 1, 7);
const QDateTime Segunda = Dia(2024, 1, 8);
// The Friday of the same week as Segunda; several rows view a due date from it.
const QDate SextaSeguinte(2024, 1, 12);

} // namespace

void TestEncargosRecebimento::diasDeAtraso_data()
{
    QTest::addColumn<QDateTime>("vencimento");
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<int>("corridos");
    QTest::addColumn<int>("uteis");
    // Saturday to Friday is 6 calendar days; the rows fit a business count that starts from the
    // Monday after a weekend due date, and Monday to Friday gives 4.
    QTest::newRow("sábado, vista na sexta seguinte") << Sabado << SextaSeguinte << 6 << 4;
    QTest::newRow("sábado, vista na segunda") << Sabado << Segunda.date() << 2 << 0;
    // Seen on Sunday, a Saturday due date is 1 calendar day late but -1 by the business count, one
    // day before that Monday.
    QTest::newRow("sábado, visto no domingo") << Sabado << Domingo.date() << 1 << -1;
    QTest::newRow("domingo, visto na segunda") << Domingo << Segunda.date() << 1 << 0;
    QTest::newRow("domingo, visto na terça") << Domingo << QDate(2024, 1, 9) << 2 << 1;
    QTest::newRow("segunda, vista na sexta") << Segunda << SextaSeguinte << 4 << 4;
    QTest::newRow("vence hoje") << Segunda << Segunda.date() << 0 << 0;
    QTest::newRow("vence amanhã") << Segunda << QDate(2024, 1, 7) << -1 << -1;
    // With the due date still ahead both counts are -5, with no move to Monday.
    QTest::newRow("sábado, ainda por vir") << Sabado << QDate(2024, 1, 1) << -5 << -5;
    // A due time of 10:00 costs a day: due on the 8th at 10:00 and seen on the 12th counts 3, not
    // 4, while the same hour on the 12th itself still counts 0.
    QTest::newRow("hora no vencimento corta o dia") << Dia(2024, 1, 8, QTime(10, 0)) << SextaSeguinte << 3 << 3;
    QTest::newRow("hora no vencimento de hoje") << Dia(2024, 1, 12, QTime(10, 0)) << SextaSeguinte << 0 << 0;
    QTest::newRow("hora no vencimento de amanhã") << Dia(2024, 1, 13, QTime(10, 0)) << SextaSeguinte << -1 << -1;
    // An invalid due date counts as never late.
    QTest::newRow("sem vencimento") << QDateTime() << SextaSeguinte << 0 << 0;
}

void TestEncargosRecebimento::diasDeAtraso()
{
    QFETCH(QDateTime, vencimento);
    QFETCH(QDate, hoje);
    QFETCH(int, corridos);
    QFETCH(int, uteis);
    QCOMPARE(EncargosRecebimento::DiasCorridos(vencimento, hoje), corridos);
    QCOMPARE(EncargosRecebimento::DiasAtrasoUteis(vencimento, hoje), uteis);
}

void TestEncargosRecebimento::quatroCasasComEmpatePar_data()
{
    QTest::addColumn<Money>("valor");
    QTest::addColumn<Money>("percentual");
    QTest::addColumn<int>("fator");
    QTest::addColumn<Money>("resultado");
    // The rows fit valor x percentual / 100 x fator, rounded to four decimals with ties to even:
    // 150 x 0.03 / 100 x 4 is exactly 0.18.
    QTest::newRow("exato") << M("150") << M("0.03") << 4 << M("0.18");
    // 0.0001 x 50% is 0.00005, a tie between 0 and 0.0001 that goes to the even 0; in the next row
    // 0.00015 goes up to the even 0.0002.
    QTest::newRow("empate desce ao par") << M("0.0001") << M("50") << 1 << M("0");
    QTest::newRow("empate sobe ao par") << M("0.0003") << M("50") << 1 << M("0.0002");
    QTest::newRow("acima da metade sobe") << M("0.0003") << M("51") << 1 << M("0.0002");
    QTest::newRow("abaixo da metade desce") << M("0.0001") << M("49") << 1 << M("0");
    // 10.01 x 0.5% x 3 is 0.15015, a tie that rounds to 0.1502.
    QTest::newRow("três dias com empate") << M("10.01") << M("0.5") << 3 << M("0.1502");
    // A negative tie rounds by magnitude the same way: -0.00015 gives -0.0002.
    QTest::newRow("negativo com empate") << M("-0.0003") << M("50") << 1 << M("-0.0002");
    // A large amount times a factor of 1000 keeps every digit.
    QTest::newRow("valor grande") << M("92233720.3685") << M("100") << 1000 << M("92233720368.5");
}

void TestEncargosRecebimento::quatroCasasComEmpatePar()
{
    QFETCH(Money, valor);
    QFETCH(Money, percentual);
    QFETCH(int, fator);
    QFETCH(Money, resultado);
    QCOMPARE(EncargosRecebimento::PercentualDe(valor, percentual, fator), resultado);
}

void TestEncargosRecebimento::encargosDaLista_data()
{
    QTest::addColumn<QDateTime>("vencimento");
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<Money>("documento");
    QTest::addColumn<Money>("descontoFixo");
    QTest::addColumn<Money>("juros");
    QTest::addColumn<Money>("multa");
    QTest::addColumn<int>("dias");
    QTest::addColumn<Money>("descontoAtual");
    QTest::addColumn<Money>("jurosAtual");
    QTest::addColumn<Money>("multaAtual");
    QTest::addColumn<Money>("devido");
    // Due Saturday and seen on Friday: 4 business days, so the fixed discount is lost, interest is
    // 150 x 0.03% x 4 = 0.18, the fine is 2% of 150 = 3, and 150 + 0.18 + 3 = 153.18 is due.
    QTest::newRow("exemplo: sábado, sexta seguinte") << Sabado << SextaSeguinte << M("150") << M("7.5") << M("0.03")
                                                     << M("2") << 4 << M("0") << M("0.18") << M("3") << M("153.18");
    // Seen on Monday it is 0 days late: the 7.5 discount still applies with no charges, so 142.5
    // is due.
    QTest::newRow("exemplo: sábado, segunda seguinte") << Sabado << Segunda.date() << M("150") << M("7.5") << M("0.03")
                                                       << M("2") << 0 << M("7.5") << M("0") << M("0") << M("142.5");
    QTest::newRow("domingo, segunda seguinte") << Domingo << Segunda.date() << M("100") << M("1") << M("1") << M("2")
                                               << 0 << M("1") << M("0") << M("0") << M("99");
    // The -1 of the business count is reported as 0 days, and the discount holds.
    QTest::newRow("sábado, domingo seguinte") << Sabado << Domingo.date() << M("100") << M("1") << M("1") << M("2") << 0
                                              << M("1") << M("0") << M("0") << M("99");
    QTest::newRow("vence hoje: sem encargos") << Segunda << Segunda.date() << M("100") << M("0") << M("1") << M("2")
                                              << 0 << M("0") << M("0") << M("0") << M("100");
    // Here charges are rounded to the cent, half up: 1 x 0.5% = 0.005 becomes 0.01.
    QTest::newRow("juros arredondados ao centavo, meio sobe")
        << Segunda << QDate(2024, 1, 9) << M("1") << M("0") << M("0.5") << M("0") << 1 << M("0") << M("0.01") << M("0")
        << M("1.01");
    // 0.98 x 0.5% = 0.0049 is under half a cent and becomes 0.
    QTest::newRow("juros abaixo do meio centavo") << Segunda << QDate(2024, 1, 9) << M("0.98") << M("0") << M("0.5")
                                                  << M("0") << 1 << M("0") << M("0") << M("0") << M("0.98");
    // 33.33 x 2.5% = 0.83325 becomes 0.83, so 33.33 + 0.83 = 34.16 is due.
    QTest::newRow("multa arredondada ao centavo") << Segunda << QDate(2024, 1, 9) << M("33.33") << M("0") << M("0")
                                                  << M("2.5") << 1 << M("0") << M("0") << M("0.83") << M("34.16");
    // With both rates at 0, a late receivable still loses its discount but gains no charges.
    QTest::newRow("sem configuração: atrasado sem encargos") << Segunda << SextaSeguinte << M("100") << M("5") << M("0")
                                                             << M("0") << 4 << M("0") << M("0") << M("0") << M("100");
    // Without a due date nothing is late and the 5 discount applies: 95.
    QTest::newRow("sem vencimento: não atrasa") << QDateTime() << SextaSeguinte << M("100") << M("5") << M("1")
                                                << M("2") << 0 << M("5") << M("0") << M("0") << M("95");
}

void TestEncargosRecebimento::encargosDaLista()
{
    QFETCH(QDateTime, vencimento);
    QFETCH(QDate, hoje);
    QFETCH(Money, documento);
    QFETCH(Money, descontoFixo);
    QFETCH(Money, juros);
    QFETCH(Money, multa);
    const auto e = EncargosRecebimento::Calcular(vencimento, hoje, documento, descontoFixo, juros, multa);
    QTEST(e.diasAtraso, "dias");
    QTEST(e.desconto, "descontoAtual");
    QTEST(e.juros, "jurosAtual");
    QTEST(e.multa, "multaAtual");
    QTEST(e.devido, "devido");
}

void TestEncargosRecebimento::encargosDoCliente_data()
{
    QTest::addColumn<QDateTime>("vencimento");
    QTest::addColumn<QDate>("referencia");
    QTest::addColumn<Money>("documento");
    QTest::addColumn<Money>("juros");
    QTest::addColumn<Money>("multa");
    QTest::addColumn<int>("dias");
    QTest::addColumn<Money>("jurosCalculo");
    QTest::addColumn<Money>("multaCalculo");
    QTest::addColumn<Money>("debito");
    // Unlike Calcular, CalcularCliente charges the fine on the due day itself: 0 days, no
    // interest, a 2% fine, 102 owed.
    QTest::newRow("vence hoje: multa sem juros")
        << Segunda << Segunda.date() << M("100") << M("1") << M("2") << 0 << M("0") << M("2") << M("102");
    QTest::newRow("a vencer") << Segunda << QDate(2024, 1, 7) << M("100") << M("1") << M("2") << 0 << M("0") << M("0")
                              << M("100");
    // Calendar days with no move to Monday: Saturday to Monday is 2, so 100 x 1% x 2 = 2 interest
    // plus the 2 fine gives 104.
    QTest::newRow("sábado sem ajuste de fim de semana")
        << Sabado << Segunda.date() << M("100") << M("1") << M("2") << 2 << M("2") << M("2") << M("104");
    // Charges stay at four decimals: interest 10.01 x 0.5% x 3 and fine 10.01 x 1.5% are both
    // 0.15015, rounded to 0.1502, and the debt is 10.3104.
    QTest::newRow("sem arredondar ao centavo") << Segunda << QDate(2024, 1, 11) << M("10.01") << M("0.5") << M("1.5")
                                               << 3 << M("0.1502") << M("0.1502") << M("10.3104");
    // The days are still counted when both rates are 0.
    QTest::newRow("taxas ainda não informadas")
        << Sabado << SextaSeguinte << M("100") << M("0") << M("0") << 6 << M("0") << M("0") << M("100");
    QTest::newRow("sem vencimento: sem encargos")
        << QDateTime() << SextaSeguinte << M("100") << M("1") << M("2") << 0 << M("0") << M("0") << M("100");
}

void TestEncargosRecebimento::encargosDoCliente()
{
    QFETCH(QDateTime, vencimento);
    QFETCH(QDate, referencia);
    QFETCH(Money, documento);
    QFETCH(Money, juros);
    QFETCH(Money, multa);
    const auto e = EncargosRecebimento::CalcularCliente(vencimento, referencia, documento, juros, multa);
    QTEST(e.diasAtraso, "dias");
    QTEST(e.juros, "jurosCalculo");
    QTEST(e.multa, "multaCalculo");
    QTEST(e.debito, "debito");
}

void TestEncargosRecebimento::imposto_data()
{
    QTest::addColumn<Money>("documento");
    QTest::addColumn<Money>("imposto");
    // The rows fit 2% of the amount at four decimals with ties to even: 0.0025 gives 0.00005,
    // which goes to 0.
    QTest::newRow("150") << M("150") << M("3");
    QTest::newRow("quatro casas") << M("10.01") << M("0.2002");
    QTest::newRow("empate par") << M("0.0025") << M("0");
    QTest::newRow("zero") << M("0") << M("0");
}

void TestEncargosRecebimento::imposto()
{
    QFETCH(Money, documento);
    QTEST(EncargosRecebimento::Imposto(documento), "imposto");
}

void TestEncargosRecebimento::situacao_data()
{
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("prioridade");
    QTest::addColumn<Money>("documento");
    QTest::addColumn<Money>("desconto");
    QTest::addColumn<Money>("multa");
    QTest::addColumn<Money>("juros");
    QTest::addColumn<Money>("recebido");
    QTest::addColumn<QString>("resultado");
    // A default Money, used as zero in the rows below.
    const Money z;
    // The amount owed is documento - desconto + multa + juros; zero owed with nothing received
    // counts as settled, B.
    QTest::newRow("valor zero, nada recebido") << "A"
                                               << "" << z << z << z << z << z << "B";
    QTest::newRow("pago exato") << "A"
                                << "N" << M("100") << z << z << z << M("100") << "B";
    // Without an agreement one cent short keeps A, and so does 101 received on 100.
    QTest::newRow("sem acordo, 99,99 fica aberto") << "A"
                                                   << "" << M("100") << z << z << z << M("99.99") << "A";
    // With prioridade S, a difference of up to 0.05 either way settles: 99.95 and 100.05 give B,
    // while 99.94 and 100.06 keep A.
    QTest::newRow("acordo, 99,95 baixa") << "A"
                                         << "S" << M("100") << z << z << z << M("99.95") << "B";
    QTest::newRow("acordo, 99,94 fica aberto") << "A"
                                               << "S" << M("100") << z << z << z << M("99.94") << "A";
    QTest::newRow("acordo, 100,05 baixa") << "A"
                                          << "S" << M("100") << z << z << z << M("100.05") << "B";
    QTest::newRow("acordo, 100,06 fica aberto") << "A"
                                                << "S" << M("100") << z << z << z << M("100.06") << "A";
    QTest::newRow("a mais, 101,00 fica aberto") << "A"
                                                << "" << M("100") << z << z << z << M("101") << "A";
    // Only an uppercase S widens the margin.
    QTest::newRow("prioridade minúscula não alarga") << "A"
                                                     << "s" << M("100") << z << z << z << M("99.99") << "A";
    // 100 - 5 + 2 + 1.5 = 98.5, exactly the amount received.
    QTest::newRow("com desconto, multa e juros") << "A"
                                                 << "" << M("100") << M("5") << M("2") << M("1.5") << M("98.5") << "B";
    // A settled receivable that is no longer fully paid returns to A.
    QTest::newRow("baixado volta a aberto") << "B"
                                            << "" << M("100") << z << z << z << M("50") << "A";
    // X is kept whatever the amounts and the priority, and an empty situation stays empty.
    QTest::newRow("X fica X") << "X"
                              << "" << M("100") << z << z << z << M("100") << "X";
    QTest::newRow("X fica X com acordo") << "X"
                                         << "S" << M("0") << z << z << z << z << "X";
    QTest::newRow("vazio fica vazio") << ""
                                      << "" << M("0") << z << z << z << z << "";
}

void TestEncargosRecebimento::situacao()
{
    QFETCH(QString, situacao);
    QFETCH(QString, prioridade);
    QFETCH(Money, documento);
    QFETCH(Money, desconto);
    QFETCH(Money, multa);
    QFETCH(Money, juros);
    QFETCH(Money, recebido);
    QTEST(SituacaoRecebimento(situacao, prioridade, { documento, desconto, multa, juros, recebido }), "resultado");
}

void TestEncargosRecebimento::extenso_data()
{
    QTest::addColumn<Money>("recebido");
    QTest::addColumn<QString>("texto");
    QTest::newRow("12,50") << M("12.5") << QStringLiteral("(doze reais e cinqüenta centavos)");
    // A negative amount is spelled by its magnitude, with negativo appended.
    QTest::newRow("-12,50") << M("-12.5") << QStringLiteral("(doze reais e cinqüenta centavos negativo)");
    // A whole real leaves a space before the closing parenthesis.
    QTest::newRow("um real") << M("1") << QStringLiteral("(um real )");
    // 0.015 rounds half up to 2 centavos.
    QTest::newRow("meio centavo sobe") << M("0,015") << QStringLiteral("(dois centavos)");
    // Zero gives empty parentheses.
    QTest::newRow("nada recebido") << M("0") << QStringLiteral("()");
}

void TestEncargosRecebimento::extenso()
{
    QFETCH(Money, recebido);
    QTEST(EncargosRecebimento::ExtensoRecebido(recebido), "texto");
}

void TestEncargosRecebimento::vencimentoNoInicioDoHorarioDeVerao_data()
{
    QTest::addColumn<QDate>("vencimento");
    for (const QDate &dia : { QDate(2015, 10, 18), QDate(2016, 10, 16), QDate(2017, 10, 15), QDate(2018, 11, 4) })
        QTest::newRow(qPrintable(dia.toString(Qt::ISODate))) << dia;
}

// Under Brasília time those days have no local midnight; a receivable due
// on one still falls due and carries its charges.
void TestEncargosRecebimento::vencimentoNoInicioDoHorarioDeVerao()
{
    QFETCH(QDate, vencimento);
    // The previous TZ is saved to be put back afterwards; when it comes back empty, TZ is unset
    // instead.
    const QByteArray antes = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // tzset makes the C library read the new TZ before any local time is computed.
    tzset();
    const QDateTime meiaNoite(vencimento, QTime(0, 0)); // as a stored due date is read
    // Both calculations run before TZ is restored, while the zone is in force.
    const EncargosRecebimento::EncargosCliente cliente = EncargosRecebimento::CalcularCliente(
        meiaNoite, vencimento.addDays(10), Money::fromWhole(100), Money::fromWhole(1), Money::fromWhole(2));
    const EncargosRecebimento::Encargos lista = EncargosRecebimento::Calcular(
        meiaNoite, vencimento.addDays(10), Money::fromWhole(100), Money(), Money::fromWhole(1), Money::fromWhole(2));
    // TZ is restored before any assertion, since a failing QCOMPARE returns from the function and
    // would otherwise leave the zone set for the rows that follow.
    if (antes.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", antes);
    tzset();
    // Ten days later: 10 days, interest 100 x 1% x 10 = 10, and the 2% fine.
    QCOMPARE(cliente.diasAtraso, 10);
    QCOMPARE(cliente.juros, Money::fromWhole(10));
    QCOMPARE(cliente.multa, Money::fromWhole(2));
    // The list counts business days, which depend on the weekday of each due date, so only
    // lateness and the fine are checked.
    QVERIFY(lista.diasAtraso > 0);
    QCOMPARE(lista.multa, Money::fromWhole(2));
}

// QTEST_GUILESS_MAIN creates only a QCoreApplication, since nothing here uses widgets.
QTEST_GUILESS_MAIN(TestEncargosRecebimento)
#include "tst_encargosrecebimento.moc"
