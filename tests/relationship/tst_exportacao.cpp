/*
 * Tests the client and prospect exports against a database that init empties and fills anew before
 * each test run. Each case builds an Exportacao through exportacao(). Its callback sends the query
 * to ConsultaExportacao::Clientes or Potenciais with the captured filter. Gravar then writes a
 * file into the shared temporary folder, and the test reads it back: CSV through the strict
 * lerCsv, workbooks through the ler_planilha program via lerPlanilha. The rows read are compared
 * with expected rows joined by "|".
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/SelecaoClientes.h"
#include "relationship/SelecaoPotenciais.h"
#include "relationship/exportacao/ConsultaExportacao.h"
#include "relationship/exportacao/CsvExportacao.h"
#include "relationship/exportacao/Exportacao.h"
#include "system/udtmSistema.h"

#include "support/data/Consulta.h"
#include "support/data/TempDir.h"
#include "support/system/SistemaTeste.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

using Linha = QVariantMap;
using Tipo = ConsultaExportacao::Tipo;
using Formato = Exportacao::Formato;

// The client and prospect exports on a real database, each kind of record
// in each type and format written to a file and read back: the workbook
// with its cell types (read with QuaZip by a tool of the tests), the CSV with a strict RFC 4180 reader. A value
// holding ";" and a quote survives; the filters typed with quotes and "%"
// find what they say and nothing else.
class TestExportacao : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void exportar_data();
    void exportar();
    void filtros_data();
    void filtros();
    void arquivoImpossivel();

private:
    Connection &banco() { return m_teste->sistema->IBODatabase; }
    void inserir(const QString &tabela, const Linha &valores);
    Exportacao exportacao(
        const QString &registro, const FiltroClientes &clientes = {}, const FiltroPotenciais &potenciais = {});
    // The rows of a written file, the heading first; each cell as text
    // ("n:" before a number cell of a workbook).
    static QList<QStringList> lerCsv(const QByteArray &bytes, QChar separador);
    static QList<QStringList> lerPlanilha(const QString &arquivo);

    std::unique_ptr<SistemaTeste> m_teste;
    TempDir m_pasta;
};

// Runs before each test run, data rows included, and cleanup drops the system afterwards, so every
// case starts from exactly these rows: one segment, one activity, and two clients and two
// prospects with three contacts each.
void TestExportacao::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
    inserir(QStringLiteral("CRM_SEGMENTOS"), { { "ID_SEGMENTO", 1 }, { "TX_DESCRICAO", "Varejo" } });
    inserir(QStringLiteral("CRM_ATIVIDADES"), { { "ID_ATIVIDADE", 1 }, { "TX_DESCRICAO", "Comércio" } });
    // Holds a quote and a ";", so in the semicolon CSV the field must be quoted with its quotes
    // doubled.
    const QString aspas = QStringLiteral("Loja \"Sol\"; Filial");
    // The two names differ only in "%" against "X". So a filter that took "%" as a wildcard would
    // also match the second record.
    inserir(QStringLiteral("FSC_CLIENTES"),
        { { "ID_CLIENTE", 1 }, { "TX_NOME", "D'ÁVILA 50% OFF" }, { "TX_FANTASIA", aspas }, { "NR_NUMERO", 120 },
            { "TX_CEP", "01001000" }, { "TX_CNPJ", "00.123.456/0001-00" }, { "TX_EMAIL", "davila@x.br" },
            { "TP_SITUACAO", "A" }, { "ID_SEGMENTO", 1 }, { "ID_ATIVIDADE", 1 }, { "TX_ESTADO", "SP" },
            { "DT_NASCIMENTO", QDateTime(QDate(1980, 1, 2), QTime(0, 0)) } });
    inserir(QStringLiteral("FSC_CLIENTES"),
        { { "ID_CLIENTE", 2 }, { "TX_NOME", "D'ÁVILA 50X OFF" }, { "TX_EMAIL", "" }, { "TP_SITUACAO", "I" },
            { "TX_ESTADO", "RJ" }, { "DT_NASCIMENTO", QDateTime(QDate(1990, 1, 2), QTime(0, 0)) } });
    inserir(QStringLiteral("FSC_CLIENTES_CONTATOS"),
        { { "ID_CONTATO", 1 }, { "ID_CLIENTE", 1 }, { "TX_NOME", "Rui" }, { "TX_EMAIL", "rui@x.br" } });
    inserir(QStringLiteral("FSC_CLIENTES_CONTATOS"),
        { { "ID_CONTATO", 2 }, { "ID_CLIENTE", 1 }, { "TX_NOME", "Bia" }, { "TX_EMAIL", "davila@x.br" } });
    inserir(QStringLiteral("FSC_CLIENTES_CONTATOS"),
        { { "ID_CONTATO", 3 }, { "ID_CLIENTE", 2 }, { "TX_NOME", "Zé" }, { "TX_EMAIL", "ze@x.br" } });
    // ID_PERFIL 3 here and 4 on the second prospect let the perfil filter pick out only this one.
    inserir(QStringLiteral("CRM_POTENCIAIS"),
        { { "ID_POTENCIAL", 1 }, { "TX_NOME", "D'ÁVILA 50% OFF" }, { "TX_FANTASIA", aspas }, { "TX_CEP", "01001000" },
            { "TX_CNPJ", "00.123.456/0001-00" }, { "TX_EMAIL", "davila@x.br" }, { "TP_SITUACAO", "A" },
            { "ID_SEGMENTO", 1 }, { "ID_ATIVIDADE", 1 }, { "ID_PERFIL", 3 }, { "TX_ESTADO", "SP" } });
    inserir(QStringLiteral("CRM_POTENCIAIS"),
        { { "ID_POTENCIAL", 2 }, { "TX_NOME", "D'ÁVILA 50X OFF" }, { "TP_SITUACAO", "I" }, { "ID_PERFIL", 4 },
            { "TX_ESTADO", "RJ" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 1 }, { "ID_POTENCIAL", 1 }, { "TX_NOME", "Rui" }, { "TX_EMAIL", "rui@x.br" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 2 }, { "ID_POTENCIAL", 1 }, { "TX_NOME", "Bia" }, { "TX_EMAIL", "davila@x.br" } });
    inserir(QStringLiteral("CRM_POTENCIAIS_CONTATOS"),
        { { "ID_CONTATO", 3 }, { "ID_POTENCIAL", 2 }, { "TX_NOME", "Zé" }, { "TX_EMAIL", "ze@x.br" } });
}

void TestExportacao::cleanup()
{
    m_teste.reset();
}

// QVERIFY inside a helper records the failure and returns only from this helper, so init goes on
// with its next inserts.
void TestExportacao::inserir(const QString &tabela, const Linha &valores)
{
    QVERIFY(Consulta::Inserir(banco(), tabela, valores));
}

// The filter is captured by value, so the callback does not depend on the caller's arguments once
// Exportacao holds it. Any registro other than "clientes" exports prospects.
Exportacao TestExportacao::exportacao(
    const QString &registro, const FiltroClientes &clientes, const FiltroPotenciais &potenciais)
{
    if (registro == QLatin1String("clientes"))
        return Exportacao(banco(), QStringLiteral("clientes"), QStringLiteral("Clientes"),
            [clientes](Tipo tipo, Dataset &destino) { return ConsultaExportacao::Clientes(tipo, clientes, destino); });
    return Exportacao(
        banco(), QStringLiteral("potenciais"), QStringLiteral("Potenciais"), [potenciais](Tipo tipo, Dataset &destino) {
            return ConsultaExportacao::Potenciais(tipo, potenciais, destino);
        });
}

// RFC 4180, strictly: CR LF after every record, quotes only around a whole
// field and doubled inside it. A broken file fails the test.
QList<QStringList> TestExportacao::lerCsv(const QByteArray &bytes, QChar separador)
{
    // Latin-1 turns each byte into one character. The file is Windows-1252, and "Á", "é" and "ç"
    // have the same codes in both, so they come back unchanged.
    const QString texto = QString::fromLatin1(bytes); // the test data is Latin-1 safe
    QList<QStringList> linhas;
    QStringList campos;
    QString campo;
    int i = 0;
    while (i < texto.size()) {
        // A quoted field runs to a lone quote, and a doubled quote adds one quote. For example,
        // "Loja ""Sol""; Filial" yields Loja "Sol"; Filial, with the ";" kept as text.
        if (texto.at(i) == QLatin1Char('"')) {
            for (++i;; ++i) {
                if (i >= texto.size())
                    qFatal("unterminated quoted field");
                if (texto.at(i) == QLatin1Char('"')) {
                    if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"')) {
                        campo += QLatin1Char('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                campo += texto.at(i);
            }
        } else {
            // An unquoted field stops at the separator or CR. A quote or a lone LF inside it means
            // the writer failed to quote the field.
            while (i < texto.size() && texto.at(i) != separador && texto.at(i) != QLatin1Char('\r')) {
                if (texto.at(i) == QLatin1Char('"') || texto.at(i) == QLatin1Char('\n'))
                    qFatal("quote or bare line feed in an unquoted field");
                campo += texto.at(i++);
            }
        }
        // A separator ends only the field; the record goes on.
        if (i < texto.size() && texto.at(i) == separador) {
            campos << campo;
            campo.clear();
            ++i;
            continue;
        }
        // mid also covers the end of the text, so a last record without CR LF fails too. qFatal
        // aborts the whole test program, not just the row.
        if (texto.mid(i, 2) != QLatin1String("\r\n"))
            qFatal("record not ended by CR LF");
        campos << campo;
        campo.clear();
        linhas << campos;
        campos.clear();
        i += 2;
    }
    return linhas;
}

// The workbook read by the ler_planilha tool beside the test.
QList<QStringList> TestExportacao::lerPlanilha(const QString &arquivo)
{
    // A program that fails to start, times out or exits with a nonzero code gives an empty list,
    // which the isEmpty check in exportar then reports. A cell that is not a JSON string reads as
    // empty.
    QProcess leitor;
    leitor.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ler_planilha"), { arquivo });
    if (!leitor.waitForFinished() || leitor.exitCode() != 0)
        return {};
    QList<QStringList> linhas;
    for (const QJsonValue &linha : QJsonDocument::fromJson(leitor.readAllStandardOutput()).array()) {
        QStringList celulas;
        for (const QJsonValue &celula : linha.toArray())
            celulas << celula.toString();
        linhas << celulas;
    }
    return linhas;
}

void TestExportacao::exportar_data()
{
    QTest::addColumn<QString>("registro");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("formato");
    QTest::addColumn<QStringList>("cabecalho");
    QTest::addColumn<QStringList>("esperadas"); // the rows, cells joined by "|"
    const QStringList emails = { QStringLiteral("EMAIL"), QStringLiteral("NOME") };
    // The blank address of the second record is left out; the contact with
    // the record's own address gives no second line.
    const QStringList linhasEmails = { QStringLiteral("davila@x.br|D'ÁVILA 50% OFF"),
        QStringLiteral("rui@x.br|D'ÁVILA 50% OFF"), QStringLiteral("ze@x.br|D'ÁVILA 50X OFF") };
    const QString fantasia = QStringLiteral("Loja \"Sol\"; Filial");
    const QStringList cabClientes = QStringLiteral("NOME FANTASIA ENDERECO NUMERO COMPLEMENTO BAIRRO CIDADE ESTADO CEP "
                                                   "TELEFONE CELULAR EMAIL WEBSITE CNPJ IE SITUACAO SEGMENTO ATIVIDADE")
                                        .split(QLatin1Char(' '));
    const QStringList cabPotenciais = QStringLiteral("NOME FANTASIA ENDERECO BAIRRO CIDADE ESTADO CEP TELEFONE CELULAR "
                                                     "EMAIL WEBSITE CNPJ IE SITUACAO SEGMENTO ATIVIDADE")
                                          .split(QLatin1Char(' '));
    // The workbook stores NR_NUMERO as a number cell, which ler_planilha marks "n:120"; in CSV it
    // is plain text. Prospects have no NUMERO column.
    const auto clientes = [&](const QString &numero) {
        return QStringList { QStringLiteral(
                                 "D'ÁVILA 50% OFF|%1||%2||||SP|01001000|||davila@x.br||00.123.456/0001-00||A|"
                                 "Varejo|Comércio")
                                 .arg(fantasia, numero),
            QStringLiteral("D'ÁVILA 50X OFF|||||||RJ||||||||I||") };
    };
    const QStringList potenciais
        = { QStringLiteral("D'ÁVILA 50% OFF|%1||||SP|01001000|||davila@x.br||00.123.456/0001-00||A|Varejo|Comércio")
                  .arg(fantasia),
              QStringLiteral("D'ÁVILA 50X OFF|||||RJ||||||||I||") };
    // The row names carry the separator so that each format is its own test row.
    const std::pair<const char *, Formato> formatos[]
        = { { "excel", Formato::Excel }, { "csv ,", Formato::CsvVirgula }, { "csv ;", Formato::CsvPontoVirgula } };
    for (const auto &[nome, formato] : formatos) {
        const bool excel = formato == Formato::Excel;
        QTest::addRow("clientes, e-mails, %s", nome)
            << "clientes" << int(Tipo::ListaEmails) << int(formato) << emails << linhasEmails;
        QTest::addRow("clientes, cadastro, %s", nome) << "clientes" << int(Tipo::CadastroCompleto) << int(formato)
                                                      << cabClientes << clientes(excel ? "n:120" : "120");
        QTest::addRow("potenciais, e-mails, %s", nome)
            << "potenciais" << int(Tipo::ListaEmails) << int(formato) << emails << linhasEmails;
        QTest::addRow("potenciais, cadastro, %s", nome)
            << "potenciais" << int(Tipo::CadastroCompleto) << int(formato) << cabPotenciais << potenciais;
    }
}

void TestExportacao::exportar()
{
    QFETCH(QString, registro);
    QFETCH(int, tipo);
    QFETCH(int, formato);
    QFETCH(QStringList, cabecalho);
    QFETCH(QStringList, esperadas);
    const auto f = Formato(formato);
    // Every row reuses the same file name per extension in the shared folder, so one row's output
    // overwrites another's.
    const QString arquivo = m_pasta.file(QStringLiteral("saida.") + Exportacao::Extensao(f));
    QString erro;
    // Gravar returns the count of records written. Here that is 3 for the e-mail list and 2 for
    // the register, compared with the expected rows.
    QCOMPARE(exportacao(registro).Gravar(Tipo(tipo), f, arquivo, &erro), esperadas.size());
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QList<QStringList> linhas;
    if (f == Formato::Excel) {
        linhas = lerPlanilha(arquivo);
    } else {
        QFile lido(arquivo);
        QVERIFY(lido.open(QIODevice::ReadOnly));
        const QByteArray bytes = lido.readAll();
        // 0xC1 is "Á" in Windows-1252, as in "D'ÁVILA". UTF-8 would write it as C3 81, with no C1
        // byte.
        QVERIFY2(bytes.contains("\xC1"), "text written in Windows-1252");
        linhas = lerCsv(bytes, f == Formato::CsvVirgula ? QLatin1Char(',') : QLatin1Char(';'));
    }
    QVERIFY(!linhas.isEmpty());
    // The heading is taken off first, so only data rows remain for the comparison.
    QCOMPARE(linhas.takeFirst(), cabecalho);
    QStringList lidas;
    // Rows with fewer cells than the heading are padded with empty cells. A trailing run of empty
    // fields then joins the same way as the expected rows, such as the second client ending in
    // "I||".
    for (QStringList &linha : linhas) {
        while (linha.size() < cabecalho.size())
            linha.append(QString());
        lidas << linha.join(QLatin1Char('|'));
    }
    // Only the e-mail list is sorted, since its line order is not fixed. Register rows must come
    // in the expected order.
    if (Tipo(tipo) == Tipo::ListaEmails) {
        lidas.sort();
        esperadas.sort();
    }
    QCOMPARE(lidas, esperadas);
}

void TestExportacao::filtros_data()
{
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("nomes");
    const QString porCento = QStringLiteral("D'ÁVILA 50% OFF");
    for (const char *registro : { "clientes", "potenciais" }) {
        // The lower-case value must still find the upper-case name, with "'" and "%" taken as
        // literal text.
        QTest::addRow("%s, aspa e por cento", registro) << registro << "nome"
                                                        << "d'ávila 50%" << QStringList { porCento };
        // As a one-character wildcard, "_" would match both "50%" and "50X". No name holds "50_"
        // literally, so nothing is found.
        QTest::addRow("%s, sublinhado literal", registro) << registro << "nome"
                                                          << "50_" << QStringList();
        // A lone quote as the state must find nothing and still let the query run.
        QTest::addRow("%s, estado com aspa", registro) << registro << "estado"
                                                       << "'" << QStringList();
        // Clients filter by the Inativos value, while prospects take the situation code as text.
        QTest::addRow("%s, situação", registro) << registro << "situacao"
                                                << "I" << QStringList { QStringLiteral("D'ÁVILA 50X OFF") };
    }
    // Only prospects have a perfil filter.
    QTest::newRow("potenciais, perfil") << "potenciais"
                                        << "perfil"
                                        << "3" << QStringList { porCento };
}

void TestExportacao::filtros()
{
    QFETCH(QString, registro);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QStringList, nomes);
    FiltroClientes clientes;
    FiltroPotenciais potenciais;
    if (campo == QLatin1String("nome")) {
        clientes.nome = valor;
        potenciais.nome = valor;
    } else if (campo == QLatin1String("estado")) {
        clientes.estado = valor;
        potenciais.estado = valor;
    } else if (campo == QLatin1String("situacao")) {
        clientes.situacao = FiltroClientes::Situacao::Inativos;
        potenciais.situacao = valor;
    } else {
        // This branch serves only the "perfil" rows.
        potenciais.idPerfil = valor.toInt();
    }
    for (const Tipo tipo : { Tipo::ListaEmails, Tipo::CadastroCompleto }) {
        const QString arquivo = m_pasta.file(QStringLiteral("filtro.csv"));
        // ">= 0" accepts an empty result. Only a write failure, reported as -1, fails here.
        QVERIFY(exportacao(registro, clientes, potenciais).Gravar(tipo, Formato::CsvPontoVirgula, arquivo) >= 0);
        QFile lido(arquivo);
        QVERIFY(lido.open(QIODevice::ReadOnly));
        QList<QStringList> linhas = lerCsv(lido.readAll(), QLatin1Char(';'));
        // The e-mail list has the name in its second column, and the register has it in the first.
        // Counting from 1 skips the heading.
        const int coluna = tipo == Tipo::ListaEmails ? 1 : 0;
        QStringList achados;
        // Names are kept once each, because one record can give several e-mail lines.
        for (int i = 1; i < linhas.size(); ++i)
            if (!achados.contains(linhas[i][coluna]))
                achados << linhas[i][coluna];
        achados.sort();
        QCOMPARE(achados, nomes);
    }
}

// A file that cannot be written: the reason is told, no rows are counted.
void TestExportacao::arquivoImpossivel()
{
    // The subfolder "nao/existe" is never created, so the file cannot be opened in either format.
    // Gravar must return -1 and give a message, and no partial file may be left.
    for (const Formato f : { Formato::Excel, Formato::CsvPontoVirgula }) {
        const QString arquivo = m_pasta.file(QStringLiteral("nao/existe/saida.") + Exportacao::Extensao(f));
        QString erro;
        QCOMPARE(exportacao(QStringLiteral("clientes")).Gravar(Tipo::CadastroCompleto, f, arquivo, &erro), -1);
        QVERIFY(!erro.isEmpty());
        QVERIFY(!QFile::exists(arquivo));
    }
}

QTEST_MAIN(TestExportacao)
#include "tst_exportacao.moc"
