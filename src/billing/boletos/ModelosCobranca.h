#pragma once

#include "report/ReportTemplate.h"

// The built-in layouts of "Impressão de Cobrança". They read the rows of
// "Cobranca" (LinhasCobranca: the selected receivables with the addressee,
// the slip codes, the amount in words and their receiving account's
// beneficiary, places of payment and slip fee) and the company row
// "Empresa". The slips use the terms of the current bank-slip layout,
// "Beneficiário" and "Pagador". The booklet, the receipt and the payer's
// part of the bank slip print the row's Pix ([TX_PIX]) where it has one.
namespace ModelosCobranca {

// Bank slip on plain A4: delivery receipt, payer's receipt and the
// compensation part with the digitable line and the barcode; one a page.
ReportTemplate Boleto();
// Booklet, A4 landscape: two parts a page, 98 mm each: the stub and the
// compensation part with its barcode.
ReportTemplate Carne();
// Data for a pre-printed slip form of 172 mm x 102 mm, no margins.
ReportTemplate Formulario();
// Receipt of a cash account, Letter.
ReportTemplate Recibo();
// Duplicata, A4, two a page.
ReportTemplate Duplicata();
// The delivery list: client, value and due date with room for a signature.
ReportTemplate Comprovante();

} // namespace ModelosCobranca
