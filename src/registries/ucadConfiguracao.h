#pragma once

#include "framework/umstMaster.h"

class AtivacaoJanela;
class DataLookupComboBox;
class DataSource;
class Dataset;
class QPushButton;
class QTabWidget;

// The relationship settings ("Configuração"): on the page "Funcionários",
// the job function whose employees are the attendants. The settings row is
// put into edit whenever the window is activated (an empty table gets its
// row); "Confirmar" saves it and closes, "Cancelar" drops the changes and
// closes. Closing otherwise (Esc, the close button) leaves the row as it is.
class TcadConfiguracao : public TmstMaster
{
    Q_OBJECT
public:
    TcadConfiguracao(Dataset &configuracao, Dataset &funcoes, QWidget *parent = nullptr);

    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
    QTabWidget *pcConfiguracao;
    DataLookupComboBox *cbxFuncaoAtendente;
    DataSource *dtsConfiguracao;

private:
    void Editar();
    void Confirmar();
    void Cancelar();

    Dataset &m_configuracao;
};
