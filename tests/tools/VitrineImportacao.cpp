// Shows "Importar Clientes Potenciais" over a 2,000-row .xlsx of realistic
// companies and persons, on a temporary database, and takes pictures of the
// whole screen: the grid read, the progress window half-way through step 3
// and the grid coloured afterwards. A third of the rows were imported before
// (they are updated) and every fourth row has a wrong CPF or CNPJ (it is
// refused), so every status shows. vitrine_importacao <folder> [rows]. Run
// it under a display (Xvfb and a window manager, see the README); the
// pictures come from ImageMagick's `import -window root`.
#include "data/Connection.h"
#include "finance/udtmFiscaloria.h"
#include "framework/ufrmGauge.h"
#include "funcoes/uFuncoes.h"
#include "janelas/importacao/ufrmPotenciaisImportar.h"
#include "relationship/udtmRelvanta.h"
#include "system/planilhas/EscritaXlsx.h"

#include "support/system/SistemaTeste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// um picks entries from these lists by index modulo their size. Because planilha calls it with
// different multipliers of the row number, the entries combine into many different names and
// addresses.
const char *const Nomes[] = { "Ana", "Bruno", "Carla", "Daniel", "Eduarda", "Felipe", "Gabriela", "Henrique", "Isabel",
    "João", "Karina", "Lucas", "Marina", "Nelson", "Olívia", "Paulo", "Renata", "Sérgio", "Tânia", "Vítor" };
const char *const Sobrenomes[] = { "Silva", "Souza", "Oliveira", "Pereira", "Costa", "Rodrigues", "Almeida", "Nogueira",
    "Lima", "Araújo", "Fernandes", "Gomes", "Ribeiro", "Barbosa" };
const char *const Ramos[] = { "Supermercado", "Padaria", "Farmácia", "Auto Peças", "Distribuidora", "Papelaria",
    "Mercearia", "Materiais de Construção", "Açougue", "Livraria" };
const char *const Cidades[][3] = { { "Curitiba", "PR", "80" }, { "São Paulo", "SP", "01" }, { "Campinas", "SP", "13" },
    { "Joinville", "SC", "89" }, { "Porto Alegre", "RS", "90" }, { "Belo Horizonte", "MG", "30" },
    { "Londrina", "PR", "86" } };
const char *const Ruas[] = { "Rua XV de Novembro", "Av. Sete de Setembro", "Rua das Flores", "Av. Brasil",
    "Rua Marechal Deodoro", "Rua Tiradentes" };
const char *const Bairros[] = { "Centro", "Batel", "Jardim América", "Vila Nova", "Boa Vista" };

// The cast to size_t wraps negative indexes, but planilha only passes non-negative ones. For
// example, um(Nomes, 7) gives "Henrique", the eighth of the 20 names.
template <class T, size_t N> QString um(const T (&lista)[N], int i)
{
    return QString::fromUtf8(lista[size_t(i) % N]);
}

// The digits come from a seeded linear congruential sequence, so the same seed always gives the
// same string. This makes every run write the same sheet. Each digit is taken from bits 16 and up
// of the state modulo 10, and quint32 arithmetic wraps on overflow.
QString digitos(int semente, int quantos)
{
    QString s;
    quint32 x = quint32(semente) * 2654435761u + 12345u;
    for (int i = 0; i < quantos; ++i) {
        x = x * 1103515245u + 12345u;
        s += QChar(u'0' + int((x >> 16) % 10));
    }
    return s;
}

// The CPF of a person or the CNPJ of a company of the row: every fourth
// one with wrong check digits.
QString documento(int i, bool empresa)
{
    // The 12 base digits of a CNPJ or 9 of a CPF get a two-digit check pair, giving 14 or 11
    // digits. Pairs 00 to 99 are tried in order, and the first one whose validity differs from i %
    // 4 == 0 is returned. Rows 4, 8 and so on therefore get an invalid number, and every other row
    // a valid one.
    const QString base = digitos(i + 5, empresa ? 12 : 9);
    for (int dv = 0; dv < 100; ++dv) {
        const QString numero = base + QStringLiteral("%1").arg(dv, 2, 10, QLatin1Char('0'));
        const bool valido = empresa ? ValidarCNPJ(numero) : ValidarCPF(numero);
        if (valido != (i % 4 == 0))
            return numero;
    }
    // This is reached only when no pair gives the wanted validity, and it returns the base without
    // check digits.
    return base;
}

QString planilha(const QString &pasta, int linhas, const QString &nome)
{
    // The first row holds the column names, one for each of the 16 values appended per row.
    QVector<Planilha::Linha> dados { { "CD_CLIENTE", "TX_EMPRESA", "TX_NOME", "TX_ENDERECO", "TX_BAIRRO", "TX_CIDADE",
        "TX_ESTADO", "TX_CEP", "TX_DDD", "TX_TELEFONE", "TX_CELULAR", "TX_EMAIL", "TX_DOCUMENTO", "TX_CARGO",
        "DT_NASCIMENTO", "TP_SITUACAO" } };
    // Every value depends only on i, so the shorter sheet written first matches the first rows of
    // the full one, codes included.
    for (int i = 1; i <= linhas; ++i) {
        const QString pessoa = um(Nomes, i * 7) + QLatin1Char(' ') + um(Sobrenomes, i * 3) + QLatin1Char(' ')
            + um(Sobrenomes, i * 5 + 1);
        // Two rows in three are companies. Every third row is a person with no company name and no
        // position.
        const bool empresa = i % 3 != 0;
        // The city is chosen by i modulo 7, and it gives the state and the two leading CEP digits.
        // Those two digits plus digitos(i, 6) make an 8-digit CEP with no hyphen.
        const auto *cidade = Cidades[size_t(i) % std::size(Cidades)];
        const QString razao
            = empresa ? QStringLiteral("%1 %2 Ltda").arg(um(Ramos, i), um(Sobrenomes, i * 11)) : QString();
        // CD_CLIENTE is 1000 + i. The street number stays between 10 and 1909, and the birth
        // date's day stays at 28 or below, so every year 1950–1999 and month 1–12 gives a real
        // date.
        dados.append(Planilha::Linha { QString::number(1000 + i), razao, pessoa,
            QStringLiteral("%1, %2").arg(um(Ruas, i)).arg(10 + (i * 37) % 1900), um(Bairros, i * 13),
            QString::fromUtf8(cidade[0]), QString::fromUtf8(cidade[1]),
            QString(QString::fromUtf8(cidade[2]) + digitos(i, 6)), QStringLiteral("41"),
            QStringLiteral("3%1-%2").arg(digitos(i + 1, 3), digitos(i + 2, 4)),
            QStringLiteral("9%1-%2").arg(digitos(i + 3, 4), digitos(i + 4, 4)),
            QStringLiteral("contato%1@exemplo.com.br").arg(i), documento(i, empresa),
            empresa ? QStringLiteral("Compras") : QString(), QVariant(QDate(1950 + i % 50, 1 + i % 12, 1 + i % 28)),
            QStringLiteral("A") });
    }
    const QString caminho = QDir(pasta).filePath(nome);
    EscritaXlsx::escrever(caminho, dados);
    return caminho;
}

// Pending events are processed in up to 20 short rounds, followed by a 400 ms wait. This lets
// paints reach the screen before the whole root window is captured. If the import command fails,
// no picture is written and nothing reports it.
void fotografar(const QString &pasta, const QString &nome)
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qWait(400);
    QProcess::execute(QStringLiteral("import"),
        { QStringLiteral("-window"), QStringLiteral("root"), QDir(pasta).filePath(nome + QStringLiteral(".png")) });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The folder defaults to the working directory. A row count that is not a number becomes 0
    // through toInt.
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const int linhas = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2000;
    QDir().mkpath(pasta);
    SistemaTeste teste;
    teste.iniciarVazio();
    TdtmSistema &sistema = *teste.sistema;
    sistema.ModuloAtual = QStringLiteral("RELVANTA");
    sistema.IdUsuarioAtual = 1;
    TdtmRelvanta relvanta(sistema);
    TdtmFiscaloria fiscaloria(sistema);
    relvanta.LigarFinanceiro(fiscaloria);

    TfrmPotenciaisImportar janela(relvanta, fiscaloria);
    janela.show();
    if (!QTest::qWaitForWindowExposed(&janela))
        return 1;
    // The fake prompter's file list is set before the click, so the file dialog opened by
    // btnLerArquivo returns this path.
    const auto ler = [&](const QString &arquivo) {
        teste.services.prompter->files = { arquivo };
        janela.findChild<QPushButton *>(QStringLiteral("btnLerArquivo"))->click();
    };
    // Importing linhas/3 rows first, for example 666 of 2000 with codes 1001–1666, makes those
    // rows come back as updates on the full import.
    ler(planilha(pasta, linhas / 3, QStringLiteral("potenciais-anteriores.xlsx")));
    janela.findChild<QPushButton *>(QStringLiteral("btnImportarClientes"))->click();
    ler(planilha(pasta, linhas, QStringLiteral("potenciais-%1.xlsx").arg(linhas)));
    fotografar(pasta, QStringLiteral("importar-lido"));
    // Formatting CEP and documents is switched on and applied to the grid before the import.
    janela.findChild<QCheckBox *>(QStringLiteral("chkFormatarCep"))->setChecked(true);
    janela.findChild<QCheckBox *>(QStringLiteral("chkFormatarDocumento"))->setChecked(true);
    janela.findChild<QPushButton *>(QStringLiteral("btnAplicarOpcoes"))->click();

    // The progress window half-way through step 3.
    QTimer::singleShot(0, &janela, [&] {
        TfrmGauge *gauge = janela.findChild<TfrmGauge *>();
        if (!gauge)
            return;
        // The picture is taken when the bar's value equals linhas/2 exactly, for example 1000 of
        // 2000, and not if the bar skips that value. Passing gauge as context drops the connection
        // when the gauge is destroyed.
        QObject::connect(gauge->pbProgresso, &QProgressBar::valueChanged, gauge, [&pasta, linhas](int feitos) {
            if (feitos == linhas / 2)
                fotografar(pasta, QStringLiteral("importar-progresso"));
        });
    });
    janela.findChild<QPushButton *>(QStringLiteral("btnImportarClientes"))->click();
    // This final picture shows the grid after the import, with each row's status colour.
    fotografar(pasta, QStringLiteral("importar-fim"));
    // The count covers every row in CRM_POTENCIAIS, including those written by the first, shorter
    // import.
    qInfo("%d prospects written",
        sistema.IBODatabase.selectRow(QStringLiteral("SELECT COUNT(*) FROM CRM_POTENCIAIS")).value(0).toInt());
    if (qEnvironmentVariableIsSet("VITRINE_ESPERAR"))
        return app.exec();
    return 0;
}
