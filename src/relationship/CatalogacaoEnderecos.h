#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Dataset;
class Progress;
class TdtmRelvanta;

// "Catalogar Bairros, Cidades, Estados e Países": the countries, states,
// cities and districts named by the addresses of the prospects listed are
// added to the geography catalogues when missing. A state hangs on its
// country, a city on its state and a district on its city; a city is
// looked up within its state and a district within its city, so that every
// city gets its own "Centro". The progress service shows each prospect.
class CatalogacaoEnderecos
{
public:
    explicit CatalogacaoEnderecos(TdtmRelvanta &modulo);
    // Shows the run on that progress window instead of the progress service.
    CatalogacaoEnderecos(TdtmRelvanta &modulo, Progress &progresso);

    inline static const QString Titulo = QStringLiteral("Catalogar Bairros, Cidades, Estados e Países");

    // Each prospect's additions are written together; a refused one stops
    // the run there (false), those before it stay. The list ends on its
    // first row.
    bool Catalogar();

private:
    struct Endereco
    {
        QString pais;
        QString estado;
        QString cidade;
        QString bairro;
    };
    bool CatalogarEndereco(const Endereco &endereco);
    // The key of a new row with that name and those values (nulls left
    // out); 0 when it could not be written.
    static int Incluir(
        Dataset *catalogo, const QString &chave, const QString &nome, const QList<QPair<QString, QVariant>> &valores);
    int PorNome(const QString &tabela, const QString &chave, const QString &nome) const;

    TdtmRelvanta &m_modulo;
    Progress *m_progresso = nullptr;
};
