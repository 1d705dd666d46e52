#pragma once

#include "framework/umstMaster.h"
#include "relationship/atendimento/SelecaoAtendimento.h"

#include <functional>
#include <memory>

class DataSource;
class PaginaHistorico;
class TdtmFiscaloria;
class TdtmRelvanta;
class TdtmSistema;
struct TipoAtendimento;
namespace Ui {
class JanelaAtendimento;
}

// The attendance window of a kind of record (clients or prospects): on
// "Selecionar" the records with history rows of a situation (of an
// attendant, in a period) listed in the shared record list; on
// "Atendimento" the current record's data and contacts and its history,
// where calls and follow-ups are recorded. The registry window of the kind
// opens from there and the selection comes back after it. Closing puts the
// list's default statement back.
class TmovAtendimento : public TmstMaster
{
    Q_OBJECT
public:
    // Opens the registry window of the kind, modally.
    using AbrirCadastro = std::function<void(QWidget *pai)>;

    TmovAtendimento(const TipoAtendimento &tipo, const QString &nome, TdtmSistema &sistema, TdtmRelvanta &relvanta,
        TdtmFiscaloria &fiscaloria, AbrirCadastro abrirCadastro, QWidget *parent = nullptr);
    ~TmovAtendimento() override;

    Ui::JanelaAtendimento &ui() const { return *m_ui; }
    PaginaHistorico *pagHistorico = nullptr;

    // The filter as the "Selecionar" tab shows it (empty or impossible
    // dates leave that side open).
    FiltroAtendimento Filtro() const;
    // "&Selecionar": refused with the message (focus on "Situação") or the
    // list replaced by the selection.
    void Selecionar();
    // The list replaced by another selection of its records (the
    // dashboard's follow-ups of an attendant); montar as
    // SelecaoAtendimento::SelecionarPor takes it.
    void SelecionarPor(const std::function<QString(Dataset &lista)> &montar);
    // Double-click on the list: the current record's history on its first
    // row of the chosen situation, on the "Atendimento" tab.
    void AbrirAtual();
    // The registry window of the kind; the list comes back as it was.
    void AbrirCadastroAtual();
    // "Imprimir Relação": the list report of the kind over the listed records.
    void ImprimirRelacao();

protected:
    void done(int resultado) override;

private:
    void AbrirDados();
    void MontarGrades();
    void MostrarAba(int aba);

    const TipoAtendimento &m_tipo;
    TdtmSistema &m_sistema;
    TdtmRelvanta &m_relvanta;
    TdtmFiscaloria &m_fiscaloria;
    AbrirCadastro m_abrirCadastro;
    Dataset *m_lista;
    DataSource *m_fonteLista;
    DataSource *m_fonteContatos;
    SelecaoAtendimento m_selecao;
    std::unique_ptr<Ui::JanelaAtendimento> m_ui;
    class EscolhaTodos *m_atendente = nullptr;
};
