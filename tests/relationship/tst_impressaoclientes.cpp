/*
 * Tests the client print outs of ImpressaoClientes and the group history entry of
 * RegistroAcaoGrupo against a database filled by init. Each print runs through imprimir, which
 * sets up a modal script. That script reads the report in the viewer, records its page count and
 * first text position, and exports it to PDF, and the PDF text is then read back. The data cases
 * check the text that must appear and must not appear, and the label cases also check the first
 * label's position. The label tests rely on the client table staying filtered to the marked
 * clients until FimEtiquetas is called.
 */
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "relationship/RegistroAcaoGrupo.h"
#include "relationship/impressao/EtiquetasMalaDireta.h"
#include "relationship/impressao/ImpressaoClientes.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"

#include "framework/ufrmVisualizarRelatorio.h"

#include "support/data/Programas.h"
#include "support/data/TempDir.h"
#include "support/data/TextoPdf.h"
#include "support/framework/ModalScript.h"
#include "support/framework/Visualizador.h"
#include "support/modulos/ModulosTeste.h"

#include <QTest>

using Linha = QVariantMap;

// The client prints on a real database, each shown in the viewer, written
// to PDF and read back with pdftotext: the list, the three one-client
// sheets and the labels by name and by contact from a chosen position. A
// position that is not 1 to 30 is refused before anything is filtered; the
// history entries after the labels go to the marked clients only, all or
// none.
class TestImpressaoClientes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void impressoes_data();
    void impressoes();
    void posicaoRecusada_data();
    void posicaoRecusada();
    void registroNoHistorico_data();
    void registroNoHistorico();

private:
    // Shortcuts into the ModulosTeste built by init; they are valid only between init and cleanup.
    TdtmSistema &sistema() { return *m_teste->sistema; }
    Connection &banco() { return sistema().IBODatabase; }
    ScriptedPrompter &prompter() { return *m_teste->services.prompter; }
    // Wrapped in QVERIFY, so a failed insert aborts only this helper, and the calling test goes
    // on.
    void inserir(const QString &tabela, const Linha &valores) { QVERIFY(m_teste->inserir(tabela, valores)); }
    // Counts history rows that match a raw SQL condition pasted into the WHERE clause.
    int contar(const QString &condicao)
    {
        return banco()
            .selectRow(QStringLiteral("SELECT COUNT(*) FROM CRM_CLIENTES_HISTORICO WHERE %1").arg(condicao))
            .value(0)
            .toInt();
    }
    ImpressaoClientes novaImpressao()
    {
        return ImpressaoClientes(*m_fiscaloria, *m_relvanta, m_merka->tblClientesMovimento);
    }
    // Runs the print and reads the report the viewer showed: its pages,
    // the first text's position and the text of its PDF.
    struct Lido
    {
        // A value of -1 means the viewer never opened, which posicaoRecusada relies on.
        int paginas = -1;
        QPoint primeiro { -1, -1 };
        QString texto;
    };
    Lido imprimir(const std::function<void()> &imprimir);

    std::unique_ptr<ModulosTeste> m_modulos;
    // Non-owning pointers into m_modulos, reset together with it in cleanup.
    SistemaTeste *m_teste = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
    TdtmRelvanta *m_relvanta = nullptr;
    TdtmMerka *m_merka = nullptr;
    TempDir m_pasta;
};

void TestImpressaoClientes::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    ModulosTeste::Opcoes opcoes;
    // Uses user 7 and an empty module, and leaves client accounts off, for every test.
    opcoes.usuario = 7;
    opcoes.modulo.clear();
    opcoes.contasClientes = false;
    QVERIFY(m_modulos->iniciar(opcoes));
    m_teste = &m_modulos->teste;
    m_relvanta = m_modulos->relvanta.get();
    m_fiscaloria = m_modulos->fiscaloria.get();
    m_merka = m_modulos->merka.get();
    // Adds 40 clients, of which only 2 and 5 are marked (TP_SELECIONADO "S"); the labels print
    // only those two. Client i gets plan account 500 + i, so client 1 has 501.
    for (int i = 1; i <= 40; ++i)
        inserir(QStringLiteral("FSC_CLIENTES"),
            { { "ID_CLIENTE", i }, { "CD_CLIENTE", QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')) },
                { "TX_NOME", QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0')) },
                { "TX_ENDERECO", QStringLiteral("Rua %1").arg(i) }, { "NR_NUMERO", 10 + i },
                { "TX_COMPLEMENTO", "sala 2" }, { "TX_BAIRRO", "Centro" }, { "TX_CIDADE", "Campinas" },
                { "TX_ESTADO", "SP" }, { "TX_CEP", "01001-000" }, { "TX_CONTATO", "Dona Zilda" },
                { "TX_CPF", "123.456.789-09" }, { "TP_SITUACAO", "A" },
                { "TP_SELECIONADO", i == 2 || i == 5 ? "S" : "N" }, { "ID_PLANOCONTA", 500 + i } });
    // Debits account 501, so this receivable belongs to client 1 and appears on its financial
    // sheet.
    inserir(QStringLiteral("FSC_RECEBIMENTOS"),
        { { "ID_RECEBIMENTO", 1 }, { "ID_CONTA_DEBITO", 501 }, { "TP_RECEBIMENTO", "R" }, { "CD_DEBITO", "DOC-77" },
            { "VL_DOCUMENTO", 1234.5 }, { "DT_EMISSAO", QDateTime(QDate(2024, 1, 10), QTime(0, 0)) },
            { "DT_VENCIMENTO", QDateTime(QDate(2024, 2, 10), QTime(0, 0)) }, { "TX_DESCRICAO", "Mensalidade" } });
    // Client 2 gets one contact marked for printing (Rui) and one that is not (Bia); client 1 gets
    // Lia, who is excluded from labels because client 1 is not marked.
    inserir(QStringLiteral("FSC_CLIENTES_CONTATOS"),
        { { "ID_CONTATO", 1 }, { "ID_CLIENTE", 2 }, { "TX_NOME", "Rui" }, { "TX_SETOR", "Compras" },
            { "TP_IMPRESSAO", "S" } });
    inserir(QStringLiteral("FSC_CLIENTES_CONTATOS"),
        { { "ID_CONTATO", 2 }, { "ID_CLIENTE", 2 }, { "TX_NOME", "Bia" }, { "TP_IMPRESSAO", "N" } });
    inserir(QStringLiteral("FSC_CLIENTES_CONTATOS"),
        { { "ID_CONTATO", 3 }, { "ID_CLIENTE", 1 }, { "TX_NOME", "Lia" }, { "TP_IMPRESSAO", "S" } });
    // One marked and one unmarked history entry for client 1; the registration sheet must show
    // only the marked one.
    inserir(QStringLiteral("CRM_CLIENTES_HISTORICO"),
        { { "ID_HISTORICO", 100 }, { "ID_CLIENTE", 1 }, { "TP_SELECIONADO", "S" },
            { "TL_OBSERVACOES", "visita marcada" } });
    inserir(QStringLiteral("CRM_CLIENTES_HISTORICO"),
        { { "ID_HISTORICO", 101 }, { "ID_CLIENTE", 1 }, { "TP_SELECIONADO", "N" },
            { "TL_OBSERVACOES", "visita oculta" } });
    inserir(QStringLiteral("FSC_CLIENTES_COMERCIAIS"),
        { { "ID_REFERENCIA", 1 }, { "ID_CLIENTE", 1 }, { "TX_EMPRESA", "Atacado Norte" } });
    // Two sales for client 1, 1000.50 and 234.00, whose total of 1.234,50 the client sheet must
    // print.
    inserir(QStringLiteral("MRK_CLIENTES_MOVIMENTO"),
        { { "ID_ITEM", 1 }, { "ID_CLIENTE", 1 }, { "DT_VENDA", QDateTime(QDate(2024, 3, 5), QTime(0, 0)) },
            { "VL_VENDA", 1000.5 }, { "NR_QUANTIDADE", 2 }, { "TX_FORMA", "Boleto" } });
    inserir(QStringLiteral("MRK_CLIENTES_MOVIMENTO"),
        { { "ID_ITEM", 2 }, { "ID_CLIENTE", 1 }, { "DT_VENDA", QDateTime(QDate(2024, 4, 6), QTime(0, 0)) },
            { "VL_VENDA", 234.0 }, { "NR_QUANTIDADE", 3 }, { "TX_FORMA", "Cheque" } });
    // Opens the client table that the prints and labels read; the one-client sheets are expected
    // to show Cliente 01.
    QVERIFY(m_fiscaloria->tblClientes->open());
}

void TestImpressaoClientes::cleanup()
{
    m_modulos.reset();
}

TestImpressaoClientes::Lido TestImpressaoClientes::imprimir(const std::function<void()> &imprimir)
{
    Lido lido;
    const QString pdf = m_pasta.file(QStringLiteral("relatorio.pdf"));
    // Removes the PDF left by a previous case, so a print that never reaches the viewer leaves
    // texto empty.
    QFile::remove(pdf);
    ModalScript roteiro;
    // The script step is set up before the print, because it is what handles the modal viewer when
    // the print opens it.
    roteiro.then(Visualizador::Ler([&](TfrmVisualizarRelatorio &v) {
        const ReportDocument &documento = v.relatorio().document();
        lido.paginas = documento.pageCount();
        // Keeps the position of the first non-empty text on page 1 and stops at it.
        for (const ReportPrimitive &p : documento.pages.front())
            if (p.kind == ReportPrimitive::Kind::Text && !p.text.isEmpty()) {
                lido.primeiro = { p.x, p.y };
                break;
            }
        v.relatorio().exportPdf(pdf);
    }));
    // Runs the print; the captured lido is filled from inside the viewer step during this call.
    imprimir();
    if (QFile::exists(pdf))
        lido.texto = TextoPdf::Ler(pdf);
    return lido;
}

void TestImpressaoClientes::impressoes_data()
{
    QTest::addColumn<QString>("impressao");
    QTest::addColumn<QString>("posicao");
    QTest::addColumn<int>("paginas");
    // The label positions in the rows below are built from a 50 margin, 40 inside the label, rows
    // 254 apart starting at 120, and columns 686 apart. So position 4 lands on the second row's
    // first column, which means three labels per row.
    QTest::addColumn<QPoint>("primeiro"); // first text of page 1, tenths of mm; (-1,-1) unchecked
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    const QStringList nada;
    const QPoint livre(-1, -1);
    // The 40 clients take three pages.
    QTest::newRow("relação") << "relacao"
                             << "" << 3 << livre
                             << QStringList { "Relação de Clientes", "Cliente 01", "Rua 1 11 sala 2", "Dona Zilda",
                                    "Página 1 de 3" }
                             << nada;
    // Sheet for client 1: its own contact Lia and its marked history appear, while the unmarked
    // history and client 2's contact Rui must not.
    QTest::newRow("ficha cadastral") << "cadastral"
                                     << "" << 1 << livre
                                     << QStringList { "Ficha Cadastral de Cliente", "Cliente 01", "Lia", "Contatos",
                                            "visita marcada", "Data Nascimento" }
                                     << QStringList { "visita oculta", "Rui" };
    QTest::newRow("ficha financeira") << "financeira"
                                      << "" << 1 << livre
                                      << QStringList { "Ficha Financeira de Cliente", "Cliente 01", "Documento",
                                             "Atraso", "DOC-77", "10/01/2024", "1.234,50", "10/02/2024", "Mensalidade" }
                                      << nada;
    // "1.234,50" here is the total of client 1's two sales, and "05/03/24" is the first sale's
    // date with a two-digit year.
    QTest::newRow("ficha de cliente") << "ficha"
                                      << "" << 1 << livre
                                      << QStringList { "Ficha de Clientes", "123.456.789-09", "Atacado Norte",
                                             "Referências Bancárias", "05/03/24", "1.000,50", "1.234,50", "Total" }
                                      << nada;
    // Labels: 50 mm tenths of margin, 40 inside the label; rows of 254
    // from 120.
    QTest::newRow("nomes da posição 1") << "nomes"
                                        << "1" << 1 << QPoint(50 + 40, 120 + 25)
                                        << QStringList { "Cliente 02", "Dona Zilda", "Rua 2, 12 sala 2",
                                               "Centro, Campinas - SP", "01001-000", "Cliente 05" }
                                        << QStringList { "Cliente 01", "Cliente 03" };
    // Position 4 leaves three labels blank, so the first text moves down one row (+254) and stays
    // in the first column.
    QTest::newRow("nomes da posição 4, três em branco")
        << "nomes"
        << "4" << 1 << QPoint(50 + 40, 120 + 254 + 25) << QStringList { "Cliente 02", "Cliente 05" }
        << QStringList { "Cliente 01" };
    // Position 2 puts the first text in the second column (50 + 686 + 40 = 776). Only client 2's
    // printable contact Rui is labelled, so Bia, Lia, client 5 and the client's own TX_CONTATO
    // must not appear.
    QTest::newRow("contatos marcados para imprimir")
        << "contatos"
        << "2" << 1 << QPoint(50 + 686 + 40, 120 + 25) << QStringList { "Cliente 02", "Rui" }
        << QStringList { "Bia", "Dona Zilda", "Cliente 05", "Lia" };
}

void TestImpressaoClientes::impressoes()
{
    // Skips the case when pdftotext is not installed, since the PDF text cannot be read without
    // it.
    EXIGIR_PROGRAMA("pdftotext", "poppler-utils");
    QFETCH(QString, impressao);
    QFETCH(QString, posicao);
    QFETCH(int, paginas);
    QFETCH(QPoint, primeiro);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    // Queues the answer to the label position prompt; the other prints are given an empty string.
    prompter().typed = { posicao };
    ImpressaoClientes i = novaImpressao();
    const Lido lido = imprimir([&] {
        if (impressao == QLatin1String("relacao"))
            i.Relacao();
        else if (impressao == QLatin1String("cadastral"))
            i.FichaCadastral();
        else if (impressao == QLatin1String("financeira"))
            i.FichaFinanceira();
        else if (impressao == QLatin1String("ficha"))
            i.Ficha();
        else
            QVERIFY(i.Etiquetas(impressao == QLatin1String("nomes") ? ImpressaoClientes::Etiqueta::Nomes
                                                                    : ImpressaoClientes::Etiqueta::Contatos));
    });
    QCOMPARE(lido.paginas, paginas);
    if (primeiro.x() >= 0)
        QCOMPARE(lido.primeiro, primeiro);
    for (const QString &t : presentes)
        QVERIFY2(lido.texto.contains(t), qPrintable(t + QStringLiteral(" in:\n") + lido.texto));
    for (const QString &t : ausentes)
        QVERIFY2(!lido.texto.contains(t), qPrintable(t));
    // No print may leave the history table filtered.
    QVERIFY(!m_relvanta->tblClientesHistorico->isFiltered());
    // After the labels the client table stays filtered to the two marked clients, and FimEtiquetas
    // brings back all 40.
    if (impressao == QLatin1String("nomes") || impressao == QLatin1String("contatos")) {
        QCOMPARE(m_fiscaloria->tblClientes->recordCount(), 2);
        i.FimEtiquetas();
        QCOMPARE(m_fiscaloria->tblClientes->recordCount(), 40);
    }
}

void TestImpressaoClientes::posicaoRecusada_data()
{
    QTest::addColumn<QString>("posicao");
    // Refused inputs cover text, zero, a value past 30 and a decimal with a comma.
    QTest::newRow("texto") << "abc";
    QTest::newRow("zero") << "0";
    QTest::newRow("além da folha") << "31";
    QTest::newRow("fração") << "2,5";
}

void TestImpressaoClientes::posicaoRecusada()
{
    QFETCH(QString, posicao);
    prompter().typed = { posicao };
    bool impresso = true;
    const Lido lido = imprimir([&] { impresso = novaImpressao().Etiquetas(ImpressaoClientes::Etiqueta::Nomes); });
    QVERIFY(!impresso);
    // A paginas of -1 shows that the viewer never opened for a refused position.
    QCOMPARE(lido.paginas, -1);
    // The last message shown must be the invalid position text built from exactly what was typed.
    QCOMPARE(prompter().texts().last(), EtiquetasMalaDireta::MensagemPosicaoInvalida(posicao));
    // The refusal comes before any filter, so the client table is left whole.
    QVERIFY(!m_fiscaloria->tblClientes->isFiltered());
    QCOMPARE(m_fiscaloria->tblClientes->recordCount(), 40);
}

void TestImpressaoClientes::registroNoHistorico_data()
{
    QTest::addColumn<bool>("falha"); // the second entry's key already taken
    QTest::newRow("clientes marcados") << false;
    QTest::newRow("uma falha desfaz tudo") << true;
}

void TestImpressaoClientes::registroNoHistorico()
{
    QFETCH(bool, falha);
    prompter().typed = { QStringLiteral("1") };
    ImpressaoClientes i = novaImpressao();
    // Printing the labels from position 1 leaves the table filtered to clients 2 and 5, which
    // Registrar then works through.
    imprimir([&] { QVERIFY(i.Etiquetas(ImpressaoClientes::Etiqueta::Nomes)); });
    QCOMPARE(m_fiscaloria->tblClientes->recordCount(), 2);
    // Works out the key expected for the first new history entry from the current generator value.
    const int proximo = sistema().GerarCodigo(QStringLiteral("CRM_CLIENTES_HISTORICO")) + 1;
    if (falha)
        inserir(QStringLiteral("CRM_CLIENTES_HISTORICO"), { { "ID_HISTORICO", proximo + 1 }, { "ID_CLIENTE", 40 } });
    // Counted after the blocking row is inserted, so that row does not count as a new entry.
    const int antes = contar(QStringLiteral("1=1"));
    const bool registrado
        = RegistroAcaoGrupo(*m_fiscaloria->tblClientes, *m_relvanta->tblClientesHistorico)
              .Registrar({ QDate(2024, 5, 6), QVariant(), QVariant(), QVariant(), QStringLiteral("mala") });
    // When it fails, Registrar reports false and neither entry remains, not even the first; when
    // it succeeds, clients 2 and 5 get one entry each for 2024-05-06.
    QCOMPARE(registrado, !falha);
    QCOMPARE(contar(QStringLiteral("TL_OBSERVACOES = 'mala'")), falha ? 0 : 2);
    QCOMPARE(contar(QStringLiteral("1=1")), antes + (falha ? 0 : 2));
    if (!falha) {
        QCOMPARE(contar(QStringLiteral("ID_CLIENTE = 2 AND DT_HISTORICO = '2024-05-06'")), 1);
        QCOMPARE(contar(QStringLiteral("ID_CLIENTE = 5 AND DT_HISTORICO = '2024-05-06'")), 1);
    }
    // Clears the label filter so the table returns to all 40 clients.
    i.FimEtiquetas();
    QCOMPARE(m_fiscaloria->tblClientes->recordCount(), 40);
}

QTEST_MAIN(TestImpressaoClientes)
#include "tst_impressaoclientes.moc"
