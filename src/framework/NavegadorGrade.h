#pragma once

#include "framework/dataaware/DataNavigator.h"

#include <QHash>
#include <QWidget>

class QPushButton;
class QTableView;

// Navigator buttons over the rows of a table view whose model is not a
// dataset (an import table held in memory): "Primeiro", "Anterior",
// "Próximo" and "Último" move the current row, "Apagar" removes it from the
// model, "Confirmar" keeps and "Cancelar" drops the text of the cell being
// typed into. The buttons look and are named as DataNavigator's. The view
// must have its model before the navigator is made.
class NavegadorGrade : public QWidget
{
    Q_OBJECT
public:
    using Button = DataNavigator::Button;
    NavegadorGrade(QTableView *grade, QWidget *parent = nullptr);

    static QList<Button> botoes();
    QPushButton *button(Button which) const { return m_botoes.value(which); }
    // What a click does; false when the button is disabled.
    bool trigger(Button which);
    // Whether a cell of the grid is being typed into.
    bool editando() const;
    void updateButtons();

private:
    class Delegado;
    void Mover(int linha);

    QTableView *m_grade;
    Delegado *m_delegado;
    QHash<Button, QPushButton *> m_botoes;
};
