/*
 * Runs the client export window the way the client window's "Lista de Clientes" menu action opens
 * it, once for each data row, on modules started without client accounts and with two clients.
 * Each row sets the name filter on the client window's selection page and lines up the prompter's
 * answer to the file dialog. A ModalScript then checks the export window's defaults, chooses the
 * full record and the row's format, presses "Exportar" and records whether the window stayed
 * visible. The file, the file dialog's text and the final message are checked afterwards.
 */
#include "data/Connection.h"
#include "finance/udtmFiscaloria.h"
#include "janelas/clientes/PaginaSelecaoClientes.h"
#include "janelas/clientes/ucadClientes.h"
#include "janelas/exportacao/ufrmExportarClientes.h"
#include "relationship/exportacao/Exportacao.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"

#include "support/data/TempDir.h"
#include "support/framework/ModalScript.h"
#include "support/modulos/ModulosTeste.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

// The export window as the client window opens it ("Exportar" > "Lista de
// Clientes"): its caption and defaults, the filters read from the open
// window's "Selecionar" page, the file dialog's extension by format, the
// completion message and closing; a cancelled dialog or a file that cannot
// be written leaves it open.
class TestExportarCadastro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void exportar_data();
    void exportar();

private:
    TdtmSistema &sistema() { return *m_teste->sistema; }
    ScriptedPrompter &prompter() { return *m_teste->services.prompter; }

    std::unique_ptr<ModulosTeste> m_modulos;
    SistemaTeste *m_teste = nullptr;
    TdtmRelvanta *m_relvanta = nullptr;
    TdtmFiscaloria *m_fiscaloria = nullptr;
    TdtmMerka *m_merka = nullptr;
    // Temporary folder for the written files. Each row's file is named inside it through file().
    TempDir m_pasta;
};

void TestExportarCadastro::init()
{
    m_modulos = std::make_unique<ModulosTeste>();
    ModulosTeste::Opcoes opcoes;
    opcoes.contasClientes = false;
    QVERIFY(m_modulos->iniciar(opcoes));
    m_teste = &m_modulos->teste;
    m_relvanta = m_modulos->relvanta.get();
    m_fiscaloria = m_modulos->fiscaloria.get();
    m_merka = m_modulos->merka.get();
    // The first name holds double quotes and a semicolon, so the semicolon CSV must quote it and
    // double its inner quotes.
    for (const auto &[id, nome] : { std::pair { 1, "ANA \"A\"; SILVA" }, std::pair { 2, "BRUNO" } })
        QVERIFY(m_teste->inserir(QStringLiteral("FSC_CLIENTES"),
            { { "ID_CLIENTE", id }, { "TX_NOME", QString::fromUtf8(nome) }, { "TP_SITUACAO", "A" } }));
}

void TestExportarCadastro::cleanup()
{
    m_modulos.reset();
}

void TestExportarCadastro::exportar_data()
{
    QTest::addColumn<QString>("formato"); // radio button
    QTest::addColumn<QString>("arquivo"); // answered in the dialog; empty: cancelled
    QTest::addColumn<QString>("extensao"); // asked of the dialog
    // Only the start of the file is compared, with readAll().startsWith. An xlsx file is a zip
    // archive, which begins with "PK".
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<bool>("fechada");
    QTest::newRow("csv ; com o filtro do nome")
        << "rbCsvPontoVirgula"
        << "saida.csv"
        << "csv"
        << QByteArray("NOME;FANTASIA;ENDERECO;NUMERO;COMPLEMENTO;BAIRRO;CIDADE;ESTADO;CEP;TELEFONE;CELULAR;EMAIL;"
                      "WEBSITE;CNPJ;IE;SITUACAO;SEGMENTO;ATIVIDADE\r\n\"ANA \"\"A\"\"; SILVA\";;;;;;;;;;;;;;;A;;\r\n")
        << true;
    QTest::newRow("excel") << "rbExcel"
                           << "saida.xlsx"
                           << "xlsx" << QByteArray("PK") << true;
    QTest::newRow("dialogo cancelado") << "rbCsvVirgula"
                                       << ""
                                       << "csv" << QByteArray() << false;
    QTest::newRow("arquivo impossivel") << "rbCsvVirgula"
                                        << "nao/existe/saida.csv"
                                        << "csv" << QByteArray() << false;
}

void TestExportarCadastro::exportar()
{
    QFETCH(QString, formato);
    QFETCH(QString, arquivo);
    QFETCH(QString, extensao);
    QFETCH(QByteArray, conteudo);
    QFETCH(bool, fechada);
    TcadClientes clientes(sistema(), *m_fiscaloria, *m_relvanta, *m_merka);
    clientes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clientes));
    // The filter text has a quote, a semicolon and a space. It matches only the first client's
    // name, as the expected CSV shows.
    clientes.pagSelecao->findChild<QLineEdit *>(QStringLiteral("edtNomeFiltro"))->setText(QStringLiteral("\"a\"; s"));
    const QString caminho = arquivo.isEmpty() ? QString() : m_pasta.file(arquivo);
    if (!caminho.isEmpty())
        prompter().files = { caminho };
    bool aberta = false;
    QString titulo;
    ModalScript roteiro;
    roteiro.then([&](QWidget *janela) {
        auto *exportar = qobject_cast<TfrmExportarClientes *>(janela);
        QVERIFY(exportar);
        titulo = exportar->windowTitle();
        const auto radio = [exportar](const QString &nome) { return exportar->findChild<QRadioButton *>(nome); };
        // Both boxes are checked by default, so they sit in separate groups: one for the content
        // and one for the format.
        QVERIFY(radio(QStringLiteral("rbListaEmails"))->isChecked());
        QVERIFY(radio(QStringLiteral("rbExcel"))->isChecked());
        radio(QStringLiteral("rbCadastroCompleto"))->setChecked(true);
        radio(formato)->setChecked(true);
        ModalScript::click(exportar, "btnExportar");
        // Visibility is read right after the click. A successful export closes the window, while a
        // cancel or a write failure leaves it open.
        aberta = exportar->isVisible();
        exportar->close();
    });
    QVERIFY(clientes.acao(QStringLiteral("mnuListaClientes"))->isEnabled());
    clientes.acao(QStringLiteral("mnuListaClientes"))->trigger();
    QVERIFY(roteiro.finished());
    QCOMPARE(titulo, QStringLiteral("Exportar Cadastro Excel"));
    QCOMPARE(aberta, !fechada);
    // The first shown message is the file dialog. Its text must name the extension filter for the
    // chosen format.
    const ShownMessage &dialogo = prompter().shown.first();
    QVERIFY2(dialogo.text.contains(QStringLiteral("*.") + extensao), qPrintable(dialogo.text));
    if (fechada) {
        QFile lido(caminho);
        QVERIFY(lido.open(QIODevice::ReadOnly));
        QVERIFY(lido.readAll().startsWith(conteudo));
        // The completion message reports one exported client and the path.
        QCOMPARE(prompter().texts().last(), Exportacao::MensagemConcluida(1, caminho));
    } else if (!arquivo.isEmpty()) {
        QVERIFY(prompter().texts().last().startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
    } else {
        // A cancelled dialog adds no further message.
        QCOMPARE(prompter().shown.size(), 1);
    }
}

QTEST_MAIN(TestExportarCadastro)
#include "tst_exportarcadastro.moc"
