#pragma once

#include <QString>

class Dataset;
class TdtmRelvanta;

// Names typed into a district, city, state or country list that the
// registry does not hold yet are added to it (CRM_BAIRROS, CRM_CIDADES,
// CRM_ESTADOS, CRM_PAISES), saved by the module's rules, and the registry is
// read again. An empty name is not added; a name already there (case aside,
// within its city or state when those are known) is not added twice. Each
// call answers whether the name is in the registry afterwards.
class CatalogoNomes
{
public:
    explicit CatalogoNomes(TdtmRelvanta &modulo);

    bool IncluirPais(const QString &nome);
    // The abbreviation, in upper case.
    bool IncluirEstado(const QString &nome);
    // Within the state when one is given (abbreviation).
    bool IncluirCidade(const QString &nome, const QString &estado = {});
    // Within the city (of that state) when it is in the registry.
    bool IncluirBairro(const QString &nome, const QString &cidade = {}, const QString &estado = {});

private:
    struct Novo;
    bool Incluir(Dataset *registro, const Novo &novo);
    bool Existe(const QString &sql, const QVector<QVariant> &valores) const;

    TdtmRelvanta &m_modulo;
};
