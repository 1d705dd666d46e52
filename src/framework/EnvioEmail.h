#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The company's outgoing mail settings: SIS_INTERNET, or SIS_EMPRESA when
// SIS_INTERNET names no server.
struct ConfiguracaoEmail
{
    // Host name or address, as typed: "smtp.empresa.com.br", with ":porta"
    // or an "smtp://" / "smtps://" prefix when the settings carry them.
    QString servidor;
    int porta = 0; // SIS_EMPRESA.TX_EMAIL_SMTP_PORTA; 0 when not set
    QString usuario; // empty: the server takes mail without logging in
    QString senha; // never logged nor shown
    QString remetente; // the sender's address
    QString nomeRemetente; // the company's name

    // Mail goes straight to the server when one is named.
    bool preenchida() const { return !servidor.trimmed().isEmpty(); }
};

// The settings kept in the database (SIS_INTERNET, SIS_EMPRESA); empty when
// the connection is not open.
ConfiguracaoEmail LerConfiguracaoEmail(Connection &conexao);

struct MensagemEmail
{
    QString destinatario;
    QString assunto;
    QString corpo;
    QStringList anexos; // files that exist
};

// How long a send may take, in seconds: to connect, to wait for each answer
// of the server or for the upload to move on (a stalled server; servers
// that scan attachments take a while to accept the message), and in all.
struct PrazosSmtp
{
    int conexao = 10;
    int resposta = 60;
    int total = 300;
};

// The limits EnviarEmail uses.
PrazosSmtp &PrazosEnvioEmail();

// One message sent to an SMTP server with libcurl: a UTF-8 text part in
// quoted-printable and the attachments in base64. Port 465 (or "smtps://")
// speaks TLS from the start; on other ports (587 by default) STARTTLS is
// used when the server offers it, and required when there is a password to
// send. Certificates are checked. Nothing is logged.
class EnvioSmtp
{
public:
    explicit EnvioSmtp(const ConfiguracaoEmail &configuracao, const PrazosSmtp &prazos = {});

    // "smtp://host:porta" or "smtps://host:porta".
    QString url() const;
    // Sends at once, on the calling thread: 0 on success, otherwise the
    // libcurl result code (7 no connection, 28 out of time, 67 login refused...).
    // A sender without "@" is refused before connecting (43, with its message in erro()).
    int enviar(const MensagemEmail &mensagem);
    // The same on a worker thread, while the calling thread goes on handling
    // its events (windows repaint; nothing waits beyond the limits).
    int enviarSemBloquear(const MensagemEmail &mensagem);
    // libcurl's description of the last failure.
    const QString &erro() const { return m_erro; }

private:
    ConfiguracaoEmail m_configuracao;
    PrazosSmtp m_prazos;
    QString m_host;
    int m_porta = 587;
    bool m_tlsDireto = false;
    QString m_erro;
};

// Sends one message to endereco with the files of anexos that exist (the
// others are left out). When direto is set and the settings name a server,
// the message goes straight to it (see EnvioSmtp); otherwise it is handed to
// the desktop's mail client (xdg-email), which shows it before sending.
// True when the message went out or the mail client took it; false without
// a message when there is no mail client; false after a message asking for
// the sender's address when the server's settings give none with "@";
// otherwise false after the error "Ocorreu um erro inesperado!\rCódigo: N"
// (N: libcurl's result code, or 2 when the mail client cannot be started).
// An address a message can go to: one "@" with something before it and a
// domain with a dot after it, no blanks ("maria sem arroba" is not).
bool EnderecoEmailValido(const QString &endereco);

bool EnviarEmail(const ConfiguracaoEmail &configuracao, const QString &endereco, const QString &assunto,
    const QString &mensagem, bool direto = true, const QStringList &anexos = {});
