#include "billing/cobranca/SelecaoDevedores.h"
#include "billing/cobranca/TotaisCobranca.h"
#include "billing/painel/PainelCobranca.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "support/data/PainelFixture.h"
#include "support/modulos/ModulosTeste.h"

#include <QTest>

// The collections dashboard's figures on PainelFixture's rows (seen on
// 31/01/2024), among them rows that must not count.
class TestPainelCobranca : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void faixas_data();
    void faixas();
    void aVencer();
    void acordos();
    void agendamentos();
    void recebidosNoMes();
    void faixaSelecionaNaCobranca_data();
    void faixaSelecionaNaCobranca();
    void indiceOndeFalta_data();
    void indiceOndeFalta();

private:
    FigurasPainel figuras(int idFuncionario = 12);
    std::unique_ptr<ModulosTeste> m_modulos;
};

namespace {

const QDateTime Agora(QDate(2024, 1, 31), QTime(14, 5, 9));

Money Reais(const char *texto)
{
    return *Money::parse(QString::fromLatin1(texto));
}

} // namespace

void TestPainelCobranca::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    ModulosTeste::Opcoes opcoes = ModulosTeste::Cobranca();
    opcoes.antes = &PainelFixture::Criar;
    QVERIFY(m_modulos->iniciar(opcoes));
}

void TestPainelCobranca::cleanup()
{
    m_modulos.reset();
}

FigurasPainel TestPainelCobranca::figuras(int idFuncionario)
{
    const std::optional<FigurasPainel> f = PainelCobranca::Calcular(m_modulos->banco(), Agora, idFuncionario);
    if (!f)
        qFatal("the dashboard's figures were not computed");
    return *f;
}

void TestPainelCobranca::faixas_data()
{
    QTest::addColumn<int>("faixa");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<QString>("valor");
    // 1-30: the fixture's 1001, 1002, 1012, 1021, 1031 and the open
    // instalments 3012 of Eva's agreement (16 days) and 3042 of Carlos's (11).
    QTest::newRow("1-30") << 0 << "1 a 30 dias" << 7 << "1.755,00";
    QTest::newRow("31-60") << 1 << "31 a 60 dias" << 2 << "165,00";
    QTest::newRow("61-90") << 2 << "61 a 90 dias" << 2 << "405,00"; // 1011 and 2004
    QTest::newRow("91-180") << 3 << "91 a 180 dias" << 1 << "250,00";
    QTest::newRow("> 180") << 4 << "Mais de 180 dias" << 2 << "1.000,99";
}

void TestPainelCobranca::faixas()
{
    QFETCH(int, faixa);
    QFETCH(QString, nome);
    QFETCH(int, quantidade);
    QFETCH(QString, valor);
    const SomaPainel soma = figuras().atraso.at(faixa);
    QCOMPARE(PainelCobranca::NomeFaixa(faixa), nome);
    QCOMPARE(soma.quantidade, quantidade);
    QCOMPARE(soma.valor.toDisplayString(), valor);
}

void TestPainelCobranca::aVencer()
{
    const FigurasPainel f = figuras();
    // 7 days: 2012, 2013 and Bruno's instalment due today.
    QCOMPARE(f.vencer7.quantidade, 3);
    QCOMPARE(f.vencer7.valor, Reais("100"));
    // 30 days: those, 2014, 2015, the fixture's 1003 (15/02) and the
    // agreements' 3003, 3013, 3022.
    QCOMPARE(f.vencer30.quantidade, 9);
    QCOMPARE(f.vencer30.valor, Reais("440"));
}

void TestPainelCobranca::acordos()
{
    const FigurasPainel f = figuras();
    QCOMPARE(f.acordosMes.quantidade, 2); // Daniela's and Bruno's
    QCOMPARE(f.acordosMes.valor, Reais("440"));
    QCOMPARE(f.parcelasVencidas, 7);
    QCOMPARE(f.parcelasEmDia, 3);
    QCOMPARE(f.parcelasAtrasadas, 2);
    // Daniela's and Bruno's are kept; Eva's paid one late, Carlos's has one
    // open after its day.
    QCOMPARE(f.acordosComVencidas, 4);
    QCOMPARE(f.acordosEmDia, 2);
    QCOMPARE(f.percentualAcordosEmDia(), std::optional<int>(50));
}

void TestPainelCobranca::agendamentos()
{
    QStringList lidos;
    for (const AgendamentosAtendente &a : figuras(12).agendamentos)
        lidos << QStringLiteral("%1 %2 %3 %4").arg(a.idFuncionario).arg(a.nome).arg(a.hoje).arg(a.atrasados);
    QCOMPARE(lidos, QStringList({ "12 Caio 1 1", "10 Ana 1 1", "0  1 0" }));
    // Another user's attendant comes first for him.
    QCOMPARE(figuras(10).agendamentos.value(0).nome, QStringLiteral("Ana"));
}

void TestPainelCobranca::recebidosNoMes()
{
    QStringList lidos;
    for (const RecebidoForma &r : figuras().recebidos)
        lidos << QStringLiteral("%1 %2 %3").arg(r.idForma).arg(r.descricao, r.valor.toDisplayString());
    QCOMPARE(lidos, QStringList({ "1 Dinheiro 260,00", "2 Cheque 40,00" }));
}

void TestPainelCobranca::faixaSelecionaNaCobranca_data()
{
    QTest::addColumn<int>("faixa");
    for (int i = 0; i < int(PainelCobranca::Faixas.size()); ++i)
        QTest::addRow("%s", qPrintable(PainelCobranca::NomeFaixa(i))) << i;
}

// The collection window selected on a range lists exactly the range's debts.
void TestPainelCobranca::faixaSelecionaNaCobranca()
{
    QFETCH(int, faixa);
    TdtmFiscaloria &fiscaloria = *m_modulos->fiscaloria;
    const FiltroCobranca filtro = PainelCobranca::FiltroFaixa(faixa);
    SelecaoDevedores selecao(fiscaloria);
    QCOMPARE(selecao.SelecionarClientes(filtro), SelecaoDevedores::Resultado::Aberta);
    Dataset &clientes = *fiscaloria.tblClientes;
    clientes.fetchAll();
    SomaPainel listada;
    for (int i = 0; i < clientes.recordCount(); ++i) {
        clientes.moveTo(i + 1);
        QCOMPARE(selecao.ListarDebitos(filtro, false), SelecaoDevedores::Resultado::Aberta);
        const TotaisCobranca totais = TotaisCobranca::Calcular(*fiscaloria.tblClientesRecebimentos);
        listada.quantidade += totais.debitos;
        listada.valor += totais.documentos;
    }
    const SomaPainel painel = figuras().atraso.at(faixa);
    QCOMPARE(listada.quantidade, painel.quantidade);
    QCOMPARE(listada.valor, painel.valor);
}

void TestPainelCobranca::indiceOndeFalta_data()
{
    QTest::addColumn<bool>("outraEstacao");
    QTest::addColumn<int>("indices");
    QTest::newRow("sozinho") << false << 1;
    QTest::newRow("outra estação conectada") << true << 0;
}

// A database made before the index gets it, but not while another
// workstation is connected; the figures are right either way.
void TestPainelCobranca::indiceOndeFalta()
{
    QFETCH(bool, outraEstacao);
    QFETCH(int, indices);
    Connection &banco = m_modulos->banco();
    const QString contar
        = QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_FSC_RECEBIMENTOS_DT_RECEB'");
    QCOMPARE(banco.selectRow(contar).value(0).toInt(), 1);
    QVERIFY(banco.executeDirect(QStringLiteral("DROP INDEX IX_FSC_RECEBIMENTOS_DT_RECEB")));
    Connection outra;
    if (outraEstacao)
        QVERIFY(outra.open(banco.settings()));
    PainelCobranca::GarantirIndices(banco);
    QCOMPARE(banco.selectRow(contar).value(0).toInt(), indices);
    QCOMPARE(figuras().atraso.at(0).quantidade, 7);
}

QTEST_MAIN(TestPainelCobranca)
#include "tst_painelcobranca.moc"
