#include "app/TerminoOrdenado.h"

#include "framework/services/Services.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int canal[2] = { -1, -1 };

void aoSinal(int)
{
    const char aviso = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(canal[0], &aviso, 1);
}

} // namespace

void InstalarTerminoOrdenado()
{
    if (canal[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, canal) != 0)
        return;
    auto *notificador = new QSocketNotifier(canal[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notificador, &QSocketNotifier::activated, notificador, [] {
        char aviso;
        [[maybe_unused]] const ssize_t lido = ::read(canal[1], &aviso, 1);
        // Everything the user saved is committed already; the engine, which
        // took the signal for itself, cannot detach any more, so the process
        // ends at once, as it would at the end of the session.
        Services::process().terminate(0);
    });
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int sinal : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction(sinal, &acao, nullptr);
}
