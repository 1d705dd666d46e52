/*
 * Tests GerarCodigosBoleto, which takes an account record and a title (document number, due date,
 * value) and returns the barcode, the digitable line, the nosso número and the printed texts, or
 * an error. verificarCodigos checks the structure any valid result must have, from lengths and
 * check digits to the barcode read back from the line. The table tests pin exact outputs: two
 * worked examples, each known layout code, the due factor and value fields, codes with no layout,
 * refused fields and texts cut to width. contaPadrao and tituloPadrao give every layout inputs of
 * an accepted size, and each test changes only what it examines.
 */
#include "funcoes/uCodigosBoleto.h"
#include "funcoes/uFuncoes.h"

#include <QTest>

namespace {

// A record whose fields have the widths every layout expects.
DadosContaCobranca contaPadrao(const QString &codigoCobranca)
{
    DadosContaCobranca conta;
    conta.CD_COBRANCA = codigoCobranca;
    conta.CD_AGENCIA = QStringLiteral("1234");
    conta.CD_AGENCIA_DV = QStringLiteral("5");
    conta.CD_CONTA = QStringLiteral("12345");
    conta.CD_CONTA_DV = QStringLiteral("6");
    conta.CD_CONVENIO = QStringLiteral("123456");
    // A fee of 2.50 added to the document value: with tituloPadrao's 250.00 the barcode's value
    // field reads 0000025250.
    conta.VL_COBRANCA = Money::fromCents(250);
    // Shown only in TX_CODIGO_BANCO as 748-X; the bank in the barcode and in CD_BANCO comes from
    // the layout code instead.
    conta.CD_BANCO = QStringLiteral("748");
    conta.CD_BANCO_DV = QStringLiteral("X");
    return conta;
}

DadosTitulo tituloPadrao()
{
    // Document 1234567, due 2024-05-17, for which the rows below expect the due factor 9719, and a
    // value of 250.00.
    return { QStringLiteral("1234567"), QDate(2024, 5, 17), Money::fromWhole(250) };
}

// The 44 barcode digits read back from the digitable line.
QString barrasDaLinha(const QString &linha)
{
    QString d = linha;
    // After dropping dots and spaces the 47 digits are: 4 of bank and currency, 5 of free field, a
    // check digit, 10 of free field, a check digit, 10 of free field, a check digit, the barcode's
    // own check digit at index 32, and 14 of due factor and value.
    d.remove(u'.').remove(u' ');
    const QString livre = d.mid(4, 5) + d.mid(10, 10) + d.mid(21, 10);
    // Rebuilt in barcode order: bank and currency, check digit, factor and value, then the 25
    // free-field digits.
    return d.left(4) + d.mid(32, 1) + d.mid(33, 14) + livre;
}

bool somenteDigitos(const QString &texto)
{
    // True when SomenteNumeros strips nothing from the text.
    return SomenteNumeros(texto) == texto;
}

void verificarCodigos(const CodigosBoleto &codigos)
{
    const QString &barras = codigos.TX_CODIGO_BARRAS;
    QCOMPARE(barras.size(), 44);
    QVERIFY(somenteDigitos(barras));
    // Index 3 holds the currency digit, which every result here must have as 9.
    QCOMPARE(barras.mid(3, 1), QStringLiteral("9"));
    // The check digit at index 4 is Modulo11 of the other 43 digits.
    QCOMPARE(barras.mid(4, 1), Modulo11(barras.left(4) + barras.mid(5)));

    const QString &linha = codigos.TX_REPRESENTACAO;
    QCOMPARE(linha.size(), 54);
    // The 54 characters are 47 digits plus three dots and four spaces.
    QCOMPARE(QString(linha).remove(u'.').remove(u' ').size(), 47);
    const QStringList campos = QString(linha).remove(u'.').split(u' ');
    QCOMPARE(campos.size(), 5);
    // Each of the first three fields ends in the Modulo10 digit of the digits before it; the
    // fourth field is the single general check digit and the fifth the factor and value.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(campos[i].right(1), Modulo10(campos[i].chopped(1)));
    QCOMPARE(barrasDaLinha(linha), barras);
}

} // namespace

class TestCodigosBoleto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exemplos_data();
    void exemplos();
    void todosOsLeiautes_data();
    void todosOsLeiautes();
    void valorEVencimento_data();
    void valorEVencimento();
    void codigoSemLeiaute_data();
    void codigoSemLeiaute();
    void camposRecusados_data();
    void camposRecusados();
    void textosCortadosAoTamanho();
};

void TestCodigosBoleto::exemplos_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("agencia");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("nossoNumero");
    QTest::addColumn<QString>("barras");
    QTest::addColumn<QString>("linha");
    // In the barcode, 3419 is bank and currency, 2 the check digit, 4287 the due factor for
    // 2009-07-03, 0000012345 the value 123.45, and the last 25 digits the free field.
    QTest::newRow("Itaú 341-109") << "341-109"
                                  << "0057"
                                  << "12345"
                                  << "12345678"
                                  << "109/12345678-0"
                                  << "34192428700000123451091234567800057123457000"
                                  << "34191.09123 34567.800056 71234.570001 2 42870000012345";
    QTest::newRow("Bradesco 237-09") << "237-09"
                                     << "1234"
                                     << "1234"
                                     << "123"
                                     << "09/00000000123-9"
                                     << "23795428700000123451234090000000012300012340"
                                     << "23791.23405 90000.000019 23000.123408 5 42870000012345";
}

void TestCodigosBoleto::exemplos()
{
    QFETCH(QString, codigo);
    QFETCH(QString, agencia);
    QFETCH(QString, conta);
    QFETCH(QString, documento);
    // Only code, agency and account are set; with no fee, the value field carries exactly 123.45.
    DadosContaCobranca dados;
    dados.CD_COBRANCA = codigo;
    dados.CD_AGENCIA = agencia;
    dados.CD_CONTA = conta;
    const CodigosBoleto codigos = GerarCodigosBoleto(dados, { documento, QDate(2009, 7, 3), Money::fromCents(12345) });
    QCOMPARE(codigos.erro, QString());
    QTEST(codigos.TX_NOSSO_NUMERO, "nossoNumero");
    QTEST(codigos.TX_CODIGO_BARRAS, "barras");
    QTEST(codigos.TX_REPRESENTACAO, "linha");
}

void TestCodigosBoleto::todosOsLeiautes_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("carteira");
    QTest::addColumn<QString>("nossoNumero");
    QTest::addColumn<QString>("agenciaCodigo");
    QTest::addColumn<QString>("campoLivre");
    const auto linha
        = [](const char *codigo, const char *banco, const char *carteira, const char *nosso, const char *agencia,
              const char *livre) { QTest::newRow(codigo) << codigo << banco << carteira << nosso << agencia << livre; };
    // Agency 1234-5, account 12345-6, agreement 123456, document 1234567.
    linha("399-CNR", "399-9", "CNR", "0000001234567", "1234-5 / 0012345-6", "0123456000000123456713842");
    // CNR and REG give the same nosso número and free field; only TX_CARTEIRA tells them apart.
    linha("399-REG", "399-9", "REG", "0000001234567", "1234-5 / 0012345-6", "0123456000000123456713842");
    linha("409-20", "409-0", "20", "00000001234567", "1234-5 / 0012345-6", "5012345600000000012345679");
    linha("409-06", "409-0", "06", "00000001234567", "1234-5 / 0012345-6", "5012345600000000012345679");
    linha("237-06", "237-2", "06", "06/00001234567-6", "1234-5 / 0012345-6", "1234060000123456700123450");
    linha("237-09", "237-2", "09", "09/00001234567-7", "1234-5 / 0012345-6", "1234090000123456700123450");
    linha("104-SIGCB-CR", "104-0", "CR", "140000000001234567-9", "1234 / 123456 - 6", "1123456140000000001234567");
    linha("104-SIGCB-SR", "104-0", "SR", "240000000001234567-6", "1234 / 123456 - 6", "1123456240000000001234567");
    linha("356-20", "356-5", "20", "0000001234567", "1234/0012345-6", "1234001234500000001234567");
    linha("356-42", "356-5", "42", "0000001234567", "1234/0012345-6", "1234001234500000001234567");
    linha("356-57", "356-5", "57", "0000001234567", "1234/0012345-6", "1234001234500000001234567");
    linha("033-101", "033-7", "101", "0000012345679", "1234-5 / 123456", "9012345600000123456790101");
    linha("033-102", "033-7", "102", "0000012345679", "1234-5 / 123456", "9012345600000123456790102");
    linha("341-109", "341-7", "109", "109/01234567-6", "1234/12345-6", "1090123456761234123451000");
    linha("341-112", "341-7", "112", "112/01234567-0", "1234/12345-6", "1120123456701234123451000");
    linha("341-175", "341-7", "175", "175/01234567-7", "1234/12345-6", "1750123456771234123451000");
    // Unlike the other Itaú rows, 198 gives the nosso número without the carteira prefix and check
    // digit.
    linha("341-198", "341-7", "198", "01234567", "1234/12345-6", "1980123456712345671234500");
    // 18-4 and 18-6 give identical results for a six-digit agreement; they differ only in what
    // they refuse below.
    linha("001-18-4", "001-9", "18", "00000000001234567", "1234-5/12345-6", "1234560000000000123456721");
    linha("001-18-6", "001-9", "18", "00000000001234567", "1234-5/12345-6", "1234560000000000123456721");
    // 17-7 and 18-7 differ only in the last two free-field digits, which are 17 and 18.
    linha("001-17-7", "001-9", "17", "01234560001234567", "1234-5/12345-6", "0000000123456000123456717");
    linha("001-18-7", "001-9", "18", "01234560001234567", "1234-5/12345-6", "0000000123456000123456718");
}

void TestCodigosBoleto::todosOsLeiautes()
{
    QFETCH(QString, codigo);
    QFETCH(QString, banco);
    // The account always has bank 748, so the bank code checked below can only come from the
    // layout.
    const CodigosBoleto codigos = GerarCodigosBoleto(contaPadrao(codigo), tituloPadrao());
    QCOMPARE(codigos.erro, QString());
    verificarCodigos(codigos);
    QCOMPARE(codigos.TX_CODIGO_BARRAS.left(3), banco.left(3));
    // Factor 9719 for 2024-05-17 and value 252.50, the document's 250.00 plus the account's 2.50
    // fee.
    QCOMPARE(codigos.TX_CODIGO_BARRAS.mid(5, 14), QStringLiteral("97190000025250"));
    QTEST(codigos.TX_CODIGO_BARRAS.mid(19), "campoLivre");
    QCOMPARE(codigos.CD_BANCO, banco);
    QTEST(codigos.TX_CARTEIRA, "carteira");
    QTEST(codigos.TX_NOSSO_NUMERO, "nossoNumero");
    QTEST(codigos.TX_AGENCIA_CODIGO, "agenciaCodigo");
    // Printed from the account's CD_BANCO and CD_BANCO_DV whatever the layout.
    QCOMPARE(codigos.TX_CODIGO_BANCO, QStringLiteral("748-X"));
}

void TestCodigosBoleto::valorEVencimento_data()
{
    QTest::addColumn<QDate>("vencimento");
    QTest::addColumn<qlonglong>("documento");
    QTest::addColumn<qlonglong>("tarifa");
    QTest::addColumn<QString>("fator");
    QTest::addColumn<QString>("valor");
    // As the expected fields show, 1000000 units make 100.00 and 25000 make 2.50; summed, the
    // value field holds 10250 cents.
    QTest::newRow("tarifa somada") << QDate(2024, 5, 17) << 1000000LL << 25000LL << "9719"
                                   << "0000010250";
    QTest::newRow("vencimento antes de 1997-10-07") << QDate(1997, 10, 6) << 1000000LL << 0LL << "0000"
                                                    << "0000010000";
    // On 2025-02-22 the factor is 1000 rather than growing to a fifth digit.
    QTest::newRow("fator reiniciado") << QDate(2025, 2, 22) << 1000000LL << 0LL << "1000"
                                      << "0000010000";
    // 100050 plus 50000 units is 15.005, and the expected field 0000001501 has the half cent
    // rounded up.
    QTest::newRow("meio centavo na soma") << QDate(2024, 5, 17) << 100050LL << 50000LL << "9719"
                                          << "0000001501";
    // 123456789.00 is 12345678900 cents, eleven digits; only the last ten fit, so the leading 1 is
    // dropped.
    QTest::newRow("mais de oito dígitos inteiros") << QDate(2024, 5, 17) << 1234567890000LL << 0LL << "9719"
                                                   << "2345678900";
}

void TestCodigosBoleto::valorEVencimento()
{
    QFETCH(QDate, vencimento);
    QFETCH(qlonglong, documento);
    QFETCH(qlonglong, tarifa);
    DadosContaCobranca conta = contaPadrao(QStringLiteral("341-109"));
    // Replaces contaPadrao's 2.50 fee with the row's, so a row with 0 checks the document value
    // alone.
    conta.VL_COBRANCA = Money::fromUnits(tarifa);
    const CodigosBoleto codigos
        = GerarCodigosBoleto(conta, { QStringLiteral("1234567"), vencimento, Money::fromUnits(documento) });
    QCOMPARE(codigos.erro, QString());
    verificarCodigos(codigos);
    QTEST(codigos.TX_CODIGO_BARRAS.mid(5, 4), "fator");
    QTEST(codigos.TX_CODIGO_BARRAS.mid(9, 10), "valor");
}

void TestCodigosBoleto::codigoSemLeiaute_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("banco");
    // Layout codes are matched literally: a trailing space or lower case is enough to miss.
    QTest::newRow("banco desconhecido") << "999-01"
                                        << "";
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("espaço no fim") << "341-109 "
                                   << "";
    QTest::newRow("minúsculas") << "104-sigcb-cr"
                                << "";
    // The bank 001 is recognised and reported with its check digit even though 99 has no layout.
    QTest::newRow("Banco do Brasil sem subcódigo conhecido") << "001-99"
                                                             << "001-9";
}

void TestCodigosBoleto::codigoSemLeiaute()
{
    QFETCH(QString, codigo);
    const CodigosBoleto codigos = GerarCodigosBoleto(contaPadrao(codigo), tituloPadrao());
    // No layout is not an error: the result just carries no codes, while TX_CODIGO_BANCO is still
    // printed from the account.
    QCOMPARE(codigos.erro, QString());
    QTEST(codigos.CD_BANCO, "banco");
    QCOMPARE(codigos.TX_CARTEIRA, QString());
    QCOMPARE(codigos.TX_CODIGO_BARRAS, QString());
    QCOMPARE(codigos.TX_REPRESENTACAO, QString());
    QCOMPARE(codigos.TX_NOSSO_NUMERO, QString());
    QCOMPARE(codigos.TX_AGENCIA_CODIGO, QString());
    QCOMPARE(codigos.TX_CODIGO_BANCO, QStringLiteral("748-X"));
}

void TestCodigosBoleto::camposRecusados_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("erro");
    QTest::newRow("documento") << "341-109"
                               << "CD_CREDITO"
                               << "1234A67"
                               << "O número do documento contém caracteres que não são dígitos: \"1234A67\"";
    QTest::newRow("agência") << "237-09"
                             << "CD_AGENCIA"
                             << "12-4"
                             << "A agência contém caracteres que não são dígitos: \"12-4\"";
    QTest::newRow("conta") << "356-20"
                           << "CD_CONTA"
                           << "12 45"
                           << "A conta contém caracteres que não são dígitos: \"12 45\"";
    QTest::newRow("convênio") << "001-18-4"
                              << "CD_CONVENIO"
                              << "123.45"
                              << "O convênio contém caracteres que não são dígitos: \"123.45\"";
    // The document's -10.00 plus the account's 2.50 fee gives the -7,50 named in the message.
    QTest::newRow("valor negativo") << "341-109"
                                    << "VL_DOCUMENTO"
                                    << "-10,00"
                                    << "O valor do boleto é negativo: -7,50";
    // Fields that enter the free field as recorded must have the layout's width.
    QTest::newRow("agência do Itaú com 3 dígitos") << "341-109"
                                                   << "CD_AGENCIA"
                                                   << "057"
                                                   << "A agência deve ter 4 dígitos neste leiaute: \"057\"";
    QTest::newRow("agência do Itaú com 5 dígitos") << "341-112"
                                                   << "CD_AGENCIA"
                                                   << "00057"
                                                   << "A agência deve ter 4 dígitos neste leiaute: \"00057\"";
    QTest::newRow("conta do Itaú com 6 dígitos") << "341-175"
                                                 << "CD_CONTA"
                                                 << "123456"
                                                 << "A conta deve ter 5 dígitos neste leiaute: \"123456\"";
    QTest::newRow("conta do Itaú 198 com 4 dígitos") << "341-198"
                                                     << "CD_CONTA"
                                                     << "1234"
                                                     << "A conta deve ter 5 dígitos neste leiaute: \"1234\"";
    QTest::newRow("documento do Itaú 198 com 8 dígitos")
        << "341-198"
        << "CD_CREDITO"
        << "12345678"
        << "O número do documento deve ter 7 dígitos neste leiaute: \"12345678\"";
    QTest::newRow("convênio de 4 dígitos no 18-4") << "001-18-4"
                                                   << "CD_CONVENIO"
                                                   << "1234"
                                                   << "O convênio deve ter 6 dígitos neste leiaute: \"1234\"";
    QTest::newRow("convênio de 5 dígitos no 18-6") << "001-18-6"
                                                   << "CD_CONVENIO"
                                                   << "12345"
                                                   << "O convênio deve ter 6 dígitos neste leiaute: \"12345\"";
    // Only what enters the barcode must be digits.
    QTest::newRow("agência fora do código do HSBC") << "399-CNR"
                                                    << "CD_AGENCIA"
                                                    << "12A4"
                                                    << "";
    QTest::newRow("dígito da conta só impresso") << "104-SIGCB-CR"
                                                 << "CD_CONTA_DV"
                                                 << "X"
                                                 << "";
    // Itaú 109 keeps eight digits of the document, as the 12345678 example shows, so the leading X
    // is cut off before the digit check.
    QTest::newRow("letra cortada pelo preenchimento") << "341-109"
                                                      << "CD_CREDITO"
                                                      << "X12345678"
                                                      << "";
}

void TestCodigosBoleto::camposRecusados()
{
    QFETCH(QString, codigo);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, erro);
    DadosContaCobranca conta = contaPadrao(codigo);
    DadosTitulo titulo = tituloPadrao();
    // Maps each field name to the member it overwrites, so one row changes exactly one input.
    const QHash<QString, QString *> textos = { { QStringLiteral("CD_AGENCIA"), &conta.CD_AGENCIA },
        { QStringLiteral("CD_CONTA"), &conta.CD_CONTA }, { QStringLiteral("CD_CONTA_DV"), &conta.CD_CONTA_DV },
        { QStringLiteral("CD_CONVENIO"), &conta.CD_CONVENIO }, { QStringLiteral("CD_CREDITO"), &titulo.CD_CREDITO } };
    // The value column goes through Money::parse, being the only field that is not text.
    if (campo == u"VL_DOCUMENTO")
        titulo.VL_DOCUMENTO = *Money::parse(valor);
    else
        *textos.value(campo) = valor;

    const CodigosBoleto codigos = GerarCodigosBoleto(conta, titulo);
    // An empty expected error means the changed field must still yield valid codes.
    QCOMPARE(codigos.erro, erro);
    if (erro.isEmpty()) {
        verificarCodigos(codigos);
    } else {
        // On refusal every output is empty, CD_BANCO and TX_CODIGO_BANCO included, unlike a code
        // with no layout.
        QCOMPARE(codigos.CD_BANCO, QString());
        QCOMPARE(codigos.TX_CARTEIRA, QString());
        QCOMPARE(codigos.TX_CODIGO_BARRAS, QString());
        QCOMPARE(codigos.TX_REPRESENTACAO, QString());
        QCOMPARE(codigos.TX_NOSSO_NUMERO, QString());
        QCOMPARE(codigos.TX_AGENCIA_CODIGO, QString());
        QCOMPARE(codigos.TX_CODIGO_BANCO, QString());
    }
}

void TestCodigosBoleto::textosCortadosAoTamanho()
{
    DadosContaCobranca conta = contaPadrao(QStringLiteral("104-SIGCB-CR"));
    // Fourteen digits, more than any layout field holds.
    conta.CD_CONVENIO = QStringLiteral("98765432123456");
    conta.CD_BANCO = QStringLiteral("10412345678");
    const CodigosBoleto codigos = GerarCodigosBoleto(conta, tituloPadrao());
    verificarCodigos(codigos);
    // The barcode keeps the rightmost six digits of the agreement.
    QCOMPARE(codigos.TX_CODIGO_BARRAS.mid(20, 6), QStringLiteral("123456"));
    // The agency and code text is cut to its first 20 characters.
    QCOMPARE(codigos.TX_AGENCIA_CODIGO, QStringLiteral("1234 / 98765432123456 - 6").left(20));
    // The first ten characters of the bank code, so no dash or check digit is left.
    QCOMPARE(codigos.TX_CODIGO_BANCO, QStringLiteral("1041234567"));
}

QTEST_GUILESS_MAIN(TestCodigosBoleto)
#include "tst_codigosboleto.moc"
