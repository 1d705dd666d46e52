#pragma once

#include <QElapsedTimer>
#include <QString>

class Connection;

// What the server's monitoring tables say while the workstations work,
// sampled now and then: the most attachments and active transactions seen,
// the widest gap between the next transaction and the oldest active one
// (and the oldest snapshot), and the record waits and update conflicts of
// the database so far, and the transactions started a second.
class Monitor
{
public:
    void Amostrar(Connection &banco);
    QString Resumo() const;

private:
    void AmostrarMaisAntiga(Connection &banco);

    int m_amostras = 0;
    qint64 m_conexoes = 0;
    qint64 m_transacoes = 0;
    qint64 m_lacunaAtiva = 0;
    qint64 m_lacunaInstantaneo = 0;
    qint64 m_esperas = 0;
    qint64 m_conflitos = 0;
    qint64 m_primeiraTransacao = 0;
    QElapsedTimer m_relogio;
    double m_transacoesPorSegundo = 0;
    qint64 m_idadeMaisAntiga = 0;
    QString m_maisAntiga;
};
