#pragma once

class Connection;

// A receiving bank account whose slips go to the bank, on a real database:
//   company "Comércio Ávila Ltda"; finance settings interest 0,33 % a day
//   and fine 2 %; bank account 1 "BB Cobrança" (ledger 601, Banco do Brasil,
//   branch 1234-5, account 98765-4, agreement 1234567, wallet 17-019, slip
//   fee 2,50, slips received by form 4, printing bank slips); cash account 2
//   "Caixa" (ledger 602); clients Carlos Araújo (CPF, ledger 501) and Alice
//   Comércio ME (CNPJ, ledger 502);
//   open receivables of the bank account (key, client, document, due,
//   value): 1001 Carlos "1001" 10/02/2024 100,00; 1002 Carlos "1002"
//   20/02/2024 200,00; 1003 Alice "1003" 15/02/2024 300,00; 1004 Alice
//   "1004" 28/02/2024 50,00; left out of the bank's files: 1005 of the cash
//   account, 1006 without a document number, 1007 received on 10/01/2024.
// The account's collection settings are left to the test.
namespace CobrancaBancariaFixture {

bool Criar(Connection &banco);

} // namespace CobrancaBancariaFixture
