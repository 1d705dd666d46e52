/*
 * Runs the bank slip billing flow end to end against real database copies: saving an account's
 * settings, choosing and writing remittance files, and settling receivables from return files.
 * initTestCase builds the schema and fixture once into m_modelo; init copies it into m_banco for
 * each test, creates the folder the files go to and saves the account's settings; cleanup drops
 * the copy. The helpers titulo and recebimento read single columns, lote and enviar select and
 * write a remittance, and ocorrencia and processar build return records in memory. Other tests
 * derive return bytes from the remittance just written. Several tests hold a row lock from a
 * second attachment inside an open unit to force a failure, then roll it back and drain m_banco's
 * errors.
 */
#include "billing/bancaria/ConfiguracaoCobrancaBancaria.h"
#include "billing/bancaria/RelatorioCobrancaBancaria.h"
#include "billing/bancaria/RemessaBancaria.h"
#include "billing/bancaria/RetornoBancario.h"
#include "data/Connection.h"
#include "system/EsquemaBanco.h"

#include "support/data/CobrancaBancariaFixture.h"
#include "support/data/Consulta.h"
#include "support/data/RetornoDeRemessa.h"
#include "support/data/TestDatabase.h"
#include "support/report/TextoRelatorio.h"

#include <QDir>
#include <QTest>

#include <memory>

// Slips sent to the bank and settled from its return file, on a real
// database: the per-account settings, the remittance's choice of titles and
// its marks with the file number (all or nothing, a number never handed out
// twice), and the return's settlements by the settlement rules (paid with
// interest or discount, refused, unknown, paid with another value, the
// same file twice, another account's file).
class TestCobrancaBancaria : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void configuracao();
    void configuracaoRecusada_data();
    void configuracaoRecusada();
    void bancoAntigoSemTabelas();
    void selecaoDaRemessa();
    void remessaMarcaTitulos();
    void sequenciaContinuaENuncaSeRepete();
    void remessaTudoOuNada_data();
    void remessaTudoOuNada();
    void mudancasDepoisDeEnviado_data();
    void mudancasDepoisDeEnviado();
    void retornoPorTitulo_data();
    void retornoPorTitulo();
    void retornoTotais();
    void mesmoRetornoDuasVezes();
    void retornoDeOutraConta_data();
    void retornoDeOutraConta();
    void retornoDesfeitoQuandoOBancoRecusa();
    void retornoDaRemessa();
    void retornoIlegivel_data();
    void retornoIlegivel();
    void relatorios();

private:
    Connection &banco() { return m_banco->connection(); }
    // Returns the single value of a parameterised query through Consulta::Valor; the parameter
    // list defaults to empty for queries with literal conditions.
    QVariant ler(const QString &sql, const QVector<QVariant> &p = {}) { return Consulta::Valor(banco(), sql, p); }
    QVariant titulo(int id, const char *coluna);
    QVariant recebimento(int id, const char *coluna);
    RemessaBancaria::Lote lote();
    RemessaBancaria::ArquivoEscrito enviar();
    // The "banco" folder inside the copy's own folder; init creates it, and remessaTudoOuNada
    // deletes and recreates it to provoke write failures.
    QString pasta() const { return m_banco->folder().file(QStringLiteral("banco")); }
    QStringList arquivos() const;
    Cnab::TituloRetorno ocorrencia(
        int id, Cnab::Situacao situacao, const QString &pago, const QString &juros, const QString &desconto);
    RetornoBancario::Resultado processar(
        const QVector<Cnab::TituloRetorno> &titulos, int sequencia = 1, const QByteArray &conteudo = {});

    // Built once in initTestCase and shared by every test; after that only its path is used, as
    // the source of each test's copy.
    std::unique_ptr<TestDatabase> m_modelo;
    // The database this test works on, replaced in init and released in cleanup, so no test sees
    // another's remittances or settlements.
    std::unique_ptr<TestDatabase> m_banco;
};

// Registers these enums with the meta-type system so QTest::addColumn and QFETCH can carry them in
// data rows.
Q_DECLARE_METATYPE(Cnab::Situacao)
Q_DECLARE_METATYPE(RetornoBancario::Grupo)

namespace {

// Matches the literal ID_CONTABANCARIA = 1 written into the raw SQL below; changing one needs the
// other.
constexpr int Conta = 1;
// Passed to every write so tests can check that ID_USUARIO is stored on settings and settlements.
constexpr int Usuario = 7;
// One fixed moment used as "now" for every call, so DT_ENVIO compares equal to it and the
// selection date never moves.
const QDateTime Agora(QDate(2024, 2, 1), QTime(9, 30));

// Parses comma-decimal amounts such as "0,33"; it calls value() on the parse result, so every
// literal passed here must be one that parses.
Money M(const char *texto)
{
    return Money::parse(QString::fromLatin1(texto)).value();
}

} // namespace

void TestCobrancaBancaria::initTestCase()
{
    // The schema and the world made once; each test works on a copy.
    m_modelo = std::make_unique<TestDatabase>();
    Connection &modelo = m_modelo->connection();
    QVERIFY(m_modelo->created());
    // The schema's tables must exist before the fixture fills them.
    QVERIFY(EsquemaBanco::Criar(modelo));
    QVERIFY(CobrancaBancariaFixture::Criar(modelo));
    // Closed once built, before any test opens a copy taken from its path.
    modelo.close();
}

void TestCobrancaBancaria::init()
{
    // A fresh copy per test: fixture data, no remittance sent, no return processed.
    m_banco = std::make_unique<TestDatabase>(TestDatabase::CopiaDe { m_modelo->path() });
    QVERIFY(m_banco->created());
    // Remittance files are written into this folder, and remessaTudoOuNada shows that writing
    // fails when it is missing.
    QVERIFY(QDir().mkpath(pasta()));
    ConfiguracaoCobrancaBancaria c;
    c.idContaBancaria = Conta;
    c.layout = Cnab::Layout::Cnab240;
    c.pasta = pasta();
    // Only the protest days are set; the interest and fine percentages stay empty so the effective
    // instructions fall back to the finance settings (0,33 and 2, as configuracao checks).
    c.diasProtesto = 5;
    // Gravar returns an empty string when it saves and the refusal message otherwise.
    QCOMPARE(CobrancaBancaria::Gravar(banco(), c, Usuario, Agora), QString());
}

void TestCobrancaBancaria::cleanup()
{
    // Releasing the copy here means the next init always starts from the model.
    m_banco.reset();
}

// Reads one column of the title's billing row by receivable id; the column name is spliced into
// the SQL text while the id is bound, so only literal column names are passed.
QVariant TestCobrancaBancaria::titulo(int id, const char *coluna)
{
    return ler(
        QStringLiteral("SELECT %1 FROM CRM_COBRANCA_TITULOS WHERE ID_RECEBIMENTO = ?").arg(QLatin1String(coluna)),
        { id });
}

// Same lookup on the receivable itself in FSC_RECEBIMENTOS.
QVariant TestCobrancaBancaria::recebimento(int id, const char *coluna)
{
    return ler(
        QStringLiteral("SELECT %1 FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?").arg(QLatin1String(coluna)), { id });
}

// Only account 1 is configured, so one lot is expected; any other count yields an empty Lote,
// which the tests read as quantidade() of 0.
RemessaBancaria::Lote TestCobrancaBancaria::lote()
{
    const QVector<RemessaBancaria::Lote> lotes = RemessaBancaria::Selecionar(banco(), Agora.date());
    return lotes.size() == 1 ? lotes.first() : RemessaBancaria::Lote {};
}

RemessaBancaria::ArquivoEscrito TestCobrancaBancaria::enviar()
{
    // Selects a fresh lot on every call, so titles already marked by an earlier file are not sent
    // again.
    return RemessaBancaria::Gerar(banco(), lote(), Usuario, Agora);
}

QStringList TestCobrancaBancaria::arquivos() const
{
    // Lists directories as well as files, so a directory left at the temporary name also counts,
    // and sorts by name so list comparisons are stable.
    return QDir(pasta()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void TestCobrancaBancaria::configuracao()
{
    // Reads back exactly what init saved; the percentages stay empty here and only the effective
    // instructions fill them.
    ConfiguracaoCobrancaBancaria lida = CobrancaBancaria::Ler(banco(), Conta);
    QCOMPARE(lida.layout, std::optional(Cnab::Layout::Cnab240));
    QCOMPARE(lida.pasta, pasta());
    QCOMPARE(lida.diasProtesto, 5);
    QVERIFY(!lida.percentualJuros);
    // Empty percentages take the finance settings'; the account's own win.
    CobrancaBancaria::Instrucoes i = CobrancaBancaria::InstrucoesEfetivas(banco(), lida);
    // Both come from the finance settings because the account's own percentages are empty.
    QCOMPARE(i.percentualJuros, M("0,33"));
    QCOMPARE(i.percentualMulta, M("2"));
    // An account fine of 1,5 now overrides the finance setting of 2, while interest still falls
    // back.
    lida.percentualMulta = M("1,5");
    lida.convenio = QStringLiteral("998877");
    QCOMPARE(CobrancaBancaria::Gravar(banco(), lida, Usuario, Agora), QString());
    lida = CobrancaBancaria::Ler(banco(), Conta);
    QCOMPARE(CobrancaBancaria::InstrucoesEfetivas(banco(), lida).percentualMulta, M("1,5"));
    QCOMPARE(lida.convenio, QStringLiteral("998877"));
    // Gravar records who saved the settings.
    QCOMPARE(
        ler(QStringLiteral("SELECT ID_USUARIO FROM CRM_COBRANCA_CONTAS WHERE ID_CONTABANCARIA = 1")).toInt(), Usuario);
}

void TestCobrancaBancaria::configuracaoRecusada_data()
{
    // Each row breaks one rule of Gravar and gives the exact message it must return.
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<int>("dias");
    QTest::addColumn<QString>("multa");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem pasta") << QString() << 0 << QString()
                               << QStringLiteral("Informe a pasta dos arquivos de remessa e retorno.");
    QTest::newRow("dias negativos") << QStringLiteral("/tmp") << -1 << QString()
                                    << QStringLiteral("Os dias das instruções não podem ser negativos.");
    QTest::newRow("multa acima de 100") << QStringLiteral("/tmp") << 0 << QStringLiteral("100,01")
                                        << QStringLiteral("Os percentuais das instruções devem estar entre 0 e 100.");
}

void TestCobrancaBancaria::configuracaoRecusada()
{
    QFETCH(QString, pasta);
    QFETCH(int, dias);
    QFETCH(QString, multa);
    QFETCH(QString, mensagem);
    ConfiguracaoCobrancaBancaria c = CobrancaBancaria::Ler(banco(), Conta);
    // The empty folder row relies on this assignment; the other rows keep a folder so only their
    // own rule fails.
    c.pasta = pasta;
    // The negative value goes into diasBaixa, not the protest days init set.
    c.diasBaixa = dias;
    // The fine is only touched when the row gives one, so other rows keep the saved value.
    if (!multa.isEmpty())
        c.percentualMulta = Money::parse(multa);
    QCOMPARE(CobrancaBancaria::Gravar(banco(), c, Usuario, Agora), mensagem);
    // The saved folder is still init's one, showing that a refused Gravar writes nothing.
    QCOMPARE(CobrancaBancaria::Ler(banco(), Conta).pasta, this->pasta());
}

void TestCobrancaBancaria::bancoAntigoSemTabelas()
{
    // Drops all four billing tables to stand for a database built before they existed.
    for (const char *tabela :
        { "CRM_COBRANCA_CONTAS", "CRM_COBRANCA_REMESSAS", "CRM_COBRANCA_TITULOS", "CRM_COBRANCA_RETORNOS" }) {
        banco().clearStatements();
        QVERIFY(banco().executeDirect(QStringLiteral("DROP TABLE ") + QLatin1String(tabela)));
    }
    banco().clearStatements();
    // Without the tables, Ler returns no layout and Selecionar no lots rather than failing.
    QVERIFY(!CobrancaBancaria::Ler(banco(), Conta).layout);
    QVERIFY(RemessaBancaria::Selecionar(banco(), Agora.date()).isEmpty());
    ConfiguracaoCobrancaBancaria c;
    c.idContaBancaria = Conta;
    c.layout = Cnab::Layout::Cnab400;
    c.pasta = pasta();
    // Saving on such a database creates the tables, as the TemTabela check below confirms.
    QCOMPARE(CobrancaBancaria::Gravar(banco(), c, Usuario, Agora), QString());
    QCOMPARE(CobrancaBancaria::Ler(banco(), Conta).layout, std::optional(Cnab::Layout::Cnab400));
    QVERIFY(EsquemaBanco::TemTabela(banco(), QStringLiteral("CRM_COBRANCA_RETORNOS")));
}

void TestCobrancaBancaria::selecaoDaRemessa()
{
    const RemessaBancaria::Lote l = lote();
    QCOMPARE(l.conta.idContaBancaria, Conta);
    QList<int> ids;
    for (const RemessaBancaria::Titulo &t : l.titulos)
        ids << t.idRecebimento;
    // By due date; the cash account's, the one without a number and the
    // received one are left out.
    QCOMPARE(ids, (QList<int> { 1001, 1003, 1002, 1004 }));
    QCOMPARE(l.quantidade(), 4);
    // 650,00 in documents plus four slip fees of 2,50 each: 650 + 10 = 660.
    QCOMPARE(l.total(), M("660")); // 650,00 and four slip fees
    const RemessaBancaria::Titulo &t = l.titulos.first();
    QCOMPARE(t.erro, QString());
    QCOMPARE(t.cliente, QStringLiteral("Carlos Araújo"));
    QCOMPARE(t.dados.movimento, Cnab::Movimento::Entrada);
    // Document 100,00 plus the 2,50 fee stored separately, as remessaMarcaTitulos reads them back.
    QCOMPARE(t.dados.valor, M("102,50"));
    // 0,33 % of 102,50 is 0,33825, rounded to 0,34 per day.
    QCOMPARE(t.dados.jurosPorDia, M("0,34")); // 0,33 % of 102,50
    // The fine is 2 % of 102,50, which is 2,05.
    QCOMPARE(t.dados.multa, M("2,05"));
    // The day after the due date stored for 1001.
    QCOMPARE(t.dados.dataMulta, QDate(2024, 2, 11));
    QCOMPARE(t.dados.diasProtesto, 5);
    // Both carry the receivable id as text, which is how return records are later matched back.
    QCOMPARE(t.dados.seuNumero, QStringLiteral("1001"));
    QCOMPARE(t.dados.idRecebimento, QStringLiteral("1001"));
    QCOMPARE(t.dados.pagador.documento, QStringLiteral("12345678909"));
    QCOMPARE(t.dados.pagador.cep, QStringLiteral("13010000"));
    QCOMPARE(t.dados.pagador.endereco, QStringLiteral("Rua das Flores, 10"));
    // The bank number is already assigned at selection; Gerar stores it in the form
    // CobrancaBancaria::Numero gives.
    QVERIFY(!t.dados.nossoNumero.isEmpty());
    QCOMPARE(l.titulos.at(1).dados.pagador.documento, QStringLiteral("11222333000181"));
}

void TestCobrancaBancaria::remessaMarcaTitulos()
{
    const RemessaBancaria::Lote l = lote();
    const RemessaBancaria::ArquivoEscrito e = RemessaBancaria::Gerar(banco(), l, Usuario, Agora);
    QVERIFY2(e.ok(), qPrintable(e.erro));
    // The first file of the account is number 1, since the finance counter starts null here.
    QCOMPARE(e.sequencia, 1);
    QCOMPARE(e.quantidade, 4);
    QCOMPARE(e.total, M("660"));
    // Only the finished file is left in the folder, with no temporary file beside it.
    QCOMPARE(arquivos(), QStringList { QFileInfo(e.caminho).fileName() });
    QVERIFY(QFileInfo(e.caminho).size() > 0);
    // All four titles are marked as sent, as entries, with this file's number, in one step.
    QCOMPARE(
        Consulta::Contar(banco(), QStringLiteral("CRM_COBRANCA_TITULOS"),
            QStringLiteral("TP_ESTADO = 'E' AND TP_MOVIMENTO = 'E' AND NR_SEQUENCIA = 1 AND ID_CONTABANCARIA = 1")),
        4);
    // The slip value 102,50 is stored as the document and the fee separately.
    QCOMPARE(titulo(1001, "VL_DOCUMENTO").toDouble(), 100.0);
    QCOMPARE(titulo(1001, "VL_TAXA").toDouble(), 2.5);
    QCOMPARE(titulo(1001, "DT_VENCIMENTO").toDate(), QDate(2024, 2, 10));
    QCOMPARE(titulo(1001, "DT_ENVIO").toDateTime(), Agora);
    QCOMPARE(titulo(1001, "CD_NOSSO_NUMERO").toString(), CobrancaBancaria::Numero(l.titulos.first().dados.nossoNumero));
    // Concatenates the file name and title count so one query checks both.
    QCOMPARE(ler(QStringLiteral("SELECT TX_ARQUIVO || '|' || NR_TITULOS FROM CRM_COBRANCA_REMESSAS "
                                "WHERE ID_CONTABANCARIA = 1 AND NR_SEQUENCIA = 1"))
                 .toString(),
        QFileInfo(e.caminho).fileName() + QStringLiteral("|4"));
    QCOMPARE(ler(QStringLiteral("SELECT VL_TOTAL FROM CRM_COBRANCA_REMESSAS")).toDouble(), 660.0);
    // The finance product's last file number follows.
    QCOMPARE(ler(QStringLiteral("SELECT NR_REMESSA FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = 1")).toInt(), 1);
    // Titles marked by the file leave the next selection.
    QCOMPARE(lote().quantidade(), 0);
}

void TestCobrancaBancaria::sequenciaContinuaENuncaSeRepete()
{
    // The finance product sent files up to 41 from this account.
    QVERIFY(
        banco().execute(QStringLiteral("UPDATE FSC_CONTASBANCARIAS SET NR_REMESSA = 41 WHERE ID_CONTABANCARIA = 1")));
    RemessaBancaria::ArquivoEscrito e = enviar();
    QVERIFY2(e.ok(), qPrintable(e.erro));
    // Continues from the finance counter: 41 + 1 = 42.
    QCOMPARE(e.sequencia, 42);
    // Another workstation holds the account's counter: this one writes
    // nothing and hands out no number.
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_RECEBIMENTOS SET DT_VENCIMENTO = '2024-03-10' "
                                           "WHERE ID_RECEBIMENTO = 1001")));
    TestDatabase::Attachment outra = m_banco->attachAgain();
    QVERIFY(outra->beginUnit());
    // A no-op update of the account's row in an open unit holds its lock, which Gerar needs to
    // hand out a number.
    QVERIFY(outra->execute(QStringLiteral("UPDATE CRM_COBRANCA_CONTAS SET NR_SEQUENCIA = NR_SEQUENCIA "
                                          "WHERE ID_CONTABANCARIA = 1")));
    e = enviar();
    // Gerar fails while the counter row is locked.
    QVERIFY(!e.ok());
    // Rollback releases the lock; the errors left by the blocked attempt are then drained from
    // m_banco.
    outra->rollbackUnit();
    m_banco->takeErrors();
    // Still one file: the failed attempt wrote nothing.
    QCOMPARE(arquivos().size(), 1);
    e = enviar();
    QVERIFY2(e.ok(), qPrintable(e.erro));
    // 43, not 44: the failed attempt used up no number.
    QCOMPARE(e.sequencia, 43);
    QCOMPARE(Consulta::Contar(banco(), QStringLiteral("CRM_COBRANCA_REMESSAS")), 2);
    QCOMPARE(arquivos().size(), 2);
    // The finance counter follows the account's own to 43.
    QCOMPARE(ler(QStringLiteral("SELECT NR_REMESSA FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = 1")).toInt(), 43);
}

void TestCobrancaBancaria::remessaTudoOuNada_data()
{
    // Each row makes Gerar fail at a different point; all must leave database and folder as they
    // were.
    QTest::addColumn<QString>("caso");
    QTest::newRow("pasta inexistente") << QStringLiteral("pasta");
    QTest::newRow("arquivo com o mesmo nome") << QStringLiteral("existe");
    QTest::newRow("arquivo não gravado") << QStringLiteral("bloqueado");
    QTest::newRow("título travado por outra estação") << QStringLiteral("travado");
}

void TestCobrancaBancaria::remessaTudoOuNada()
{
    QFETCH(QString, caso);
    const RemessaBancaria::Lote l = lote();
    // The name the bank expects for the first file.
    Cnab::Remessa r;
    r.beneficiario = l.conta.beneficiario;
    r.sequencia = 1;
    r.geracao = Agora.date();
    r.hora = Agora.time();
    for (const RemessaBancaria::Titulo &t : l.titulos)
        r.titulos.append(t.dados);
    const QString nome = Cnab::GerarRemessa(r).nome;
    QVERIFY(!nome.isEmpty());
    const QString caminho = QDir(pasta()).filePath(nome);
    QStringList antes;
    TestDatabase::Attachment outra;
    if (caso == QLatin1String("pasta"))
        QVERIFY(QDir(pasta()).removeRecursively());
    // A one-byte file already holds the name; Gerar must not overwrite it, and it is expected to
    // remain.
    if (caso == QLatin1String("existe")) {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
        antes << nome;
    }
    // A directory at the temporary name blocks writing the temporary file; it is expected to
    // remain.
    if (caso == QLatin1String("bloqueado")) {
        QVERIFY(QDir().mkpath(RemessaBancaria::NomeTemporario(caminho, Conta)));
        antes << QFileInfo(RemessaBancaria::NomeTemporario(caminho, Conta)).fileName();
    }
    // An uncommitted insert for 1004 holds that key, so marking the titles meets a lock.
    if (caso == QLatin1String("travado")) {
        outra = m_banco->attachAgain();
        QVERIFY(outra->beginUnit());
        QVERIFY(outra->execute(QStringLiteral("INSERT INTO CRM_COBRANCA_TITULOS (ID_RECEBIMENTO) VALUES (1004)")));
    }
    const RemessaBancaria::ArquivoEscrito e = RemessaBancaria::Gerar(banco(), l, Usuario, Agora);
    // Rolled back only after Gerar returned; outra stays empty in the other cases.
    if (outra)
        outra->rollbackUnit();
    m_banco->takeErrors();
    QVERIFY(!e.ok());
    // Every failure cause ends with the same sentence.
    QVERIFY2(e.erro.endsWith(QStringLiteral("Nada foi gravado nem marcado.")), qPrintable(e.erro));
    QCOMPARE(Consulta::Contar(banco(), QStringLiteral("CRM_COBRANCA_TITULOS")), 0);
    QCOMPARE(Consulta::Contar(banco(), QStringLiteral("CRM_COBRANCA_REMESSAS")), 0);
    // The account's counter was never advanced, and the finance counter below stays null.
    QCOMPARE(ler(QStringLiteral("SELECT COALESCE(NR_SEQUENCIA, 0) FROM CRM_COBRANCA_CONTAS")).toInt(), 0);
    QVERIFY(ler(QStringLiteral("SELECT NR_REMESSA FROM FSC_CONTASBANCARIAS WHERE ID_CONTABANCARIA = 1")).isNull());
    // The folder holds exactly what the test planted.
    QCOMPARE(arquivos(), antes);
    if (caso == QLatin1String("existe"))
        QCOMPARE(m_banco->folder().read(QStringLiteral("banco/") + nome), QByteArray("x"));
    // Once the cause is gone, the same titles go with the number not used.
    QDir(pasta()).removeRecursively();
    QVERIFY(QDir().mkpath(pasta()));
    const RemessaBancaria::ArquivoEscrito depois = enviar();
    QVERIFY2(depois.ok(), qPrintable(depois.erro));
    // Number 1 is still free because no failed attempt consumed it.
    QCOMPARE(depois.sequencia, 1);
    QCOMPARE(depois.quantidade, 4);
}

void TestCobrancaBancaria::mudancasDepoisDeEnviado_data()
{
    // Each row changes 1001 after it was sent, with the movement the next lot must carry and the
    // letter stored in TP_MOVIMENTO; settling here, closing with situation X and deleting all end
    // in Baixa and B.
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<int>("movimento");
    QTest::addColumn<QString>("marca");
    using Cnab::Movimento;
    QTest::newRow("vencimento") << QStringLiteral("UPDATE FSC_RECEBIMENTOS SET DT_VENCIMENTO = '2024-03-10' WHERE %1")
                                << int(Movimento::AlteracaoVencimento) << QStringLiteral("V");
    QTest::newRow("valor") << QStringLiteral("UPDATE FSC_RECEBIMENTOS SET VL_DOCUMENTO = 120 WHERE %1")
                           << int(Movimento::AlteracaoValor) << QStringLiteral("A");
    QTest::newRow("baixado aqui") << QStringLiteral("UPDATE FSC_RECEBIMENTOS SET DT_RECEBIMENTO = '2024-02-05', "
                                                    "TP_SITUACAO = 'B', VL_RECEBIMENTO = 100 WHERE %1")
                                  << int(Movimento::Baixa) << QStringLiteral("B");
    QTest::newRow("fechado por acordo") << QStringLiteral("UPDATE FSC_RECEBIMENTOS SET TP_SITUACAO = 'X' WHERE %1")
                                        << int(Movimento::Baixa) << QStringLiteral("B");
    QTest::newRow("excluído") << QStringLiteral("DELETE FROM FSC_RECEBIMENTOS WHERE %1") << int(Movimento::Baixa)
                              << QStringLiteral("B");
}

void TestCobrancaBancaria::mudancasDepoisDeEnviado()
{
    QFETCH(QString, mudanca);
    QFETCH(int, movimento);
    QFETCH(QString, marca);
    // The first file, number 1, sends all four titles.
    QVERIFY(enviar().ok());
    const QString nosso = titulo(1001, "CD_NOSSO_NUMERO").toString();
    // %1 becomes the condition on receivable 1001.
    QVERIFY(banco().execute(mudanca.arg(QStringLiteral("ID_RECEBIMENTO = 1001"))));
    const RemessaBancaria::Lote l = lote();
    // Only the changed title is selected.
    QCOMPARE(l.titulos.size(), 1);
    const RemessaBancaria::Titulo &t = l.titulos.first();
    QCOMPARE(t.idRecebimento, 1001);
    QCOMPARE(int(t.dados.movimento), movimento);
    // The same bank number as first sent, so the bank can match the change to its slip.
    QCOMPARE(CobrancaBancaria::Numero(t.dados.nossoNumero), nosso);
    QCOMPARE(t.erro, QString());
    const RemessaBancaria::ArquivoEscrito e = RemessaBancaria::Gerar(banco(), l, Usuario, Agora);
    QVERIFY2(e.ok(), qPrintable(e.erro));
    // The second file of the account.
    QCOMPARE(e.sequencia, 2);
    QCOMPARE(titulo(1001, "TP_MOVIMENTO").toString(), marca);
    QCOMPARE(titulo(1001, "NR_SEQUENCIA").toInt(), 2);
    // Sent once: the next remittance has nothing more to say of it.
    QCOMPARE(lote().titulos.size(), 0);
}

// Builds one return record in memory; id 0 stands for a title unknown to the account, with a
// number read from no row and a value of 10. A real id reads its bank number from the billing row,
// so enviar must have run first.
Cnab::TituloRetorno TestCobrancaBancaria::ocorrencia(
    int id, Cnab::Situacao situacao, const QString &pago, const QString &juros, const QString &desconto)
{
    Cnab::TituloRetorno t;
    t.nossoNumero = id ? titulo(id, "CD_NOSSO_NUMERO").toString() : QStringLiteral("99999999");
    t.seuNumero = QString::number(id);
    t.situacao = situacao;
    // The same codes RetornoDeRemessa occurrences use: paid, registered, and any other situation
    // as refused.
    t.codigoOcorrencia = situacao == Cnab::Situacao::Pago ? QStringLiteral("06")
        : situacao == Cnab::Situacao::Registrado          ? QStringLiteral("02")
                                                          : QStringLiteral("03");
    t.motivo = situacao == Cnab::Situacao::Recusado ? QStringLiteral("CEP do pagador inválido") : QString();
    t.dataOcorrencia = QDate(2024, 2, 9);
    t.dataCredito = QDate(2024, 2, 12);
    // The slip value as sent: document plus the 2,50 fee, e.g. 100 + 2,5 = 102,50 for 1001.
    t.valorTitulo = id ? Money::fromStoredDouble(titulo(id, "VL_DOCUMENTO").toDouble() + 2.5) : M("10");
    // Text that does not parse falls back to a default Money.
    t.valorPago = Money::parse(pago).value_or(Money());
    t.juros = Money::parse(juros).value_or(Money());
    t.desconto = Money::parse(desconto).value_or(Money());
    // The bank fee only applies to paid records; for 105,50 paid the net is 105,50 - 1,80 =
    // 103,70.
    t.tarifa = situacao == Cnab::Situacao::Pago ? M("1,80") : Money();
    t.valorLiquido = t.valorPago - t.tarifa;
    return t;
}

// Wraps records in a return with the account's bank, agency, account and agreement, named
// RET<n>.RET; the content defaults to the sequence number as text, so files with different numbers
// differ while the same number repeats.
RetornoBancario::Resultado TestCobrancaBancaria::processar(
    const QVector<Cnab::TituloRetorno> &titulos, int sequencia, const QByteArray &conteudo)
{
    Cnab::Retorno r;
    r.banco = QStringLiteral("001");
    r.agencia = QStringLiteral("1234");
    r.conta = QStringLiteral("98765");
    r.convenio = QStringLiteral("001234567");
    r.sequencia = sequencia;
    r.geracao = QDate(2024, 2, 12);
    r.titulos = titulos;
    r.quantidadeTitulos = int(titulos.size());
    for (const Cnab::TituloRetorno &t : titulos)
        r.valorTotal += t.valorTitulo;
    return RetornoBancario::ProcessarLido(banco(), Conta, QStringLiteral("RET%1.RET").arg(sequencia), r,
        conteudo.isEmpty() ? QByteArray::number(sequencia) : conteudo, Usuario, Agora);
}

void TestCobrancaBancaria::retornoPorTitulo_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<int>("id");
    QTest::addColumn<Cnab::Situacao>("situacao");
    QTest::addColumn<QString>("pago");
    QTest::addColumn<QString>("juros");
    QTest::addColumn<QString>("desconto");
    QTest::addColumn<RetornoBancario::Grupo>("grupo");
    QTest::addColumn<QString>("situacaoDepois");
    QTest::addColumn<QString>("recebido");
    QTest::addColumn<QString>("estado");
    using S = Cnab::Situacao;
    using G = RetornoBancario::Grupo;
    // One settlement case: optional SQL run after sending, the occurrence to feed, the expected
    // group, the receivable's TP_SITUACAO and VL_RECEBIMENTO (empty when null) and the title's
    // TP_ESTADO.
    struct Caso
    {
        const char *nome, *antes;
        int id;
        S situacao;
        const char *pago, *juros, *desconto;
        G grupo;
        const char *situacaoDepois, *recebido, *estado;
    };
    // A paid slip: the document, the slip fee of 2,50 and the charges.
    const Caso casos[] = {
        { "pago com juros", "", 1001, S::Pago, "105,50", "3", "0", G::Pago, "B", "103,00", "L" },
        { "pago com desconto", "", 1002, S::Pago, "192,50", "0", "10", G::Pago, "B", "190,00", "L" },
        { "pago a menor", "", 1003, S::Pago, "250", "0", "0", G::Pendente, "A", "", "E" },
        { "já baixado aqui",
            "UPDATE FSC_RECEBIMENTOS SET DT_RECEBIMENTO = '2024-02-05', TP_SITUACAO = 'B', VL_RECEBIMENTO = 100 "
            "WHERE ID_RECEBIMENTO = 1001",
            1001, S::Pago, "102,50", "0", "0", G::Pendente, "B", "100,00", "E" },
        { "valor alterado aqui", "UPDATE FSC_RECEBIMENTOS SET VL_DOCUMENTO = 120 WHERE ID_RECEBIMENTO = 1001", 1001,
            S::Pago, "102,50", "0", "0", G::Pendente, "A", "", "E" },
        { "registrado", "", 1004, S::Registrado, "", "", "", G::Registrado, "A", "", "R" },
        { "recusado", "", 1004, S::Recusado, "", "", "", G::Recusado, "A", "", "X" },
        { "baixado no banco", "", 1003, S::Baixado, "", "", "", G::Recusado, "A", "", "B" },
        { "desconhecido", "", 0, S::Pago, "10", "0", "0", G::Pendente, "", "", "" },
    };
    // UTF-8 because names and SQL contain non-ASCII letters.
    const auto t = [](const char *texto) { return QString::fromUtf8(texto); };
    for (const Caso &c : casos)
        QTest::newRow(c.nome) << t(c.antes) << c.id << c.situacao << t(c.pago) << t(c.juros) << t(c.desconto) << c.grupo
                              << t(c.situacaoDepois) << t(c.recebido) << t(c.estado);
}

void TestCobrancaBancaria::retornoPorTitulo()
{
    QFETCH(QString, antes);
    QFETCH(int, id);
    QFETCH(Cnab::Situacao, situacao);
    QFETCH(QString, pago);
    QFETCH(QString, juros);
    QFETCH(QString, desconto);
    QFETCH(RetornoBancario::Grupo, grupo);
    QFETCH(QString, situacaoDepois);
    QFETCH(QString, recebido);
    QFETCH(QString, estado);
    // Sending first gives each title its bank number and the sent state E.
    QVERIFY(enviar().ok());
    if (!antes.isEmpty())
        QVERIFY(banco().execute(antes));
    const Cnab::TituloRetorno t = ocorrencia(id, situacao, pago, juros, desconto);
    const RetornoBancario::Resultado r = processar({ t });
    QVERIFY2(r.ok(), qPrintable(r.erro));
    QCOMPARE(r.linhas.size(), 1);
    const RetornoBancario::Linha &l = r.linhas.first();
    QCOMPARE(l.grupo, grupo);
    QCOMPARE(l.idRecebimento, id);
    // A line left pending must explain why to the clerk.
    if (grupo == RetornoBancario::Grupo::Pendente)
        QVERIFY(!l.motivo.isEmpty());
    // The unknown title has no rows to check.
    if (id == 0)
        return;
    QCOMPARE(recebimento(id, "TP_SITUACAO").toString(), situacaoDepois);
    const QVariant valor = recebimento(id, "VL_RECEBIMENTO");
    // e.g. "pago com juros": 105,50 paid less the 2,50 fee is 103,00; unsettled rows stay null and
    // compare as empty.
    QCOMPARE(valor.isNull() ? QString() : Money::fromStoredDouble(valor.toDouble()).toDisplayString(2), recebido);
    QCOMPARE(titulo(id, "TP_ESTADO").toString(), estado);
    QCOMPARE(titulo(id, "CD_OCORRENCIA").toString(), t.codigoOcorrencia);
    QCOMPARE(titulo(id, "DT_OCORRENCIA").toDate(), t.dataOcorrencia);
    if (situacao == Cnab::Situacao::Recusado)
        QCOMPARE(titulo(id, "TX_MOTIVO").toString(), QStringLiteral("CEP do pagador inválido"));
    // Only a settled payment writes the fields below.
    if (grupo != RetornoBancario::Grupo::Pago)
        return;
    // Settled as the settlement window does it, into the bank's ledger.
    QCOMPARE(recebimento(id, "DT_RECEBIMENTO").toDate(), QDate(2024, 2, 9));
    // The credit date comes from the record's dataCredito.
    QCOMPARE(recebimento(id, "DT_CREDITO").toDate(), QDate(2024, 2, 12));
    QCOMPARE(Money::fromStoredDouble(recebimento(id, "VL_JUROS").toDouble()), t.juros);
    QCOMPARE(Money::fromStoredDouble(recebimento(id, "VL_DESCONTO").toDouble()), t.desconto);
    // The fee is stored apart from interest and discount.
    QCOMPARE(Money::fromStoredDouble(recebimento(id, "VL_BOLETO_TAXA").toDouble()), M("2,50"));
    QCOMPARE(Money::fromStoredDouble(recebimento(id, "VL_FORMA_1").toDouble()), t.valorPago);
    QCOMPARE(recebimento(id, "ID_FORMA_CREDITO").toInt(), 4);
    QCOMPARE(recebimento(id, "ID_FORMA_CREDITO_1").toInt(), 4);
    QCOMPARE(recebimento(id, "ID_CONTA_CREDITO").toInt(), 601);
    QCOMPARE(recebimento(id, "ID_USUARIO").toInt(), Usuario);
    QCOMPARE(Money::fromStoredDouble(titulo(id, "VL_PAGO").toDouble()), t.valorPago);
    // The bank's fee is recorded on the title, not the receivable.
    QCOMPARE(Money::fromStoredDouble(titulo(id, "VL_TARIFA").toDouble()), M("1,80"));
}

void TestCobrancaBancaria::retornoTotais()
{
    QVERIFY(enviar().ok());
    using S = Cnab::Situacao;
    // Five lines: two paid, one registered, one refused and one unknown.
    const RetornoBancario::Resultado r = processar({ ocorrencia(1001, S::Pago, "105,50", "3", "0"),
        ocorrencia(1002, S::Pago, "192,50", "0", "10"), ocorrencia(1003, S::Registrado, {}, {}, {}),
        ocorrencia(1004, S::Recusado, {}, {}, {}), ocorrencia(0, S::Pago, "10", "0", "0") });
    QVERIFY2(r.ok(), qPrintable(r.erro));
    using G = RetornoBancario::Grupo;
    QCOMPARE(r.quantidade(G::Pago), 2);
    // 105,50 + 192,50 = 298.
    QCOMPARE(r.valorPago(G::Pago), M("298"));
    QCOMPARE(r.quantidade(G::Registrado), 1);
    QCOMPARE(r.quantidade(G::Recusado), 1);
    QCOMPARE(r.quantidade(G::Pendente), 1);
    // The records add up to the trailer that processar built from them.
    QCOMPARE(r.valorTitulos(), r.valorTrailer);
    QCOMPARE(int(r.linhas.size()), r.quantidadeTrailer);
}

void TestCobrancaBancaria::mesmoRetornoDuasVezes()
{
    QVERIFY(enviar().ok());
    const QVector<Cnab::TituloRetorno> titulos { ocorrencia(1001, Cnab::Situacao::Pago, "105,50", "3", "0") };
    // File number 5, content "arquivo 5".
    QVERIFY(processar(titulos, 5, "arquivo 5").ok());
    const QVariant alterado = recebimento(1001, "DT_ATUALIZACAO");
    // A marker value: any write to the receivable would change it.
    QVERIFY(banco().execute(QStringLiteral("UPDATE FSC_RECEBIMENTOS SET DT_ATUALIZACAO = '2024-01-01' "
                                           "WHERE ID_RECEBIMENTO = 1001")));
    // The same bytes, and the same file number and date read again (the
    // file downloaded twice): refused whole.
    for (const QByteArray &conteudo : { QByteArray("arquivo 5"), QByteArray("arquivo 5 baixado de novo") }) {
        // Both the identical bytes and different bytes with the same number and date are refused,
        // before any line is read.
        const RetornoBancario::Resultado r = processar(titulos, 5, conteudo);
        QVERIFY(!r.ok());
        QVERIFY2(r.erro.contains(QStringLiteral("já foi processado")), qPrintable(r.erro));
        QVERIFY(r.linhas.isEmpty());
    }
    // The marker is intact, so nothing was written.
    QCOMPARE(recebimento(1001, "DT_ATUALIZACAO").toDate(), QDate(2024, 1, 1));
    QCOMPARE(Consulta::Contar(banco(), QStringLiteral("CRM_COBRANCA_RETORNOS")), 1);
    // Another file paying it again settles nothing twice.
    const RetornoBancario::Resultado outro = processar(titulos, 6);
    QVERIFY2(outro.ok(), qPrintable(outro.erro));
    // Already settled, so the line is left pending instead of settling twice.
    QCOMPARE(outro.linhas.first().grupo, RetornoBancario::Grupo::Pendente);
    // Still the 103,00 settled by file 5.
    QCOMPARE(Money::fromStoredDouble(recebimento(1001, "VL_RECEBIMENTO").toDouble()), M("103"));
    QCOMPARE(recebimento(1001, "DT_ATUALIZACAO").toDate(), QDate(2024, 1, 1));
    Q_UNUSED(alterado);
}

void TestCobrancaBancaria::retornoDeOutraConta_data()
{
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("convenio");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("outro banco") << QStringLiteral("237") << QStringLiteral("1234567")
                                 << QStringLiteral("Linha 1: o arquivo é do banco 237, e a conta BB Cobrança é do "
                                                   "banco 001.");
    QTest::newRow("outro convênio") << QStringLiteral("001") << QStringLiteral("0055555")
                                    << QStringLiteral("Linha 1: o convênio do arquivo (0055555) não é o da conta BB "
                                                      "Cobrança (1234567).");
}

void TestCobrancaBancaria::retornoDeOutraConta()
{
    QFETCH(QString, banco);
    QFETCH(QString, convenio);
    QFETCH(QString, mensagem);
    QVERIFY(enviar().ok());
    // Built directly, with only the bank and the agreement; processar's agreement differs from the
    // account's only by leading zeros and is accepted elsewhere.
    Cnab::Retorno r;
    r.banco = banco;
    r.convenio = convenio;
    r.sequencia = 1;
    r.titulos = { ocorrencia(1001, Cnab::Situacao::Pago, "102,50", "0", "0") };
    const RetornoBancario::Resultado resultado
        = RetornoBancario::ProcessarLido(this->banco(), Conta, QStringLiteral("R.RET"), r, "x", Usuario, Agora);
    // The refusal names the file, gives the reason and ends with the same sentence.
    QCOMPARE(resultado.erro, QStringLiteral("Arquivo R.RET recusado. %1 Nada foi gravado.").arg(mensagem));
    // The receivable is still open.
    QCOMPARE(recebimento(1001, "TP_SITUACAO").toString(), QStringLiteral("A"));
    QCOMPARE(Consulta::Contar(this->banco(), QStringLiteral("CRM_COBRANCA_RETORNOS")), 0);
}

void TestCobrancaBancaria::retornoDesfeitoQuandoOBancoRecusa()
{
    QVERIFY(enviar().ok());
    using S = Cnab::Situacao;
    const QVector<Cnab::TituloRetorno> titulos { ocorrencia(1001, S::Pago, "102,50", "0", "0"),
        ocorrencia(1002, S::Pago, "202,50", "0", "0") };
    // The clerk's window holds 1002 on another workstation.
    TestDatabase::Attachment outra = m_banco->attachAgain();
    // An uncommitted update of 1002 holds its row lock while the return is processed.
    QVERIFY(outra->beginUnit());
    QVERIFY(
        outra->execute(QStringLiteral("UPDATE FSC_RECEBIMENTOS SET TX_DESCRICAO = 'x' WHERE ID_RECEBIMENTO = 1002")));
    // Fails on 1002; the settlement of 1001, earlier in the file, is not kept either.
    const RetornoBancario::Resultado r = processar(titulos);
    outra->rollbackUnit();
    m_banco->takeErrors();
    QVERIFY(!r.ok());
    QVERIFY2(r.erro.endsWith(QStringLiteral("Nada foi gravado.")), qPrintable(r.erro));
    QCOMPARE(recebimento(1001, "TP_SITUACAO").toString(), QStringLiteral("A"));
    // 1001 stays in the sent state.
    QCOMPARE(titulo(1001, "TP_ESTADO").toString(), QStringLiteral("E"));
    QCOMPARE(Consulta::Contar(banco(), QStringLiteral("CRM_COBRANCA_RETORNOS")), 0);
    // Nothing was remembered: the same file goes through afterwards.
    const RetornoBancario::Resultado depois = processar(titulos);
    QVERIFY2(depois.ok(), qPrintable(depois.erro));
    // Both titles settle on the second try.
    QCOMPARE(depois.quantidade(RetornoBancario::Grupo::Pago), 2);
}

void TestCobrancaBancaria::retornoDaRemessa()
{
    const RemessaBancaria::ArquivoEscrito e = enviar();
    QVERIFY2(e.ok(), qPrintable(e.erro));
    QFile remessa(e.caminho);
    QVERIFY(remessa.open(QIODevice::ReadOnly));
    // The titles in the file's order (by due date): 1001, 1003, 1002, 1004.
    using O = RetornoDeRemessa::Ocorrencia;
    // Amounts in cents: 300 is 3,00 of interest and 180 is 1,80 of fee.
    O comJuros;
    comJuros.juros = 300;
    comJuros.tarifa = 180;
    O comDesconto;
    comDesconto.desconto = 1000;
    O recusado;
    // Codes 03 and 02 are those ocorrencia uses for refused and registered; the test expects the
    // stored reason for motive 48 to mention CEP.
    recusado.movimento = "03";
    recusado.motivos = "48";
    O registrado;
    registrado.movimento = "02";
    O desconhecido;
    // A fifth record with a bank number the account never issued.
    desconhecido.nossoNumero = "12345670000099999";
    desconhecido.valor = 1000;
    // Builds return bytes from the remittance, one occurrence per title in file order plus the
    // extra, as file number 77.
    const QByteArray bytes = RetornoDeRemessa::Gerar(
        remessa.readAll(), { comJuros, comDesconto, recusado, registrado, desconhecido }, 77, QDate(2024, 2, 12));
    m_banco->folder().write(QStringLiteral("banco/RET0212.RET"), bytes);
    const QStringList pendentes = RetornoBancario::ArquivosPendentes(banco(), Conta);
    // Only the unprocessed file waiting in the account's folder is listed.
    QCOMPARE(pendentes, QStringList { pasta() + QStringLiteral("/RET0212.RET") });
    const RetornoBancario::Resultado r
        = RetornoBancario::ProcessarArquivo(banco(), Conta, pendentes.first(), Usuario, Agora);
    QVERIFY2(r.ok(), qPrintable(r.erro));
    using G = RetornoBancario::Grupo;
    QCOMPARE(r.sequencia, 77);
    QCOMPARE(r.quantidade(G::Pago), 2);
    QCOMPARE(r.valorPago(G::Pago), M("398")); // 102,50 + 3,00 and 302,50 - 10,00
    QCOMPARE(r.quantidade(G::Recusado), 1);
    QCOMPARE(r.quantidade(G::Registrado), 1);
    QCOMPARE(r.quantidade(G::Pendente), 1);
    QCOMPARE(r.linhas.last().motivo, QStringLiteral("Título não encontrado nesta conta."));
    // The records add up to what the trailer states.
    QCOMPARE(r.quantidadeTrailer, 5);
    QCOMPARE(r.valorTitulos(), r.valorTrailer);
    // 660 sent plus 10,00 of the unknown record.
    QCOMPARE(r.valorTrailer, M("670"));
    QCOMPARE(Money::fromStoredDouble(recebimento(1001, "VL_RECEBIMENTO").toDouble()), M("103"));
    // Document 300 less the 10,00 discount.
    QCOMPARE(Money::fromStoredDouble(recebimento(1003, "VL_RECEBIMENTO").toDouble()), M("290"));
    QCOMPARE(recebimento(1003, "TP_SITUACAO").toString(), QStringLiteral("B"));
    // Refused titles get state X and the bank's reason.
    QCOMPARE(titulo(1002, "TP_ESTADO").toString(), QStringLiteral("X"));
    QVERIFY2(titulo(1002, "TX_MOTIVO").toString().contains(QStringLiteral("CEP")),
        qPrintable(titulo(1002, "TX_MOTIVO").toString()));
    QCOMPARE(titulo(1004, "TP_ESTADO").toString(), QStringLiteral("R"));
    QCOMPARE(Money::fromStoredDouble(titulo(1001, "VL_TARIFA").toDouble()), M("1,80"));
    // Processed: no longer waiting in the folder, and refused if chosen again.
    QVERIFY(RetornoBancario::ArquivosPendentes(banco(), Conta).isEmpty());
    // Choosing the processed file again is refused, and 1001 keeps its 103,00.
    QVERIFY(!RetornoBancario::ProcessarArquivo(banco(), Conta, pendentes.first(), Usuario, Agora).ok());
    QCOMPARE(Money::fromStoredDouble(recebimento(1001, "VL_RECEBIMENTO").toDouble()), M("103"));
}

void TestCobrancaBancaria::retornoIlegivel_data()
{
    // Each row damages an otherwise valid return in a different way.
    QTest::addColumn<QString>("dano");
    QTest::newRow("vazio") << QStringLiteral("vazio");
    QTest::newRow("truncado") << QStringLiteral("truncado");
    QTest::newRow("linha curta") << QStringLiteral("curta");
    QTest::newRow("bytes não ASCII") << QStringLiteral("acentos");
    QTest::newRow("remessa em vez de retorno") << QStringLiteral("remessa");
}

void TestCobrancaBancaria::retornoIlegivel()
{
    QFETCH(QString, dano);
    const RemessaBancaria::ArquivoEscrito e = enviar();
    QVERIFY2(e.ok(), qPrintable(e.erro));
    QFile remessa(e.caminho);
    QVERIFY(remessa.open(QIODevice::ReadOnly));
    const QByteArray original = remessa.readAll();
    // Four default occurrences as file number 5: valid before the damage below.
    QByteArray bytes = RetornoDeRemessa::Gerar(original, { {}, {}, {}, {} }, 5, QDate(2024, 2, 12));
    if (dano == QLatin1String("vazio"))
        bytes.clear();
    // Cuts the last 244 bytes.
    if (dano == QLatin1String("truncado"))
        bytes.chop(244);
    // Removing ten bytes at offset 300 leaves a line short.
    if (dano == QLatin1String("curta"))
        bytes.remove(300, 10);
    // Puts non-ASCII bytes at offset 250.
    if (dano == QLatin1String("acentos"))
        bytes.replace(250, 4, "\xc3\xa7\xc3\xa3");
    // Feeds the remittance itself instead of a return.
    if (dano == QLatin1String("remessa"))
        bytes = original;
    const RetornoBancario::Resultado r
        = RetornoBancario::Processar(banco(), Conta, QStringLiteral("R.RET"), bytes, Usuario, Agora);
    QVERIFY(!r.ok());
    QVERIFY2(r.erro.startsWith(QStringLiteral("Arquivo R.RET recusado. ")), qPrintable(r.erro));
    QVERIFY2(r.erro.endsWith(QStringLiteral(" Nada foi gravado.")), qPrintable(r.erro));
    // Only the receivable the fixture already has received is settled; none came from this file.
    QCOMPARE(Consulta::Contar(banco(), QStringLiteral("FSC_RECEBIMENTOS"), QStringLiteral("TP_SITUACAO = 'B'")), 1);
    // No title left the sent state.
    QCOMPARE(Consulta::Contar(banco(), QStringLiteral("CRM_COBRANCA_TITULOS"), QStringLiteral("TP_ESTADO <> 'E'")), 0);
    QCOMPARE(Consulta::Contar(banco(), QStringLiteral("CRM_COBRANCA_RETORNOS")), 0);
}

void TestCobrancaBancaria::relatorios()
{
    const RemessaBancaria::Lote l = lote();
    const RemessaBancaria::ArquivoEscrito e = RemessaBancaria::Gerar(banco(), l, Usuario, Agora);
    QVERIFY2(e.ok(), qPrintable(e.erro));
    // The remittance report is built from the lot and the file written.
    RelatorioCobrancaBancaria remessa(banco(), l, e);
    // Renders the report to a PDF in the copy's folder and returns its text for searching.
    const QString textoRemessa
        = TextoRelatorio::Linhas(remessa.relatorio(), m_banco->folder().file(QStringLiteral("remessa.pdf")));
    for (const char *esperado : { "Remessa de Cobrança Bancária", "Comércio Ávila Ltda", "Carlos Araújo", "102,50",
             "Arquivo: CB010201.REM Número: 1", "Títulos: 4 Valor total: 660,00" })
        QVERIFY2(textoRemessa.contains(QString::fromUtf8(esperado)), qPrintable(textoRemessa));

    QFile arquivo(e.caminho);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    // The second record in file order (1003) is refused; the default records end up paid at their
    // face value.
    RetornoDeRemessa::Ocorrencia recusado;
    recusado.movimento = "03";
    recusado.motivos = "48";
    const QByteArray bytes
        = RetornoDeRemessa::Gerar(arquivo.readAll(), { {}, recusado, {}, {} }, 8, QDate(2024, 2, 12));
    const RetornoBancario::Resultado r
        = RetornoBancario::Processar(banco(), Conta, QStringLiteral("RET8.RET"), bytes, Usuario, Agora);
    QVERIFY2(r.ok(), qPrintable(r.erro));
    // The return report takes a list of results.
    RelatorioCobrancaBancaria retorno(banco(), { r });
    const QString textoRetorno
        = TextoRelatorio::Linhas(retorno.relatorio(), m_banco->folder().file(QStringLiteral("retorno.pdf")));
    // When the variable is set, both PDFs are copied there for viewing.
    const QString capturas = qEnvironmentVariable("RELVANTA_CAPTURAS");
    if (!capturas.isEmpty())
        for (const char *pdf : { "remessa.pdf", "retorno.pdf" })
            QFile::copy(m_banco->folder().file(QLatin1String(pdf)), capturas + QLatin1Char('/') + QLatin1String(pdf));
    // Paid: 102,50 + 202,50 + 52,50 = 357,50; refused 302,50; together 660,00, matching the
    // trailer.
    for (const char *esperado : { "Retorno de Cobrança Bancária", "Alice Comércio ME 03 302,50",
             "Pago: 3 título(s), valor 357,50, pago 357,50", "Recusado/baixado: 1 título(s), valor 302,50", "CEP",
             "Total: 4 título(s), valor 660,00; trailer do arquivo: 4 título(s), valor 660,00 (confere)" })
        QVERIFY2(textoRetorno.contains(QString::fromUtf8(esperado)), qPrintable(textoRetorno));
}

// Generates main(), which creates the application object and runs every private slot above as a
// test.
QTEST_MAIN(TestCobrancaBancaria)
#include "tst_cobrancabancaria.moc"
