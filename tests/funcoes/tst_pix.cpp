/*
 * Tests the Pix helpers: CrcPix, MontarBrCode for a code built from raw fields, GerarPixCopiaECola
 * for the full path from user input to a copy-and-paste code, ValidarChavePix for reading a key,
 * and NormalizarTxidPix. In every row here, the PixGerado that GerarPixCopiaECola returns holds
 * either a code with an empty error, or an empty code with a message. Each expected code ends with
 * its four-character CRC, so any change to the normalisation shifts both the field lengths and
 * that checksum.
 */
#include "funcoes/uPix.h"

#include <QTest>

// Registers the key type with the meta-type system so that it can serve as a QTest column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(TipoChavePix)

class TestPix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crcDoTextoPadrao();
    void exemploDoBancoCentral();
    void codigos_data();
    void codigos();
    void chaves_data();
    void chaves();
    void txids_data();
    void txids();
    void recusas_data();
    void recusas();
};

void TestPix::crcDoTextoPadrao()
{
    // The nine-digit string is the customary check input for CRC routines; the result is four
    // upper-case hex digits.
    QCOMPARE(CrcPix(u"123456789"), QStringLiteral("29B1"));
}

// The static example of the Banco Central's BR Code manual, byte for byte.
void TestPix::exemploDoBancoCentral()
{
    // Only key, name and city are set. The expected text has no amount field, the transaction id
    // defaults to ***, and the name keeps its original case.
    CamposBrCode campos;
    campos.chave = QStringLiteral("123e4567-e12b-12d1-a456-426655440000");
    campos.nome = QStringLiteral("Fulano de Tal");
    campos.cidade = QStringLiteral("BRASILIA");
    QCOMPARE(MontarBrCode(campos),
        QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-42665544000052040000530398"
                       "65802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D"));
}

void TestPix::codigos_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("txid");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("esperado");

    // Each field is cleaned before the code is built: the CPF loses its mask, the name and city
    // are upper-cased without accents, the one-cent amount is written 0.01 with a dot, and the
    // transaction id keeps only letters and digits.
    QTest::newRow("CPF com máscara, acentos, um centavo")
        << "529.982.247-25"
        << "José da Silva Araújo"
        << "São Paulo" << qint64(1) << "NN-000123/4"
        << ""
        << "00020126330014br.gov.bcb.pix01115299822472552040000530398654040.015802BR5920JOSE DA SILVA ARAUJO"
           "6009SAO PAULO62130509NN000123463043476";
    // The alphanumeric CNPJ is upper-cased, repeated spaces in the name collapse to one, and an
    // empty transaction id becomes ***.
    QTest::newRow("CNPJ alfanumérico, sem txid")
        << "12.abc.345/01de-35"
        << "Mercado  Boa   Vista"
        << "Curitiba" << qint64(15000) << ""
        << ""
        << "00020126360014br.gov.bcb.pix011412ABC34501DE355204000053039865406150.005802BR5917MERCADO BOA VISTA"
           "6008CURITIBA62070503***6304F9E9";
    // The e-mail key is lower-cased, the name is cut to 25 characters and the city to 15, and the
    // amount is written without thousands separators.
    QTest::newRow("e-mail, nome e cidade longos, 1.234.567,89")
        << "Financeiro@Empresa.COM.br"
        << "Companhia Brasileira de Cobranças Ltda"
        << "Ribeirão das Neves" << qint64(123456789) << "PARC12"
        << ""
        << "00020126470014br.gov.bcb.pix0125financeiro@empresa.com.br52040000530398654101234567.895802BR5925"
           "COMPANHIA BRASILEIRA DE C6015RIBEIRAO DAS NE62100506PARC126304E414";
    // The phone key keeps only its plus sign and digits, and the 30-character transaction id is
    // cut to 25.
    QTest::newRow("telefone, txid longo")
        << "+55 (11) 98765-4321"
        << "Açougue São João"
        << "João Pessoa" << qint64(9990) << "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"
        << ""
        << "00020126360014br.gov.bcb.pix0114+5511987654321520400005303986540599.905802BR5916ACOUGUE SAO JOAO"
           "6011JOAO PESSOA62290525ABCDEFGHIJKLMNOPQRSTUVWXY630471D7";
    // The random key is lower-cased, and the upper-cased description is placed inside the key's
    // template field, which lengthens that field.
    QTest::newRow("chave aleatória em maiúsculas, com descrição")
        << "123E4567-E12B-12D1-A456-426655440000"
        << "Fulano de Tal"
        << "Brasília" << qint64(100) << ""
        << "Parcela 1/3"
        << "00020126730014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400000211PARCELA 1/352040000530398654"
           "041.005802BR5913FULANO DE TAL6008BRASILIA62070503***6304F48B";
}

void TestPix::codigos()
{
    QFETCH(QString, chave);
    QFETCH(QString, nome);
    QFETCH(QString, cidade);
    QFETCH(qint64, centavos);
    QFETCH(QString, txid);
    QFETCH(QString, descricao);
    QFETCH(QString, esperado);
    // The braces fill the input fields in declaration order: key, name, city, amount, transaction
    // id, description.
    const PixGerado pix = GerarPixCopiaECola({ chave, nome, cidade, Money::fromCents(centavos), txid, descricao });
    QCOMPARE(pix.erro, QString());
    QCOMPARE(pix.codigo, esperado);
}

void TestPix::chaves_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<TipoChavePix>("tipo");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("erro");

    const QString nenhum;
    // Each row gives the key type, the key as it goes into the code, and an error text; a refused
    // key has type Invalida, an empty key and exactly one message.
    QTest::newRow("CPF") << "52998224725" << TipoChavePix::CPF << "52998224725" << nenhum;
    QTest::newRow("CPF com dígito errado") << "529.982.247-26" << TipoChavePix::Invalida << nenhum
                                           << "Chave Pix inválida: os dígitos verificadores do CPF não conferem.";
    QTest::newRow("CNPJ numérico") << "11.222.333/0001-81" << TipoChavePix::CNPJ << "11222333000181" << nenhum;
    QTest::newRow("CNPJ alfanumérico") << "12ABC34501DE35" << TipoChavePix::CNPJ << "12ABC34501DE35" << nenhum;
    QTest::newRow("CNPJ alfanumérico com dígito errado")
        << "12ABC34501DE36" << TipoChavePix::Invalida << nenhum
        << "Chave Pix inválida: os dígitos verificadores do CNPJ não conferem.";
    // Surrounding blanks are trimmed and the address is lower-cased.
    QTest::newRow("e-mail") << " Cobranca@Loja.com " << TipoChavePix::Email << "cobranca@loja.com" << nenhum;
    QTest::newRow("e-mail sem domínio") << "cobranca@loja" << TipoChavePix::Invalida << nenhum
                                        << "Chave Pix inválida: o e-mail não está num formato válido.";
    // Phone keys need +55 and an area code; the spaces and the hyphen are dropped.
    QTest::newRow("telefone fixo") << "+55 61 3333-4444" << TipoChavePix::Telefone << "+556133334444" << nenhum;
    QTest::newRow("telefone sem DDD") << "+55987654321" << TipoChavePix::Invalida << nenhum
                                      << "Chave Pix inválida: o telefone deve ter +55, o DDD e o número.";
    QTest::newRow("chave aleatória") << "123e4567-e12b-12d1-a456-426655440000" << TipoChavePix::Aleatoria
                                     << "123e4567-e12b-12d1-a456-426655440000" << nenhum;
    // A key made only of blanks counts as missing and gets its own message.
    QTest::newRow("vazia") << "  " << TipoChavePix::Invalida << nenhum << "Informe a chave Pix.";
    QTest::newRow("outra coisa")
        << "chave-qualquer" << TipoChavePix::Invalida << nenhum
        << "Chave Pix inválida: informe CPF, CNPJ, e-mail, telefone com +55 ou chave aleatória.";
}

void TestPix::chaves()
{
    QFETCH(QString, texto);
    QFETCH(TipoChavePix, tipo);
    QFETCH(QString, chave);
    QFETCH(QString, erro);
    const ChavePix lida = ValidarChavePix(texto);
    QCOMPARE(lida.tipo, tipo);
    QCOMPARE(lida.chave, chave);
    QCOMPARE(lida.erro, erro);
}

void TestPix::txids_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("txid");
    // Only ASCII letters and digits are kept, and accented letters are dropped rather than
    // stripped of their accents, so "Ação" leaves "Ao". The result is cut to 25 characters, and
    // *** is returned when nothing remains.
    QTest::newRow("nosso número com traço") << "00012345-6"
                                            << "000123456";
    QTest::newRow("acentos e símbolos fora") << "Ação nº 7/2024"
                                             << "Aon72024";
    QTest::newRow("mais de 25") << "12345678901234567890123456789"
                                << "1234567890123456789012345";
    QTest::newRow("vazio") << ""
                           << "***";
    QTest::newRow("só símbolos") << "-/."
                                 << "***";
}

void TestPix::txids()
{
    QFETCH(QString, texto);
    QFETCH(QString, txid);
    QCOMPARE(NormalizarTxidPix(texto), txid);
}

void TestPix::recusas_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("erro");
    QTest::newRow("chave inválida") << "123"
                                    << "Loja" << qint64(100)
                                    << "Chave Pix inválida: informe CPF, CNPJ, e-mail, telefone com +55 ou chave "
                                       "aleatória.";
    // The name holds only a star and blanks, which normalise to nothing, so it counts as missing.
    QTest::newRow("sem nome") << "52998224725"
                              << " ★ \t" << qint64(100) << "Informe o nome e a cidade do recebedor do Pix.";
    // Amounts must be above zero and fit in 13 characters once written: 1000000000000 cents is
    // 10000000000.00, which has fourteen characters.
    QTest::newRow("valor negativo") << "52998224725"
                                    << "Loja" << qint64(-1)
                                    << "O valor do Pix deve ser positivo e caber em 13 caracteres.";
    QTest::newRow("valor grande demais") << "52998224725"
                                         << "Loja" << qint64(1000000000000)
                                         << "O valor do Pix deve ser positivo e caber em 13 caracteres.";
}

void TestPix::recusas()
{
    QFETCH(QString, chave);
    QFETCH(QString, nome);
    QFETCH(qint64, centavos);
    QFETCH(QString, erro);
    // The city is fixed and the transaction id and description are empty, so each refusal comes
    // only from the key, the name or the amount.
    const PixGerado pix
        = GerarPixCopiaECola({ chave, nome, QStringLiteral("Recife"), Money::fromCents(centavos), {}, {} });
    QCOMPARE(pix.codigo, QString());
    QCOMPARE(pix.erro, erro);
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestPix)
#include "tst_pix.moc"
