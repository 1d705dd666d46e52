#pragma once

#include "framework/umstMaster.h"
#include "relationship/importacao/ImportacaoPlanilhaPotenciais.h"

#include <memory>

class ModeloTabelaImportacao;
class DataNavigator;
class GaugeProgress;
class QAction;
class QMenuBar;
class TdtmFiscaloria;
class TdtmRelvanta;
namespace Ui {
class ufrmPotenciaisImportar;
}

// "Importar Clientes Potenciais": reads a spreadsheet into the import
// table, tidies it with the options ticked and creates or updates prospects
// by the key chosen; the grid with its navigator lets rows be corrected or
// removed between the steps, and the status line follows the work. The
// work itself is ImportacaoPlanilhaPotenciais'; step 3 shows the progress
// window, whose "Cancelar" stops it between rows. One instance exists at a
// time, reachable through Aberta() while it lives.
class TfrmPotenciaisImportar : public TmstMaster
{
    Q_OBJECT
public:
    TfrmPotenciaisImportar(TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, QWidget *parent = nullptr);
    ~TfrmPotenciaisImportar() override;

    static TfrmPotenciaisImportar *Aberta() { return s_aberta; }

    Ui::ufrmPotenciaisImportar &ui() const { return *m_ui; }
    DataNavigator *navImportacao;
    QMenuBar *mnuPrincipal;
    QAction *mnuInstrucoes;
    ModeloTabelaImportacao *modelo() const { return m_modelo; }
    ImportacaoPlanilhaPotenciais &importacao() { return m_importacao; }

    // The options and the key as the window's controls stand.
    FormatacaoImportacao Formatacao() const;
    ImportacaoPlanilhaPotenciais::Opcoes Opcoes() const;

    // The three steps and the instructions, as the buttons and the menu run them.
    bool LerArquivo();
    void AplicarOpcoes();
    ImportacaoPlanilhaPotenciais::Resultado ImportarClientes();
    void Instrucoes();

    // The dialog's filter: the .xls of old and the .xlsx of today.
    static QString FiltroArquivo();

private:
    void MontarGrade();
    void MontarLegenda();
    void MontarMenu();
    // The grid shows the table again, on its first row.
    void Recarregar();
    void MostrarStatus(const QString &texto);

    std::unique_ptr<Ui::ufrmPotenciaisImportar> m_ui;
    std::unique_ptr<GaugeProgress> m_progresso;
    ImportacaoPlanilhaPotenciais m_importacao;
    ModeloTabelaImportacao *m_modelo;
    bool m_importando = false; // step 3 under way: the grid follows the rows' statuses

    static inline TfrmPotenciaisImportar *s_aberta = nullptr;
};
