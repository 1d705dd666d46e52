#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <memory>

// A local SMTP server on loopback for mail tests (Python's aiosmtpd, which
// prints every message it receives), stopped when this object goes.
class ServidorSmtp
{
public:
    ~ServidorSmtp();

    // Starts it on a free port and waits until it takes connections; the
    // port, or 0 when it did not start.
    int iniciar();
    // What it printed once it has received `mensagens` messages (or its
    // output so far when they do not come).
    QString saida(int mensagens);
    // A port nobody listens on.
    static int portaLivre();

private:
    std::unique_ptr<QProcess> m_processo;
    QByteArray m_saida;
};
