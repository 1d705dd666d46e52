/*
 * Checks how sistema.ini text becomes settings: which section and key hold the database path for
 * the command-line arguments, how mixed-case names are read in several encodings, the update lock,
 * the missing-path cases, the defaults of the optional sections and the receipt-printer section.
 * Most tests parse text with IniFile::fromBytes, pass the result to a reader function and compare
 * its fields with literals. The data-driven tests give each case its own _data row.
 */
#include "data/Windows1252.h"
#include "framework/IniFile.h"
#include "system/ConfiguracaoImpressora40.h"
#include "system/ConfiguracaoSistema.h"

#include <QStringEncoder>
#include <QTest>

// Reading sistema.ini: the database key chosen by the command line, the
// update lock, the defaults, and the maker's receipt-printer section.
class TestConfiguracao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chaveBanco_data();
    void chaveBanco();
    void leChavesSemDistinguirCaixaEmWindows1252();
    void codificacoes_data();
    void codificacoes();
    void situacao_data();
    void situacao();
    void valoresPadrao();
    void impressora40();
};

namespace {
// Encodes the text as Windows-1252 before parsing, so tests written with Unicode literals go
// through the same byte path as a file read from disk, accented section and key names included.
IniFile ini(const QString &text)
{
    return IniFile::fromBytes(Windows1252::encode(text));
}
} // namespace

// Only the first argument is looked at, and only an uppercase BD= prefix selects the Bancos
// section. At most three characters of the code are kept, so BD=0123 gives Dir012, while BD= alone
// still moves to Bancos with the bare key Dir.
void TestConfiguracao::chaveBanco_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("chave");
    QTest::newRow("sem argumento") << QStringList() << "Dados"
                                   << "Dir";
    QTest::newRow("BD=002") << QStringList { "BD=002" } << "Bancos"
                            << "Dir002";
    QTest::newRow("dois caracteres") << QStringList { "BD=01" } << "Bancos"
                                     << "Dir01";
    QTest::newRow("quatro caracteres") << QStringList { "BD=0123" } << "Bancos"
                                       << "Dir012";
    QTest::newRow("minusculas") << QStringList { "bd=001" } << "Dados"
                                << "Dir";
    QTest::newRow("so o primeiro argumento") << QStringList { "-x", "BD=002" } << "Dados"
                                             << "Dir";
    QTest::newRow("codigo vazio") << QStringList { "BD=" } << "Bancos"
                                  << "Dir";
}

void TestConfiguracao::chaveBanco()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, secao);
    QFETCH(QString, chave);
    const ChaveBanco c = EscolherChaveBanco(argumentos);
    QCOMPARE(c.secao, secao);
    QCOMPARE(c.chave, chave);
}

void TestConfiguracao::leChavesSemDistinguirCaixaEmWindows1252()
{
    // The section and key names are raw single-byte text in mixed case. They sit among a comment
    // line, CRLF endings and spaces around the key and the value.
    const IniFile f = IniFile::fromBytes(
        "; comentario\r\n[atualiza\xe7\xc3O]\r\nsitua\xc7\xe3o = S\r\n[DADOS]\r\n  dIR = servidor:/dados/base.fdb  \r\n"
        "[Dados]\r\nDir=segunda\r\n");
    QCOMPARE(f.readString(QStringLiteral("Atualização"), QStringLiteral("Situação")), QStringLiteral("S"));
    // The section appears twice under different case. The value read, trimmed of its spaces, is
    // the one from the first occurrence.
    QCOMPARE(f.readString(QStringLiteral("Dados"), QStringLiteral("Dir")), QStringLiteral("servidor:/dados/base.fdb"));
    QVERIFY(!f.hasKey(QStringLiteral("Dados"), QStringLiteral("Outro")));
}

void TestConfiguracao::codificacoes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // One text, with an accented section, key and value, is written in five encodings, and
    // codificacoes expects the same values from each.
    const QString texto = QStringLiteral("[Atualização]\r\nSituação=S\r\n[Dados]\r\nDir=/dados/Açaí/relvanta.fdb\r\n");
    // Encoded before the encoder goes (its result only refers to it).
    const auto utf16 = [&texto](QStringConverter::Encoding e) {
        // WriteBom makes each UTF-16 row start with a byte order mark for its byte order.
        return QByteArray(QStringEncoder(e, QStringConverter::Flag::WriteBom)(texto));
    };
    QTest::newRow("Windows-1252") << Windows1252::encode(texto);
    QTest::newRow("UTF-8") << texto.toUtf8();
    QTest::newRow("UTF-8 com BOM") << "\xEF\xBB\xBF" + texto.toUtf8();
    QTest::newRow("UTF-16 LE") << utf16(QStringConverter::Utf16LE);
    QTest::newRow("UTF-16 BE") << utf16(QStringConverter::Utf16BE);
}

void TestConfiguracao::codificacoes()
{
    QFETCH(QByteArray, bytes);
    const IniFile f = IniFile::fromBytes(bytes);
    QCOMPARE(f.readString(QStringLiteral("Atualização"), QStringLiteral("Situação")), QStringLiteral("S"));
    QCOMPARE(f.readString(QStringLiteral("Dados"), QStringLiteral("Dir")), QStringLiteral("/dados/Açaí/relvanta.fdb"));
}

void TestConfiguracao::situacao_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("situacao");
    // caminho is the database path expected in the result; every row whose situation is not Pronta
    // expects it empty.
    QTest::addColumn<QString>("caminho");
    using S = ConfiguracaoSistema::Situacao;
    const QString dados = QStringLiteral("[Dados]\nDir=/srv/base.fdb\n[Bancos]\nDir01=host:/b1.fdb\n");
    QTest::newRow("pronta") << dados << QStringList() << int(S::Pronta) << "/srv/base.fdb";
    QTest::newRow("BD=01") << dados << QStringList { "BD=01" } << int(S::Pronta) << "host:/b1.fdb";
    // BD=09 selects the key Dir09 in Bancos, which the text lacks, so there is no database even
    // though Dados/Dir is set.
    QTest::newRow("BD sem chave") << dados << QStringList { "BD=09" } << int(S::SemBancoDados) << "";
    QTest::newRow("em atualizacao") << QStringLiteral("[Atualização]\nSituação=S\n") + dados << QStringList()
                                    << int(S::EmAtualizacao) << "";
    // Only an uppercase S in the update section marks an update in progress; a lowercase one
    // leaves the configuration usable.
    QTest::newRow("s minusculo nao bloqueia")
        << QStringLiteral("[Atualização]\nSituação=s\n") + dados << QStringList() << int(S::Pronta) << "/srv/base.fdb";
    // A null text stands for a missing file; situacao passes a default IniFile for it instead of
    // parsing.
    QTest::newRow("sem arquivo") << QString() << QStringList() << int(S::SemBancoDados) << "";
    QTest::newRow("Dir vazio") << QStringLiteral("[Dados]\nDir=\n") << QStringList() << int(S::SemBancoDados) << "";
}

void TestConfiguracao::situacao()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, argumentos);
    QFETCH(int, situacao);
    QFETCH(QString, caminho);
    const ConfiguracaoSistema c = LerConfiguracaoSistema(texto.isNull() ? IniFile() : ini(texto), argumentos);
    QCOMPARE(int(c.situacao), situacao);
    QCOMPARE(c.caminhoBanco, caminho);
}

void TestConfiguracao::valoresPadrao()
{
    // Only Dados is present, so every other setting takes its default. The temporary file goes in
    // the database's folder under the name temp.gdb, so servidor:/dados/base.fdb gives
    // servidor:/dados/temp.gdb.
    ConfiguracaoSistema c = LerConfiguracaoSistema(ini(QStringLiteral("[Dados]\nDir=servidor:/dados/base.fdb\n")), {});
    QCOMPARE(c.diretorioTemporario, QStringLiteral("servidor:/dados/temp.gdb"));
    QVERIFY(c.ajustarDataHora);
    QCOMPARE(c.inicioMinutos, 0);
    QCOMPARE(c.tipoInstalacao, QString());
    QVERIFY(c.painelCobranca);

    // Every optional section is set away from its default here, and Temp/Dir is taken as written
    // instead of being derived.
    c = LerConfiguracaoSistema(
        ini(QStringLiteral("[Dados]\nDir=C:\\dados\\base.gdb\n[Temp]\nDir=/tmp/t.gdb\n"
                           "[Sistema]\nAjustarDataHora=0\nInicio=5\nPainelCobranca=0\n[Instalacao]\nTipo=R\n")),
        {});
    QCOMPARE(c.diretorioTemporario, QStringLiteral("/tmp/t.gdb"));
    QVERIFY(!c.ajustarDataHora);
    QCOMPARE(c.inicioMinutos, 5);
    QCOMPARE(c.tipoInstalacao, QStringLiteral("R"));
    QVERIFY(!c.painelCobranca);
    QCOMPARE(PastaDoBanco(QStringLiteral("C:\\dados\\base.gdb")), QStringLiteral("C:\\dados\\"));
    QCOMPARE(PastaDoBanco(QStringLiteral("base.fdb")), QString());
}

void TestConfiguracao::impressora40()
{
    // A path to no file gives the default for every field of the printer section.
    ConfiguracaoImpressora40 padrao = LerConfiguracaoImpressora40(IniFile(QStringLiteral("/nao/existe/sistema.ini")));
    QCOMPARE(padrao.nome, QStringLiteral("lpt1"));
    QCOMPARE(padrao.avanco, 9);
    QCOMPARE(padrao.cortar, QStringLiteral("N"));
    QCOMPARE(padrao.vias, 1);
    QCOMPARE(padrao.tipo, QStringLiteral("M"));
    QCOMPARE(padrao.impressao, QStringLiteral("P"));
    QCOMPARE(padrao.imprimirRecibo, QStringLiteral("N"));
    QCOMPARE(padrao.perguntarRecibo, QStringLiteral("S"));

    const ConfiguracaoImpressora40 lida = LerConfiguracaoImpressora40(
        ini(QStringLiteral("[Impressora40]\nNome=epson\nAvanço=3\nCortar=s\nVias=2\nTipo=t\nImpressão=d\n")));
    QCOMPARE(lida.nome, QStringLiteral("epson"));
    QCOMPARE(lida.avanco, 3);
    QCOMPARE(lida.cortar, QStringLiteral("S"));
    QCOMPARE(lida.vias, 2);
    QCOMPARE(lida.tipo, QStringLiteral("T"));
    QCOMPARE(lida.impressao, QStringLiteral("D"));
    const ConfiguracaoImpressora40 recibo
        = LerConfiguracaoImpressora40(ini(QStringLiteral("[Impressora40]\nImprimirRecibo=s\nPerguntarRecibo=n\n")));
    QCOMPARE(recibo.imprimirRecibo, QStringLiteral("S"));
    QCOMPARE(recibo.perguntarRecibo, QStringLiteral("N"));
    // A file as the printer keeps its path as written; names of sections
    // and keys are compared without case.
    QCOMPARE(LerConfiguracaoImpressora40(ini(QStringLiteral("[IMPRESSORA40]\nnome=/srv/caixa/recibo.txt\n"))).nome,
        QStringLiteral("/srv/caixa/recibo.txt"));
    // The maker's configuration path is the base folder, then the maker's name as a subfolder,
    // then sistema.ini.
    QCOMPARE(CaminhoIniFabricante(QStringLiteral("/etc"), QStringLiteral("Quorvant")),
        QStringLiteral("/etc/Quorvant/sistema.ini"));
}

QTEST_GUILESS_MAIN(TestConfiguracao)
#include "tst_configuracao.moc"
