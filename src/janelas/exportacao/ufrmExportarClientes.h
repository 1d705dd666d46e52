#pragma once

#include "janelas/exportacao/JanelaExportacao.h"

class Connection;

// "Exportar Cadastro Excel": the clients of the filters of the open client
// window's "Selecionar" page (as they stand when "Exportar" is pressed),
// to "clientes.xlsx" or "clientes.csv" by default.
class TfrmExportarClientes : public JanelaExportacao
{
    Q_OBJECT
public:
    explicit TfrmExportarClientes(Connection &banco, QWidget *parent = nullptr);
};
