#pragma once

#include <QString>

#include <functional>

class QWidget;

// The windows of other subjects the collection window calls, given by the
// program's wiring: the settlement of a receivable ("Baixa de
// Recebimentos") and the slip printing ("Impressão de Cobrança"). A call
// left unset is unavailable: the window says so instead.
struct AcoesCobranca
{
    // Settles one receivable, by its key, in the settlement window.
    std::function<void(QWidget *pai, int idRecebimento)> abrirBaixa;
    // Runs the slip printing for the launches of one origin: the client's
    // agreement instalments are ("DEB", the client's ID_CLIENTE).
    std::function<void(QWidget *pai, int idLancamento, const QString &tipoLancamento)> imprimirCobranca;

    inline static const QString MensagemIndisponivel
        = QStringLiteral("A função \"%1\" não está disponível nesta instalação.");
};
