/*
 * Keeps one instance per user through a local socket named after the user id. Continuar probes
 * that name. With no answer, this instance becomes the server. With an answer, the user chooses,
 * and refusing sends the running instance an activation line and stops this start. The server
 * brings the window set by DefinirJanela forward whenever incoming data contains that line.
 */
#include "app/InstanciaUnica.h"

#include "framework/services/Services.h"

#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScreen>
#include <QWidget>

#include <unistd.h>

namespace {
const QByteArray PedidoAtivar = "ativar\n";
constexpr int EsperaMs = 1000;
} // namespace

InstanciaUnica::InstanciaUnica(const QString &nome, QObject *parent)
    : QObject(parent)
    , m_nome(nome)
{
}

QString InstanciaUnica::NomePadrao()
{
    // The user id keeps different users on one machine from finding each other's instance.
    return QStringLiteral("relvanta-%1").arg(getuid());
}

bool InstanciaUnica::Continuar()
{
    QLocalSocket sonda;
    sonda.connectToServer(m_nome);
    const bool outraAberta = sonda.waitForConnected(EsperaMs);
    // The probe only tests for a listener; abort drops it without sending anything.
    sonda.abort();
    if (outraAberta
        && Services::prompter().message(MessageType::Confirmation, Pergunta, MessageButtons::YesNo)
            != MessageAnswer::Yes) {
        AvisarOutraInstancia();
        return false;
    }
    // A second instance the user chose to open does not listen, so the first one keeps the name.
    if (!outraAberta)
        Escutar();
    return true;
}

bool InstanciaUnica::AvisarOutraInstancia()
{
    QLocalSocket socket;
    socket.connectToServer(m_nome);
    if (!socket.waitForConnected(EsperaMs))
        return false;
    socket.write(PedidoAtivar);
    return socket.waitForBytesWritten(EsperaMs);
}

void InstanciaUnica::Escutar()
{
    m_servidor = new QLocalServer(this);
    // Only the same user may connect to the socket.
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_servidor->listen(m_nome)) {
        // A socket file left by an instance that ended abruptly.
        QLocalServer::removeServer(m_nome);
        m_servidor->listen(m_nome);
    }
    connect(m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_servidor->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                // Matches "ativar" without its newline anywhere in a single read chunk.
                if (s->readAll().contains(PedidoAtivar.trimmed()))
                    TrazerParaFrente();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

void InstanciaUnica::TrazerParaFrente()
{
    if (!m_janela)
        return;
    // Back as it was before it was minimised or hidden: a maximised window
    // stays maximised.
    m_janela->setWindowState(m_janela->windowState() & ~Qt::WindowMinimized);
    if (!m_janela->isVisible())
        m_janela->show();
    ColocarNaTela();
    m_janela->raise();
    m_janela->activateWindow();
}

void InstanciaUnica::ColocarNaTela()
{
    const QRect moldura = m_janela->frameGeometry();
    // A window that still touches any screen's available area is left where it is.
    for (const QScreen *tela : QGuiApplication::screens()) {
        if (tela->availableGeometry().intersects(moldura))
            return;
    }
    // Left on a screen that is gone: centred on the main one.
    if (const QScreen *principal = QGuiApplication::primaryScreen()) {
        QRect centrada = moldura;
        centrada.moveCenter(principal->availableGeometry().center());
        m_janela->move(centrada.topLeft());
    }
}
