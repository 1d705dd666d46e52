#pragma once

#include "data/Money.h"

#include <QDate>
#include <QString>
#include <optional>

class Dataset;
class TdtmFiscaloria;
class TdtmSistema;

// One document the clerk sends to a debtor during the call: a slip, a
// booklet page or an agreement's instalment.
struct DocumentoCobranca
{
    int idCliente = 0;
    QString nome; // the client's
    QString celular; // as typed in the client's record
    QString email;
    Money valor;
    QDate vencimento;
    QString documento; // the document number ("nosso número" of a slip)
    QString linhaDigitavel; // empty when it has no slip
    QString pix; // the "Pix Copia e Cola"; empty when the company has no key
    QString pdf; // the document as PDF, attached to the e-mail; empty for none
};

// "Enviar cobrança": the document copied to the clipboard, e-mailed with its
// PDF, or sent by WhatsApp (wa.me link opened through the launcher); every
// sending is written to the client's history under the action "Enviar
// cobrança" with the attendant of the user.
namespace EnvioCobranca {

enum class Meio { AreaTransferencia, Email, WhatsApp };

inline const QString Acao = QStringLiteral("Enviar cobrança");

// The message with {nome}, {valor} ("1.234,56"), {vencimento} (dd/MM/yyyy),
// {linha} and {pix} filled; a line whose placeholder has nothing to fill
// (no slip, no Pix) is left out.
QString Preencher(const QString &modelo, const DocumentoCobranca &documento);

// A Brazilian mobile number: the DDD and 9 digits starting with 9, typed
// with or without +55, a leading 0, blanks and punctuation.
struct Celular
{
    QString numero; // DDD and number, 11 digits; empty on error
    QString erro;
};
Celular LerCelular(const QString &telefone);

// https://wa.me/55<DDD><número>?text=<the message, URL-encoded>
QString LinkWhatsApp(const QString &celular, const QString &mensagem);

// "Pix Copia e Cola: ..." and "Linha digitável: ...", the ones there are.
QString TextoAreaTransferencia(const DocumentoCobranca &documento);

// The document's Pix code with the receiver of the bank account (or the
// company's): empty, with the reason in *erro, when there is no key.
QString PixDoDocumento(TdtmSistema &sistema, int idContaBancaria, const DocumentoCobranca &documento, QString *erro);

// The open receivable as its receiving account prints it ("Impressão de
// Cobrança": slip, booklet or receipt), written as PDF into pasta, with
// its digitable line and the Pix of valor (the debt with its charges; zero:
// the amount the document charges) by the account's receiver, whatever the
// slip setting. Nothing, after a message to the clerk, when it cannot be
// printed.
std::optional<DocumentoCobranca> DoRecebimento(
    TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, int idRecebimento, Money valor, const QString &pasta);

// Sends the document; then writes it to the history (the dataset follows
// the client). False after a message to the clerk when nothing was sent.
bool Enviar(TdtmSistema &sistema, Meio meio, const DocumentoCobranca &documento, Dataset &historico);

} // namespace EnvioCobranca
