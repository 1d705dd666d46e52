#pragma once

#include "framework/umstCadastro.h"

#include <QHash>

#include <memory>

class CabecalhoCliente;
class Dataset;
class LetterBar;
class PaginaCadastroCliente;
class PaginaEnderecosCliente;
class PaginaFaturamentoCliente;
class PaginaFinanceiroCliente;
class PaginaHistorico;
class PaginaInformacoesCliente;
class PaginaSelecaoClientes;
class QAction;
class QActionGroup;
class QButtonGroup;
class QGroupBox;
class QMenuBar;
class SelecaoClientes;
class TdtmFiscaloria;
class TdtmMerka;
class TdtmRelvanta;
class TdtmSistema;

// The client registry ("Clientes"): the letter bar and the navigator over
// dtmFiscaloria.tblClientes, the header, the detail pages (enabled only
// while a client is being added or changed), the selection and search
// pages, the menus and a status bar whose sixth panel names the loaded
// selection. The rules and operations live in the data modules and in
// headless classes; the window binds them to its controls. One instance
// exists at a time.
class TcadClientes : public TmstCadastro
{
    Q_OBJECT
public:
    TcadClientes(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, TdtmMerka &merka,
        QWidget *parent = nullptr);
    ~TcadClientes() override;

    // The window open at the moment (nullptr when none).
    static TcadClientes *Aberta() { return s_aberta; }

    LetterBar *barLetras;
    QMenuBar *mnuPrincipal;
    CabecalhoCliente *grpCabecalho;
    PaginaCadastroCliente *pagCadastro;
    PaginaInformacoesCliente *pagInformacoes;
    PaginaEnderecosCliente *pagEnderecos;
    PaginaFinanceiroCliente *pagFinanceiro;
    PaginaFaturamentoCliente *pagFaturamento;
    PaginaHistorico *pagHistorico;
    PaginaSelecaoClientes *pagSelecao;
    QGroupBox *grpProcurarPor;
    QButtonGroup *rgpProcurarPor;
    QLabel *pnlSelecao;
    Dataset *tblBairros;
    Dataset *tblCidades;
    Dataset *tblEstados;

    // Menu items by object name ("mnuAtivos", "mnuBuscarCep", ...).
    QAction *acao(const QString &nome) const { return m_acoes.value(nome); }

    // Operations of the window, as its controls run them.
    bool Adicionar();
    bool Confirmar();
    void EntrarEdicao();
    void SairEdicao();
    void ProcurarPor(int escolha);
    void BuscarCep();
    // "A", "I" or "B" from the "Selecionar" menu.
    void SelecionarSituacao(const QString &situacao);
    void SelecionarFiltro();
    void Apagar();
    void ConverterPotencial();
    void VerificarIbge();
    // "Etiquetas para Mala Direta": by name, or by contact.
    void ImprimirEtiquetas(bool contatos);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    void AbrirDados();
    Dataset *NovaLista(const char *nome, const char *coluna);
    void MontarPaginas();
    void MontarProcura();
    void MontarMenus();
    void MontarStatus();
    void LigarNavegador();
    void LigarVerificacoes();
    QAction *NovaAcao(QMenu *menu, const char *nome, const QString &texto, bool habilitada = true);
    void DefinirEdicao(bool editando);
    void AbrirRegistro(const QString &classe);
    void LigarOperacoes();
    void LigarCatalogos();
    bool SemPendencias();
    void MostrarSelecao(int resultado);

    TdtmSistema &m_sistema;
    TdtmFiscaloria &m_fiscaloria;
    TdtmRelvanta &m_relvanta;
    TdtmMerka &m_merka;
    QHash<QString, QAction *> m_acoes;
    QActionGroup *m_selecoes = nullptr;
    std::unique_ptr<SelecaoClientes> m_selecao;
    bool m_listaLida = false; // the list of the opening was read

    static inline TcadClientes *s_aberta = nullptr;
};
