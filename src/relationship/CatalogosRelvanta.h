#pragma once

class TdtmRelvanta;

// The settings row, the attendants and the catalogues of actions,
// situations, origins, segments, activities and profiles: their datasets,
// record rules, and the refusal to delete a row other rows still name.
class CatalogosRelvanta
{
public:
    explicit CatalogosRelvanta(TdtmRelvanta &modulo);

private:
    void CriarConfiguracao();
    void CriarDescricoes();
    void CriarPerfis();

    TdtmRelvanta &m_modulo;
};
