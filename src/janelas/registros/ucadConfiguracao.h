#pragma once

#include "framework/umstMaster.h"

class AtivacaoJanela;
class DataLineEdit;
class DataLookupComboBox;
class DataSource;
class PaginaPix;
class Dataset;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TdtmSistema;

// The relationship settings ("Configuração"): on the page "Funcionários",
// the job function whose employees are the attendants. The settings row is
// put into edit whenever the window is activated (an empty table gets its
// row); "Confirmar" saves it and closes, "Cancelar" drops the changes and
// closes. Closing otherwise (Esc, the close button) leaves the row as it is.
// On the page "Desconto" the authorisation code of agreement discounts is
// changed, by whoever types the current code or logs in as a supervisor
// (the new code typed twice); it is saved at once, apart from the row. On
// the page "Acordos", the most instalments an agreement may have (part of
// the row; empty is the default). On the page "Pix", the Pix receivers and
// the WhatsApp message (see PaginaPix).
class TcadConfiguracao : public TmstMaster
{
    Q_OBJECT
public:
    TcadConfiguracao(TdtmSistema &sistema, Dataset &configuracao, Dataset &funcoes, QWidget *parent = nullptr);

    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;
    QTabWidget *pcConfiguracao;
    DataLookupComboBox *cbxFuncaoAtendente;
    DataSource *dtsConfiguracao;
    QLineEdit *edtSupervisor;
    QLineEdit *edtCodigoAtual;
    QLineEdit *edtNovoCodigo;
    QLineEdit *edtRepetirCodigo;
    QPushButton *btnAlterarCodigo;
    DataLineEdit *edtMaximoParcelas = nullptr;
    PaginaPix *pagPix;

private:
    QWidget *PaginaDesconto();
    QWidget *PaginaAcordos();
    void AlterarCodigo();
    void Editar();
    void Confirmar();
    void Cancelar();

    TdtmSistema &m_sistema;
    Dataset &m_configuracao;
};
