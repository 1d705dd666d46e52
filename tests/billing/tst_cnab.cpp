#include "billing/cnab/ArquivoCnab.h"

#include <QTest>

#include <utility>

using namespace Cnab;

namespace {

using Pedacos = std::initializer_list<std::pair<int, QByteArray>>;

// A record of largura blanks with each text at its 1-based position, as the
// bank's manual places it: the expected bytes are written from the manuals'
// tables, apart from the program's own tables.
QByteArray Registro(Pedacos pedacos, int largura = 240)
{
    QByteArray r(largura, ' ');
    for (const auto &[posicao, texto] : pedacos)
        r.replace(posicao - 1, texto.size(), texto);
    return r;
}

Money Reais(const char *texto)
{
    return *Money::parse(QString::fromLatin1(texto));
}

Beneficiario Empresa(const char *banco)
{
    Beneficiario b;
    b.banco = QString::fromLatin1(banco);
    b.agencia = QStringLiteral("1234");
    b.agenciaDv = QStringLiteral("5");
    b.conta = QStringLiteral("98765");
    b.contaDv = QStringLiteral("4");
    b.convenio = QStringLiteral("1234567");
    b.carteira = QStringLiteral("17");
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
    r.sequencia = 123;
    r.geracao = QDate(2026, 12, 14);
    r.hora = QTime(10, 30, 0);
    TituloRemessa t;
    t.nossoNumero = QStringLiteral("12345670000000001");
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
    t.pagador = { QStringLiteral("José da Conceição Ávila"), QStringLiteral("123.456.789-09"),
        QStringLiteral("Rua das Acácias, 45"), QStringLiteral("Jardim São José"), QStringLiteral("01234-567"),
        QStringLiteral("São Paulo"), QStringLiteral("sp") };
    r.titulos << t;
    TituloRemessa u;
    u.nossoNumero = QStringLiteral("12345670000000002");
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
    void remessa240_data();
    void remessa240();
    void arquivoRemessa240_data();
    void arquivoRemessa240();
    void valorQueNaoCabe();
    void retorno240_data();
    void retorno240();
    void malformado_data();
    void malformado();
};

void TestCnab::remessa240_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QByteArray>("esperado");

    // Banco do Brasil, CNAB 240 cobrança, version 04 of the bank's manual.
    QTest::newRow("001 header do arquivo")
        << "001" << 1
        << Registro({ { 1, "00100000" }, { 18, "212345678000195" }, { 33, "001234567001417019" },
               { 53,
                   "012345000000098765"
                   "4" },
               { 73, "COMERCIO DE PECAS LTDA" }, { 103, "BANCO DO BRASIL S.A." },
               { 143,
                   "114122026103000000123083"
                   "00000" } });
    QTest::newRow("001 header do lote") << "001" << 2
                                        << Registro({ { 1, "00100011R01" }, { 12, "  042" }, { 18, "2012345678000195" },
                                               { 34, "001234567001417019" },
                                               { 54,
                                                   "012345000000098765"
                                                   "4" },
                                               { 74, "COMERCIO DE PECAS LTDA" },
                                               { 184,
                                                   "00000123"
                                                   "14122026"
                                                   "00000000" } });
    QTest::newRow("001 segmento P") << "001" << 3
                                    << Registro({ { 1, "0010001300001P 01" },
                                           { 18,
                                               "012345000000098765"
                                               "4" },
                                           { 38, "12345670000000001" },
                                           { 58,
                                               "7"
                                               "1"
                                               " "
                                               "2"
                                               "2"
                                               "NF-1001" },
                                           { 78,
                                               "10012027"
                                               "000000000123456"
                                               "00000"
                                               " "
                                               "02"
                                               "N"
                                               "01122026" },
                                           { 118,
                                               "1"
                                               "11012027"
                                               "000000000000041" },
                                           { 142,
                                               "1"
                                               "05012027"
                                               "000000000001000" },
                                           { 166,
                                               "000000000000000"
                                               "000000000000000"
                                               "4711" },
                                           { 221,
                                               "110"
                                               "0"
                                               "000"
                                               "09"
                                               "0000000000" } });
    QTest::newRow("001 segmento Q") << "001" << 4
                                    << Registro({ { 1, "0010001300002Q 01" },
                                           { 18,
                                               "1000012345678909"
                                               "JOSE DA CONCEICAO AVILA" },
                                           { 74, "RUA DAS ACACIAS, 45" },
                                           { 114,
                                               "JARDIM SAO JOSE"
                                               "01234567"
                                               "SAO PAULO" },
                                           { 152,
                                               "SP"
                                               "0" },
                                           { 155, "000000000000000" }, { 210, "000" } });
    QTest::newRow("001 segmento R") << "001" << 5
                                    << Registro({ { 1, "0010001300003R 01" },
                                           { 18,
                                               "0"
                                               "00000000"
                                               "000000000000000" },
                                           { 42,
                                               "0"
                                               "00000000"
                                               "000000000000000" },
                                           { 66,
                                               "1"
                                               "11012027"
                                               "000000000002469" },
                                           { 200,
                                               "00000000"
                                               "000"
                                               "00000" },
                                           { 217, "000000000000" }, { 231, "0" } });
    QTest::newRow("001 segmento P sem instruções") << "001" << 6
                                                   << Registro({ { 1, "0010001300004P 01" },
                                                          { 18,
                                                              "012345000000098765"
                                                              "4" },
                                                          { 38, "12345670000000002" },
                                                          { 58,
                                                              "7"
                                                              "1"
                                                              " "
                                                              "2"
                                                              "2"
                                                              "NF-1002" },
                                                          { 78,
                                                              "10022027"
                                                              "000000000010000"
                                                              "00000"
                                                              " "
                                                              "02"
                                                              "N"
                                                              "01122026" },
                                                          { 118,
                                                              "3"
                                                              "00000000"
                                                              "000000000000000" },
                                                          { 142,
                                                              "0"
                                                              "00000000"
                                                              "000000000000000" },
                                                          { 166,
                                                              "000000000000000"
                                                              "000000000000000"
                                                              "4712" },
                                                          { 221,
                                                              "300"
                                                              "0"
                                                              "000"
                                                              "09"
                                                              "0000000000" } });
    QTest::newRow("001 trailer do lote") << "001" << 9
                                         << Registro({ { 1, "00100015" },
                                                { 18,
                                                    "000008"
                                                    "000002"
                                                    "00000000000133456"
                                                    "000000"
                                                    "00000000000000000" },
                                                { 70,
                                                    "000000"
                                                    "00000000000000000"
                                                    "000000"
                                                    "00000000000000000" } });
    QTest::newRow("001 trailer do arquivo") << "001" << 10
                                            << Registro({ { 1, "00199999" },
                                                   { 18,
                                                       "000001"
                                                       "000010"
                                                       "000000" } });
}

void TestCnab::remessa240()
{
    QFETCH(QString, banco);
    QFETCH(int, linha);
    QFETCH(QByteArray, esperado);
    const ArquivoGerado arquivo = GerarRemessa(Amostra(banco.toLatin1().constData()));
    QVERIFY2(arquivo.erro.isEmpty(), qPrintable(arquivo.erro));
    const QList<QByteArray> linhas = Linhas(arquivo.bytes);
    QVERIFY(linha <= linhas.size());
    const QByteArray obtido = linhas[linha - 1];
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
    QTest::newRow("001") << "001" << 10 << "CB141223.REM";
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
    QCOMPARE(arquivo.bytes.size(), registros * 242);
    for (int i = 0; i < registros; ++i) {
        QCOMPARE(arquivo.bytes.mid(i * 242 + 240, 2), QByteArray("\r\n"));
        QCOMPARE(arquivo.bytes.mid(i * 242, 3), banco.toLatin1());
    }
    for (char c : arquivo.bytes)
        QVERIFY(c == '\r' || c == '\n' || (c >= ' ' && c <= '~' && !(c >= 'a' && c <= 'z')));
}

// A value too large for its positions refuses the file instead of cutting it.
void TestCnab::valorQueNaoCabe()
{
    Remessa r = Amostra("001");
    r.titulos[1].valor = Reais("10000000000000,00");
    const ArquivoGerado arquivo = GerarRemessa(r);
    QVERIFY(arquivo.bytes.isEmpty());
    QCOMPARE(arquivo.erro,
        QStringLiteral("Título NF-1002: O valor 10.000.000.000.000,00 não cabe no campo valor (posições 86 a 100)."));
    r = Amostra("001");
    r.titulos[0].pagador.documento = QStringLiteral("1234567890123456");
    QVERIFY(GerarRemessa(r).erro.contains(QStringLiteral("inscricaoPagador (posições 19 a 33)")));
    r = Amostra("001");
    r.beneficiario.convenio.clear();
    QCOMPARE(GerarRemessa(r).erro, QStringLiteral("Informe o convênio da conta no banco 001."));
    r = Amostra("999");
    QCOMPARE(GerarRemessa(r).erro, QStringLiteral("O banco 999 não tem remessa no layout CNAB 240."));
}

namespace {

// A return file in FEBRABAN's positions for the titles of a remittance:
// paid with interest, paid with discount, refused, written off.
struct RetornoTeste
{
    QByteArray banco;
    QList<QByteArray> linhas;
    int titulos = 0;
    qint64 centavos = 0;

    void adicionar(Pedacos p) { linhas << Registro(p); }
    void titulo(const char *movimento, const char *nosso, const char *valor, const char *motivos, const char *u)
    {
        const QByteArray seq1 = QByteArray::number(linhas.size() - 1).rightJustified(5, '0');
        const QByteArray seq2 = QByteArray::number(linhas.size()).rightJustified(5, '0');
        linhas << Registro({ { 1,
                                 banco
                                     + "0001"
                                       "3"
                                     + seq1 + "T " + movimento },
            { 18,
                "012345000000098765"
                "4" },
            { 38, nosso }, { 58, "1" }, { 59, "NF-1001" }, { 74, "10012027" }, { 82, valor }, { 97, "001" },
            { 106, "4711" }, { 131, "09" }, { 199, "000000000000250" }, { 214, motivos } });
        linhas << Registro({ { 1,
                                 banco
                                     + "0001"
                                       "3"
                                     + seq2 + "U " + movimento },
            { 18, u } });
        ++titulos;
        centavos += QByteArray(valor).toLongLong();
    }
    QByteArray bytes(const char *fimDeLinha = "\r\n")
    {
        QList<QByteArray> todas;
        todas << Registro({ { 1, banco + "00000" },
            { 18,
                "212345678000195"
                "001234567" },
            { 53,
                "012345000000098765"
                "4" },
            { 143,
                "2"
                "15012027"
                "080000"
                "000456" } });
        todas << Registro({ { 1, banco + "00011T01" }, { 18, "2" } });
        todas << linhas;
        todas << Registro({ { 1, banco + "00015" },
            { 18,
                QByteArray::number(linhas.size() + 2).rightJustified(6, '0')
                    + QByteArray::number(titulos).rightJustified(6, '0')
                    + QByteArray::number(centavos).rightJustified(17, '0') } });
        todas << Registro(
            { { 1, banco + "99999" }, { 18, "000001" + QByteArray::number(todas.size() + 1).rightJustified(6, '0') } });
        return todas.join(fimDeLinha) + fimDeLinha;
    }
};

} // namespace

void TestCnab::retorno240_data()
{
    QTest::addColumn<QString>("banco");
    QTest::newRow("001") << "001";
}

void TestCnab::retorno240()
{
    QFETCH(QString, banco);
    RetornoTeste r { banco.toLatin1() };
    // Paid 1,234.56 + 12.30 interest on the 12th, credited on the 13th.
    r.titulo("06", "12345670000000001", "000000000123456", "          ",
        "000000000001230"
        "000000000000000"
        "000000000000000"
        "000000000000000"
        "000000000124686"
        "000000000124436"
        "000000000000000"
        "000000000000000"
        "12012027"
        "13012027");
    // Paid with a discount of 10.00.
    r.titulo("06", "12345670000000002", "000000000010000", "          ",
        "000000000000000"
        "000000000001000"
        "000000000000000"
        "000000000000000"
        "000000000009000"
        "000000000008750"
        "000000000000000"
        "000000000000000"
        "05012027"
        "06012027");
    r.titulo("03", "12345670000000003", "000000000005000", "4548      ", "");
    r.titulo("09", "12345670000000004", "000000000007000", "10", "");
    r.titulo("02", "12345670000000005", "000000000001000", "", "");
    const LeituraRetorno l = LerRetorno(r.bytes());
    QVERIFY2(l.ok(), qPrintable(l.erro));
    const Retorno &ret = l.retorno;
    QCOMPARE(ret.banco, banco);
    QCOMPARE(ret.sequencia, 456);
    QCOMPARE(ret.geracao, QDate(2027, 1, 15));
    QCOMPARE(ret.agencia, QStringLiteral("01234"));
    QCOMPARE(ret.conta, QStringLiteral("000000098765"));
    QCOMPARE(ret.quantidadeTitulos, 5);
    QCOMPARE(ret.valorTotal, Reais("1464,56"));
    QCOMPARE(ret.titulos.size(), 5);
    const TituloRetorno &pago = ret.titulos[0];
    QCOMPARE(pago.linha, 3);
    QCOMPARE(pago.situacao, Situacao::Pago);
    QCOMPARE(pago.nossoNumero, QStringLiteral("12345670000000001"));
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
    QCOMPARE(recusado.motivo, QStringLiteral("45 - Nome do pagador não informado; 48 - CEP inválido"));
    QCOMPARE(ret.titulos[3].situacao, Situacao::Baixado);
    QCOMPARE(ret.titulos[3].motivo, QStringLiteral("10 - Comandada pelo cliente por arquivo"));
    QCOMPARE(ret.titulos[4].situacao, Situacao::Registrado);
    // LF alone, and no final newline, read the same.
    QByteArray soLf = r.bytes("\n");
    QCOMPARE(LerRetorno(soLf).retorno.titulos.size(), 5);
    soLf.chop(1);
    QCOMPARE(LerRetorno(soLf).retorno.titulos.size(), 5);
}

void TestCnab::malformado_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("erro");

    RetornoTeste r { "001" };
    r.titulo("06", "1", "000000000010000", "",
        "000000000000000000000000000000000000000000000000000000000000000000000000010000");
    const QByteArray bom = r.bytes();
    QList<QByteArray> linhas = Linhas(bom);
    const auto juntar = [](const QList<QByteArray> &l) -> QByteArray { return l.join('\n') + '\n'; };

    QTest::newRow("vazio") << QByteArray() << "Linha 1: o arquivo está vazio.";
    QTest::newRow("só uma quebra") << QByteArray("\n")
                                   << "Linha 1: o registro tem 0 caracteres; um retorno tem registros de 240 ou 400.";
    QTest::newRow("largura errada") << QByteArray(
        239, '0') << "Linha 1: o registro tem 239 caracteres; um retorno tem registros de 240 ou 400.";
    QByteArray curta = bom;
    curta.remove(242 * 2 + 10, 1);
    QTest::newRow("linha curta") << curta << "Linha 3: o registro tem 239 caracteres; os demais têm 240.";
    QByteArray acento = bom;
    acento[242 * 3 + 50] = char(0xC3);
    QTest::newRow("não ASCII") << acento << "Linha 4: caractere inválido (código 195) na posição 51.";
    QTest::newRow("linha em branco") << QByteArray(bom).insert(242, "\r\n")
                                     << "Linha 2: o registro tem 0 caracteres; os demais têm 240.";
    QTest::newRow("sem rodapés") << juntar(linhas.mid(0, 4))
                                 << "Linha 4: o arquivo termina sem o rodapé do lote (registro 5).";
    QTest::newRow("sem rodapé do arquivo")
        << juntar(linhas.mid(0, 5)) << "Linha 5: o arquivo termina sem o rodapé do arquivo (registro 9).";
    QList<QByteArray> estrangeiro = linhas;
    for (QByteArray &l : estrangeiro)
        l.replace(0, 3, "999");
    QTest::newRow("banco desconhecido") << juntar(estrangeiro) << "Linha 1: o banco 999 não é lido no layout CNAB 240.";
    QList<QByteArray> misturado = linhas;
    misturado[3].replace(0, 3, "341");
    QTest::newRow("banco misturado") << juntar(misturado) << "Linha 4: o banco 341 não é o do cabeçalho (001).";
    QList<QByteArray> remessa = linhas;
    remessa[0][142] = '1';
    QTest::newRow("remessa") << juntar(remessa)
                             << "Linha 1: o arquivo não é um retorno (é uma remessa ou outro arquivo).";
    QList<QByteArray> semU = linhas;
    semU.removeAt(3);
    QTest::newRow("T sem U") << juntar(semU) << "Linha 3: segmento T sem o segmento U depois dele.";
    QList<QByteArray> contagem = linhas;
    contagem[4].replace(17, 6, "000005");
    QTest::newRow("registros do lote") << juntar(contagem)
                                       << "Linha 5: o rodapé do lote diz 5 registros; o lote tem 4.";
    QList<QByteArray> titulos = linhas;
    titulos[4].replace(23, 6, "000002");
    QTest::newRow("títulos do lote") << juntar(titulos) << "Linha 5: o rodapé do lote diz 2 títulos; o lote tem 1.";
    QList<QByteArray> soma = linhas;
    soma[4].replace(29, 17, "00000000000010001");
    QTest::newRow("soma do lote") << juntar(soma)
                                  << "Linha 5: o rodapé do lote soma 100,01; os títulos do lote somam 100,00.";
    QList<QByteArray> total = linhas;
    total[5].replace(23, 6, "000007");
    QTest::newRow("registros do arquivo")
        << juntar(total) << "Linha 6: o rodapé do arquivo diz 7 registros; o arquivo tem 6.";
    QList<QByteArray> letras = linhas;
    letras[3].replace(77, 3, "1X2");
    QTest::newRow("valor com letra") << juntar(
        letras) << "Linha 4: valor inválido no campo valorPago (posições 78 a 92): \"1X2000000000010\".";
    QList<QByteArray> depois = linhas;
    depois << linhas[5];
    QTest::newRow("depois do rodapé") << juntar(depois) << "Linha 7: registro depois do rodapé do arquivo.";
    QList<QByteArray> ordem = linhas;
    std::swap(ordem[1], ordem[4]);
    QTest::newRow("fora de ordem") << juntar(ordem) << "Linha 2: registro do tipo \"5\" fora de ordem (esperado: 1).";
}

void TestCnab::malformado()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, erro);
    const LeituraRetorno l = LerRetorno(bytes);
    QCOMPARE(l.erro, erro);
    QVERIFY(l.retorno.titulos.isEmpty());
    QCOMPARE(l.linhaErro, erro.section(u' ', 1, 1).chopped(1).toInt());
}

QTEST_GUILESS_MAIN(TestCnab)
#include "tst_cnab.moc"
