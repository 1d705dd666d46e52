/*
 * Sends mail straight to an SMTP server through libcurl or hands it to the desktop mail program.
 * LerConfiguracaoEmail builds the settings from the first rows of SIS_INTERNET and SIS_EMPRESA.
 * EnvioSmtp parses the server text into host, port and TLS mode once. Each enviar call then builds
 * one libcurl transfer with its envelope, headers and MIME parts, and Transferencia owns that
 * transfer. EnviarEmail picks the path, runs the SMTP send on a worker thread behind a wait cursor
 * and turns any non-zero code into an error message.
 */
#include "framework/EnvioEmail.h"

#include "data/Connection.h"
#include "framework/services/Services.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <curl/curl.h>

#include <mutex>

namespace {

const QString ProgramaEmailDesktop = QStringLiteral("xdg-email");
// Simple MAPI's "general failure", given when the mail client cannot be started.
constexpr int FalhaClienteEmail = 2;
const QString SemRemetente = QStringLiteral("Não há endereço de remetente para enviar o e-mail.\r"
                                            "Informe o e-mail da conta de envio (com \"@\") nas configurações "
                                            "de e-mail da empresa.");

void IniciarCurl()
{
    static std::once_flag iniciado;
    // call_once runs curl_global_init a single time per process, however many EnvioSmtp objects
    // are built or from which threads.
    std::call_once(iniciado, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool SoAscii(const QString &texto)
{
    // A control character such as a tab or line break, or any non-ASCII character, sends the text
    // through encoding.
    for (QChar c : texto)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

// A header text as RFC 2047 encoded words (UTF-8, base64) when it is not
// plain ASCII, folded so that no line gets long.
QByteArray TextoCabecalho(const QString &texto)
{
    if (SoAscii(texto))
        return texto.toUtf8();
    QList<QByteArray> palavras;
    QByteArray atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A surrogate pair is taken whole, so a character outside the Basic Multilingual Plane is
        // never split between two encoded words.
        qsizetype tamanho = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QByteArray caractere = texto.mid(i, tamanho).toUtf8();
        i += tamanho - 1;
        // 45 bytes encode to 60 base64 characters. Adding the 12 characters of "=?UTF-8?B?" and
        // "?=" makes each encoded word 72 characters, within the 75 that RFC 2047 allows.
        if (atual.size() + caractere.size() > 45) {
            palavras.append(atual);
            atual.clear();
        }
        atual += caractere;
    }
    if (!atual.isEmpty())
        palavras.append(atual);
    QByteArray resultado;
    for (const QByteArray &palavra : palavras) {
        // Every word after the first goes on a continuation line (CRLF and a space), which readers
        // unfold into one header.
        if (!resultado.isEmpty())
            resultado += "\r\n ";
        resultado += "=?UTF-8?B?" + palavra.toBase64() + "?=";
    }
    return resultado;
}

QByteArray DataCabecalho(const QDateTime &momento)
{
    // offsetFromUtc is in seconds. For example, -10800 becomes -180 minutes and is written as
    // "-0300".
    const int deslocamento = momento.offsetFromUtc() / 60;
    const int absoluto = qAbs(deslocamento);
    return QLocale::c().toString(momento, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1() + ' '
        + (deslocamento < 0 ? '-' : '+') + QByteArray::number(absoluto / 60).rightJustified(2, '0')
        + QByteArray::number(absoluto % 60).rightJustified(2, '0');
}

QString TextoColuna(const QVector<QVariant> &linha, int coluna)
{
    // A missing column, as when the query returned no row, reads as empty text.
    return coluna < linha.size() ? linha.at(coluna).toString().trimmed() : QString();
}

bool EhEndereco(const QString &texto)
{
    return texto.contains(QLatin1Char('@'));
}

// Owns what a libcurl transfer is given, freed on every way out.
struct Transferencia
{
    CURL *curl = curl_easy_init();
    curl_mime *mime = nullptr;
    curl_slist *destinatarios = nullptr;
    curl_slist *cabecalhos = nullptr;
    ~Transferencia()
    {
        curl_easy_cleanup(curl);
        curl_slist_free_all(destinatarios);
        curl_slist_free_all(cabecalhos);
        curl_mime_free(mime);
    }
};

} // namespace

PrazosSmtp &PrazosEnvioEmail()
{
    static PrazosSmtp prazos;
    return prazos;
}

ConfiguracaoEmail LerConfiguracaoEmail(Connection &conexao)
{
    ConfiguracaoEmail c;
    if (!conexao.isOpen())
        return c;
    const QVector<QVariant> empresa = conexao.selectRow(QStringLiteral(
        "SELECT FIRST 1 TX_EMAIL_SMTP, TX_EMAIL_USUARIO, TX_EMAIL_SENHA, TX_EMAIL_CONTA, TX_EMAIL_SMTP_PORTA, "
        "TX_NOME, TX_EMAIL FROM SIS_EMPRESA ORDER BY ID_EMPRESA"));
    const QVector<QVariant> internet = conexao.selectRow(QStringLiteral(
        "SELECT FIRST 1 TX_EMAIL_SMTP, TX_EMAIL_USUARIO, TX_EMAIL_SENHA, TX_EMAIL_CONTA FROM SIS_INTERNET "
        "ORDER BY ID_INTERNET"));
    // Server, user, password and address all come from SIS_INTERNET when its server column is
    // filled, and otherwise from SIS_EMPRESA. Port and company name always come from SIS_EMPRESA.
    const QVector<QVariant> &conta = TextoColuna(internet, 0).isEmpty() ? empresa : internet;
    c.servidor = TextoColuna(conta, 0);
    c.usuario = TextoColuna(conta, 1);
    c.senha = conta.size() > 2 ? conta.at(2).toString() : QString();
    c.porta = empresa.size() > 4 ? empresa.at(4).toInt() : 0;
    c.nomeRemetente = TextoColuna(empresa, 5);
    // The sender is the first of three texts that contains "@": the account's address, its user
    // name, then the company's e-mail. If none does, the sender stays empty and enviar refuses it.
    for (const QString &endereco : { TextoColuna(conta, 3), c.usuario, TextoColuna(empresa, 6) }) {
        if (EhEndereco(endereco)) {
            c.remetente = endereco;
            break;
        }
    }
    return c;
}

EnvioSmtp::EnvioSmtp(const ConfiguracaoEmail &configuracao, const PrazosSmtp &prazos)
    : m_configuracao(configuracao)
    , m_prazos(prazos)
{
    IniciarCurl();
    QString texto = configuracao.servidor.trimmed();
    if (texto.startsWith(QLatin1String("smtps://"), Qt::CaseInsensitive)) {
        m_tlsDireto = true;
        texto = texto.mid(8);
    } else if (texto.startsWith(QLatin1String("smtp://"), Qt::CaseInsensitive)) {
        texto = texto.mid(7);
    }
    texto = texto.section(QLatin1Char('/'), 0, 0);
    int porta = 0;
    // A bracketed host such as "[::1]:2525" takes its port only from a colon after the bracket. An
    // unbracketed host is split only when it has exactly one colon, so a bare IPv6 address keeps
    // all its colons.
    const qsizetype fimColchete = texto.startsWith(QLatin1Char('[')) ? texto.indexOf(QLatin1Char(']')) : -1;
    const qsizetype doisPontos = texto.lastIndexOf(QLatin1Char(':'));
    if (doisPontos > fimColchete && (fimColchete >= 0 || texto.count(QLatin1Char(':')) == 1)) {
        bool ok = false;
        porta = texto.mid(doisPontos + 1).toInt(&ok);
        if (!ok)
            porta = 0;
        texto.truncate(doisPontos);
    }
    m_host = texto;
    if (porta <= 0)
        porta = configuracao.porta > 0 ? configuracao.porta : m_tlsDireto ? 465 : 587;
    m_porta = porta;
    if (m_porta == 465)
        m_tlsDireto = true;
}

QString EnvioSmtp::url() const
{
    return (m_tlsDireto ? QStringLiteral("smtps://") : QStringLiteral("smtp://")) + m_host + QLatin1Char(':')
        + QString::number(m_porta);
}

int EnvioSmtp::enviar(const MensagemEmail &mensagem)
{
    m_erro.clear();
    // Servers take "MAIL FROM:<>" for bounces only: nothing is sent without a sender.
    if (!EhEndereco(m_configuracao.remetente)) {
        m_erro = SemRemetente;
        return CURLE_BAD_FUNCTION_ARGUMENT;
    }
    Transferencia t;
    if (!t.curl) {
        m_erro = QStringLiteral("libcurl não pôde ser iniciada");
        return CURLE_FAILED_INIT;
    }
    char erro[CURL_ERROR_SIZE] = {};
    const QByteArray endereco = url().toUtf8();
    const QByteArray remetente = '<' + m_configuracao.remetente.toUtf8() + '>';
    const QByteArray usuario = m_configuracao.usuario.toUtf8();
    const QByteArray senha = m_configuracao.senha.toUtf8();
    // A login is sent only when a user name is set. A password without a user is not used.
    const bool comSenha = !usuario.isEmpty();

    curl_easy_setopt(t.curl, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(t.curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.curl, CURLOPT_URL, endereco.constData());
    // The password never travels in the clear.
    curl_easy_setopt(t.curl, CURLOPT_USE_SSL, long(m_tlsDireto || comSenha ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    if (comSenha) {
        curl_easy_setopt(t.curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(t.curl, CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(t.curl, CURLOPT_CONNECTTIMEOUT, long(m_prazos.conexao));
    curl_easy_setopt(t.curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_prazos.resposta));
    // A limit of 1 byte per second over the answer time aborts a transfer that has stopped moving
    // for that long.
    curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(t.curl, CURLOPT_LOW_SPEED_TIME, long(m_prazos.resposta));
    curl_easy_setopt(t.curl, CURLOPT_TIMEOUT, long(m_prazos.total));
    curl_easy_setopt(t.curl, CURLOPT_MAIL_FROM, remetente.constData());
    const QByteArray destinatario = '<' + mensagem.destinatario.trimmed().toUtf8() + '>';
    t.destinatarios = curl_slist_append(t.destinatarios, destinatario.constData());
    curl_easy_setopt(t.curl, CURLOPT_MAIL_RCPT, t.destinatarios);

    const QByteArray de = m_configuracao.nomeRemetente.isEmpty()
        ? remetente
        : TextoCabecalho(m_configuracao.nomeRemetente) + ' ' + remetente;
    const QList<QByteArray> cabecalhos {
        "Date: " + DataCabecalho(QDateTime::currentDateTime()),
        "From: " + de,
        "To: " + destinatario,
        "Subject: " + TextoCabecalho(mensagem.assunto),
        "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@relvanta>",
    };
    for (const QByteArray &cabecalho : cabecalhos)
        t.cabecalhos = curl_slist_append(t.cabecalhos, cabecalho.constData());
    curl_easy_setopt(t.curl, CURLOPT_HTTPHEADER, t.cabecalhos);

    t.mime = curl_mime_init(t.curl);
    QString corpo = mensagem.corpo;
    // Line ends are first normalised to LF and then all turned into CRLF. For example,
    // "a\r\nb\rc\n" becomes "a\r\nb\r\nc\r\n".
    corpo.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QByteArray textoCorpo = corpo.replace(QLatin1Char('\n'), QLatin1String("\r\n")).toUtf8();
    curl_mimepart *parte = curl_mime_addpart(t.mime);
    curl_mime_data(parte, textoCorpo.constData(), size_t(textoCorpo.size()));
    curl_mime_type(parte, "text/plain; charset=UTF-8");
    curl_mime_encoder(parte, "quoted-printable");
    const QMimeDatabase tipos;
    for (const QString &anexo : mensagem.anexos) {
        parte = curl_mime_addpart(t.mime);
        curl_mime_filedata(parte, QFile::encodeName(anexo).constData());
        curl_mime_filename(parte, QFileInfo(anexo).fileName().toUtf8().constData());
        curl_mime_type(parte, tipos.mimeTypeForFile(anexo).name().toUtf8().constData());
        curl_mime_encoder(parte, "base64");
    }
    curl_easy_setopt(t.curl, CURLOPT_MIMEPOST, t.mime);

    const CURLcode resultado = curl_easy_perform(t.curl);
    if (resultado != CURLE_OK)
        m_erro = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(resultado));
    return int(resultado);
}

int EnvioSmtp::enviarSemBloquear(const MensagemEmail &mensagem)
{
    int resultado = CURLE_FAILED_INIT;
    QEventLoop espera;
    // The lambda captures the message and the result by reference. This holds only because the
    // call waits for the thread before returning.
    QThread *trabalho = QThread::create([this, &mensagem, &resultado] { resultado = enviar(mensagem); });
    // Queued so that quit runs on the calling thread's loop. wait() then joins the finished thread
    // before it is deleted.
    QObject::connect(trabalho, &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
    trabalho->start();
    espera.exec();
    trabalho->wait();
    delete trabalho;
    return resultado;
}

bool EnviarEmail(const ConfiguracaoEmail &configuracao, const QString &endereco, const QString &assunto,
    const QString &mensagem, bool direto, const QStringList &anexos)
{
    MensagemEmail email { endereco, assunto, mensagem, {} };
    for (const QString &anexo : anexos)
        if (QFileInfo(anexo).isFile())
            email.anexos.append(anexo);

    int codigo = 0;
    // A direct send needs both direto and a named server. Otherwise the desktop mail program is
    // used.
    if (direto && configuracao.preenchida()) {
        if (!EhEndereco(configuracao.remetente)) {
            Services::prompter().message(MessageType::Error, SemRemetente, MessageButtons::Ok);
            return false;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        EnvioSmtp envio(configuracao, PrazosEnvioEmail());
        codigo = envio.enviarSemBloquear(email);
        QApplication::restoreOverrideCursor();
    } else {
        Launcher &programas = Services::launcher();
        if (!programas.hasProgram(ProgramaEmailDesktop))
            return false;
        QStringList argumentos { QStringLiteral("--utf8"), QStringLiteral("--subject"), assunto,
            QStringLiteral("--body"), mensagem };
        for (const QString &anexo : std::as_const(email.anexos))
            argumentos << QStringLiteral("--attach") << anexo;
        argumentos << endereco;
        // Only a failure to start the program counts as an error. What the mail program does
        // afterwards is not awaited.
        if (!programas.startProgram(ProgramaEmailDesktop, argumentos))
            codigo = FalhaClienteEmail;
    }
    if (codigo == 0)
        return true;
    Services::prompter().message(MessageType::Error,
        QStringLiteral("Ocorreu um erro inesperado!\rCódigo: ") + QString::number(codigo), MessageButtons::Ok);
    return false;
}

bool EnderecoEmailValido(const QString &endereco)
{
    static const QRegularExpression valido(QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    return valido.match(endereco.trimmed()).hasMatch();
}
