/*
 * Runs client searches through SelecaoClientes over a small client table in which one name is
 * exactly 60 characters long, and checks the result, the prompter messages and the rows found.
 * init inserts the clients, busca_data lists each case and busca applies one filter per row.
 */
#include "data/Dataset.h"
#include "finance/SelecaoClientes.h"
#include "finance/udtmFiscaloria.h"

#include "support/system/SistemaTeste.h"

#include <QTest>

// Typed search texts reach the database whole: a name as wide as its column
// is found (the "%" around it are not cut off), and a text wider than its
// column is refused with a message instead of being cut to fit (the state
// "SPX" would otherwise bring every client of SP).
class TestBuscaTextoLongo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void busca_data();
    void busca();

private:
    std::unique_ptr<SistemaTeste> m_teste;
    std::unique_ptr<TdtmFiscaloria> m_fiscaloria;
};

namespace {

// Exactly 60 characters, the width the refusal message gives for the name field.
const QString Sessenta = QStringLiteral("COMERCIO DE FERRAGENS E MATERIAIS DE CONSTRUCAO SAO JOAO LTD");

} // namespace

void TestBuscaTextoLongo::init()
{
    m_teste = std::make_unique<SistemaTeste>();
    TdtmSistema *s = m_teste->iniciarVazio();
    m_fiscaloria = std::make_unique<TdtmFiscaloria>(*s);
    // Guards the constant: the 61-character case is built by adding one letter to it.
    QCOMPARE(Sessenta.size(), 60);
    const QString inserir = QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, TX_NOME, TX_ESTADO, TP_SITUACAO) "
                                           "VALUES (?, ?, ?, 'A')");
    // Two clients in SP and one in RJ, all in situation A.
    QVERIFY(s->IBODatabase.execute(inserir, { 1, Sessenta, QStringLiteral("SP") }));
    QVERIFY(s->IBODatabase.execute(inserir, { 2, QStringLiteral("ANA"), QStringLiteral("SP") }));
    QVERIFY(s->IBODatabase.execute(inserir, { 3, QStringLiteral("BRUNO"), QStringLiteral("RJ") }));
}

void TestBuscaTextoLongo::cleanup()
{
    // m_fiscaloria was built over the system that m_teste started, so it goes first.
    m_fiscaloria.reset();
    m_teste.reset();
}

void TestBuscaTextoLongo::busca_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QStringList>("encontrados");
    QTest::addColumn<QString>("mensagem");
    using R = SelecaoClientes::Resultado;
    // Searched in lowercase, the full-width name still finds the stored uppercase one.
    QTest::newRow("nome exato de 60") << Sessenta.toLower() << QString() << int(R::ComRegistros)
                                      << QStringList { Sessenta } << QString();
    QTest::newRow("nome de 61") << Sessenta + "X" << QString() << int(R::Recusada) << QStringList()
                                << QStringLiteral("O texto digitado em Nome tem 61 caracteres; o campo guarda no "
                                                  "máximo 60.");
    QTest::newRow("estado SPX") << QString() << QStringLiteral("SPX") << int(R::Recusada) << QStringList()
                                << QStringLiteral("O texto digitado em Estado tem 3 caracteres; o campo guarda no "
                                                  "máximo 2.");
    // Lowercase sp finds both SP clients and not the RJ one.
    QTest::newRow("estado SP") << QString() << QStringLiteral("sp") << int(R::ComRegistros)
                               << QStringList { Sessenta, QStringLiteral("ANA") } << QString();
}

void TestBuscaTextoLongo::busca()
{
    QFETCH(QString, nome);
    QFETCH(QString, estado);
    QFETCH(int, resultado);
    QFETCH(QStringList, encontrados);
    QFETCH(QString, mensagem);
    FiltroClientes filtro;
    filtro.nome = nome;
    filtro.estado = estado;
    SelecaoClientes selecao(*m_fiscaloria);
    // Resultado is compared as an int because the table column holds an int.
    QCOMPARE(int(selecao.Selecionar(filtro)), resultado);
    // Exactly the expected message, or none when the case expects no refusal.
    QCOMPARE(m_teste->services.prompter->texts(), mensagem.isEmpty() ? QStringList() : QStringList { mensagem });
    if (resultado != int(SelecaoClientes::Resultado::ComRegistros))
        return;
    Dataset &clientes = *m_fiscaloria->tblClientes;
    QStringList nomes;
    for (clientes.first(); !clientes.eof(); clientes.next())
        nomes << clientes.value(QStringLiteral("TX_NOME")).toString();
    // Both lists are sorted, since the order of the rows found is not part of the check.
    nomes.sort();
    encontrados.sort();
    QCOMPARE(nomes, encontrados);
}

QTEST_MAIN(TestBuscaTextoLongo)
#include "tst_buscatextolongo.moc"
