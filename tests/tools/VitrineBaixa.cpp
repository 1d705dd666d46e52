// Shows the settlement window on a receivable being paid with two forms and
// a cheque, then the change window, and saves a picture of the screen with
// each: vitrine_baixa <folder>. Run it under a display (Xvfb and a window
// manager, see the README); the database is a temporary one.
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataLookupComboBox.h"
#include "janelas/baixa/ucadAssinantesBaixa.h"
#include "janelas/baixa/ucadAssinantesTroco.h"

#include "support/system/BaixaFixture.h"
#include "support/system/SistemaTeste.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

namespace {

// Waits 800 ms for painting, then uses ImageMagick's import to capture the whole root window. The
// picture therefore shows every window on screen, such as the change window over the settlement
// window.
void Fotografar(const QString &arquivo)
{
    QTest::qWait(800);
    QProcess::execute(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), arquivo });
}

// Selects the item whose data is id. activated is then emitted by hand, because setCurrentIndex
// only emits currentIndexChanged and code tied to a user's choice would not run.
void Escolher(QWidget *janela, const char *nome, int id)
{
    auto *combo = janela->findChild<DataLookupComboBox *>(QLatin1String(nome));
    const int indice = combo->findData(id);
    combo->setCurrentIndex(indice);
    Q_EMIT combo->activated(indice);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    SistemaTeste teste;
    // The group and user are set right after start-up, before the fixture rows and the windows are
    // created.
    TdtmSistema *sistema = teste.iniciarVazio();
    sistema->IdGrupoAtual = 1;
    sistema->NomeUsuarioAtual = QStringLiteral("Conceição");
    BaixaFixture::Criar(sistema->IBODatabase, QStringLiteral("caixa-loja"));
    TdtmFiscaloria fiscaloria(*sistema);

    TcadAssinantesBaixa baixa(fiscaloria);
    // Moves to the fixture's receivable first, so the cheque and description values below are
    // written to that record.
    baixa.baixa().Posicionar(BaixaFixture::Recebimento);
    Dataset &r = *fiscaloria.tblRecebimentos;
    r.setValue(QStringLiteral("TX_DESCRICAO"), QStringLiteral("Entrada do acordo de 31/01/2024"));
    r.setValue(QStringLiteral("TX_REFERENCIA"), QStringLiteral("ACORDO 0007"));
    r.setValue(QStringLiteral("TX_BANCO"), QStringLiteral("341"));
    r.setValue(QStringLiteral("TX_AGENCIA"), QStringLiteral("0457"));
    r.setValue(QStringLiteral("TX_CONTA"), QStringLiteral("12345-6"));
    r.setValue(QStringLiteral("TX_CHEQUE"), QStringLiteral("000123"));
    r.setValue(QStringLiteral("TX_EMITENTE"), QStringLiteral("José Araújo"));
    r.setValue(QStringLiteral("DT_COMPENSACAO"), QDateTime(QDate(2024, 2, 5), QTime(0, 0)));
    baixa.show();
    Escolher(&baixa, "cbxContaReceita", BaixaFixture::ContaReceita);
    Escolher(&baixa, "cbxContaRecebimento", BaixaFixture::ContaCaixa);
    Escolher(&baixa, "cbxForma1", 1);
    Escolher(&baixa, "cbxForma2", 2);
    // The first form gets 60 before DividirAposPrimeiro is called.
    r.setValue(QStringLiteral("VL_FORMA_1"), QVariant::fromValue(Money::fromWhole(60)));
    baixa.baixa().DividirAposPrimeiro();
    Fotografar(pasta + QStringLiteral("/baixa-recebimentos.png"));

    // The change window starts from the amount the settlement window holds in VL_RECEBIMENTO, with
    // the settlement window as its parent.
    TcadAssinantesTroco troco(baixa.baixa().Valor(QStringLiteral("VL_RECEBIMENTO")), &baixa);
    troco.show();
    // The amount is typed in Brazilian format, as a user would, and CalcularTroco is then called
    // directly.
    troco.findChild<QLineEdit *>(QStringLiteral("edtRecebido"))->setText(QStringLiteral("120,00"));
    troco.CalcularTroco();
    Fotografar(pasta + QStringLiteral("/baixa-troco.png"));
    troco.close();
    // reject closes the settlement window without confirming it, and the database is a temporary
    // one.
    baixa.reject();
    return 0;
}
