#pragma once

#include <QString>

class TdtmRelvanta;

// The settings row, the attendants and the catalogues of actions,
// situations, origins, segments, activities and profiles: their datasets,
// record rules, and the refusal to delete a row other rows still name.
class CatalogosRelvanta
{
public:
    explicit CatalogosRelvanta(TdtmRelvanta &modulo);

    // An attendant is an employee of the job function the settings name.
    static inline const QString SemFuncaoAtendente
        = QStringLiteral("Informe em Configuração a função dos atendentes antes de cadastrá-los.");

private:
    void CriarConfiguracao();
    void CriarDescricoes();
    void CriarPerfis();

    TdtmRelvanta &m_modulo;
};
