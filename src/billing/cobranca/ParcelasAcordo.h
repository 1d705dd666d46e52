#pragma once

#include "data/Money.h"

#include <QDate>
#include <QList>
#include <QString>

// The entry and the monthly instalments of an agreement. What remains after
// the entry is split in equal parts to the cent, the rounding remainder on
// the last part, so the parts add up exactly to it; each instalment then
// carries simple interest of the monthly rate on its part for as many
// months as its number (to the cent). The k-th instalment falls due k - 1
// months after the first due date, on the same day or the month's last.
struct ParcelasAcordo
{
    struct Parcela
    {
        int numero = 0; // 1..n
        Money principal; // its part of the rest
        Money valor; // with its interest
        QDate vencimento;
    };

    Money entrada;
    QList<Parcela> parcelas;

    inline static const QString MensagemEntrada = QStringLiteral("A entrada deve estar entre 0 e o valor do acordo.");
    inline static const QString MensagemParcelas
        = QStringLiteral("Informe ao menos uma parcela para o saldo após a entrada.");
    inline static const QString MensagemValor = QStringLiteral("O valor do acordo deve ser maior que zero.");
    // Instalments an agreement may have at most, unless the company's
    // settings say otherwise (LimiteParcelasAcordo); no setting goes above
    // Teto (thirty years of monthly instalments).
    static constexpr int MaximoPadrao = 60;
    static constexpr int Teto = 360;
    // The refusal of a plan above the limit, naming it.
    static QString MensagemMaximoParcelas(int maximo);
    inline static const QString MensagemParcelaMinima
        = QStringLiteral("Cada parcela deve ser de ao menos 0,01: diminua o número de parcelas.");

    // The message of a refused plan; empty when it can be made.
    static QString Validar(Money valor, Money entrada, int numeroParcelas, int maximoParcelas = MaximoPadrao);
    // The plan (call Validar first: a refused plan gives no instalments; the
    // company's limit on their number is the caller's, Teto is checked here).
    static ParcelasAcordo Calcular(
        Money valor, Money entrada, int numeroParcelas, Money jurosMes, const QDate &primeiroVencimento);

    Money Total() const;
};
