/*
 * Gathers what the workstations printed into statistics per operation and prints them as a table.
 * Ler can be called once per workstation, and everything accumulates. "V <cents>" lines add to the
 * settled total, and "M <name> <micros> <cpu> <outcome> <message...>" lines add timings and
 * counts. Imprimir and p95 compute nearest-rank percentiles over the kept lists.
 */
#include "estacoes/Relatorio.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>

void Relatorio::Ler(const QByteArray &saida)
{
    for (const QByteArray &linha : saida.split('\n')) {
        if (linha.startsWith("V ")) {
            m_centavos += linha.mid(2).toLongLong();
            continue;
        }
        if (!linha.startsWith("M "))
            continue;
        // Fields are split on single spaces. A missing field comes back from value() empty and
        // reads as 0.
        const QList<QByteArray> partes = linha.split(' ');
        const QString nome = QString::fromUtf8(partes.value(1));
        const QByteArray desfecho = partes.value(4);
        // The same message about other rows, workstations and days counts once.
        static const QRegularExpression numeros(QStringLiteral("\\d+"));
        // Digits become #, so "recebimento 123 alterado" and "recebimento 45 alterado" are counted
        // as one message.
        const QString mensagem
            = QString::fromUtf8(partes.mid(5).join(' ')).trimmed().replace(numeros, QStringLiteral("#"));
        Operacao &op = m_operacoes[nome];
        // A Nada is counted, but its time is not kept, so it leaves the percentiles alone.
        if (desfecho == "nada") {
            ++op.nada;
            continue;
        }
        op.micros.append(partes.value(2).toLongLong());
        op.cpu.append(partes.value(3).toLongLong());
        if (desfecho == "conflito") {
            ++op.conflitos;
            ++m_conflitos[nome + QStringLiteral(": ") + mensagem];
        } else if (desfecho != "ok") {
            ++op.erros;
            ++m_erros[nome + QStringLiteral(": ") + mensagem];
        }
    }
}

// The list is taken by value, so sorting leaves the stored one alone. By nearest rank, p 0.95 over
// 20 values picks index ceil(19) - 1 = 18, and p 1.0 picks the longest. The result is in
// milliseconds.
double Relatorio::Percentil(QVector<qint64> ordenados, double p)
{
    if (ordenados.isEmpty())
        return -1;
    std::sort(ordenados.begin(), ordenados.end());
    const int posicao = std::clamp(int(std::ceil(p * ordenados.size())) - 1, 0, int(ordenados.size()) - 1);
    return ordenados[posicao] / 1000.0;
}

double Relatorio::p95(const QString &operacao) const
{
    return Percentil(m_operacoes.value(operacao).micros, 0.95);
}

int Relatorio::erros() const
{
    int total = 0;
    for (const Operacao &op : m_operacoes)
        total += op.erros;
    return total;
}

void Relatorio::Imprimir() const
{
    std::printf("%-18s %7s %9s %9s %9s %9s %11s %9s %6s %6s\n", "operacao", "n", "p50 ms", "p95 ms", "p99 ms", "max ms",
        "cpu p50 ms", "conflitos", "erros", "nada");
    for (auto it = m_operacoes.cbegin(); it != m_operacoes.cend(); ++it) {
        const Operacao &op = it.value();
        std::printf("%-18s %7lld %9.1f %9.1f %9.1f %9.1f %11.1f %9d %6d %6d\n", qPrintable(it.key()),
            static_cast<long long>(op.micros.size()), Percentil(op.micros, 0.5), Percentil(op.micros, 0.95),
            Percentil(op.micros, 0.99), Percentil(op.micros, 1.0), Percentil(op.cpu, 0.5), op.conflitos, op.erros,
            op.nada);
    }
    // Conflicts print before errors. Within each, QHash order is unspecified.
    for (const auto &[titulo, mensagens] :
        { std::pair { "conflitos", &m_conflitos }, std::pair { "erros", &m_erros } }) {
        if (mensagens->isEmpty())
            continue;
        std::printf("%s (vezes, operação: mensagem ao usuário):\n", titulo);
        for (auto it = mensagens->cbegin(); it != mensagens->cend(); ++it)
            std::printf("  %5d  %s\n", it.value(), qPrintable(it.key()));
    }
    std::fflush(stdout);
}
