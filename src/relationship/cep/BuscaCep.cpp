/*
 * Looks up postal codes over HTTP. Buscar and BuscarEAguardar reduce the input to eight digits and
 * go through Pedir. Pedir sends the GET, arms a single-shot timer that aborts the reply, and on
 * finished turns the reply into a ResultadoCep through Resultado. Buscar reports by signal, while
 * BuscarEAguardar runs a local event loop until the same completion callback fires.
 */
#include "relationship/cep/BuscaCep.h"

#include "framework/CursorOcupado.h"
#include "funcoes/uFuncoes.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// Dynamic property set on a reply aborted by the timer, so Resultado can tell a timeout from a
// network error.
const char *const PropriedadeSemResposta = "relvantaSemResposta";

// "01001000" gives "01001-000".
QString CepFormatado(const QString &digitos)
{
    return digitos.left(5) + QLatin1Char('-') + digitos.mid(5);
}

} // namespace

BuscaCep::BuscaCep(const ConfiguracaoCep &configuracao, QObject *parent)
    : QObject(parent)
    , m_configuracao(configuracao)
{
}

BuscaCep::~BuscaCep() = default;

QString BuscaCep::DigitosCep(const QString &texto)
{
    const QString digitos = SomenteNumeros(texto);
    return digitos.size() == 8 ? digitos : QString();
}

QUrl BuscaCep::EnderecoConsulta(const QString &digitos) const
{
    QString base = m_configuracao.endereco.trimmed();
    // A base without its final slash gets one, so "<base>" and "<base>/" both give
    // "<base>/01001000/json/".
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QUrl(base + digitos + QStringLiteral("/json/"));
}

void BuscaCep::Buscar(const QString &cep)
{
    const QString digitos = DigitosCep(cep);
    if (digitos.isEmpty()) {
        // Deferred to the event loop, so the signal always arrives after Buscar has returned.
        QTimer::singleShot(0, this, [this] { Q_EMIT BuscaEfetuada(ResultadoCep::Invalido()); });
        return;
    }
    Pedir(digitos, [this](const ResultadoCep &resultado) { Q_EMIT BuscaEfetuada(resultado); });
}

ResultadoCep BuscaCep::BuscarEAguardar(const QString &cep)
{
    const QString digitos = DigitosCep(cep);
    if (digitos.isEmpty())
        return ResultadoCep::Invalido();
    CursorOcupado espera;
    QEventLoop laco;
    ResultadoCep resultado;
    bool concluida = false;
    Pedir(digitos, [&](const ResultadoCep &r) {
        resultado = r;
        concluida = true;
        laco.quit();
    });
    // The callback may already have run; the loop is then not entered, since a quit before exec
    // would not end it.
    if (!concluida)
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    return resultado;
}

void BuscaCep::Pedir(const QString &digitos, Conclusao concluida)
{
    QNetworkRequest pedido(EnderecoConsulta(digitos));
    pedido.setRawHeader("Accept", "application/json");
    QNetworkReply *resposta = m_rede.get(pedido);
    // Parented to the reply, the timer is deleted together with it.
    auto *limite = new QTimer(resposta);
    limite->setSingleShot(true);
    connect(limite, &QTimer::timeout, resposta, [resposta] {
        resposta->setProperty(PropriedadeSemResposta, true);
        resposta->abort();
    });
    connect(resposta, &QNetworkReply::finished, this, [this, resposta, limite, digitos, concluida] {
        limite->stop();
        resposta->deleteLater();
        concluida(Resultado(*resposta, digitos));
    });
    limite->start(m_configuracao.tempoLimiteMs);
}

ResultadoCep BuscaCep::Resultado(QNetworkReply &resposta, const QString &digitos) const
{
    // Checked first, because an abort also sets a network error that would otherwise read as no
    // connection. Seconds round up: 2500 ms gives 3.
    if (resposta.property(PropriedadeSemResposta).toBool())
        return ResultadoCep::Falha(MensagemCepSemResposta.arg((m_configuracao.tempoLimiteMs + 999) / 1000));
    const QVariant status = resposta.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP status outside 200–299, such as 404, is reported with its number ahead of the
    // network error the reply also carries.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return ResultadoCep::Falha(MensagemCepErroServico.arg(status.toInt()));
    if (resposta.error() != QNetworkReply::NoError)
        return ResultadoCep::Falha(MensagemCepSemConexao);
    ResultadoCep resultado = LerRespostaCep(resposta.readAll());
    // The digits asked for fill in the postal code when the answer lacks one.
    if (resultado.encontrado() && resultado.endereco.cep.isEmpty())
        resultado.endereco.cep = CepFormatado(digitos);
    return resultado;
}
