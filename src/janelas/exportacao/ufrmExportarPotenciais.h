#pragma once

#include "janelas/exportacao/JanelaExportacao.h"

class Connection;

// "Exportar Potenciais": the prospects of the filters of the open prospect
// window's "Selecionar" page (as they stand when "Exportar" is pressed,
// the profile included), to "potenciais.xlsx" or "potenciais.csv" by
// default.
class TfrmExportarPotenciais : public JanelaExportacao
{
    Q_OBJECT
public:
    explicit TfrmExportarPotenciais(Connection &banco, QWidget *parent = nullptr);
};
