#pragma once

#include "framework/umstCadastro.h"

#include <QHash>

class CabecalhoPotencial;
class LetterBar;
class PaginaCadastroPotencial;
class PaginaClassificacaoPotencial;
class PaginaHistorico;
class PaginaInformacoesPotencial;
class PaginaSelecaoPotenciais;
class QAction;
class QButtonGroup;
class QGroupBox;
class QMenuBar;
class SelecaoPotenciais;
class TdtmFiscaloria;
class TdtmRelvanta;
class TdtmSistema;

// The prospect registry ("Potenciais"): the letter bar and the navigator
// over dtmRelvanta.tblPotenciais, the header and the detail pages (enabled
// only while a prospect is being added or changed), the history, the
// selection and search pages, the menus and a status bar whose sixth panel
// names the list loaded. The rules and operations live in the data modules
// and in headless classes; the window binds them to its controls. One
// instance exists at a time, reachable through Aberta() while it lives.
class TcadPotenciais : public TmstCadastro
{
    Q_OBJECT
public:
    TcadPotenciais(TdtmSistema &sistema, TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, QWidget *parent = nullptr);
    ~TcadPotenciais() override;

    // The window open at the moment (nullptr when none).
    static TcadPotenciais *Aberta() { return s_aberta; }

    LetterBar *barLetras;
    QMenuBar *mnuPrincipal;
    CabecalhoPotencial *grpCabecalho;
    PaginaCadastroPotencial *pagCadastro;
    PaginaClassificacaoPotencial *pagClassificacao;
    PaginaInformacoesPotencial *pagInformacoes;
    PaginaHistorico *pagHistorico;
    PaginaSelecaoPotenciais *pagSelecao;
    QGroupBox *grpProcurarPor;
    QButtonGroup *rgpProcurarPor;
    QLabel *pnlSelecao;

    // Menu items by object name ("mnuAtivos", "mnuFichaPotencial", ...).
    QAction *acao(const QString &nome) const { return m_acoes.value(nome); }

    // Operations of the window, as its controls run them.
    void ProcurarPor(int escolha);
    void Selecionar();
    void MarcarTodos(bool marcar);
    void Alternar();
    void Apagar();
    void Catalogar();
    void ImprimirEtiquetas(bool contatos);
    void ConverterAtual();
    void ConverterLista();
    // The text imports of the "Ferramentas" menu.
    enum class ImportacaoTexto { Potenciais, Contatos, Historico };
    void ImportarTexto(ImportacaoTexto qual);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void AbrirDados();
    void MontarPaginas();
    void MontarBotoesRegistros();
    void MontarProcura();
    void MontarMenus();
    void MontarStatus();
    void LigarEdicao();
    void LigarSelecao();
    QAction *NovaAcao(QMenu *menu, const char *nome, const QString &texto, bool habilitada = true);
    void AplicarSelecao(int item);
    void MostrarPainel();
    void DefinirEdicao(bool editando);
    void EntrarHistorico();
    void AbrirRegistro(const QString &classe);
    bool SemPendencias();

    TdtmSistema &m_sistema;
    TdtmRelvanta &m_relvanta;
    TdtmFiscaloria &m_fiscaloria;
    std::unique_ptr<SelecaoPotenciais> m_selecao;
    bool m_listaLida = false; // the list of the opening was read
    QHash<QString, QAction *> m_acoes;

    static inline TcadPotenciais *s_aberta = nullptr;
};
