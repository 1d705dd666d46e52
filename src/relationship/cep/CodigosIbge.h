#pragma once

#include <QString>

class Connection;
class Dataset;
class TdtmFiscaloria;
class TdtmRelvanta;

// The IBGE municipality code of a client's city, from the city registry
// (CRM_CIDADES). A city is found by its name (case aside) within the
// client's state, given by abbreviation or by the state's key; a name the
// registry holds more than once there is ambiguous and gives nothing.
class CodigosIbge
{
public:
    struct Cidade
    {
        int idCidade = 0; // 0 when not found or ambiguous
        QString estado;
        QString codigoIbge;
    };

    CodigosIbge(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta);

    // The city of that name in the state; with no state, the city of that
    // name when only one exists.
    Cidade Procurar(const QString &cidade, const QString &estado) const;

    // "Verificar Códigos IBGE": every loaded client, from the first, whose
    // city is found in its state gets that city's code and is saved. A
    // client without a state is skipped (a name alone is not enough). The
    // number of clients changed; -1 when a save failed (the work stops
    // there, the clients saved before stay).
    int Verificar();

    // Leaving the city field of a row being edited (a client, or a
    // prospect): an empty state takes the picked city's, an empty CD_CIDADE
    // its IBGE code. Nothing happens when the city is not found.
    void CidadeEscolhida(Dataset &registro) const;

private:
    Connection &conexao() const;

    TdtmFiscaloria &m_fiscaloria;
    TdtmRelvanta &m_relvanta;
};
