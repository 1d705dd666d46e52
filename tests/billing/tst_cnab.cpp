/*
 * Checks the Cnab functions that write collection remittances and read return files for the
 * supported banks. Expected remittance records are written by hand, as blank lines with texts
 * placed at 1-based positions by Registro. GerarRemessa's output for a two-title sample, built by
 * Amostra from one bank's ContaAmostra, is compared with them byte for byte. Returns go the other
 * way: RetornoTeste and Retorno400Teste build well-formed CNAB 240 and 400 files with their counts
 * and sums, LerRetorno reads them, and malformed variants come from editing one line or byte of a
 * good file. RetornoDaConta, BancoSuportado and the Data date reader are checked on their own.
 */
#include "billing/cnab/ArquivoCnab.h"
#include "billing/cnab/RegistroFixo.h"

#include <QTest>

#include <utility>

using namespace Cnab;

namespace {

using Pedacos = std::initializer_list<std::pair<int, QByteArray>>;

// A record of largura blanks with each text at its 1-based position, as the
// bank's manual places it: the expected bytes are written from the manuals'
// tables, apart from the program's own tables. A '|' parts the fields of a
// text and is not written.
QByteArray Registro(Pedacos pedacos, int largura = 240)
{
    // For example, {18, "012345|4"} writes seven bytes: 012345 at positions 18 to 23 and 4 at
    // position 24. Where pieces overlap, a later piece overwrites an earlier one.
    QByteArray r(largura, ' ');
    for (const auto &[posicao, pedaco] : pedacos) {
        // Works on a copy, so the caller's piece keeps its '|' marks while every '|' is dropped
        // from what gets written.
        const QByteArray texto = QByteArray(pedaco).replace('|', "");
        // posicao − 1 turns the manual's 1-based position into a byte index. The piece replaces
        // exactly as many blanks as it is long, so the record keeps its width.
        r.replace(posicao - 1, texto.size(), texto);
    }
    return r;
}

Money Reais(const char *texto)
{
    // Dereferences without a check, so only literals that parse are passed.
    return *Money::parse(QString::fromLatin1(texto));
}

// What differs in the sample account and slips of each bank: the wallet,
// the agreement and the "nosso número" of the two titles as each bank
// numbers them.
struct ContaAmostra
{
    const char *banco;
    const char *carteira;
    // Empty for 341 and 756, whose samples carry no agreement.
    const char *convenio;
    // The first and second titles' nosso número, each already in the width and digits its bank
    // uses.
    const char *nossoNumero[2];
};

const ContaAmostra Contas[] = {
    { "001", "17", "1234567", { "12345670000000001", "12345670000000002" } },
    { "033", "101", "1234567", { "0000000012345", "0000000012353" } },
    { "104", "14", "123456", { "14000000000000001", "14000000000000002" } },
    { "237", "09", "1234567", { "000000000013", "000000000021" } },
    { "341", "109", "", { "123456789", "123456797" } },
    { "756", "1", "", { "0000001234", "0000001242" } },
};

// An unknown code falls back to the first entry. Amostra("999") therefore still builds a full
// sample, and only the bank check refuses it.
const ContaAmostra &Conta(const char *banco)
{
    for (const ContaAmostra &c : Contas)
        if (qstrcmp(c.banco, banco) == 0)
            return c;
    return Contas[0];
}

Beneficiario Empresa(const char *banco)
{
    // Branch, account, their check digits, name and CNPJ are the same for every bank. Only the
    // agreement and the wallet come from the table, and variacaoCarteira is fixed at 019.
    const ContaAmostra &conta = Conta(banco);
    Beneficiario b;
    b.banco = QString::fromLatin1(banco);
    b.agencia = QStringLiteral("1234");
    b.agenciaDv = QStringLiteral("5");
    b.conta = QStringLiteral("98765");
    b.contaDv = QStringLiteral("4");
    b.convenio = QString::fromLatin1(conta.convenio);
    b.carteira = QString::fromLatin1(conta.carteira);
    b.variacaoCarteira = QStringLiteral("019");
    b.nome = QStringLiteral("Comércio de Peças Ltda");
    b.documento = QStringLiteral("12.345.678/0001-95");
    return b;
}

// Two titles: one with every instruction, one with none.
Remessa Amostra(const char *banco, Layout layout = Layout::Cnab240)
{
    Remessa r;
    r.layout = layout;
    r.beneficiario = Empresa(banco);
    // File sequence, generation date and time are fixed, so headers, trailers and file names come
    // out the same on every run.
    r.sequencia = 123;
    r.geracao = QDate(2026, 12, 14);
    r.hora = QTime(10, 30, 0);
    TituloRemessa t;
    // The first title fills every instruction: interest per day 0,41, fine 24,69, discount 10,00
    // with its own date, and 10 days to protest.
    t.nossoNumero = QString::fromLatin1(Conta(banco).nossoNumero[0]);
    t.seuNumero = QStringLiteral("NF-1001");
    t.idRecebimento = QStringLiteral("4711");
    t.emissao = QDate(2026, 12, 1);
    t.vencimento = QDate(2027, 1, 10);
    t.valor = Reais("1234,56");
    t.jurosPorDia = Reais("0,41");
    t.multa = Reais("24,69");
    t.desconto = Reais("10,00");
    t.dataDesconto = QDate(2027, 1, 5);
    t.diasProtesto = 10;
    // The payer's texts carry accents, a hyphen in the CEP and a lower-case state. The expected
    // records therefore show them upper-cased and reduced to ASCII, such as 01234567 and SP.
    t.pagador = { QStringLiteral("José da Conceição Ávila"), QStringLiteral("123.456.789-09"),
        QStringLiteral("Rua das Acácias, 45"), QStringLiteral("Jardim São José"), QStringLiteral("01234-567"),
        QStringLiteral("São Paulo"), QStringLiteral("sp") };
    r.titulos << t;
    // The second title sets only what a title requires, so its interest, fine and discount fields
    // come out zeroed.
    TituloRemessa u;
    u.nossoNumero = QString::fromLatin1(Conta(banco).nossoNumero[1]);
    u.seuNumero = QStringLiteral("NF-1002");
    u.idRecebimento = QStringLiteral("4712");
    u.emissao = QDate(2026, 12, 1);
    u.vencimento = QDate(2027, 2, 10);
    u.valor = Reais("100,00");
    u.pagador = { QStringLiteral("Mercearia Irmãos Araújo"), QStringLiteral("11.222.333/0001-81"),
        QStringLiteral("Av. Brasil 1000"), QStringLiteral("Centro"), QStringLiteral("20000000"),
        QStringLiteral("Rio de Janeiro"), QStringLiteral("RJ") };
    r.titulos << u;
    return r;
}

QList<QByteArray> Linhas(const QByteArray &arquivo)
{
    // Splits on LF, drops the empty piece after a final LF, and cuts a trailing CR. A CR LF file
    // and an LF file give the same lines, and a file with no final newline keeps its last line.
    QList<QByteArray> linhas = arquivo.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QByteArray &l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    return linhas;
}

} // namespace

// The bank collection files: remittances written byte for byte as the banks'
// manuals lay them out, return files read into what happened to each title,
// and every malformed file refused whole with the line named.
class TestCnab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bancosSuportados();
    void remessa240_data();
    void remessa240();
    void arquivoRemessa240_data();
    void arquivoRemessa240();
    void valorQueNaoCabe();
    void retorno240_data();
    void retorno240();
    void remessa400_data();
    void remessa400();
    void retorno400_data();
    void retorno400();
    void retornoDaConta_data();
    void retornoDaConta();
    void malformado_data();
    void malformado();
    void qualquerByte_data();
    void qualquerByte();
    void datas_data();
    void datas();
};

namespace {

// The records every bank writes as FEBRABAN lays them out (segment Q, and
// for most banks R and the trailers), for the sample's first title.
QByteArray SegmentoQ(const QByteArray &banco)
{
    // A detail record starts with the bank, lot 0001, record type 3, its sequence within the lot
    // and the segment letter, the same way RetornoTeste::titulo builds them. Q of the first title
    // is sequence 00002, right after its P.
    return Registro({ { 1, banco + "0001300002Q 01" }, { 18, "1000012345678909|JOSE DA CONCEICAO AVILA" },
        { 74, "RUA DAS ACACIAS, 45" }, { 114, "JARDIM SAO JOSE|01234567|SAO PAULO" }, { 152, "SP|0" },
        { 155, "000000000000000" }, { 210, "000" } });
}

QByteArray SegmentoR(const QByteArray &banco)
{
    // The fine of the first title, 24,69, ends the field at 66 as 2469 cents in 15 digits.
    return Registro({ { 1, banco + "0001300003R 01" }, { 18, "0|00000000|000000000000000" },
        { 42, "0|00000000|000000000000000" }, { 66, "1|11012027|000000000002469" }, { 200, "00000000|000|00000" },
        { 217, "000000000000" }, { 231, "0" } });
}

// Segment R of the banks that keep positions 180 on blank.
QByteArray SegmentoRCurto(const QByteArray &banco)
{
    // Matches SegmentoR through position 89 and leaves the rest blank.
    return Registro({ { 1, banco + "0001300003R 01" }, { 18, "0|00000000|000000000000000" },
        { 42, "0|00000000|000000000000000" }, { 66, "1|11012027|000000000002469" } });
}

QByteArray TrailerLote(const QByteArray &banco)
{
    // 8 records in the lot (its header, P, Q and R for each of the two titles, and its trailer), 2
    // titles, and 133456 cents, which is 1234,56 + 100,00.
    return Registro({ { 1, banco + "00015" }, { 18, "000008|000002|00000000000133456|000000|00000000000000000" },
        { 70, "000000|00000000000000000|000000|00000000000000000" } });
}

QByteArray TrailerArquivo(const QByteArray &banco)
{
    // One lot and ten records in the whole file.
    return Registro({ { 1, banco + "99999" }, { 18, "000001|000010|000000" } });
}

// Positions 78 to 220 of the first title's segment P where the bank keeps FEBRABAN's.
const std::pair<int, QByteArray> InstrucoesP[] = {
    { 78, "10012027|000000000123456" },
    { 110, "01122026|1|11012027|000000000000041|1|05012027|000000000001000" },
    { 166, "000000000000000|000000000000000|4711" },
};

// Overlays the shared spans on a bank's own P record, so each bank's P row only states where it
// differs. The overlay runs after Registro and wins wherever spans overlap.
QByteArray ComInstrucoes(QByteArray registro)
{
    for (const auto &[posicao, pedaco] : InstrucoesP) {
        const QByteArray texto = QByteArray(pedaco).replace('|', "");
        registro.replace(posicao - 1, texto.size(), texto);
    }
    return registro;
}

} // namespace

void TestCnab::bancosSuportados()
{
    // Six codes write CNAB 240 and three write CNAB 400. 033 has 240 but not 400, and an unknown
    // or empty code has neither.
    for (const char *banco : { "001", "033", "104", "237", "341", "756" })
        QVERIFY2(BancoSuportado(Layout::Cnab240, QString::fromLatin1(banco)), banco);
    for (const char *banco : { "001", "237", "341" })
        QVERIFY2(BancoSuportado(Layout::Cnab400, QString::fromLatin1(banco)), banco);
    QVERIFY(!BancoSuportado(Layout::Cnab400, QStringLiteral("033")));
    QVERIFY(!BancoSuportado(Layout::Cnab240, QStringLiteral("999")));
    QVERIFY(!BancoSuportado(Layout::Cnab240, QString()));
}

void TestCnab::remessa240_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QByteArray>("esperado");

    const auto comuns = [](const char *banco, bool r) {
        const QByteArray b(banco);
        const QString nome = QString::fromLatin1(banco);
        QTest::addRow("%s segmento Q", banco) << nome << 4 << SegmentoQ(b);
        if (r)
            QTest::addRow("%s segmento R", banco) << nome << 5 << SegmentoR(b);
        QTest::addRow("%s trailer do lote", banco) << nome << 9 << TrailerLote(b);
        QTest::addRow("%s trailer do arquivo", banco) << nome << 10 << TrailerArquivo(b);
    };

    // Banco do Brasil, CNAB 240 cobrança, version 04 of the bank's manual.
    QTest::newRow("001 header do arquivo")
        << "001" << 1
        << Registro({ { 1, "00100000" }, { 18, "212345678000195" }, { 33, "001234567001417019" },
               { 53, "012345000000098765|4" }, { 73, "COMERCIO DE PECAS LTDA" }, { 103, "BANCO DO BRASIL S.A." },
               { 143, "114122026103000000123083|00000" } });
    QTest::newRow("001 header do lote") << "001" << 2
                                        << Registro({ { 1, "00100011R01" }, { 12, "  042" }, { 18, "2012345678000195" },
                                               { 34, "001234567001417019" }, { 54, "012345000000098765|4" },
                                               { 74, "COMERCIO DE PECAS LTDA" },
                                               { 184, "00000123|14122026|00000000" } });
    QTest::newRow("001 segmento P") << "001" << 3
                                    << Registro({ { 1, "0010001300001P 01" }, { 18, "012345000000098765|4" },
                                           { 38, "12345670000000001" }, { 58, "7|1| |2|2|NF-1001" },
                                           { 78, "10012027|000000000123456|00000| |02|N|01122026" },
                                           { 118, "1|11012027|000000000000041" }, { 142, "1|05012027|000000000001000" },
                                           { 166, "000000000000000|000000000000000|4711" },
                                           { 221, "110|0|000|09|0000000000" } });
    // The second title's P has the same layout, with its own due date and 10000 cents at 78, and
    // zeros where the first title had interest and discount.
    QTest::newRow("001 segmento P sem instruções")
        << "001" << 6
        << Registro({ { 1, "0010001300004P 01" }, { 18, "012345000000098765|4" }, { 38, "12345670000000002" },
               { 58, "7|1| |2|2|NF-1002" }, { 78, "10022027|000000000010000|00000| |02|N|01122026" },
               { 118, "3|00000000|000000000000000" }, { 142, "0|00000000|000000000000000" },
               { 166, "000000000000000|000000000000000|4712" }, { 221, "300|0|000|09|0000000000" } });
    comuns("001", true);

    // Santander, CNAB 240 cobrança, the bank's manual version 8.
    QTest::newRow("033 header do arquivo")
        << "033" << 1
        << Registro({ { 1, "03300000" }, { 17, "2012345678000195|000000001234567" }, { 73, "COMERCIO DE PECAS LTDA" },
               { 103, "BANCO SANTANDER" }, { 143, "114122026" }, { 158, "000123040" } });
    QTest::newRow("033 header do lote") << "033" << 2
                                        << Registro({ { 1, "03300011R01" }, { 14, "030" }, { 18, "2012345678000195" },
                                               { 54, "000000001234567" }, { 74, "COMERCIO DE PECAS LTDA" },
                                               { 184, "00000123|14122026" } });
    // 033's P gives its own spans at 18, 45, 63, 101 and 221, and takes the shared ones from
    // ComInstrucoes.
    QTest::newRow("033 segmento P") << "033" << 3
                                    << ComInstrucoes(Registro({ { 1, "0330001300001P 01" },
                                           { 18, "1234|5|000098765|4|000098765|4" }, { 45, "0000000012345|5|1|1" },
                                           { 63, "NF-1001" }, { 101, "0000|0| |02|N" }, { 221, "110|3|0|00|00" } }));
    QTest::newRow("033 segmento R") << "033" << 5
                                    << Registro({ { 1, "0330001300003R 01" }, { 18, "0|00000000|000000000000000" },
                                           { 66, "1|11012027|000000000002469" } });
    QTest::newRow("033 segmento Q") << "033" << 4 << SegmentoQ("033");
    // 033's trailers fill only the counts at 18, not the sums the other banks write.
    QTest::newRow("033 trailer do lote") << "033" << 9 << Registro({ { 1, "03300015" }, { 18, "000008" } });
    QTest::newRow("033 trailer do arquivo") << "033" << 10 << Registro({ { 1, "03399999" }, { 18, "000001|000010" } });

    // Caixa, CNAB 240 SIGCB.
    QTest::newRow("104 header do arquivo")
        << "104" << 1
        << Registro(
               { { 1, "10400000" }, { 18, "212345678000195" }, { 33, "00000000000000000000|01234|5|123456|0000000|0" },
                   { 73, "COMERCIO DE PECAS LTDA" }, { 103, "CAIXA ECONOMICA FEDERAL" },
                   { 143, "114122026103000000123050|00000" }, { 192, "REMESSA-PRODUCAO" } });
    QTest::newRow("104 header do lote") << "104" << 2
                                        << Registro(
                                               { { 1, "10400011R01" }, { 14, "030" }, { 18, "2012345678000195|123456" },
                                                   { 54, "01234|5|123456|0000000|0" }, { 74, "COMERCIO DE PECAS LTDA" },
                                                   { 184, "00000123|14122026|00000000" } });
    QTest::newRow("104 segmento P") << "104" << 3
                                    << ComInstrucoes(Registro({ { 1, "1040001300001P 01" },
                                           { 18, "01234|5|123456|00000000000|14000000000000001|1|1|2|2|2|NF-1001" },
                                           { 101, "00000| |02|N" }, { 221, "110|2|000|09|0000000000" } }));
    // 104 writes the short R, which is why comuns is told to skip SegmentoR for it.
    QTest::newRow("104 segmento R") << "104" << 5 << SegmentoRCurto("104");
    comuns("104", false);

    // Bradesco, CNAB 240 cobrança.
    QTest::newRow("237 header do arquivo")
        << "237" << 1
        << Registro({ { 1, "23700000" }, { 18, "212345678000195|00000000000001234567" }, { 53, "012345000000098765|4" },
               { 73, "COMERCIO DE PECAS LTDA" }, { 103, "BRADESCO" }, { 143, "114122026103000000123084|06250" } });
    QTest::newRow("237 header do lote") << "237" << 2
                                        << Registro({ { 1, "23700011R01" }, { 14, "042" },
                                               { 18, "2012345678000195|00000000000001234567" },
                                               { 54, "012345000000098765|4" }, { 74, "COMERCIO DE PECAS LTDA" },
                                               { 184, "00000123|14122026|00000000" } });
    QTest::newRow("237 segmento P") << "237" << 3
                                    << ComInstrucoes(
                                           Registro({ { 1, "2370001300001P 01" }, { 18, "012345000000098765|4" },
                                               { 38, "009|00000|000000000013|1|1|1|2|2|NF-1001" },
                                               { 101, "00000| |02|N" }, { 221, "110|0|000|09|0000000000" } }));
    comuns("237", true);

    // Itaú, CNAB 240 cobrança.
    QTest::newRow("341 header do arquivo")
        << "341" << 1
        << Registro({ { 1, "34100000" }, { 15, "040|212345678000195" }, { 53, "0|1234| |0000000|98765| |4" },
               { 73, "COMERCIO DE PECAS LTDA" }, { 103, "BANCO ITAU SA" }, { 143, "114122026103000000123000|00000" } });
    QTest::newRow("341 header do lote") << "341" << 2
                                        << Registro({ { 1, "34100011R01" }, { 14, "030" }, { 18, "2012345678000195" },
                                               { 54, "0|1234| |0000000|98765| |4" }, { 74, "COMERCIO DE PECAS LTDA" },
                                               { 184, "00000123|14122026|00000000" } });
    QTest::newRow("341 segmento P") << "341" << 3
                                    << ComInstrucoes(
                                           Registro({ { 1, "3410001300001P 01" }, { 18, "0|1234| |0000000|98765| |4" },
                                               { 38, "109|123456789" }, { 58, "00000|NF-1001" },
                                               { 101, "00000| |01|N" }, { 221, "110|0|00|0000000000000" } }));
    comuns("341", true);

    // Sicoob, CNAB 240 cobrança.
    QTest::newRow("756 header do arquivo")
        << "756" << 1
        << Registro({ { 1, "75600000" }, { 18, "212345678000195" }, { 53, "012345000000098765|4" },
               { 73, "COMERCIO DE PECAS LTDA" }, { 103, "SICOOB" }, { 143, "114122026103000000123081|00000" } });
    QTest::newRow("756 header do lote") << "756" << 2
                                        << Registro({ { 1, "75600011R01" }, { 14, "040" }, { 18, "2012345678000195" },
                                               { 54, "012345000000098765|4" }, { 74, "COMERCIO DE PECAS LTDA" },
                                               { 184, "00000123|14122026|00000000" } });
    QTest::newRow("756 segmento P") << "756" << 3
                                    << ComInstrucoes(
                                           Registro({ { 1, "7560001300001P 01" }, { 18, "012345000000098765|4" },
                                               { 38, "0000001234|01|01|4" }, { 58, "1|1| |2|2|NF-1001" },
                                               { 101, "00000| |02|N" }, { 221, "110|0" }, { 228, "09|0000000000" } }));
    comuns("756", true);
}

void TestCnab::remessa240()
{
    QFETCH(QString, banco);
    QFETCH(int, linha);
    QFETCH(QByteArray, esperado);
    // The Latin-1 bytes live until the end of the full expression, which covers Amostra's use of
    // them.
    const ArquivoGerado arquivo = GerarRemessa(Amostra(banco.toLatin1().constData()));
    QVERIFY2(arquivo.erro.isEmpty(), qPrintable(arquivo.erro));
    const QList<QByteArray> linhas = Linhas(arquivo.bytes);
    // linha is 1-based, hence the − 1 below.
    QVERIFY(linha <= linhas.size());
    const QByteArray obtido = linhas[linha - 1];
    // Reports the first differing 1-based position together with both records. The QCOMPARE after
    // the loop also catches a record longer than 240 bytes.
    for (int i = 0; i < 240; ++i)
        QVERIFY2(obtido[i] == esperado[i],
            qPrintable(
                QStringLiteral("posição %1:\n%2\n%3").arg(i + 1).arg(QLatin1String(obtido), QLatin1String(esperado))));
    QCOMPARE(obtido, esperado);
}

void TestCnab::arquivoRemessa240_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<int>("registros");
    QTest::addColumn<QString>("nome");
    // Ten records for two titles, matching the line numbers of remessa240. 756 names its file on a
    // different pattern from the other five banks.
    QTest::newRow("001") << "001" << 10 << "CB141223.REM";
    QTest::newRow("033") << "033" << 10 << "CB141223.REM";
    QTest::newRow("104") << "104" << 10 << "CB141223.REM";
    QTest::newRow("237") << "237" << 10 << "CB141223.REM";
    QTest::newRow("341") << "341" << 10 << "CB141223.REM";
    QTest::newRow("756") << "756" << 10 << "CBR2026121423.REM";
}

// Every record 240 bytes and CR LF, upper case ASCII, the name the bank expects.
void TestCnab::arquivoRemessa240()
{
    QFETCH(QString, banco);
    QFETCH(int, registros);
    QFETCH(QString, nome);
    const ArquivoGerado arquivo = GerarRemessa(Amostra(banco.toLatin1().constData()));
    QVERIFY2(arquivo.erro.isEmpty(), qPrintable(arquivo.erro));
    QCOMPARE(arquivo.nome, nome);
    // Each record is 240 bytes plus CR LF, 242 in all, so ten records make 2420 bytes with nothing
    // else between or after them.
    QCOMPARE(arquivo.bytes.size(), registros * 242);
    for (int i = 0; i < registros; ++i) {
        QCOMPARE(arquivo.bytes.mid(i * 242 + 240, 2), QByteArray("\r\n"));
        // The first three bytes of every record are the bank code.
        QCOMPARE(arquivo.bytes.mid(i * 242, 3), banco.toLatin1());
    }
    // Allows only CR, LF and printable ASCII from space to tilde, with no lower case. The
    // accented, mixed-case payer texts must therefore come out as plain capitals.
    for (char c : arquivo.bytes)
        QVERIFY(c == '\r' || c == '\n' || (c >= ' ' && c <= '~' && !(c >= 'a' && c <= 'z')));
}

// A value too large for its positions refuses the file instead of cutting it.
void TestCnab::valorQueNaoCabe()
{
    Remessa r = Amostra("001");
    // 10.000.000.000.000,00 is 1000000000000000 cents, 16 digits against the 15 of positions 86 to
    // 100. The whole file is refused with empty bytes, and the error names the title by its
    // seuNumero.
    r.titulos[1].valor = Reais("10000000000000,00");
    const ArquivoGerado arquivo = GerarRemessa(r);
    QVERIFY(arquivo.bytes.isEmpty());
    QCOMPARE(arquivo.erro,
        QStringLiteral("Título NF-1002: O valor 10.000.000.000.000,00 não cabe no campo valor (posições 86 a 100)."));
    r = Amostra("001");
    // 16 digits against the 15 positions of the payer's document.
    r.titulos[0].pagador.documento = QStringLiteral("1234567890123456");
    QVERIFY(GerarRemessa(r).erro.contains(QStringLiteral("inscricaoPagador (posições 19 a 33)")));
    r = Amostra("341");
    // 11 characters against a field of 10.
    r.titulos[0].seuNumero = QStringLiteral("NF-12345678");
    QCOMPARE(GerarRemessa(r).erro,
        QStringLiteral("Título NF-12345678: O valor NF-12345678 não cabe no campo seuNumero (posições 63 a 72)."));
    r = Amostra("001");
    // 21 characters against the 20 positions of nosso número.
    r.titulos[0].nossoNumero = QStringLiteral("123456700000000012345");
    QVERIFY(GerarRemessa(r).erro.endsWith(QStringLiteral("não cabe no campo nossoNumero (posições 38 a 57).")));
    r = Amostra("237", Layout::Cnab400);
    // 26 characters against 25 in the CNAB 400 detail of 237.
    r.titulos[0].idRecebimento = QString(26, u'9');
    QVERIFY(GerarRemessa(r).erro.endsWith(QStringLiteral("não cabe no campo idRecebimento (posições 38 a 62).")));
    r = Amostra("033");
    // These refusals are not about width: a missing due date, a zero value and an empty nosso
    // número each stop the file.
    r.titulos[1].vencimento = QDate();
    QCOMPARE(GerarRemessa(r).erro, QStringLiteral("Título NF-1002: não tem data de vencimento."));
    r = Amostra("341", Layout::Cnab400);
    r.titulos[0].valor = Money();
    QCOMPARE(GerarRemessa(r).erro, QStringLiteral("Título NF-1001: o valor deve ser maior que zero."));
    // The second title is copied over the first, so the refusal names NF-1002 even though it is
    // the first title checked.
    r.titulos[0] = r.titulos[1];
    r.titulos[0].nossoNumero.clear();
    QCOMPARE(GerarRemessa(r).erro, QStringLiteral("Título NF-1002: não tem nosso número."));
    r = Amostra("001");
    // 001 needs an agreement, so an empty one refuses the file before any title is written.
    r.beneficiario.convenio.clear();
    QCOMPARE(GerarRemessa(r).erro, QStringLiteral("Informe o convênio da conta no banco 001."));
    // Conta's fallback builds a full 001 sample carrying bank 999, so only the bank check refuses
    // it.
    r = Amostra("999");
    QCOMPARE(GerarRemessa(r).erro, QStringLiteral("O banco 999 não tem remessa no layout CNAB 240."));
}

namespace {

// Where a bank's segment T places what the reader takes from it; FEBRABAN's
// by default.
struct PosicoesT
{
    int nossoNumero = 38;
    int seuNumero = 59;
    int vencimento = 74;
    int valor = 82;
    int idRecebimento = 106;
    // Written as 15 digits of cents; titulo always puts 250 there, which is 2,50.
    int tarifa = 199;
    int motivos = 214;
};

// A return file for the titles of a remittance: paid with interest, paid
// with a discount, refused, written off, registered.
struct RetornoTeste
{
    QByteArray banco;
    PosicoesT t;
    QList<QByteArray> linhas;
    // Counts the titles for the lot trailer.
    int titulos = 0;
    // Adds up the titles' values in cents for the lot trailer.
    qint64 centavos = 0;

    // Appends a T and its U with the next two sequence numbers in the lot: 00001 and 00002 for the
    // first title, 00003 and 00004 for the second. T places the bank's fields at the positions in
    // t, with seuNumero, due date, id and fee fixed; U takes u from position 18.
    void titulo(const char *movimento, const char *nosso, const char *valor, const char *motivos, const char *u)
    {
        const QByteArray seq1 = QByteArray::number(linhas.size() + 1).rightJustified(5, '0');
        const QByteArray seq2 = QByteArray::number(linhas.size() + 2).rightJustified(5, '0');
        linhas << Registro({ { 1, banco + "0001|3" + seq1 + "T " + movimento }, { t.nossoNumero, nosso },
            { t.seuNumero, "NF-1001" }, { t.vencimento, "10012027" }, { t.valor, valor }, { t.idRecebimento, "4711" },
            { t.tarifa, "000000000000250" }, { t.motivos, motivos } });
        linhas << Registro({ { 1, banco + "0001|3" + seq2 + "U " + movimento }, { 18, u } });
        ++titulos;
        // valor holds digits only, so toLongLong gives cents; "000000000123456" adds 123456.
        centavos += QByteArray(valor).toLongLong();
    }
    // Wraps the lines in a file header, a lot header and both trailers. Position 143 of the header
    // holds 2, which the reader takes as a return; the "remessa" row of malformado writes 1 there.
    QByteArray bytes(const char *fimDeLinha = "\r\n") const
    {
        QList<QByteArray> todas;
        todas << Registro({ { 1, banco + "00000" }, { 18, "212345678000195|001234567" }, { 53, "012345000000098765|4" },
            { 143, "2|15012027|080000|000456" } });
        todas << Registro({ { 1, banco + "00011T01" }, { 18, "2" } });
        todas << linhas;
        // The lot's record count is its lines plus its own header and trailer: with five titles,
        // 10 + 2 = 12, next to 5 titles and their cents.
        todas << Registro({ { 1, banco + "00015" },
            { 18,
                QByteArray::number(linhas.size() + 2).rightJustified(6, '0')
                    + QByteArray::number(titulos).rightJustified(6, '0')
                    + QByteArray::number(centavos).rightJustified(17, '0') } });
        // The file trailer counts one lot and every record including itself. At this point todas
        // holds 13 records for five titles, so it writes 14.
        todas << Registro(
            { { 1, banco + "99999" }, { 18, "000001" + QByteArray::number(todas.size() + 1).rightJustified(6, '0') } });
        // Every record ends with fimDeLinha, the last one included.
        return todas.join(fimDeLinha) + fimDeLinha;
    }
};

PosicoesT PosicoesDoBanco(const QByteArray &banco)
{
    PosicoesT p;
    // 033 moves every field. 104, 237 and 341 move only nosso número, and 001 and 756 keep the
    // defaults.
    if (banco == "033")
        p = { 41, 55, 70, 78, 101, 194, 209 };
    else if (banco == "104")
        p.nossoNumero = 40;
    else if (banco == "237")
        p.nossoNumero = 46;
    else if (banco == "341")
        p.nossoNumero = 41;
    return p;
}

} // namespace

void TestCnab::retorno240_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("agencia"); // as the return's file header gives them
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QByteArray>("recusa"); // the refusal's reason codes
    QTest::addColumn<QString>("motivoRecusa");
    QTest::addColumn<QByteArray>("baixa"); // the write-off's occurrence and reason codes
    QTest::addColumn<QString>("motivoBaixa");
    // Most banks share these reason texts; 341 has its own codes and texts.
    const QString febraban = QStringLiteral("45 - Nome do pagador não informado; 48 - CEP inválido");
    const QString comandada = QStringLiteral("10 - Comandada pelo cliente por arquivo");
    QTest::newRow("001") << "001"
                         << "01234"
                         << "000000098765" << QByteArray("4548") << febraban << QByteArray("0910") << comandada;
    QTest::newRow("033") << "033"
                         << ""
                         << "" << QByteArray("4548") << febraban << QByteArray("0910") << comandada;
    QTest::newRow("104") << "104"
                         << "01234"
                         << "" << QByteArray("4548") << febraban << QByteArray("0910") << comandada;
    QTest::newRow("237") << "237"
                         << "01234"
                         << "000000098765" << QByteArray("4548") << febraban << QByteArray("0910") << comandada;
    // 341's write-off has occurrence 10 and no reason code, yet it still gets a reason text.
    QTest::newRow("341") << "341"
                         << "1234"
                         << "98765" << QByteArray("0811")
                         << "08 - Nome do pagador não informado ou deslocado; 11 - CEP não numérico ou inválido"
                         << QByteArray("10") << "Baixa por ter sido liquidado";
    QTest::newRow("756") << "756"
                         << "01234"
                         << "000000098765" << QByteArray("4548") << febraban << QByteArray("0910") << comandada;
}

void TestCnab::retorno240()
{
    QFETCH(QString, banco);
    QFETCH(QString, agencia);
    QFETCH(QString, conta);
    QFETCH(QByteArray, recusa);
    QFETCH(QString, motivoRecusa);
    QFETCH(QByteArray, baixa);
    QFETCH(QString, motivoBaixa);
    // The positions of T move with the bank, while the title values stay the same.
    RetornoTeste r { banco.toLatin1(), PosicoesDoBanco(banco.toLatin1()) };
    // Paid 1,234.56 + 12.30 interest on the 12th, credited on the 13th.
    const ContaAmostra &amostra = Conta(banco.toLatin1().constData());
    // The U fields run in 15-digit steps from 18. Interest is 12,30, pago is 1246,86 = 1234,56 +
    // 12,30 at 78, and líquido is 1244,36 = 1246,86 − 2,50 fee at 93, followed by the occurrence
    // and credit dates.
    r.titulo("06", amostra.nossoNumero[0], "000000000123456", "",
        "000000000001230"
        "000000000000000|000000000000000|000000000000000|000000000124686|000000000124436|000000000000000|"
        "000000000000000|12012027|13012027");
    // Paid with a discount of 10.00.
    r.titulo("06", "12345670000000002", "000000000010000", "",
        "000000000000000"
        "000000000001000|000000000000000|000000000000000|000000000009000|000000000008750|000000000000000|"
        "000000000000000|05012027|06012027");
    // Movement 03 with the bank's reason codes gives a refused title, its reasons joined with ";
    // ".
    r.titulo("03", "12345670000000003", "000000000005000", recusa.constData(), "");
    // The first two characters are the occurrence and the rest are reason codes, so "0910" gives
    // occurrence 09 with reason 10.
    r.titulo(baixa.left(2).constData(), "12345670000000004", "000000000007000", baixa.mid(2).constData(), "");
    // Movement 02 gives a registered title.
    r.titulo("02", "12345670000000005", "000000000001000", "", "");
    const LeituraRetorno l = LerRetorno(r.bytes());
    QVERIFY2(l.ok(), qPrintable(l.erro));
    const Retorno &ret = l.retorno;
    QCOMPARE(ret.banco, banco);
    QCOMPARE(ret.sequencia, 456);
    QCOMPARE(ret.geracao, QDate(2027, 1, 15));
    QCOMPARE(ret.agencia, agencia);
    QCOMPARE(ret.conta, conta);
    QCOMPARE(ret.quantidadeTitulos, 5);
    // 1234,56 + 100,00 + 50,00 + 70,00 + 10,00 = 1464,56, the sum of all five titles whatever
    // their situation.
    QCOMPARE(ret.valorTotal, Reais("1464,56"));
    QCOMPARE(ret.titulos.size(), 5);
    const TituloRetorno &pago = ret.titulos[0];
    QCOMPARE(pago.linha, 3);
    QCOMPARE(pago.situacao, Situacao::Pago);
    QCOMPARE(pago.nossoNumero, QString::fromLatin1(amostra.nossoNumero[0]));
    QCOMPARE(pago.seuNumero, QStringLiteral("NF-1001"));
    QCOMPARE(pago.idRecebimento, QStringLiteral("4711"));
    QCOMPARE(pago.vencimento, QDate(2027, 1, 10));
    QCOMPARE(pago.valorTitulo, Reais("1234,56"));
    QCOMPARE(pago.juros, Reais("12,30"));
    QCOMPARE(pago.valorPago, Reais("1246,86"));
    QCOMPARE(pago.tarifa, Reais("2,50"));
    QCOMPARE(pago.valorLiquido, Reais("1244,36"));
    QCOMPARE(pago.dataOcorrencia, QDate(2027, 1, 12));
    QCOMPARE(pago.dataCredito, QDate(2027, 1, 13));
    const TituloRetorno &desconto = ret.titulos[1];
    QCOMPARE(desconto.situacao, Situacao::Pago);
    QCOMPARE(desconto.desconto, Reais("10,00"));
    QCOMPARE(desconto.valorPago, Reais("90,00"));
    const TituloRetorno &recusado = ret.titulos[2];
    QCOMPARE(recusado.situacao, Situacao::Recusado);
    QCOMPARE(recusado.codigoOcorrencia, QStringLiteral("03"));
    QCOMPARE(recusado.motivo, motivoRecusa);
    QCOMPARE(ret.titulos[3].situacao, Situacao::Baixado);
    QCOMPARE(ret.titulos[3].motivo, motivoBaixa);
    QCOMPARE(ret.titulos[4].situacao, Situacao::Registrado);
    // LF alone, and no final newline, read the same.
    QByteArray soLf = r.bytes("\n");
    QCOMPARE(LerRetorno(soLf).retorno.titulos.size(), 5);
    // Removes the final LF, so the file ends right after the last record.
    soLf.chop(1);
    QCOMPARE(LerRetorno(soLf).retorno.titulos.size(), 5);
    // Titles of another kind of collection are totalled apart in the trailer.
    QList<QByteArray> partido = Linhas(r.bytes());
    // The second-to-last line is the lot trailer.
    QByteArray &trailer = partido[partido.size() - 2];
    // Puts 3 titles and 1000,00 at positions 24 to 46, and 2 titles and 464,56 at 93 to 115. The
    // reader adds the groups, giving 5 titles and 1464,56, the same as one group.
    trailer.replace(23, 23,
        "000003"
        "00000000000100000");
    trailer.replace(92, 23,
        "000002"
        "00000000000046456");
    const LeituraRetorno p = LerRetorno(partido.join('\n'));
    QVERIFY2(p.ok(), qPrintable(p.erro));
    QCOMPARE(p.retorno.quantidadeTitulos, 5);
    QCOMPARE(p.retorno.valorTotal, Reais("1464,56"));
}

void TestCnab::remessa400_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QByteArray>("esperado");
    // CNAB 400 records are 400 bytes wide.
    const auto registro = [](Pedacos p) { return Registro(p, 400); };

    // Bradesco, CNAB 400 cobrança.
    QTest::newRow("237 header") << "237" << 1
                                << registro({ { 1, "01REMESSA01COBRANCA" },
                                       { 27, "00000000000001234567|COMERCIO DE PECAS LTDA" }, { 77, "237BRADESCO" },
                                       { 95, "141226" }, { 109, "MX|0000123" }, { 395, "000001" } });
    QTest::newRow("237 detalhe")
        << "237" << 2
        << registro({ { 1, "1|00000|0|00000|0000000|0|0|009|01234|0098765|4|4711" },
               { 63, "000|2|0200|000000000013|0000000000|2|N" }, { 106, "2" },
               { 109,
                   "01|NF-1001   "
                   "|100127|0000000123456|000|00000|01|N|011226|06|10|0000000000041|050127|0000000001000|0000000000000|"
                   "0000000000000|01|00012345678909|JOSE DA CONCEICAO AVILA" },
               { 275, "RUA DAS ACACIAS, 45" }, { 327, "01234567" }, { 395, "000002" } });
    QTest::newRow("237 trailer") << "237" << 4 << registro({ { 1, "9" }, { 395, "000004" } });

    // Itaú, CNAB 400 cobrança.
    QTest::newRow("341 header") << "341" << 1
                                << registro({ { 1, "01REMESSA01COBRANCA" }, { 27, "1234|00|98765|4" },
                                       { 47, "COMERCIO DE PECAS LTDA" }, { 77, "341BANCO ITAU SA" }, { 95, "141226" },
                                       { 395, "000001" } });
    QTest::newRow("341 detalhe")
        << "341" << 2
        << registro({ { 1, "1|02|12345678000195|1234|00|98765|4" }, { 34, "0000|4711" },
               { 63, "12345678|0000000000000|109" }, { 108, "I|01|NF-1001" },
               { 121,
                   "100127|0000000123456|341|00000|01|N|011226|09|00|0000000000041|050127|0000000001000|0000000000000|"
                   "0000000000000|01|00012345678909|JOSE DA CONCEICAO AVILA" },
               { 275, "RUA DAS ACACIAS, 45" }, { 315, "JARDIM SAO J|01234567|SAO PAULO" }, { 350, "SP" },
               { 386, "110127|10" }, { 395, "000002" } });
    QTest::newRow("341 multa") << "341" << 3 << registro({ { 1, "2|1|11012027|0000000002469" }, { 395, "000003" } });
    QTest::newRow("341 trailer") << "341" << 5 << registro({ { 1, "9" }, { 395, "000005" } });

    // Banco do Brasil, CNAB 400 (agreements above 1,000,000).
    QTest::newRow("001 header") << "001" << 1
                                << registro({ { 1, "01REMESSA01COBRANCA" },
                                       { 27, "1234|5|00098765|4|000000|COMERCIO DE PECAS LTDA" },
                                       { 77, "001BANCODOBRASIL" }, { 95, "141226|0000123" }, { 130, "1234567" },
                                       { 395, "000001" } });
    QTest::newRow("001 detalhe") << "001" << 2
                                 << registro({ { 1, "7|02|12345678000195|1234|5|00098765|4|1234567|4711" },
                                        { 64, "12345670000000001|00|00" }, { 92, "019|0|000000" },
                                        { 107, "17|01|NF-1001" }, { 121, "100127|0000000123456|001|0000" },
                                        { 148,
                                            "01|N|011226|06|00|0000000000041|050127|0000000001000|0000000000000|"
                                            "0000000000000|01|00012345678909|JOSE DA CONCEICAO AVILA" },
                                        { 275, "RUA DAS ACACIAS, 45" }, { 315, "JARDIM SAO J|01234567|SAO PAULO" },
                                        { 350, "SP" }, { 392, "10" }, { 395, "000002" } });
    QTest::newRow("001 multa") << "001" << 3 << registro({ { 1, "5|99|1|110127|000000002469" }, { 395, "000003" } });
    QTest::newRow("001 trailer") << "001" << 5 << registro({ { 1, "9" }, { 395, "000005" } });
}

void TestCnab::remessa400()
{
    QFETCH(QString, banco);
    QFETCH(int, linha);
    QFETCH(QByteArray, esperado);
    const ArquivoGerado arquivo = GerarRemessa(Amostra(banco.toLatin1().constData(), Layout::Cnab400));
    QVERIFY2(arquivo.erro.isEmpty(), qPrintable(arquivo.erro));
    // All three banks use the same file name pattern in CNAB 400.
    QCOMPARE(arquivo.nome, QStringLiteral("CB141223.REM"));
    const QList<QByteArray> linhas = Linhas(arquivo.bytes);
    // Every record is 400 bytes plus CR LF, 402 in all.
    QCOMPARE(arquivo.bytes.size(), linhas.size() * 402);
    QVERIFY(linha <= linhas.size());
    const QByteArray obtido = linhas[linha - 1];
    for (int i = 0; i < 400; ++i)
        QVERIFY2(obtido[i] == esperado[i],
            qPrintable(
                QStringLiteral("posição %1:\n%2\n%3").arg(i + 1).arg(QLatin1String(obtido), QLatin1String(esperado))));
    QCOMPARE(obtido, esperado);
}

namespace {

// Where a bank's CNAB 400 return detail places what differs between banks.
struct Posicoes400
{
    // The first byte of a detail record.
    char tipo;
    // Where the header holds the file sequence, and in how many digits.
    int sequencia, tamanhoSequencia; // the header's file sequence
    int nossoNumero, idRecebimento, tarifa, tamanhoTarifa, credito, motivos;
};

Posicoes400 Posicoes400DoBanco(const QByteArray &banco)
{
    // 001 has detail type 7, a 7-digit sequence at 101 and a 7-digit fee. The others have a
    // 5-digit sequence at 109 and a 13-digit fee, and 341 differs from the rest only in nosso
    // número and motivos.
    if (banco == "001")
        return { '7', 101, 7, 64, 39, 182, 7, 176, 87 };
    if (banco == "341")
        return { '1', 109, 5, 86, 38, 176, 13, 296, 378 };
    return { '1', 109, 5, 71, 38, 176, 13, 296, 319 };
}

QByteArray Zeros(qint64 n, int tamanho)
{
    // For example, Zeros(250, 13) gives "0000000000250". A number wider than tamanho is not cut.
    return QByteArray::number(n).rightJustified(tamanho, '0');
}

struct Retorno400Teste
{
    QByteArray banco;
    Posicoes400 p;
    QList<QByteArray> linhas;

    // The header is record 1, so the first detail carries 000002. Amounts are cents in 13 digits,
    // with desconto, pago and juros side by side from 241, which puts pago at 254 to 266.
    void titulo(const char *movimento, const QByteArray &nosso, qint64 valor, const char *motivos, qint64 pago = 0,
        qint64 juros = 0, qint64 desconto = 0)
    {
        linhas << Registro({ { 1, QByteArray(1, p.tipo) }, { p.idRecebimento, "4711" }, { p.nossoNumero, nosso },
                               { 109, QByteArray(movimento) + "120127|NF-1001" }, { 147, "100127" + Zeros(valor, 13) },
                               { p.tarifa, Zeros(250, p.tamanhoTarifa) },
                               { 241, Zeros(desconto, 13) + Zeros(pago, 13) + Zeros(juros, 13) },
                               { p.credito, "130127" }, { p.motivos, motivos }, { 395, Zeros(linhas.size() + 2, 6) } },
            400);
    }
    QByteArray bytes() const
    {
        QList<QByteArray> todas;
        // The 2 at position 2 marks a return; the "400 remessa" row of malformado writes 1 there.
        // The bank goes at 77 and the file sequence at the bank's own position.
        todas << Registro({ { 1, "02RETORNO01COBRANCA" }, { 77, banco }, { 95, "150127" },
                              { p.sequencia, Zeros(456, p.tamanhoSequencia) }, { 395, "000001" } },
            400);
        todas << linhas;
        // The trailer puts the bank at positions 5 to 7 and numbers itself one past the records
        // before it.
        todas << Registro({ { 1, "9201" + banco }, { 395, Zeros(todas.size() + 1, 6) } }, 400);
        return todas.join("\r\n") + "\r\n";
    }
};

} // namespace

void TestCnab::retorno400_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QByteArray>("recusa");
    QTest::addColumn<QString>("motivoRecusa");
    QTest::newRow("237") << "237" << QByteArray("4548") << "45 - Nome do pagador não informado; 48 - CEP inválido";
    QTest::newRow("341") << "341" << QByteArray("0811")
                         << "08 - Nome do pagador não informado ou deslocado; 11 - CEP não numérico ou inválido";
    QTest::newRow("001") << "001" << QByteArray("42") << "42 - CEP/UF inválido ou não compatíveis";
}

// A return of the titles of a remittance: paid with interest, paid with a
// discount, refused with its reason, written off; every record numbered.
void TestCnab::retorno400()
{
    QFETCH(QString, banco);
    QFETCH(QByteArray, recusa);
    QFETCH(QString, motivoRecusa);
    const QByteArray b = banco.toLatin1();
    const QByteArray nosso = Conta(b.constData()).nossoNumero[0];
    Retorno400Teste r { b, Posicoes400DoBanco(b) };
    // 123456 cents paid as 124686 with 1230 of interest. The second title is 10000 paid as 9000
    // with 1000 of discount.
    r.titulo("06", nosso, 123456, "", 124686, 1230);
    r.titulo("06", nosso, 10000, "", 9000, 0, 1000);
    r.titulo("03", nosso, 5000, recusa.constData());
    // The write-off occurrence is 09 for 341 and 10 for the others.
    r.titulo(b == "341" ? "09" : "10", nosso, 7000, "");
    const LeituraRetorno l = LerRetorno(r.bytes());
    QVERIFY2(l.ok(), qPrintable(l.erro));
    const Retorno &ret = l.retorno;
    QCOMPARE(ret.layout, Layout::Cnab400);
    QCOMPARE(ret.banco, banco);
    QCOMPARE(ret.sequencia, 456);
    QCOMPARE(ret.geracao, QDate(2027, 1, 15));
    QCOMPARE(ret.titulos.size(), 4);
    QCOMPARE(ret.quantidadeTitulos, 4);
    // 1234,56 + 100,00 + 50,00 + 70,00 = 1454,56.
    QCOMPARE(ret.valorTotal, Reais("1454,56"));
    const TituloRetorno &pago = ret.titulos[0];
    QCOMPARE(pago.linha, 2);
    QCOMPARE(pago.situacao, Situacao::Pago);
    QCOMPARE(pago.nossoNumero, QString::fromLatin1(nosso));
    QCOMPARE(pago.seuNumero, QStringLiteral("NF-1001"));
    QCOMPARE(pago.idRecebimento, QStringLiteral("4711"));
    QCOMPARE(pago.vencimento, QDate(2027, 1, 10));
    QCOMPARE(pago.dataOcorrencia, QDate(2027, 1, 12));
    QCOMPARE(pago.dataCredito, QDate(2027, 1, 13));
    QCOMPARE(pago.valorTitulo, Reais("1234,56"));
    QCOMPARE(pago.valorPago, Reais("1246,86"));
    QCOMPARE(pago.juros, Reais("12,30"));
    QCOMPARE(pago.tarifa, Reais("2,50"));
    QCOMPARE(pago.valorLiquido, Reais("1244,36"));
    QCOMPARE(ret.titulos[1].desconto, Reais("10,00"));
    QCOMPARE(ret.titulos[1].valorPago, Reais("90,00"));
    QCOMPARE(ret.titulos[2].situacao, Situacao::Recusado);
    QCOMPARE(ret.titulos[2].motivo, motivoRecusa);
    QCOMPARE(ret.titulos[3].situacao, Situacao::Baixado);

    // A record out of its number is refused, naming the line.
    QList<QByteArray> linhas = Linhas(r.bytes());
    // Index 394 is position 395. The third line should carry 000003.
    linhas[2].replace(394, 6, "000009");
    QCOMPARE(LerRetorno(linhas.join('\n')).erro,
        QStringLiteral("Linha 3: número do registro \"000009\" (posições 395 a 400) fora de ordem; esperado 000003."));
}

void TestCnab::retornoDaConta_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("convenio");
    QTest::addColumn<QString>("agencia");
    QTest::addColumn<QString>("erro");
    // The header holds convênio 001234567 and agency 01234. Account values 1234567 and 1234 match
    // them once leading zeros are ignored.
    QTest::newRow("a mesma, com zeros") << "001"
                                        << "1234567"
                                        << "1234"
                                        << "";
    QTest::newRow("outro banco") << "341"
                                 << "1234567"
                                 << "1234"
                                 << "O banco do arquivo (001) não é o da conta (341).";
    QTest::newRow("outro convênio") << "001"
                                    << "7654321"
                                    << "1234"
                                    << "O convênio do arquivo (001234567) não é o da conta (7654321).";
    QTest::newRow("outra agência") << "001"
                                   << "1234567"
                                   << "4321"
                                   << "A agência do arquivo (01234) não é a da conta (4321).";
}

// The return's header against the account it is processed for.
void TestCnab::retornoDaConta()
{
    QFETCH(QString, banco);
    QFETCH(QString, convenio);
    QFETCH(QString, agencia);
    QFETCH(QString, erro);
    // The file is always a 001 return with the default positions; only the account changes with
    // the row.
    RetornoTeste r { "001", {} };
    r.titulo("02", "12345670000000001", "000000000010000", "", "");
    const LeituraRetorno l = LerRetorno(r.bytes());
    QVERIFY(l.ok());
    Beneficiario conta = Empresa(banco.toLatin1().constData());
    conta.convenio = convenio;
    conta.agencia = agencia;
    QString motivo;
    // Returns true only when the file matches the account, and the reason is left empty in that
    // case.
    QCOMPARE(RetornoDaConta(l.retorno, conta, &motivo), erro.isEmpty());
    QCOMPARE(motivo, erro);
}

void TestCnab::malformado_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("erro");

    RetornoTeste r { "001", {} };
    r.titulo("06", "1", "000000000010000", "",
        "000000000000000000000000000000000000000000000000000000000000000000000000010000");
    // The good file: six records of 242 bytes with one title.
    const QByteArray bom = r.bytes();
    QList<QByteArray> linhas = Linhas(bom);
    const auto juntar = [](const QList<QByteArray> &l) -> QByteArray { return l.join('\n') + '\n'; };

    QTest::newRow("vazio") << QByteArray() << "Linha 1: o arquivo está vazio.";
    // A lone LF reads as one empty record.
    QTest::newRow("só uma quebra") << QByteArray("\n")
                                   << "Linha 1: o registro tem 0 caracteres; um retorno tem registros de 240 ou 400.";
    QTest::newRow("largura errada") << QByteArray(
        239, '0') << "Linha 1: o registro tem 239 caracteres; um retorno tem registros de 240 ou 400.";
    QByteArray curta = bom;
    // Index 242 × 2 + 10 falls inside the third record, leaving it 239 bytes.
    curta.remove(242 * 2 + 10, 1);
    QTest::newRow("linha curta") << curta << "Linha 3: o registro tem 239 caracteres; os demais têm 240.";
    QByteArray acento = bom;
    // Index 50 of the fourth record is position 51. The message shows the byte's value, 195.
    acento[242 * 3 + 50] = char(0xC3);
    QTest::newRow("não ASCII") << acento << "Linha 4: caractere inválido (código 195) na posição 51.";
    QTest::newRow("linha em branco") << QByteArray(bom).insert(242, "\r\n")
                                     << "Linha 2: o registro tem 0 caracteres; os demais têm 240.";
    // Keeps only the file header, lot header, T and U.
    QTest::newRow("sem rodapés") << juntar(linhas.mid(0, 4))
                                 << "Linha 4: o arquivo termina sem o rodapé do lote (registro 5).";
    QTest::newRow("sem rodapé do arquivo")
        << juntar(linhas.mid(0, 5)) << "Linha 5: o arquivo termina sem o rodapé do arquivo (registro 9).";
    QList<QByteArray> estrangeiro = linhas;
    // Every line's bank is changed, so the header's bank itself is unknown.
    for (QByteArray &l : estrangeiro)
        l.replace(0, 3, "999");
    QTest::newRow("banco desconhecido") << juntar(estrangeiro) << "Linha 1: o banco 999 não é lido no layout CNAB 240.";
    QList<QByteArray> misturado = linhas;
    // Changes only the U line's bank.
    misturado[3].replace(0, 3, "341");
    QTest::newRow("banco misturado") << juntar(misturado) << "Linha 4: o banco 341 não é o do cabeçalho (001).";
    QList<QByteArray> remessa = linhas;
    // Index 142 is position 143, where bytes() writes 2 for a return.
    remessa[0][142] = '1';
    QTest::newRow("remessa") << juntar(remessa)
                             << "Linha 1: o arquivo não é um retorno (é uma remessa ou outro arquivo).";
    QList<QByteArray> semU = linhas;
    semU.removeAt(3);
    QTest::newRow("T sem U") << juntar(semU) << "Linha 3: segmento T sem o segmento U depois dele.";
    QList<QByteArray> contagem = linhas;
    // The lot trailer now says 5 records, while the header, T, U and trailer make 4.
    contagem[4].replace(17, 6, "000005");
    QTest::newRow("registros do lote") << juntar(contagem)
                                       << "Linha 5: o rodapé do lote diz 5 registros; o lote tem 4.";
    QList<QByteArray> titulos = linhas;
    // Position 24 holds the title count.
    titulos[4].replace(23, 6, "000002");
    QTest::newRow("títulos do lote") << juntar(titulos) << "Linha 5: o rodapé do lote diz 2 títulos; o lote tem 1.";
    QList<QByteArray> caucionada = linhas;
    // Position 70 holds another group's title count. It adds to the first group's 1, giving 2
    // against 1 and the same message as the row above.
    caucionada[4].replace(69, 6, "000001");
    QTest::newRow("títulos de outra carteira")
        << juntar(caucionada) << "Linha 5: o rodapé do lote diz 2 títulos; o lote tem 1.";
    QList<QByteArray> soma = linhas;
    // Positions 30 to 46 hold the cents: 10001 is 100,01 against the title's 100,00.
    soma[4].replace(29, 17, "00000000000010001");
    QTest::newRow("soma do lote") << juntar(soma)
                                  << "Linha 5: o rodapé do lote soma 100,01; os títulos do lote somam 100,00.";
    QList<QByteArray> total = linhas;
    // The file trailer now says 7 records against 6.
    total[5].replace(23, 6, "000007");
    QTest::newRow("registros do arquivo")
        << juntar(total) << "Linha 6: o rodapé do arquivo diz 7 registros; o arquivo tem 6.";
    QList<QByteArray> letras = linhas;
    // Positions 78 to 80 of the U lie inside valorPago at 78 to 92, and the message quotes the
    // whole field.
    letras[3].replace(77, 3, "1X2");
    QTest::newRow("valor com letra") << juntar(
        letras) << "Linha 4: valor inválido no campo valorPago (posições 78 a 92): \"1X2000000000010\".";
    QList<QByteArray> depois = linhas;
    depois << linhas[5];
    QTest::newRow("depois do rodapé") << juntar(depois) << "Linha 7: registro depois do rodapé do arquivo.";
    QList<QByteArray> ordem = linhas;
    std::swap(ordem[1], ordem[4]);
    QTest::newRow("fora de ordem") << juntar(ordem) << "Linha 2: registro do tipo \"5\" fora de ordem (esperado: 1).";

    // A 237 return with one title: header, detail and trailer.
    Retorno400Teste r400 { "237", Posicoes400DoBanco("237") };
    r400.titulo("06", "000000000013", 10000, "", 10000);
    const QList<QByteArray> linhas400 = Linhas(r400.bytes());
    // Keeps the header and detail only.
    QTest::newRow("400 sem rodapé") << juntar(linhas400.mid(0, 2))
                                    << "Linha 2: o arquivo termina sem o rodapé do arquivo (registro 9).";
    QList<QByteArray> estrangeiro400 = linhas400;
    // Index 76 starts the bank at 77 to 79, which becomes 104, a bank read only in CNAB 240.
    estrangeiro400[0].replace(76, 3, "104");
    QTest::newRow("400 banco desconhecido")
        << juntar(estrangeiro400) << "Linha 1: o banco 104 não é lido no layout CNAB 400.";
    QList<QByteArray> remessa400 = linhas400;
    // Position 2 of the header holds 2 for a return and is changed to 1.
    remessa400[0][1] = '1';
    QTest::newRow("400 remessa") << juntar(remessa400)
                                 << "Linha 1: o arquivo não é um retorno (é uma remessa ou outro arquivo).";
    QList<QByteArray> rodape400 = linhas400;
    // Changes the trailer's bank at positions 5 to 7.
    rodape400[2].replace(4, 3, "341");
    QTest::newRow("400 rodapé de outro banco")
        << juntar(rodape400) << "Linha 3: o banco 341 do rodapé não é o do cabeçalho (237).";
    QList<QByteArray> valor400 = linhas400;
    // Index 260 is position 261, the eighth byte of valorPago at 254 to 266.
    valor400[1].replace(260, 1, " ");
    QTest::newRow("400 valor com branco")
        << juntar(valor400) << "Linha 2: valor inválido no campo valorPago (posições 254 a 266): \"0000000 10000\".";
}

void TestCnab::malformado()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, erro);
    const LeituraRetorno l = LerRetorno(bytes);
    QCOMPARE(l.erro, erro);
    // A refused file yields no titles at all.
    QVERIFY(l.retorno.titulos.isEmpty());
    // linhaErro must equal the number between "Linha " and the colon: section(' ', 1, 1) of "Linha
    // 3: …" gives "3:", and chopped(1) leaves 3.
    QCOMPARE(l.linhaErro, erro.section(u' ', 1, 1).chopped(1).toInt());
}

void TestCnab::qualquerByte_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    // Two titles each: the 240 file has 8 records of 242 bytes (1936), the 400 file has 4 records
    // of 402 (1608).
    RetornoTeste r240 { "341", PosicoesDoBanco("341") };
    r240.titulo("06", "123456789", "000000000010000", "", "");
    r240.titulo("03", "123456797", "000000000010000", "0811", "");
    QTest::newRow("240") << r240.bytes();
    Retorno400Teste r400 { "001", Posicoes400DoBanco("001") };
    r400.titulo("06", "12345670000000001", 10000, "", 10000);
    r400.titulo("03", "12345670000000002", 10000, "42");
    QTest::newRow("400") << r400.bytes();
}

// Every byte of a good return replaced by a digit, a letter, a blank, a line
// break, an accented byte or cut there: read or refused naming the line, and
// never a title from a refused file.
void TestCnab::qualquerByte()
{
    QFETCH(QByteArray, arquivo);
    QVERIFY(LerRetorno(arquivo).ok());
    // Seven replacements per byte make 13552 reads for the 240 file, plus one cut file per byte.
    for (qsizetype i = 0; i < arquivo.size(); ++i) {
        for (char c : { '0', '9', 'A', ' ', '\n', '\r', char(0xE9) }) {
            QByteArray mudado = arquivo;
            mudado[i] = c;
            const LeituraRetorno l = LerRetorno(mudado);
            // A refused read must carry no titles, and its message must begin with its own line
            // number.
            QVERIFY(l.ok()
                || (l.retorno.titulos.isEmpty() && l.erro.startsWith(QStringLiteral("Linha %1: ").arg(l.linhaErro))));
        }
        // left(i) is always shorter than the file. Only losing the final CR LF (i = size − 2) or
        // the final LF (i = size − 1) may still read; any shorter prefix must be refused.
        const LeituraRetorno cortado = LerRetorno(arquivo.left(i));
        QVERIFY(!cortado.ok() || i >= arquivo.size() - 2);
    }
}

void TestCnab::datas_data()
{
    QTest::addColumn<QByteArray>("campo");
    QTest::addColumn<QDate>("data");
    QTest::newRow("DDMMAAAA") << QByteArray("01022024") << QDate(2024, 2, 1);
    QTest::newRow("29 de fevereiro") << QByteArray("29022024") << QDate(2024, 2, 29);
    QTest::newRow("dia que não existe") << QByteArray("29022023") << QDate();
    QTest::newRow("mês 13") << QByteArray("01132024") << QDate();
    QTest::newRow("zeros") << QByteArray("00000000") << QDate();
    QTest::newRow("brancos") << QByteArray("        ") << QDate();
    QTest::newRow("letra") << QByteArray("0102202A") << QDate();
    QTest::newRow("sinal") << QByteArray("+1022024") << QDate();
    // Two-digit years 00 to 69 read as 20xx and 70 to 99 as 19xx.
    QTest::newRow("DDMMAA deste século") << QByteArray("311269") << QDate(2069, 12, 31);
    QTest::newRow("DDMMAA do século passado") << QByteArray("010170") << QDate(1970, 1, 1);
    QTest::newRow("DDMMAA zeros") << QByteArray("000000") << QDate();
    QTest::newRow("DDMMAA com branco") << QByteArray("01012 ") << QDate();
}

// Dates of the banks' fields: DDMMAAAA, or DDMMAA read from 1970 to 2069;
// zeros, blanks and impossible days are no date.
void TestCnab::datas()
{
    QFETCH(QByteArray, campo);
    QFETCH(QDate, data);
    // The field starts at 3 because "XX" fills positions 1 and 2. The "YY" after it shows that
    // Data reads only the field's width. Six bytes select Data6 and anything else Data8.
    const Campo c { "data", 3, int(campo.size()), campo.size() == 6 ? Tipo::Data6 : Tipo::Data8 };
    QCOMPARE(Data("XX" + campo + "YY", c), data);
}

QTEST_GUILESS_MAIN(TestCnab)
#include "tst_cnab.moc"
