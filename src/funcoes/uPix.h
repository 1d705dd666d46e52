#pragma once

#include "data/Money.h"

#include <QString>

// The static Pix "BR Code" (the "Pix Copia e Cola" text): an EMV QR Code
// (merchant-presented mode) of two-digit ids and lengths, closed by a
// CRC16-CCITT-FALSE over everything before it, "6304" included.

enum class TipoChavePix { Invalida, CPF, CNPJ, Email, Telefone, Aleatoria };

// A Pix key as typed, checked and written the way the Pix directory holds
// it: CPF as 11 digits, CNPJ as 14 characters (the twelve first may be
// letters, upper case), e-mail in lower case, phone as "+55" with DDD and
// number, random key (EVP) as a lower-case UUID. An invalid key keeps the
// type Invalida, an empty chave and the reason in erro.
struct ChavePix
{
    TipoChavePix tipo = TipoChavePix::Invalida;
    QString chave;
    QString erro;
};
ChavePix ValidarChavePix(const QString &texto);

// The receiver's name or city as the BR Code takes them: accents removed,
// upper case, only printable ASCII, blanks collapsed, cut to limite.
inline constexpr int LimiteNomePix = 25;
inline constexpr int LimiteCidadePix = 15;
QString NormalizarTextoPix(const QString &texto, int limite);

// The transaction id of a document: only A-Z, a-z and 0-9 kept, at most 25
// (the first ones kept); "***" when nothing is left.
QString NormalizarTxidPix(const QString &texto);

// The four upper-case hex digits of CRC16-CCITT-FALSE (polynomial 0x1021,
// initial 0xFFFF) of the ASCII text.
QString CrcPix(QStringView texto);

// The fields as they go into the code, already normalized: MontarBrCode
// writes them in order and closes with the CRC. A zero valor leaves the
// amount out (the payer types it); an empty descricao leaves it out.
struct CamposBrCode
{
    QString chave;
    QString descricao;
    QString nome;
    QString cidade;
    Money valor;
    QString txid = QStringLiteral("***");
};
QString MontarBrCode(const CamposBrCode &campos);

// What the company fills in to receive by Pix, and what one document adds.
struct DadosPix
{
    QString chave; // as typed: checked and normalized by ValidarChavePix
    QString nome;
    QString cidade;
    Money valor;
    QString txid; // the document's id, normalized by NormalizarTxidPix
    QString descricao; // optional text shown to the payer, cut to fit
};

// The BR Code of a document, or why there is none (invalid key, no name or
// city, negative amount): then codigo is empty.
struct PixGerado
{
    QString codigo;
    QString erro;
};
PixGerado GerarPixCopiaECola(const DadosPix &dados);
