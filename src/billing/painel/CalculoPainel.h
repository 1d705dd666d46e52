#pragma once

#include "billing/painel/PainelCobranca.h"
#include "data/Connection.h"

#include <QObject>
#include <QThread>

#include <optional>

// Computes the dashboard's figures away from the window: a thread of its
// own with its own attachment to the database (opened at the first request
// and kept), so the main window never waits for the queries. A request made
// while one runs is remembered and run once it ends (the latest moment and
// attendant asked for); the results come back as signals in the thread
// that made this object.
class CalculoPainel : public QObject
{
    Q_OBJECT
public:
    explicit CalculoPainel(const ConnectionSettings &banco, QObject *parent = nullptr);
    // Waits for a computation under way.
    ~CalculoPainel() override;

    void Pedir(const QDateTime &agora, int idFuncionario);
    bool Calculando() const { return m_calculando; }

Q_SIGNALS:
    void Calculado(const FigurasPainel &figuras);
    // The database's message when the attachment or a query failed.
    void Falhou(const QString &erro);

private:
    struct Pedido
    {
        QDateTime agora;
        int idFuncionario;
    };
    void Iniciar(const Pedido &pedido);
    void Terminou();

    QThread m_thread;
    QObject *m_trabalho; // lives in m_thread
    bool m_calculando = false;
    std::optional<Pedido> m_pendente;
};
