/*
 * Runs the dashboard calculation on a dedicated low-priority thread. A Trabalho object is moved to
 * that thread; it owns a connection created on its first request there and dropped after a
 * failure. Iniciar posts each request to it, the result is posted back to this object, and
 * Terminou then starts the request left waiting. At most one calculation runs at a time, and only
 * the newest waiting request is kept.
 */
#include "billing/painel/CalculoPainel.h"

#include "data/DatabaseError.h"

#include <memory>

namespace {

// The attachment of the worker thread, made and used only there.
class Trabalho : public QObject
{
public:
    explicit Trabalho(const ConnectionSettings &banco)
        : m_banco(banco)
    {
    }

    // The figures, or the error that stopped them.
    std::optional<FigurasPainel> Calcular(const QDateTime &agora, int idFuncionario, QString &erro)
    {
        // The connection is created here, inside the worker thread, so only that thread uses it.
        // The error handler stores the database's last message for erro.
        if (!m_conexao) {
            m_conexao = std::make_unique<Connection>();
            m_conexao->setErrorHandler([this](const DatabaseError &e) { m_erro = e.text(); });
        }
        // Cleared before each request, so a failure reports its own message and not one from an
        // earlier request.
        m_erro.clear();
        std::optional<FigurasPainel> figuras;
        if (m_conexao->isOpen() || m_conexao->open(m_banco))
            figuras = PainelCobranca::Calcular(*m_conexao, agora, idFuncionario);
        if (!figuras) {
            erro = m_erro.isEmpty() ? QStringLiteral("O painel não pôde ser calculado.") : m_erro;
            // A broken attachment is made again at the next request.
            m_conexao.reset();
        }
        return figuras;
    }

private:
    ConnectionSettings m_banco;
    std::unique_ptr<Connection> m_conexao;
    QString m_erro;
};

} // namespace

CalculoPainel::CalculoPainel(const ConnectionSettings &banco, QObject *parent)
    : QObject(parent)
    , m_trabalho(new Trabalho(banco))
{
    m_thread.setObjectName(QStringLiteral("CalculoPainel"));
    m_trabalho->moveToThread(&m_thread);
    // The worker has no parent, so it is deleted through its own thread's event loop when that
    // thread finishes.
    connect(&m_thread, &QThread::finished, m_trabalho, &QObject::deleteLater);
    m_thread.start(QThread::LowPriority);
}

CalculoPainel::~CalculoPainel()
{
    m_thread.quit();
    // Stops the thread's event loop and blocks until the thread ends, so a running computation
    // completes before this object goes away.
    m_thread.wait();
}

void CalculoPainel::Pedir(const QDateTime &agora, int idFuncionario)
{
    const Pedido pedido { agora, idFuncionario };
    // A request made during a run replaces any request already waiting; three quick calls run the
    // first and the third.
    if (m_calculando)
        m_pendente = pedido;
    else
        Iniciar(pedido);
}

void CalculoPainel::Iniciar(const Pedido &pedido)
{
    m_calculando = true;
    // m_trabalho always holds the Trabalho made in the constructor.
    auto *trabalho = static_cast<Trabalho *>(m_trabalho);
    QMetaObject::invokeMethod(m_trabalho, [this, trabalho, pedido] {
        QString erro;
        const std::optional<FigurasPainel> figuras = trabalho->Calcular(pedido.agora, pedido.idFuncionario, erro);
        // Posted back to this object's thread. Terminou runs first, so a waiting request is
        // already dispatched and Calculando() is accurate when the signals go out.
        QMetaObject::invokeMethod(this, [this, figuras, erro] {
            Terminou();
            if (figuras)
                Q_EMIT Calculado(*figuras);
            else
                Q_EMIT Falhou(erro);
        });
    });
}

void CalculoPainel::Terminou()
{
    m_calculando = false;
    if (m_pendente) {
        const Pedido pedido = *m_pendente;
        m_pendente.reset();
        Iniciar(pedido);
    }
}
