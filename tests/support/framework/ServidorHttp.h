#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A web service on the loopback: answers every request with the canned
// status and body (or never, when silent) and records the paths asked for
// and whether the wait cursor was on while each request was served.
class ServidorHttp : public QObject
{
public:
    ServidorHttp();

    // "http://127.0.0.1:<port>/ws/"
    QString base() const;
    quint16 porta() const { return m_servidor.serverPort(); }
    // Stops listening: further requests are refused.
    void fechar() { m_servidor.close(); }

    int status = 200;
    QByteArray corpo;
    bool silencioso = false;
    QStringList caminhos;
    QList<bool> cursorEspera;

private:
    void Ler(QTcpSocket *conexao);

    QTcpServer m_servidor;
    QHash<QTcpSocket *, QByteArray> m_pedidos;
};
