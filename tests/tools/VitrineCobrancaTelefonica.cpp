// Walks the telephone collection window through a call over the collection
// fixture (the client field offering the names typed, as a picture of the
// screen, then the call) and saves a picture of every step, and the agreement form as PDF:
// vitrine_cobranca_telefonica <folder>. Run it under a display (Xvfb and a window
// manager, see the README); the database is a temporary one. Message boxes
// are answered by the fake services (Yes / OK); the settlement and slip
// calls only say what they were given.
#include "billing/cobranca/FormularioAcordo.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "janelas/cobranca/JanelaCobranca.h"
#include "janelas/cobranca/PaginaAcordo.h"
#include "relationship/udtmRelvanta.h"

#include "support/data/CobrancaFixture.h"
#include "support/system/SistemaTeste.h"
#include "tools/Vitrine.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {

template <typename T> T *controle(QWidget *janela, const char *nome)
{
    return janela->findChild<T *>(QLatin1String(nome));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString pasta = Vitrine::Pasta(argc, argv);
    SistemaTeste teste;
    teste.iniciarVazio();
    TdtmSistema &sistema = *teste.sistema;
    sistema.ModuloAtual = QStringLiteral("RELVANTA");
    sistema.IdUsuarioAtual = 1;
    if (!CobrancaFixture::Criar(sistema.IBODatabase))
        qWarning("a carga falhou");
    TdtmRelvanta relvanta(sistema);
    TdtmFiscaloria fiscaloria(sistema);
    relvanta.LigarFinanceiro(fiscaloria);
    AcoesCobranca acoes;
    acoes.abrirBaixa = [](QWidget *, int id) { std::printf("baixa do recebimento %d\n", id); };
    acoes.imprimirCobranca
        = [](QWidget *, int id, const QString &tipo) { std::printf("boletos de %s %d\n", qPrintable(tipo), id); };
    TmovCobranca janela(sistema, relvanta, fiscaloria, acoes);
    janela.show();
    if (!QTest::qWaitForWindowExposed(&janela))
        return 1;
    auto *paginas = controle<QTabWidget>(&janela, "pageCobranca");

    // The client chosen by typing the start of the name: the few offered
    // under the field (a picture of the screen, the list is a window of its
    // own), then "Todos" again.
    auto *nome = controle<QComboBox>(&janela, "edtClienteNome");
    nome->lineEdit()->setFocus();
    QTest::keyClicks(nome->lineEdit(), QStringLiteral("c"));
    QTest::qWait(300);
    QProcess::execute(QStringLiteral("import"),
        { QStringLiteral("-window"), QStringLiteral("root"),
            QDir(pasta).filePath(QStringLiteral("cobranca-0-cliente.png")) });
    nome->completer()->popup()->hide();
    controle<QCheckBox>(&janela, "chkCliente")->setChecked(true);

    controle<QLineEdit>(&janela, "edtAtrasoInicial")->setText(QStringLiteral("5"));
    controle<QPushButton>(&janela, "btnVisualizar")->click();
    fiscaloria.tblClientes->locate(QStringLiteral("ID_CLIENTE"), 1);
    Vitrine::Salvar(&janela, pasta, QStringLiteral("cobranca-1-selecao"));

    janela.AbrirCliente();
    Dataset &historico = *relvanta.tblClientesHistorico;
    historico.append();
    historico.setValue(QStringLiteral("ID_ACAO"), 30);
    historico.setValue(QStringLiteral("ID_FUNCIONARIO"), 10);
    historico.setValue(QStringLiteral("ID_SITUACAO"), 20);
    historico.setValue(QStringLiteral("TX_CONTATO"), QStringLiteral("Carlos"));
    historico.setValue(QStringLiteral("TL_OBSERVACOES"), QStringLiteral("Aceita parcelar em três vezes."));
    historico.post();
    Vitrine::Salvar(&janela, pasta, QStringLiteral("cobranca-2-devedor"));

    for (int linha : { 1, 2 }) {
        fiscaloria.tblClientesRecebimentos->moveTo(linha);
        janela.AlternarMarca();
    }
    Vitrine::Salvar(&janela, pasta, QStringLiteral("cobranca-3-marcados"));

    paginas->setCurrentWidget(controle<QWidget>(&janela, "TabSheet2"));
    controle<QLineEdit>(&janela, "edtEntrada")->setText(QStringLiteral("22,50"));
    controle<QLineEdit>(&janela, "edtParcelas")->setText(QStringLiteral("3"));
    controle<QLineEdit>(&janela, "edtJurosAcordo")->setText(QStringLiteral("1,5"));
    controle<QPushButton>(&janela, "btnRecebimentos")->click();
    Vitrine::Salvar(&janela, pasta, QStringLiteral("cobranca-4-simulacao"));

    controle<QPushButton>(&janela, "SpeedButton3")->click();
    Vitrine::Salvar(&janela, pasta, QStringLiteral("cobranca-5-confirmado"));

    FormularioAcordo formulario(sistema, *fiscaloria.tblClientes, janela.pagAcordo->acordo());
    if (!formulario.relatorio().generate()
        || !formulario.relatorio().exportPdf(QDir(pasta).filePath(QStringLiteral("cobranca-formulario.pdf"))))
        qWarning("o formulário falhou: %s", qPrintable(formulario.relatorio().error()));
    for (const QString &texto : teste.services.prompter->texts())
        std::printf("mensagem: %s\n", qPrintable(texto));
    if (qEnvironmentVariableIsSet("VITRINE_ESPERAR"))
        return app.exec();
    return 0;
}
