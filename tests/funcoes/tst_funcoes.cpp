/*
 * Exercises the free helpers of uFuncoes: money rounding, text padding and cleaning, CPF and CNPJ
 * check digits, clock and host-name access, and the pieces of a bank-slip barcode. Most tests are
 * data-driven pairs, in which a _data slot fills a table and the matching slot fetches each row
 * and compares the result of one call. initTestCase runs first and fixes the default locale for
 * every later slot. Each test that needs FakeServices builds it locally, and AcertarRelogio and
 * NomeComputador reach its fakes without taking them as arguments.
 */
#include "funcoes/uFuncoes.h"
#include "support/framework/FakeServices.h"

#include <QLocale>
#include <QTest>

class TestFuncoes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void arredondar_data();
    void arredondar();
    void completarEspacos_data();
    void completarEspacos();
    void removerAcentos_data();
    void removerAcentos();
    void somenteNumeros_data();
    void somenteNumeros();
    void substituirCaractere();
    void validarCPF_data();
    void validarCPF();
    void validarCNPJ_data();
    void validarCNPJ();
    void acertarRelogio_data();
    void acertarRelogio();
    void nomeComputador_data();
    void nomeComputador();
    void completarZeros_data();
    void completarZeros();
    void fatorVencimento_data();
    void fatorVencimento();
    void valorCodigoBarras_data();
    void valorCodigoBarras();
    void modulos_data();
    void modulos();
    void modulosRecusamNaoDigitos_data();
    void modulosRecusamNaoDigitos();
    void codigoDeBarrasELinhaDigitavel_data();
    void codigoDeBarrasELinhaDigitavel();
};

void TestFuncoes::initTestCase()
{
    // The barcode texts must not follow the regional number format.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void TestFuncoes::arredondar_data()
{
    // Money is built from units. The row names show 23450 units as 2,345, so one unit is a
    // ten-thousandth and rounding goes to whole cents of 100 units.
    QTest::addColumn<qlonglong>("unidades");
    QTest::addColumn<qlonglong>("arredondado");
    // 50 units is half a cent and rounds up to 100; 49 rounds down to 0.
    QTest::newRow("meio centavo sobe") << 50LL << 100LL;
    QTest::newRow("menos de meio centavo") << 49LL << 0LL;
    QTest::newRow("centavos inteiros") << 100000LL << 100000LL;
    QTest::newRow("2,345") << 23450LL << 23500LL;
    QTest::newRow("2,3449") << 23449LL << 23400LL;
    // Negative amounts mirror the positive ones instead of drifting upwards.
    QTest::newRow("-2,345") << -23450LL << -23500LL;
    QTest::newRow("-10,00 inalterado") << -100000LL << -100000LL;
}

void TestFuncoes::arredondar()
{
    QFETCH(qlonglong, unidades);
    QFETCH(qlonglong, arredondado);
    QCOMPARE(Arredondar(Money::fromUnits(unidades)).units(), arredondado);
}

void TestFuncoes::completarEspacos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("esperado");
    // The text is trimmed at both ends and then right-aligned with leading spaces to the width: "
    // ab " becomes "ab", then three spaces plus "ab".
    QTest::newRow("apara e completa") << "  ab " << 5 << "   ab";
    QTest::newRow("mais longo não é cortado") << "abcdef" << 3 << "abcdef";
    QTest::newRow("vazio") << "" << 3 << "   ";
    // Tabs and line breaks count as blanks for trimming.
    QTest::newRow("controles nas pontas") << "\tab\r\n" << 4 << "  ab";
    // Only the ends are trimmed; the inner space survives.
    QTest::newRow("espaço interno mantido") << " a b" << 3 << "a b";
}

void TestFuncoes::completarEspacos()
{
    QFETCH(QString, texto);
    QFETCH(int, largura);
    QFETCH(QString, esperado);
    QCOMPARE(CompletarEspacos(texto, largura), esperado);
}

void TestFuncoes::removerAcentos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // Only A, E, I, O and U with grave, acute, circumflex, tilde or diaeresis, and C with cedilla,
    // are mapped to bare letters. Every other character in these rows, such as Ñ, Å, Æ, Ý and ÿ,
    // passes through unchanged.
    QTest::newRow("ação") << QStringLiteral("Ação") << "Acao";
    QTest::newRow("Ñ mantido") << QStringLiteral("Ñ") << QStringLiteral("Ñ");
    QTest::newRow("maiúsculas C0-CF") << QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ") << QStringLiteral("AAAAAÅÆCEEEEIIII");
    QTest::newRow("maiúsculas D0-DF") << QStringLiteral("ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß") << QStringLiteral("ÐÑOOOOO×ØUUUUÝÞß");
    QTest::newRow("minúsculas E0-EF") << QStringLiteral("àáâãäåæçèéêëìíîï") << QStringLiteral("aaaaaåæceeeeiiii");
    QTest::newRow("minúsculas F0-FF") << QStringLiteral("ðñòóôõö÷øùúûüýþÿ") << QStringLiteral("ðñooooo÷øuuuuýþÿ");
}

void TestFuncoes::removerAcentos()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(RemoverAcentos(texto), esperado);
}

void TestFuncoes::somenteNumeros_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("misturado") << "a1-b2 c3"
                               << "123";
    QTest::newRow("vazio") << ""
                           << "";
    // Only 0 to 9 are kept; the superscript two and the half sign are dropped even though they are
    // numeric characters.
    QTest::newRow("sem dígitos") << QStringLiteral("abc²½") << "";
    // Six hundred characters of input check that the result is not cut to some fixed length.
    QTest::newRow("texto longo") << QStringLiteral("x9").repeated(300) << QStringLiteral("9").repeated(300);
}

void TestFuncoes::somenteNumeros()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(SomenteNumeros(texto), esperado);
}

void TestFuncoes::substituirCaractere()
{
    // Every occurrence is replaced, and text without the character comes back unchanged.
    QCOMPARE(SubstituirCaractere("1.234.567,89", u'.', u','), QStringLiteral("1,234,567,89"));
    QCOMPARE(SubstituirCaractere("abc", u'.', u','), QStringLiteral("abc"));
}

void TestFuncoes::validarCPF_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    // Input is accepted either as eleven bare digits or in the 000.000.000-00 mask. Only the check
    // digits decide, so repeated-digit numbers such as all ones or all zeros pass.
    QTest::newRow("formatado") << "529.982.247-25" << true;
    QTest::newRow("só dígitos") << "52998224725" << true;
    QTest::newRow("repetido formatado") << "111.111.111-11" << true;
    QTest::newRow("zeros") << "00000000000" << true;
    QTest::newRow("primeiro dígito errado") << "529.982.247-35" << false;
    QTest::newRow("segundo dígito errado") << "52998224724" << false;
    // A slash in place of the mask's hyphen is refused, as is any letter or any other length.
    QTest::newRow("barra no lugar do hífen") << "111.111.111/11" << false;
    QTest::newRow("letra em 11 caracteres") << "1111111111a" << false;
    QTest::newRow("letra no formatado") << "529.98a.247-25" << false;
    QTest::newRow("10 caracteres") << "1111111111" << false;
    QTest::newRow("vazio") << "" << false;
}

void TestFuncoes::validarCPF()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidarCPF(texto), valido);
}

void TestFuncoes::validarCNPJ_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    // Numeric CNPJs are accepted in the 00.000.000/0000-00 mask or as fourteen bare characters.
    QTest::newRow("formatado") << "11.222.333/0001-81" << true;
    QTest::newRow("só dígitos") << "11222333000181" << true;
    QTest::newRow("zeros") << "00000000000000" << true;
    QTest::newRow("dígito errado") << "11.222.333/0001-80" << false;
    // The slash and the hyphen of the mask must each sit in its own place.
    QTest::newRow("separadores trocados") << "11.222.333-0001/81" << false;
    QTest::newRow("letra") << "1122233300018a" << false;
    QTest::newRow("15 caracteres") << "112223330001810" << false;
    // The first twelve characters may also be letters, in either case, while the last two check
    // characters must be digits. Symbols and accented letters are refused.
    QTest::newRow("alfanumérico formatado") << "12.ABC.345/01DE-35" << true;
    QTest::newRow("alfanumérico sem máscara") << "12ABC34501DE35" << true;
    QTest::newRow("alfanumérico minúsculo") << "12.abc.345/01de-35" << true;
    QTest::newRow("alfanumérico outro") << "A1B2C3D4E5F668" << true;
    QTest::newRow("só letras") << "ZZ.ZZZ.ZZZ/ZZZZ-62" << true;
    QTest::newRow("alfanumérico primeiro dígito errado") << "12.ABC.345/01DE-45" << false;
    QTest::newRow("alfanumérico segundo dígito errado") << "12ABC34501DE36" << false;
    QTest::newRow("letra no dígito verificador") << "12ABC34501DE3A" << false;
    QTest::newRow("símbolo") << "12.AB#.345/01DE-35" << false;
    QTest::newRow("letra acentuada") << "12.ABÇ.345/01DE-35" << false;
    QTest::newRow("alfanumérico 13 caracteres") << "12ABC34501DE3" << false;
}

void TestFuncoes::validarCNPJ()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidarCNPJ(texto), valido);
}

void TestFuncoes::acertarRelogio_data()
{
    QTest::addColumn<bool>("recusa");
    QTest::newRow("aceito") << false;
    QTest::newRow("recusado pelo sistema") << true;
}

// Whether or not the fake clock refuses, exactly one set request is recorded, with the seconds
// kept and the 789 milliseconds dropped, so a refusal is not retried.
void TestFuncoes::acertarRelogio()
{
    QFETCH(bool, recusa);
    FakeServices servicos;
    servicos.clock->refuse = recusa;
    AcertarRelogio(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 789)));
    QCOMPARE(servicos.clock->setTimes, QList<QDateTime> { QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)) });
}

void TestFuncoes::nomeComputador_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("esperado");
    // The fake host name comes back as it is up to fifteen characters and is cut after that; an
    // empty name yields an empty result.
    QTest::newRow("curto") << "ESTACAO01"
                           << "ESTACAO01";
    QTest::newRow("cortado em 15") << "ESTACAO-FINANCEIRO"
                                   << "ESTACAO-FINANCE";
    QTest::newRow("falha") << ""
                           << "";
}

void TestFuncoes::nomeComputador()
{
    QFETCH(QString, nome);
    QFETCH(QString, esperado);
    FakeServices servicos;
    servicos.host->name = nome;
    QCOMPARE(NomeComputador(), esperado);
}

void TestFuncoes::completarZeros_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("esperado");
    // The text is left-padded with zeros to n characters, and a longer text keeps only its
    // rightmost n, so "123456" at width 4 gives "3456". Width zero gives an empty string.
    QTest::newRow("completa") << "123" << 5 << "00123";
    QTest::newRow("perde os da esquerda") << "123456" << 4 << "3456";
    QTest::newRow("vazio") << "" << 3 << "000";
    QTest::newRow("largura zero") << "12" << 0 << "";
}

void TestFuncoes::completarZeros()
{
    QFETCH(QString, texto);
    QFETCH(int, n);
    QFETCH(QString, esperado);
    QCOMPARE(CompletarZeros(texto, n), esperado);
}

void TestFuncoes::fatorVencimento_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("fator");
    // The factor counts days after a base date, so the base day and any earlier day give 0000 and
    // the next day 0001. After 9999 it restarts at 1000, which makes each later cycle 9000 days
    // long. An invalid QDate gives 0000.
    QTest::newRow("antes da base") << QDate(1997, 10, 6) << "0000";
    QTest::newRow("data base") << QDate(1997, 10, 7) << "0000";
    QTest::newRow("dia seguinte") << QDate(1997, 10, 8) << "0001";
    QTest::newRow("2009-07-03") << QDate(2009, 7, 3) << "4287";
    QTest::newRow("último do primeiro ciclo") << QDate(2025, 2, 21) << "9999";
    QTest::newRow("reinício") << QDate(2025, 2, 22) << "1000";
    QTest::newRow("último do segundo ciclo") << QDate(2049, 10, 13) << "9999";
    QTest::newRow("volta a 1000") << QDate(2049, 10, 14) << "1000";
    QTest::newRow("sem data") << QDate() << "0000";
}

void TestFuncoes::fatorVencimento()
{
    QFETCH(QDate, data);
    QFETCH(QString, fator);
    QCOMPARE(FatorVencimento(data), fator);
}

void TestFuncoes::valorCodigoBarras_data()
{
    QTest::addColumn<qlonglong>("unidades");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("esperado");
    // The amount is first rounded to whole cents, then written as cents without separators and
    // zero-padded to the width: 123,45 becomes 12345 and then 0000012345.
    QTest::newRow("123,45") << 1234500LL << 10 << "0000012345";
    QTest::newRow("meio centavo sobe") << 50LL << 10 << "0000000001";
    QTest::newRow("menos de meio centavo") << 49LL << 10 << "0000000000";
    // 123456789,00 is 12345678900 cents, eleven digits, so only the rightmost ten remain.
    QTest::newRow("mais de oito dígitos inteiros") << 1234567890000LL << 10 << "2345678900";
    QTest::newRow("largura 6") << 15000LL << 6 << "000150";
}

void TestFuncoes::valorCodigoBarras()
{
    QFETCH(qlonglong, unidades);
    QFETCH(int, largura);
    QFETCH(QString, esperado);
    QCOMPARE(ValorCodigoBarras(Money::fromUnits(unidades), largura), esperado);
}

void TestFuncoes::modulos_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("m10");
    QTest::addColumn<QString>("m11");
    QTest::addColumn<QString>("m11Zero");
    QTest::addColumn<QString>("m11Base7");
    // All four check-digit helpers get the same digits. For "123", Modulo10 weights the digits
    // from the right by 2, 1, 2 and adds the digits of each product: 6 + 2 + 2 = 10, remainder 0,
    // digit 0. Modulo11 weights from the right by 2 upwards: 3·2 + 2·3 + 1·4 = 16, 16 mod 11 = 5,
    // and 11 − 5 = 6.
    QTest::newRow("123") << "123"
                         << "0"
                         << "6"
                         << "6"
                         << "6";
    // Remainder 0: 11 − 0 = 11, which Modulo11 writes as 1 and the other two helpers as 0.
    QTest::newRow("resto 0") << "0"
                             << "0"
                             << "1"
                             << "0"
                             << "0";
    // Remainder 1: 6·2 = 12 and 12 mod 11 = 1, so 11 − 1 = 10 comes out as 1, 0 or P depending on
    // the helper. Modulo10 adds 1 + 2 = 3 and gives 10 − 3 = 7.
    QTest::newRow("resto 1") << "6"
                             << "7"
                             << "1"
                             << "0"
                             << "P";
    // Remainder 10: 5·2 = 10 gives 11 − 10 = 1 in all three modulo-11 helpers. Modulo10 adds the
    // product's digits, 1 + 0 = 1, and gives 9.
    QTest::newRow("resto 10") << "5"
                              << "9"
                              << "1"
                              << "1"
                              << "1";
    // Twelve digits run past the last weight, so the weights restart. With weights 2 to 9 the sum
    // is 272, remainder 8, digit 3; with weights 2 to 7 it is 226, remainder 6, digit 5. Modulo10
    // sums to 52 and gives 8.
    QTest::newRow("pesos recomeçam") << "123456789012"
                                     << "8"
                                     << "3"
                                     << "3"
                                     << "5";
    // Empty input is not refused; it behaves like a zero sum.
    QTest::newRow("vazio") << ""
                           << "0"
                           << "1"
                           << "0"
                           << "0";
}

void TestFuncoes::modulos()
{
    QFETCH(QString, digitos);
    QFETCH(QString, m10);
    QFETCH(QString, m11);
    QFETCH(QString, m11Zero);
    QFETCH(QString, m11Base7);
    QCOMPARE(Modulo10(digitos), m10);
    QCOMPARE(Modulo11(digitos), m11);
    QCOMPARE(Modulo11Zero(digitos), m11Zero);
    QCOMPARE(Modulo11Base7(digitos), m11Base7);
}

void TestFuncoes::modulosRecusamNaoDigitos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("espaço") << "12 3";
    QTest::newRow("hífen") << "12-3";
    QTest::newRow("letra") << "1A";
    // Full-width digits are refused just like a space, a hyphen or a letter.
    QTest::newRow("dígito de largura total") << QStringLiteral("１２");
}

void TestFuncoes::modulosRecusamNaoDigitos()
{
    QFETCH(QString, texto);
    QVERIFY_THROWS_EXCEPTION(DigitoInvalido, Modulo10(texto));
    QVERIFY_THROWS_EXCEPTION(DigitoInvalido, Modulo11(texto));
    QVERIFY_THROWS_EXCEPTION(DigitoInvalido, Modulo11Zero(texto));
    QVERIFY_THROWS_EXCEPTION(DigitoInvalido, Modulo11Base7(texto));
    // InserirDigitoBarras is checked by hand because the exception must also carry the offending
    // text through texto().
    try {
        InserirDigitoBarras(texto);
        QFAIL("no exception");
    } catch (const DigitoInvalido &erro) {
        QCOMPARE(erro.texto(), texto);
    }
}

void TestFuncoes::codigoDeBarrasELinhaDigitavel_data()
{
    QTest::addColumn<QString>("s43");
    QTest::addColumn<QString>("barras");
    QTest::addColumn<QString>("rearranjado");
    QTest::addColumn<QString>("linha");
    // The 43-character input gets its general check digit inserted as the fifth character. The
    // input for LinhaDigitavel is that barcode rearranged: its first four characters, then the 25
    // characters from the twentieth on, then the check digit, then the four-character factor and
    // ten-character value.
    QTest::newRow("Itaú") << "3419428700000123451091234567800057123457000"
                          << "34192428700000123451091234567800057123457000"
                          << "34191091234567800057123457000242870000012345"
                          << "34191.09123 34567.800056 71234.570001 2 42870000012345";
    QTest::newRow("Bradesco") << "2379428700000123451234090000000012300012340"
                              << "23795428700000123451234090000000012300012340"
                              << "23791234090000000012300012340542870000012345"
                              << "23791.23405 90000.000019 23000.123408 5 42870000012345";
}

void TestFuncoes::codigoDeBarrasELinhaDigitavel()
{
    QFETCH(QString, s43);
    QFETCH(QString, barras);
    QFETCH(QString, rearranjado);
    QFETCH(QString, linha);
    QCOMPARE(InserirDigitoBarras(s43), barras);
    // The line splits the first 34 rearranged characters into fields of nine, ten and ten, each
    // followed by its own check digit and a dot after its fifth character. The general digit and
    // the last fourteen characters follow, separated by spaces.
    QCOMPARE(LinhaDigitavel(rearranjado), linha);
}

QTEST_GUILESS_MAIN(TestFuncoes)
#include "tst_funcoes.moc"
