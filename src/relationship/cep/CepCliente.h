#pragma once

class BuscaCep;
class Dataset;
struct EnderecoCep;

// Writes a found address into the current client row of a client dataset
// (FSC_CLIENTES), put into editing: TX_CEP, TX_ENDERECO, TX_BAIRRO,
// TX_CIDADE, TX_ESTADO, CD_CIDADE, and TX_COMPLEMENTO only while it is
// empty (a complement typed by the user is kept). Nothing is saved;
// cancelling brings the previous address back. False when the row cannot
// be edited.
bool AplicarCep(Dataset &clientes, const EnderecoCep &endereco);

// "Buscar pelo CEP" of the client window: asks for the postal code ("Busca
// de CEP"), searches by its digits, tells the user what went wrong ("CEP
// inválido", "CEP não encontrado", a failure of the service) and applies a
// found address. True when the address was written: the window then enters
// editing ("Modificar") and takes the focus to the number. An empty answer
// (the box cancelled) does nothing.
bool BuscarCepCliente(BuscaCep &busca, Dataset &clientes);
