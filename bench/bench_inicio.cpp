// Start-up of the program on the embedded default database, up to the login
// window: a fresh process each time, timed from its launch until the login
// window is on screen (the release notes, shown first, are closed at once),
// and the processor time the start used (user and system, every thread):
// on a busy machine the time on the clock is mostly waiting for a core.
//
//   bench_inicio [runs]            prepares a program folder and database, then
//                                  starts the program that many times (default 10)
//   bench_inicio [runs] --banco <db>  the same on a database filled before (its
//                                  start-up updates run on it: give a copy), e.g.
//                                  the one of bench_janelas --criar
//   bench_inicio --filho <folder>  (internal) one start

#include "app/Inicializacao.h"
#include "app/ufrmRelvanta.h"
#include "framework/UserSetting.h"
#include "framework/services/Services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

namespace {

// The first start creates the database: its question is answered "Sim".
class CriaOBanco : public Prompter
{
public:
    MessageAnswer message(MessageType, const QString &, MessageButtons) override { return MessageAnswer::Yes; }
};

int iniciar(const QString &pasta)
{
    UserSetting::setStorePath(pasta + QStringLiteral("registro.ini"));
    Services::setPrompter(std::make_unique<CriaOBanco>());
    OpcoesSistema opcoes;
    opcoes.diretorioSistema = pasta;
    std::unique_ptr<Aplicacao> app = IniciarAplicacao(opcoes);
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal->objectName() == QLatin1String("frmLogin")) {
            std::printf("login\n");
            std::fflush(stdout);
            std::_Exit(0);
        }
        if (auto *fechar = modal->findChild<QAbstractButton *>(QStringLiteral("btnFechar")))
            fechar->click();
    });
    espera.start(1);
    app->frmRelvanta->showMaximized();
    return QApplication::exec();
}

// User and system time of the children ended and waited for so far.
double cpuFilhosMs()
{
    rusage uso {};
    getrusage(RUSAGE_CHILDREN, &uso);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(uso.ru_utime) + ms(uso.ru_stime);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--filho") {
        QApplication app(argc, argv);
        return iniciar(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString banco;
    if (const qsizetype i = args.indexOf(QStringLiteral("--banco")); i >= 0) {
        banco = QFileInfo(args.value(i + 1)).absoluteFilePath();
        args.remove(i, 2);
    }
    const int vezes = args.isEmpty() ? 10 : std::max(1, args.first().toInt());
    QTemporaryDir pasta;
    const QString programa = pasta.path() + QLatin1Char('/');
    if (banco.isEmpty())
        banco = programa + QStringLiteral("relvanta.fdb");
    QFile ini(programa + QStringLiteral("sistema.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Dados]\r\nDir=" + banco.toLocal8Bit() + "\r\n[Sistema]\r\nAjustarDataHora=0\r\n");
    ini.close();

    QList<double> tempos;
    QList<double> processador;
    for (int i = 0; i <= vezes; ++i) {
        const double antes = cpuFilhosMs();
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        filho.setProcessEnvironment(ambiente);
        QElapsedTimer relogio;
        relogio.start();
        filho.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--filho"), programa });
        filho.waitForFinished(60000);
        const double ms = double(relogio.nsecsElapsed()) / 1e6;
        if (!filho.readAllStandardOutput().contains("login")) {
            std::fprintf(stderr, "a janela de login não apareceu\n");
            return 1;
        }
        if (i == 0)
            std::printf("primeira partida (cria o banco, se não havia): %.0f ms\n", ms);
        else {
            tempos.append(ms);
            processador.append(cpuFilhosMs() - antes);
        }
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf("até a janela de login, %d partidas: mediana %.0f ms, mínimo %.0f ms, máximo %.0f ms\n",
        int(tempos.size()), tempos[tempos.size() / 2], tempos.first(), tempos.last());
    std::sort(processador.begin(), processador.end());
    std::printf("processador usado por partida: mediana %.0f ms, mínimo %.0f ms, máximo %.0f ms\n",
        processador[processador.size() / 2], processador.first(), processador.last());
    return 0;
}
