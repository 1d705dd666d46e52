/*
 * Builds the billing page and binds its controls to the clients source. The sale and processing
 * combos store fixed letter codes, and each lookup combo points at a merka or fiscaloria table,
 * keyed by its ID column and showing a name, description, title or code. The price-table list is
 * filled separately by MontarTabelas from a settings row, because its options depend on which of
 * tables A to F have names.
 */
#include "janelas/clientes/PaginaFaturamentoCliente.h"

#include "ui_PaginaFaturamentoCliente.h"

#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataBinding.h"
#include "framework/dataaware/DataSource.h"
#include "suite/udtmMerka.h"

PaginaFaturamentoCliente::PaginaFaturamentoCliente(
    TdtmFiscaloria &fiscaloria, TdtmMerka &merka, DataSource *clientes, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::PaginaFaturamentoCliente>())
{
    m_ui->setupUi(this);
    Ui::PaginaFaturamentoCliente &u = *m_ui;
    DataBinding::bind(this, clientes);
    u.cbxTipoVenda->setOptions(
        { QStringLiteral("Consumidor"), QStringLiteral("Revenda") }, { QStringLiteral("C"), QStringLiteral("R") });
    u.cbxBeneficiamento->setOptions({ QStringLiteral("Total por Nota"), QStringLiteral("Total por Quantidade") },
        { QStringLiteral("N"), QStringLiteral("Q") });
    const QString nome = QStringLiteral("TX_NOME");
    const QString descricao = QStringLiteral("TX_DESCRICAO");
    const QString titulo = QStringLiteral("TX_TITULO");
    u.cbxPontoVenda->setLookup(merka.tblPontosVenda, QStringLiteral("ID_PONTOVENDA"), nome);
    u.cbxFormaRecebimento->setLookup(fiscaloria.tblFormasRecebimento, QStringLiteral("ID_FORMARECEBIMENTO"), descricao);
    u.cbxVendedor->setLookup(merka.tblVendedores, QStringLiteral("ID_VENDEDOR"), nome);
    u.cbxPrazo->setLookup(fiscaloria.tblPrazosRecebimento, QStringLiteral("ID_PRAZORECEBIMENTO"), descricao);
    u.cbxCentroCusto->setLookup(fiscaloria.tblCentrosCusto, QStringLiteral("ID_CENTROCUSTO"), titulo);
    u.cbxRota->setLookup(merka.tblRotas, QStringLiteral("ID_ROTA"), descricao);
    // Two combos over the same CFOP table and the same key, ID_CFOP: one shows CD_CFOP, the other
    // the title.
    u.cbxCfopCodigo->setLookup(merka.tblCFOP, QStringLiteral("ID_CFOP"), QStringLiteral("CD_CFOP"));
    u.cbxCfopTitulo->setLookup(merka.tblCFOP, QStringLiteral("ID_CFOP"), titulo);
    // The revenue and credit accounts both key on ID_PLANOCONTA but draw from two different
    // account lists.
    u.cbxContaReceita->setLookup(fiscaloria.tblContasReceitas, QStringLiteral("ID_PLANOCONTA"), titulo);
    u.cbxContaCredito->setLookup(fiscaloria.tblContasCorrente, QStringLiteral("ID_PLANOCONTA"), titulo);
    u.cbxIndicacao->setLookup(merka.tblIndicacoes, QStringLiteral("ID_INDICACAO"), nome);
}

PaginaFaturamentoCliente::~PaginaFaturamentoCliente() = default;

void PaginaFaturamentoCliente::MontarTabelas(Dataset &configuracao)
{
    // Builds two parallel lists, the names shown and the letter stored for each. Example: with
    // only TX_TABELA_A = "Varejo" and TX_TABELA_C = " Atacado " filled, the names are {"Varejo",
    // "Atacado"} and the letters {"A", "C"}; B, D, E and F are skipped.
    QStringList nomes;
    QStringList letras;
    for (char c = 'A'; c <= 'F'; ++c) {
        const QString letra = QString(QLatin1Char(c));
        const int coluna = configuracao.fieldIndex(QStringLiteral("TX_TABELA_") + letra);
        // A missing column or a closed dataset counts as an empty name, so that letter is left out
        // rather than failing; if no table is named, the combo gets no options.
        const QString nome
            = coluna < 0 || !configuracao.isActive() ? QString() : configuracao.value(coluna).toString().trimmed();
        if (nome.isEmpty())
            continue;
        nomes << nome;
        letras << letra;
    }
    m_ui->cbxTabela->setOptions(nomes, letras);
}
