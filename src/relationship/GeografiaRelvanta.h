#pragma once

#include <QString>

class Dataset;
class TdtmRelvanta;

// Regions, countries, states, cities and districts: their datasets, record
// rules, region lookups, the refusal to delete a place other rows still
// name, and lookups by name. A city is looked up within its state and a
// district within its city, since the same name exists in many places; the
// first row in name order wins. Lookups answer 0 when nothing matches.
class GeografiaRelvanta
{
public:
    explicit GeografiaRelvanta(TdtmRelvanta &modulo);

    int IdEstado(const QString &estado) const;
    // The city of that name in the state (abbreviation), whether the city
    // names its state by abbreviation or by key.
    int IdCidade(const QString &estado, const QString &cidade) const;
    int IdBairro(int idCidade, const QString &bairro) const;
    int IdBairro(const QString &estado, const QString &cidade, const QString &bairro) const;

private:
    Dataset *Criar(const char *nome, const char *tabela, const char *chave);
    int Primeiro(const QString &sql, const QVector<QVariant> &valores) const;

    TdtmRelvanta &m_modulo;
};
