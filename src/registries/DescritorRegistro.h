#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A dataset of a data module, by the object names of both (the module is
// found by name among the program's modules, the dataset among its children).
struct NomeDataset
{
    QString modulo;
    QString dataset;
    bool operator==(const NomeDataset &) const = default;
};

// One grid column of a list registry: title, field and width in characters
// of the grid's font, and how its cells are edited.
struct ColunaRegistro
{
    enum class Editor { Texto, Marcacao, Lista, Consulta };

    QString titulo;
    QString campo;
    int largura = 0;
    Editor editor = Editor::Texto;
    // Lista: the items shown and the values stored.
    QList<QPair<QString, QString>> itens;
    // Consulta: campo is the dataset's lookup field of campoChave; the list
    // shows campoExibido of consulta and stores its chaveConsulta.
    NomeDataset consulta;
    QString campoChave;
    QString chaveConsulta;
    QString campoExibido;
    int larguraConsulta = 0;
};

// A list registry window: one editable grid over one dataset.
struct DescritorRegistro
{
    QString titulo;
    QString classe;
    // The component name (the class without its leading "T").
    QString componente() const { return classe.mid(1); }
    NomeDataset editado;
    // Opened when the window is created, in this order.
    QList<NomeDataset> abertos;
    QList<ColunaRegistro> colunas;
    // Whether creating the window makes it the current form of the error log.
    bool passoBase = true;
};
