#pragma once

#include <QString>

class TdtmRelvanta;

// The warnings of the prospect window while a new prospect is typed: a name
// or trade name another prospect already starts with (any case). Only a row
// being inserted is checked; the warning does not stop the typing.
class DuplicidadePotencial
{
public:
    explicit DuplicidadePotencial(TdtmRelvanta &modulo);

    // Shows "Nome em DUPLICIDADE: " and the other prospect's name; true when
    // it did.
    bool VerificarNome();
    // The same with the trade name and "Nome Fantasia em DUPLICIDADE: ".
    bool VerificarFantasia();

private:
    bool Verificar(const QString &coluna, const QString &mensagem);

    TdtmRelvanta &m_modulo;
};
