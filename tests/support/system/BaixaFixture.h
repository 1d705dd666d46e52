#pragma once

#include <QString>

class Connection;
class TdtmSistema;

// The world of a settlement on a real database:
//   company "Comércio Ávila" of "São Paulo", telephone "(11) 3333-4444",
//   CNPJ "12.345.678/0001-90";
//   client "José Araújo" on ledger account 10;
//   revenue account 20 "Mensalidades"; current accounts 30 "Caixa Loja"
//   (the cash account 1, whose receipt printer is the one given, feed 5,
//   cut 'S') and 31 "Banco Central" (no cash account);
//   receiving forms 1 "Dinheiro", 2 "Cheque", 3 "Cartão";
//   receivable 500 of client 10: due 10/01/2024, document 100,00, fine
//   2,00, interest 0,30, no discount, slip fee 1,50, settled on 31/01/2024
//   (the settlement date filled, as the collection window leaves it), with
//   no receiving account (an agreement's entry);
//   receivable 501 of client 10: open, due 20/01/2024, document 90,00.
namespace BaixaFixture {

inline constexpr int Recebimento = 500;
inline constexpr int RecebimentoAberto = 501;
inline constexpr int ContaReceita = 20;
inline constexpr int ContaCaixa = 30;
inline constexpr int ContaBanco = 31;

bool Criar(Connection &banco, const QString &impressora);
// Denies the right with this code to group 1 (the test user's), and the
// system module's rights tables open are read again.
bool NegarDireito(TdtmSistema &sistema, int idAcesso, const QString &codigo);

} // namespace BaixaFixture
