/*
 * Runs Python's aiosmtpd as a child process on a free loopback port and polls until the port takes
 * connections. It gathers the merged output until enough end-of-message markers have appeared, and
 * the destructor kills the process.
 */
#include "support/data/ServidorSmtp.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

ServidorSmtp::~ServidorSmtp()
{
    if (m_processo) {
        m_processo->kill();
        m_processo->waitForFinished(10000);
    }
}

int ServidorSmtp::portaLivre()
{
    QTcpServer livre;
    livre.listen(QHostAddress::LocalHost, 0);
    // The probe server is closed when it goes out of scope, so the port is free when returned but
    // nothing reserves it afterwards.
    return livre.serverPort();
}

int ServidorSmtp::iniciar()
{
    const int porta = portaLivre();
    m_processo = std::make_unique<QProcess>();
    m_processo->setProcessChannelMode(QProcess::MergedChannels);
    m_processo->start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
            QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(porta), QStringLiteral("-c"),
            QStringLiteral("aiosmtpd.handlers.Debugging") });
    if (!m_processo->waitForStarted(10000))
        return 0;
    // Tries up to 200 times, each with a connect of at most 1 s and a 50 ms pause, and gives up
    // early if the process has exited.
    for (int tentativa = 0; tentativa < 200; ++tentativa) {
        QTcpSocket teste;
        teste.connectToHost(QHostAddress::LocalHost, quint16(porta));
        if (teste.waitForConnected(1000)) {
            // Waits for the server's greeting before hanging up.
            teste.waitForReadyRead(5000);
            teste.disconnectFromHost();
            return porta;
        }
        if (m_processo->state() != QProcess::Running)
            return 0;
        QThread::msleep(50);
    }
    return 0;
}

QString ServidorSmtp::saida(int mensagens)
{
    m_saida += m_processo->readAll();
    // Counts the "END MESSAGE" markers in the whole output so far, and stops early once 10 s pass
    // with no new output.
    while (m_saida.count("END MESSAGE") < mensagens && m_processo->waitForReadyRead(10000))
        m_saida += m_processo->readAll();
    return QString::fromUtf8(m_saida);
}
