#pragma once

#include "framework/dataaware/GridColumn.h"
#include "framework/umstLista.h"
#include "registries/DescritorRegistro.h"

#include <QHash>

class QAbstractItemDelegate;

class Dataset;

// A list registry window built from its descriptor: caption, component
// name, the grid's columns and their cell editors, and the datasets opened
// when it is created. The datasets are found by name among the modules.
class TcadRegistro : public TmstLista
{
    Q_OBJECT
public:
    TcadRegistro(const DescritorRegistro &descritor, const QList<QObject *> &modulos, QWidget *parent = nullptr);
    ~TcadRegistro() override;

    const DescritorRegistro &descritor() const { return m_descritor; }
    // The dataset of a module by its name; nullptr when either is missing.
    static Dataset *Localizar(const QList<QObject *> &modulos, const NomeDataset &nome);
    // The window of a descriptor: the registries with handlers of their own
    // get their own class.
    static TcadRegistro *Criar(
        const DescritorRegistro &descritor, const QList<QObject *> &modulos, QWidget *parent = nullptr);

private:
    void montarColunas();
    void ajustarLargura(const QList<GridColumn> &colunas);
    void aplicarListas();

    DescritorRegistro m_descritor;
    QList<QObject *> m_modulos;
    QHash<int, QAbstractItemDelegate *> m_listas;
};
