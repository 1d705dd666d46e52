#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// What the workstations printed, gathered by operation: the count, the
// latencies (p50, p95, p99, the longest), the conflicts met and the errors,
// each with the message the user got.
class Relatorio
{
public:
    // Reads one workstation's lines (see Estacao).
    void Ler(const QByteArray &saida);
    void Imprimir() const;

    qint64 centavosBaixados() const { return m_centavos; }
    int erros() const;
    // The 95th percentile of an operation, in milliseconds (-1 without it).
    double p95(const QString &operacao) const;

private:
    struct Operacao
    {
        QVector<qint64> micros;
        QVector<qint64> cpu; // the workstation's own CPU in the operation
        int conflitos = 0;
        int erros = 0;
        int nada = 0;
    };
    static double Percentil(QVector<qint64> ordenados, double p);

    QMap<QString, Operacao> m_operacoes;
    QHash<QString, int> m_conflitos; // "<operation>: <message>" -> times
    QHash<QString, int> m_erros;
    qint64 m_centavos = 0;
};
