#pragma once

#include <QString>

class Dataset;
struct FiltroClientes;
struct FiltroPotenciais;

// The statements of the client and prospect exports: the conditions of the
// registry window's "Selecionar" page, every column qualified by its table
// (the joined tables share key names) and every typed value a bound
// parameter put into the dataset given.
namespace ConsultaExportacao {

enum class Tipo { ListaEmails, CadastroCompleto };

// "Lista de E-Mails" holds each distinct pair of address and name of the
// records and of their contacts, leaving out blank addresses; "Cadastro
// Completo" the registration columns with the segment and activity
// descriptions (empty when the record has none), clients by birth date.
QString Clientes(Tipo tipo, const FiltroClientes &filtro, Dataset &destino);
QString Potenciais(Tipo tipo, const FiltroPotenciais &filtro, Dataset &destino);

} // namespace ConsultaExportacao
