/*
 * Exercises the postal-code lookup against a small HTTP server on the loopback that records each
 * requested path and whether a wait cursor was up while it handled the request. init starts a
 * fresh server for every test, with the complete answer as its body. Tests that touch the database
 * build a SistemaTeste and a TdtmFiscaloria on top of it, and cleanup tears these down in the
 * reverse order. The blocking BuscarEAguardar and the signal-based Buscar are checked for their
 * results, paths and cursor use. AplicarCep and TdtmCep::BuscarPeloCep are then checked for what
 * they write into the current client row and which messages the prompter shows.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/cep/BuscaCep.h"
#include "relationship/cep/CepCliente.h"
#include "relationship/cep/udtmCep.h"

#include "support/framework/ServidorHttp.h"
#include "support/system/SistemaTeste.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// QTest::addColumn and QFETCH need these types registered as metatypes, or the data columns of
// respostasDoServico would not compile.
Q_DECLARE_METATYPE(ResultadoCep::Situacao)
Q_DECLARE_METATYPE(EnderecoCep)

namespace {

// The body the server answers with by default. It carries items such as regiao, ddd and siafi that
// EnderecoCep has no place for, so the lookup must pass over them.
const QByteArray RespostaCompleta = R"({
  "cep": "01001-000",
  "logradouro": "Praça da Sé",
  "complemento": "lado ímpar",
  "unidade": "",
  "bairro": "Sé",
  "localidade": "São Paulo",
  "uf": "SP",
  "estado": "São Paulo",
  "regiao": "Sudeste",
  "ibge": "3550308",
  "gia": "1004",
  "ddd": "11",
  "siafi": "7107"
})";

// The address expected from RespostaCompleta, with its values in the same order as
// ColunasEndereco; the IBGE code comes last.
const EnderecoCep EnderecoSe { QStringLiteral("01001-000"), QStringLiteral("Praça da Sé"), QStringLiteral("lado ímpar"),
    QStringLiteral("Sé"), QStringLiteral("São Paulo"), QStringLiteral("SP"), QStringLiteral("3550308") };

// The columns the lookup writes.
const QStringList ColunasEndereco { "TX_CEP", "TX_ENDERECO", "TX_COMPLEMENTO", "TX_BAIRRO", "TX_CIDADE", "TX_ESTADO",
    "CD_CIDADE" };

} // namespace

// The postal-code lookup against a service on the loopback: the shapes of
// its answers, its failures and time limit, the postal codes that send no
// request, and the address written into a client of a real database.
class TestBuscaCep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void respostasDoServico_data();
    void respostasDoServico();
    void servicoQueNaoResponde();
    void conexaoRecusada();
    void cepInvalidoNaoConsulta_data();
    void cepInvalidoNaoConsulta();
    void buscaAssincrona();
    void configuracaoNoSistemaIni_data();
    void configuracaoNoSistemaIni();
    void enderecoNoCliente_data();
    void enderecoNoCliente();
    void buscarPeloCep_data();
    void buscarPeloCep();

private:
    // Valid only after abrirCliente or configuracaoNoSistemaIni has created m_teste; before that
    // it dereferences a null pointer.
    TdtmSistema &sistema() { return *m_teste->sistema; }
    // Needs m_fiscaloria, which only abrirCliente builds.
    Dataset &clientes() { return *m_fiscaloria->tblClientes; }
    // Points the lookup at the loopback server with a 5000 ms limit, long enough that an answering
    // server never runs into it.
    ConfiguracaoCep configuracao() const { return { m_servidor->base(), 5000 }; }
    // A client with a whole address and other columns filled; it is the current row.
    void abrirCliente(const QString &complemento);
    QVariantMap colunasDaTabela();

    // Recreated by init for each test; conexaoRecusada destroys it in the middle of its run so
    // that nothing listens on the port.
    std::unique_ptr<ServidorHttp> m_servidor;
    std::unique_ptr<SistemaTeste> m_teste;
    // Built from m_teste's system, so cleanup resets it before m_teste.
    std::unique_ptr<TdtmFiscaloria> m_fiscaloria;
};

void TestBuscaCep::init()
{
    m_servidor = std::make_unique<ServidorHttp>();
    // A port of 0 would mean the server is not listening, and every request of the test would then
    // fail for that reason instead of the one under test.
    QVERIFY(m_servidor->porta() != 0);
    m_servidor->corpo = RespostaCompleta;
}

void TestBuscaCep::cleanup()
{
    // The module holds on to m_teste's system, so it goes first; the server goes last.
    m_fiscaloria.reset();
    m_teste.reset();
    m_servidor.reset();
}

void TestBuscaCep::respostasDoServico_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<ResultadoCep::Situacao>("situacao");
    QTest::addColumn<EnderecoCep>("endereco");
    QTest::addColumn<QString>("mensagem");
    using S = ResultadoCep::Situacao;

    // The complete answer maps to EnderecoSe with an empty message.
    QTest::newRow("completa") << 200 << RespostaCompleta << S::Encontrado << EnderecoSe << QString();
    // An answer without the newer items estado, regiao, ddd and siafi still yields the same
    // address.
    QTest::newRow("antiga, sem estado, regiao, ddd e siafi")
        << 200
        << QByteArray(R"({"cep": "01001-000", "logradouro": "Praça da Sé", "complemento": "lado ímpar",)"
                      R"( "bairro": "Sé", "localidade": "São Paulo", "uf": "SP", "unidade": "",)"
                      R"( "ibge": "3550308", "gia": "1004"})")
        << S::Encontrado << EnderecoSe << QString();
    // Unknown keys, nested arrays and objects, and an explicit "erro": false leave the result
    // found and unchanged.
    QTest::newRow("itens desconhecidos")
        << 200
        << QByteArray(R"({"versao": 3, "cep": "01001-000", "logradouro": "Praça da Sé", "complemento": "lado ímpar",)"
                      R"( "bairro": "Sé", "localidade": "São Paulo", "uf": "SP", "ibge": "3550308",)"
                      R"( "fontes": ["correios", {"a": null}], "erro": false, "extra": {"x": 1}})")
        << S::Encontrado << EnderecoSe << QString();
    // An answer with only city, state and a numeric ibge still counts as found: the CEP is taken
    // from the query as 01001-000, the number 3507308 is read as the text "3507308", and street,
    // complement and district stay empty.
    QTest::newRow("cidade de CEP único, itens ausentes")
        << 200 << QByteArray(R"({"localidade": "Borá", "uf": "SP", "ibge": 3507308})") << S::Encontrado
        << EnderecoCep { QStringLiteral("01001-000"), {}, {}, {}, QStringLiteral("Borá"), QStringLiteral("SP"),
               QStringLiteral("3507308") }
        << QString();
    // erro as the boolean true and as the string "true" both mean not found, with an empty
    // address.
    QTest::newRow("erro true") << 200 << QByteArray(R"({"erro": true})") << S::NaoEncontrado << EnderecoCep {}
                               << QStringLiteral("CEP não encontrado");
    QTest::newRow("erro \"true\"") << 200 << QByteArray(R"({"erro": "true"})") << S::NaoEncontrado << EnderecoCep {}
                                   << QStringLiteral("CEP não encontrado");
    // A status other than 200 fails whatever the body, and the status fills the argument of
    // MensagemCepErroServico.
    QTest::newRow("HTTP 500") << 500 << QByteArray("<html>Internal Server Error</html>") << S::Falha << EnderecoCep {}
                              << MensagemCepErroServico.arg(500);
    // Truncated JSON, an empty object and a top-level array all fail with
    // MensagemCepRespostaIlegivel.
    QTest::newRow("JSON malformado") << 200 << QByteArray(R"({"cep": "01001-000", "logradouro": )") << S::Falha
                                     << EnderecoCep {} << MensagemCepRespostaIlegivel;
    QTest::newRow("objeto vazio") << 200 << QByteArray("{}") << S::Falha << EnderecoCep {}
                                  << MensagemCepRespostaIlegivel;
    QTest::newRow("lista") << 200 << QByteArray(R"([{"cep": "01001-000"}])") << S::Falha << EnderecoCep {}
                           << MensagemCepRespostaIlegivel;
}

void TestBuscaCep::respostasDoServico()
{
    QFETCH(int, status);
    QFETCH(QByteArray, corpo);
    QFETCH(ResultadoCep::Situacao, situacao);
    QFETCH(EnderecoCep, endereco);
    QFETCH(QString, mensagem);
    m_servidor->status = status;
    m_servidor->corpo = corpo;
    BuscaCep busca(configuracao());

    // Returns only once the answer is in.
    const ResultadoCep resultado = busca.BuscarEAguardar(QStringLiteral("01001-000"));

    QCOMPARE(resultado.situacao, situacao);
    QCOMPARE(resultado.endereco, endereco);
    QCOMPARE(resultado.mensagem, mensagem);
    // Exactly one request, with the hyphen dropped so that only the eight digits go on the path.
    QCOMPARE(m_servidor->caminhos, QStringList { QStringLiteral("/ws/01001000/json/") });
    // The blocking lookup had the wait cursor up while the server handled the request...
    QCOMPARE(m_servidor->cursorEspera, QList<bool> { true });
    // ...and took it down before returning, leaving no override cursor behind.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestBuscaCep::servicoQueNaoResponde()
{
    // The server takes the connection but never answers, so only the 300 ms limit ends the wait.
    m_servidor->silencioso = true;
    BuscaCep busca({ m_servidor->base(), 300 });

    const ResultadoCep resultado = busca.BuscarEAguardar(QStringLiteral("01001000"));

    QCOMPARE(resultado.situacao, ResultadoCep::Situacao::Falha);
    QCOMPARE(resultado.mensagem, MensagemCepSemResposta.arg(1));
    // A single request: the lookup does not retry after the time limit runs out.
    QCOMPARE(m_servidor->caminhos.size(), 1);
    // The cursor is also cleared on the timeout path.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestBuscaCep::conexaoRecusada()
{
    // The base is kept before the server is destroyed, so the request goes to a port where nothing
    // listens.
    const QString base = m_servidor->base();
    m_servidor.reset();
    BuscaCep busca({ base, 5000 });

    const ResultadoCep resultado = busca.BuscarEAguardar(QStringLiteral("01001000"));

    QCOMPARE(resultado.situacao, ResultadoCep::Situacao::Falha);
    QCOMPARE(resultado.mensagem, MensagemCepSemConexao);
    // Puts a server back in m_servidor, as init does, for cleanup to reset.
    m_servidor = std::make_unique<ServidorHttp>();
}

void TestBuscaCep::cepInvalidoNaoConsulta_data()
{
    QTest::addColumn<QString>("cep");
    // Seven digits, nine digits with a hyphen, letters only and a null string: none of them
    // reduces to exactly eight digits.
    QTest::newRow("sete dígitos") << QStringLiteral("0100100");
    QTest::newRow("nove dígitos") << QStringLiteral("01001-0001");
    QTest::newRow("sem dígitos") << QStringLiteral("abc");
    QTest::newRow("vazio") << QString();
}

void TestBuscaCep::cepInvalidoNaoConsulta()
{
    QFETCH(QString, cep);
    BuscaCep busca(configuracao());
    // DigitosCep yields an empty string for every row, and both lookups below answer Invalido.
    QCOMPARE(BuscaCep::DigitosCep(cep), QString());

    // The blocking call answers Invalido with its message.
    const ResultadoCep aguardado = busca.BuscarEAguardar(cep);
    QCOMPARE(aguardado.situacao, ResultadoCep::Situacao::Invalido);
    QCOMPARE(aguardado.mensagem, QStringLiteral("CEP inválido"));

    QList<ResultadoCep> efetuadas;
    connect(&busca, &BuscaCep::BuscaEfetuada, this, [&](const ResultadoCep &r) { efetuadas << r; });
    // Buscar does not emit from inside the call, even for an invalid CEP. The list is still empty
    // when the call returns, and the single result arrives through the event loop that
    // QTRY_COMPARE spins.
    busca.Buscar(cep);
    QVERIFY(efetuadas.isEmpty());
    QTRY_COMPARE(efetuadas.size(), 1);
    QCOMPARE(efetuadas[0].situacao, ResultadoCep::Situacao::Invalido);
    // Neither call reached the server.
    QVERIFY(m_servidor->caminhos.isEmpty());
}

void TestBuscaCep::buscaAssincrona()
{
    BuscaCep busca(configuracao());
    QList<ResultadoCep> efetuadas;
    connect(&busca, &BuscaCep::BuscaEfetuada, this, [&](const ResultadoCep &r) { efetuadas << r; });

    // Spaces, the dot and the hyphen are stripped, so " 01.001-000 " is sent as 01001000.
    busca.Buscar(QStringLiteral(" 01.001-000 "));

    QVERIFY(efetuadas.isEmpty());
    QTRY_COMPARE(efetuadas.size(), 1);
    QVERIFY(efetuadas[0].encontrado());
    QCOMPARE(efetuadas[0].endereco, EnderecoSe);
    QCOMPARE(m_servidor->caminhos, QStringList { QStringLiteral("/ws/01001000/json/") });
    // Unlike BuscarEAguardar, the asynchronous lookup never raises the wait cursor.
    QCOMPARE(m_servidor->cursorEspera, QList<bool> { false });
}

void TestBuscaCep::configuracaoNoSistemaIni_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<int>("tempoLimiteMs");
    QTest::addColumn<QString>("consulta");
    // Without a [cep] section, the public service and 10000 ms apply.
    QTest::newRow("sem a seção") << QByteArray() << QStringLiteral("https://viacep.com.br/ws/") << 10000
                                 << QStringLiteral("https://viacep.com.br/ws/01001000/json/");
    // The address and TempoLimite come from the section, with TempoLimite in seconds: 3 becomes
    // 3000 ms.
    QTest::newRow("espelho da empresa") << QByteArray(
        "[cep]\r\nendereco=http://cep.empresa.local/viacep\r\nTempoLimite=3\r\n")
                                        << QStringLiteral("http://cep.empresa.local/viacep") << 3000
                                        << QStringLiteral("http://cep.empresa.local/viacep/01001000/json/");
    // An empty address and a negative time limit fall back to the defaults.
    QTest::newRow("valores vazios ou fora da faixa")
        << QByteArray("[CEP]\r\nEndereco=\r\nTempoLimite=-4\r\n") << QStringLiteral("https://viacep.com.br/ws/")
        << 10000 << QStringLiteral("https://viacep.com.br/ws/01001000/json/");
}

void TestBuscaCep::configuracaoNoSistemaIni()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, endereco);
    QFETCH(int, tempoLimiteMs);
    QFETCH(QString, consulta);
    // The ini is written and the empty database copied before iniciar starts the system on them.
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->escreverIni(ini);
    m_teste->copiarBancoVazio();
    m_teste->iniciar();

    {
        // Building the module from the system makes it the one dtmCep() returns for the duration
        // of this scope.
        TdtmCep modulo(sistema());
        QCOMPARE(dtmCep(), &modulo);
        QCOMPARE(modulo.Configuracao().endereco, endereco);
        QCOMPARE(modulo.Configuracao().tempoLimiteMs, tempoLimiteMs);
        // Base and digits are joined by a single slash whether or not the base ends in one:
        // ".../ws/" and ".../viacep" both lead to "/01001000/json/".
        QCOMPARE(modulo.Busca().EnderecoConsulta(QStringLiteral("01001000")).toString(), consulta);
    }
    // Destroying the module clears what dtmCep() returns.
    QVERIFY(!dtmCep());
}

void TestBuscaCep::abrirCliente(const QString &complemento)
{
    m_teste = std::make_unique<SistemaTeste>();
    m_teste->iniciarVazio();
    // The complement is bound as a parameter: an empty string is stored as NULL, and anything
    // else, blanks included, is stored as typed. The billing address, phone and e-mail are filled
    // so the tests can see that they survive the lookup.
    QVERIFY(sistema().IBODatabase.execute(
        QStringLiteral("INSERT INTO FSC_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, TX_ENDERECO, NR_NUMERO, "
                       "TX_COMPLEMENTO, TX_BAIRRO, TX_CIDADE, TX_ESTADO, TX_CEP, CD_CIDADE, TX_TELEFONE, "
                       "TX_EMAIL, TX_COB_ENDERECO, TX_COB_CEP, TP_SITUACAO) VALUES (3, '00003', 'PADARIA CENTRAL', "
                       "'RUA VELHA', 45, ?, 'CENTRO', 'CAMPINAS', 'SP', '13010-000', '3509502', '(19) 3232-0000', "
                       "'padaria@exemplo.com.br', 'RUA DA COBRANCA', '13010-001', 'A')"),
        { complemento.isEmpty() ? QVariant() : QVariant(complemento) }));
    // The module is built after the insert, so its client table opens onto the new row.
    m_fiscaloria = std::make_unique<TdtmFiscaloria>(sistema());
    QVERIFY(clientes().open());
    // Makes client 3 the current row, which AplicarCep and BuscarPeloCep write into.
    QVERIFY(clientes().locate(QStringLiteral("ID_CLIENTE"), 3));
}

QVariantMap TestBuscaCep::colunasDaTabela()
{
    QVariantMap valores;
    // Keeps only the fields whose column has a non-empty relation, keyed by column name and read
    // from the current row.
    for (int i = 0; i < clientes().fieldCount(); ++i)
        if (!clientes().column(i).relation.isEmpty())
            valores.insert(clientes().column(i).name, clientes().value(i));
    return valores;
}

void TestBuscaCep::enderecoNoCliente_data()
{
    QTest::addColumn<QString>("complementoDigitado");
    QTest::addColumn<QString>("complementoFinal");
    // An empty or blank complement takes the one from the answer; a typed complement is kept.
    QTest::newRow("complemento vazio recebe o da resposta") << QString() << QStringLiteral("lado ímpar");
    QTest::newRow("complemento só de espaços recebe o da resposta")
        << QStringLiteral("   ") << QStringLiteral("lado ímpar");
    QTest::newRow("complemento digitado fica") << QStringLiteral("Apto 12") << QStringLiteral("Apto 12");
}

void TestBuscaCep::enderecoNoCliente()
{
    QFETCH(QString, complementoDigitado);
    QFETCH(QString, complementoFinal);
    abrirCliente(complementoDigitado);
    // TX_CEP must be among the kept columns, or the comparisons below would not cover the address
    // at all.
    const QVariantMap antes = colunasDaTabela();
    QVERIFY(antes.contains(QStringLiteral("TX_CEP")));

    // AplicarCep leaves the row in Edit with the seven address columns written, without posting
    // them.
    QVERIFY(AplicarCep(clientes(), EnderecoSe));

    QCOMPARE(clientes().state(), Dataset::State::Edit);
    const QStringList esperados { QStringLiteral("01001-000"), QStringLiteral("Praça da Sé"), complementoFinal,
        QStringLiteral("Sé"), QStringLiteral("São Paulo"), QStringLiteral("SP"), QStringLiteral("3550308") };
    for (int i = 0; i < ColunasEndereco.size(); ++i)
        QCOMPARE(clientes().value(ColunasEndereco[i]).toString(), esperados[i]);
    // Every other kept column, the billing address included, must be as it was before.
    QVariantMap depois = colunasDaTabela();
    QVariantMap outrasAntes = antes;
    for (const QString &coluna : ColunasEndereco) {
        depois.remove(coluna);
        outrasAntes.remove(coluna);
    }
    QCOMPARE(depois, outrasAntes);

    // Cancelling brings back every value. The database row still holds the old street and CEP, so
    // nothing was posted.
    clientes().cancel();
    QCOMPARE(clientes().state(), Dataset::State::Browse);
    QCOMPARE(colunasDaTabela(), antes);
    QCOMPARE(sistema()
                 .IBODatabase.selectRow(QStringLiteral("SELECT TX_ENDERECO || '|' || TX_CEP FROM FSC_CLIENTES"))
                 .value(0)
                 .toString(),
        QStringLiteral("RUA VELHA|13010-000"));
}

void TestBuscaCep::buscarPeloCep_data()
{
    QTest::addColumn<QStringList>("digitado");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<bool>("aplicado");
    QTest::addColumn<QStringList>("consultas");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("tipoMensagem");
    const QStringList consulta { QStringLiteral("/ws/01001000/json/") };
    const int informacao = int(MessageType::Information);
    const int erro = int(MessageType::Error);

    QTest::newRow("encontrado") << QStringList { QStringLiteral("01001-000") } << 200 << RespostaCompleta << true
                                << consulta << QString() << 0;
    // An invalid CEP is refused with an information message and sends no request.
    QTest::newRow("sete dígitos") << QStringList { QStringLiteral("0100100") } << 200 << RespostaCompleta << false
                                  << QStringList() << QStringLiteral("CEP inválido") << informacao;
    // An empty list of typed answers cancels the input box: no request and no second message.
    QTest::newRow("caixa cancelada") << QStringList() << 200 << RespostaCompleta << false << QStringList() << QString()
                                     << 0;
    QTest::newRow("não encontrado") << QStringList { QStringLiteral("99999999") } << 200
                                    << QByteArray(R"({"erro": true})") << false
                                    << QStringList { QStringLiteral("/ws/99999999/json/") }
                                    << QStringLiteral("CEP não encontrado") << informacao;
    // A 503 with an empty body is a service failure, shown as an error.
    QTest::newRow("falha do serviço") << QStringList { QStringLiteral("01001000") } << 503 << QByteArray() << false
                                      << consulta << MensagemCepErroServico.arg(503) << erro;
}

void TestBuscaCep::buscarPeloCep()
{
    QFETCH(QStringList, digitado);
    QFETCH(int, status);
    QFETCH(QByteArray, corpo);
    QFETCH(bool, aplicado);
    QFETCH(QStringList, consultas);
    QFETCH(QString, mensagem);
    QFETCH(int, tipoMensagem);
    abrirCliente(QString());
    const QVariantMap antes = colunasDaTabela();
    m_servidor->status = status;
    m_servidor->corpo = corpo;
    // The prompter answers the input box with these entries.
    m_teste->services.prompter->typed = digitado;
    // Built from the loopback configuration instead of the system's ini.
    TdtmCep modulo(configuracao());

    // True only when the address was applied to the row.
    QCOMPARE(modulo.BuscarPeloCep(clientes()), aplicado);

    const QList<ShownMessage> &mostradas = m_teste->services.prompter->shown;
    QVERIFY(!mostradas.isEmpty());
    // The first message is the input box prompt, followed by at most one result message.
    QCOMPARE(mostradas[0].text, QStringLiteral("Busca de CEP\nInforme o CEP (somente números)"));
    QCOMPARE(mostradas.size(), mensagem.isEmpty() ? 1 : 2);
    if (!mensagem.isEmpty()) {
        QCOMPARE(mostradas[1].text, mensagem);
        QCOMPARE(int(mostradas[1].type), tipoMensagem);
    }
    QCOMPARE(m_servidor->caminhos, consultas);
    // On success the row is left in Edit for the user to post; otherwise it stays in Browse with
    // its values untouched.
    if (aplicado) {
        QCOMPARE(clientes().state(), Dataset::State::Edit);
        QCOMPARE(clientes().value("TX_CEP").toString(), QStringLiteral("01001-000"));
        QCOMPARE(clientes().value("CD_CIDADE").toString(), QStringLiteral("3550308"));
    } else {
        QCOMPARE(clientes().state(), Dataset::State::Browse);
        QCOMPARE(colunasDaTabela(), antes);
    }
}

QTEST_MAIN(TestBuscaCep)
#include "tst_buscacep.moc"
