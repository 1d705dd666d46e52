/*
 * Serves canned HTTP answers on a loopback port the system picks. Each connection's bytes gather
 * in m_pedidos until the headers end. Then the request path and the cursor state are recorded, and
 * unless silent, the reply is written and the connection closed.
 */
#include "support/framework/ServidorHttp.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTcpSocket>

ServidorHttp::ServidorHttp()
{
    m_servidor.listen(QHostAddress::LocalHost, 0);
    connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *conexao = m_servidor.nextPendingConnection()) {
            conexao->setParent(this);
            connect(conexao, &QTcpSocket::readyRead, this, [this, conexao] { Ler(conexao); });
        }
    });
}

QString ServidorHttp::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/ws/").arg(m_servidor.serverPort());
}

void ServidorHttp::Ler(QTcpSocket *conexao)
{
    // A request may arrive over several reads, so bytes pile up per socket; no body after the
    // blank line is waited for.
    QByteArray &pedido = m_pedidos[conexao];
    pedido += conexao->readAll();
    if (!pedido.contains("\r\n\r\n"))
        return;
    // The second space-separated word of the request line; for example, "GET /ws/x HTTP/1.1"
    // records /ws/x.
    caminhos << QString::fromLatin1(pedido.split(' ').value(1));
    const QCursor *cursor = QGuiApplication::overrideCursor();
    cursorEspera << (cursor && cursor->shape() == Qt::WaitCursor);
    if (silencioso)
        return;
    conexao->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Erro")
        + "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " + QByteArray::number(corpo.size())
        + "\r\nConnection: close\r\n\r\n" + corpo);
    conexao->disconnectFromHost();
}
