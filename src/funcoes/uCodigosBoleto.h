#pragma once

#include "data/Money.h"

#include <QDate>
#include <QString>

// The fields of the bank account (FSC_CONTASBANCARIAS) that decide the slip.
struct DadosContaCobranca
{
    QString CD_COBRANCA; // collection code: bank layout and carteira, e.g. "341-109"
    QString CD_AGENCIA;
    QString CD_AGENCIA_DV;
    QString CD_CONTA;
    QString CD_CONTA_DV;
    QString CD_CONVENIO; // beneficiary or agreement code
    Money VL_COBRANCA; // slip fee, added to the document value in the barcode
    QString CD_BANCO;
    QString CD_BANCO_DV;
};

// The fields of the receivable (FSC_RECEBIMENTOS) that enter the slip.
struct DadosTitulo
{
    QString CD_CREDITO; // document number, seed of the nosso número
    QDate DT_VENCIMENTO;
    Money VL_DOCUMENTO;
};

// The printed codes of one slip, each cut to the size of its field.
struct CodigosBoleto
{
    QString CD_BANCO; // 10: bank in the slip header, e.g. "341-7"
    QString TX_CARTEIRA; // 5
    QString TX_CODIGO_BARRAS; // 60: the 44 barcode digits
    QString TX_REPRESENTACAO; // 60: the digitable line
    QString TX_NOSSO_NUMERO; // 20
    QString TX_AGENCIA_CODIGO; // 20: "Agência / Código do Cedente"
    QString TX_CODIGO_BANCO; // 10: the account's CD_BANCO-CD_BANCO_DV
    // Why the slip could not be computed; empty on success, and then the
    // other fields are filled. On failure all of them are empty.
    QString erro;
};

// Barcode, digitable line, nosso número and shown texts of one receivable.
// A collection code of no known layout leaves the bank-specific texts empty
// (codes starting "001" still show "001-9"); it is not an error. A field that
// enters the barcode holding other than digits, or, where the layout takes it
// as recorded (Itaú agency and account, Banco do Brasil's six-digit
// agreement), at another width, gives no codes and an error naming the field.
CodigosBoleto GerarCodigosBoleto(const DadosContaCobranca &conta, const DadosTitulo &titulo);
