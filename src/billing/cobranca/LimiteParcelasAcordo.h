#pragma once

class Connection;

// The most instalments the company lets an agreement have: a setting of
// Relvanta (CRM_CONFIGURACAO.NR_MAXIMO_PARCELAS, first row). Empty, not
// above 0, or in a database without the column, it is
// ParcelasAcordo::MaximoPadrao; it never goes above ParcelasAcordo::Teto.
namespace LimiteParcelasAcordo {

int Ler(Connection &conexao);

} // namespace LimiteParcelasAcordo
