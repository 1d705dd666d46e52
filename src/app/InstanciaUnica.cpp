#include "app/InstanciaUnica.h"

#include "framework/services/Services.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace {
const QByteArray PedidoAtivar = "ativar\n";
constexpr int EsperaMs = 1000;
} // namespace

InstanciaUnica::InstanciaUnica(const QString &nome, QObject *parent) : QObject(parent), m_nome(nome) {}

QString InstanciaUnica::NomePadrao()
{
    return QStringLiteral("relvanta-%1").arg(getuid());
}

bool InstanciaUnica::Continuar()
{
    QLocalSocket sonda;
    sonda.connectToServer(m_nome);
    const bool outraAberta = sonda.waitForConnected(EsperaMs);
    sonda.abort();
    if (outraAberta
        && Services::prompter().message(MessageType::Confirmation, Pergunta, MessageButtons::YesNo)
               != MessageAnswer::Yes) {
        AvisarOutraInstancia();
        return false;
    }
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
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_servidor->listen(m_nome)) {
        // A socket file left by an instance that ended abruptly.
        QLocalServer::removeServer(m_nome);
        m_servidor->listen(m_nome);
    }
    connect(m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_servidor->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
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
    if (m_janela->isMinimized() || !m_janela->isVisible())
        m_janela->showNormal();
    m_janela->raise();
    m_janela->activateWindow();
}
