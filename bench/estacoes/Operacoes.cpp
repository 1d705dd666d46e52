/*
 * Runs one workstation's office work through the program's own data modules and rules, one step at
 * a time, each step returning a Desfecho. Passos builds the loop's list: eight fixed steps in
 * order, plus slip printing and a prospect import on some loops, staggered by workstation number.
 * Every step is wrapped so it first records how many messages the test prompter has shown, and
 * Concluir then judges the outcome from the messages added since, where a message that matches a
 * conflict beats the step's own success flag. The steps share the clients table's current row and
 * the debts under it, and SimularAcordo leaves m_acordo and m_termos for ConfirmarAcordo, which
 * always clears them.
 */
#include "estacoes/Operacoes.h"

#include "estacoes/Mundo.h"

#include "apoio/BancoRealista.h"
#include "billing/baixa/BaixaRecebimento.h"
#include "billing/boletos/ImpressaoCobranca.h"
#include "billing/cobranca/Acordo.h"
#include "billing/cobranca/HistoricoCobranca.h"
#include "billing/cobranca/SelecaoDevedores.h"
#include "data/Dataset.h"
#include "finance/RegrasClientes.h"
#include "finance/SelecaoClientes.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataSource.h"
#include "framework/dataaware/IncrementalSearch.h"
#include "relationship/importacao/ImportacaoPlanilhaPotenciais.h"
#include "relationship/udtmRelvanta.h"
#include "report/Report.h"
#include "system/RespostaErroBanco.h"
#include "system/planilhas/EscritaXlsx.h"

#include "support/modulos/ModulosTeste.h"

#include <QDir>

#include <QRandomGenerator>
#include <algorithm>

namespace {

// Importacao counts as a success only when exactly this many new prospects were created.
constexpr int LinhasPlanilha = 200;
// Passos appends an import when (volta + estacao) % 8 == 7, so workstation 3 imports on loops 4,
// 12, 20 and so on. It appends slips when (volta + estacao) % 2 == 0, so workstation 3 prints them
// on odd loops.
constexpr int VoltasEntreImportacoes = 8;
constexpr int VoltasEntreBoletos = 2;

using Tipo = Operacoes::Desfecho::Tipo;

// The messages that tell the user another workstation got there first.
bool EhConflito(const QString &mensagem)
{
    // Built once, on the first call. Matching is by prefix, so a message counts as a conflict
    // whatever follows these words.
    static const QStringList inicios { RespostaParaErroBanco(CodigoErroBanco::Impasse, {}).mensagem,
        QStringLiteral("Este recebimento já foi"), QStringLiteral("Este recebimento foi alterado"),
        QStringLiteral("O acordo não foi confirmado") };
    for (const QString &inicio : inicios) {
        // QString::startsWith with an empty prefix is true for every text, so an empty entry is
        // skipped rather than marking every message a conflict.
        if (!inicio.isEmpty() && mensagem.startsWith(inicio))
            return true;
    }
    return false;
}

// Reads an amount field stored as a double into Money through fromStoredDouble.
Money Centavos(const Dataset &d, const QString &campo)
{
    return Money::fromStoredDouble(d.value(campo).toDouble());
}

} // namespace

// The client count is clamped to 2 .. Mundo::Clientes, so 1 becomes 2 and 9000 becomes 5000.
Operacoes::Operacoes(ModulosTeste &modulos, const QString &pasta, int estacao, int clientes, QRandomGenerator &sorte)
    : m_modulos(modulos)
    , m_pasta(pasta)
    , m_estacao(estacao)
    , m_clientes(std::clamp(clientes, 2, Mundo::Clientes))
    , m_sorte(sorte)
{
    TdtmSistema &sistema = m_modulos.sistema();
    sistema.IdGrupoAtual = 1;
    // The receipt goes to the cash account's printer, without a question.
    sistema.Impressora40.imprimirRecibo = QStringLiteral("S");
    sistema.Impressora40.perguntarRecibo = QStringLiteral("N");
    TdtmRelvanta &relvanta = *m_modulos.relvanta;
    // These tables are opened once, here, before any step runs.
    relvanta.tblAcoes->open();
    relvanta.tblSituacoes->open();
    relvanta.tblAtendentes->open();
    m_modulos.fiscaloria->tblConfiguracao->open();
    // m_busca keeps m_fonte.get(). Members are destroyed in the reverse of their declared order,
    // so the search goes before its source.
    m_fonte = std::make_unique<DataSource>(m_modulos.fiscaloria->tblClientes);
    m_busca = std::make_unique<IncrementalSearch>(m_fonte.get(), QStringLiteral("TX_NOME"));
}

// Defined here rather than in the header because the header only forward-declares the types held
// by unique_ptr, and deleting them needs the complete types.
Operacoes::~Operacoes() = default;

QList<Operacoes::Passo> Operacoes::Passos(int volta)
{
    QList<Passo> passos {
        { QStringLiteral("lista_clientes"), [this] { return ListaClientes(); } },
        { QStringLiteral("busca_nome"), [this] { return BuscaNome(); } },
        { QStringLiteral("endereco"), [this] { return Endereco(); } },
        { QStringLiteral("selecao_devedor"), [this] { return SelecaoDevedor(); } },
        { QStringLiteral("historico"), [this] { return Historico(); } },
        { QStringLiteral("acordo_simular"), [this] { return SimularAcordo(); } },
        { QStringLiteral("acordo_confirmar"), [this] { return ConfirmarAcordo(); } },
        { QStringLiteral("baixa_recibo"), [this] { return Baixa(); } },
    };
    if ((volta + m_estacao) % VoltasEntreBoletos == 0)
        passos.append({ QStringLiteral("boletos_pdf"), [this] { return Boletos(); } });
    if ((volta + m_estacao) % VoltasEntreImportacoes == VoltasEntreImportacoes - 1)
        passos.append({ QStringLiteral("importacao"), [this] { return Importacao(); } });
    // Each closure is moved into its wrapper's capture. The wrapper first records the prompter's
    // message count, so Concluir sees only this step's messages. Both capture this, so the list
    // must not outlive the Operacoes.
    for (Passo &p : passos) {
        p.executar = [this, f = std::move(p.executar)] {
            m_mensagens = int(m_modulos.teste.services.prompter->shown.size());
            return f();
        };
    }
    return passos;
}

Operacoes::Desfecho Operacoes::Concluir(bool ok, bool conflito) const
{
    // Only the messages shown since the step began, from index m_mensagens on.
    const QList<ShownMessage> &vistas = m_modulos.teste.services.prompter->shown;
    QStringList textos;
    for (int i = m_mensagens; i < vistas.size(); ++i)
        textos << vistas[i].text;
    for (const QString &t : std::as_const(textos)) {
        if (EhConflito(t))
            return { Tipo::Conflito, t };
    }
    // A result that reports a conflict (Recusado, JaAlterada) stays a conflict even when no
    // message matched, with all the texts joined.
    if (conflito)
        return { Tipo::Conflito, textos.join(QLatin1String(" | ")) };
    // Otherwise ok decides between Ok and Erro. The message is every text joined with " | ", and
    // it is empty when nothing was shown.
    return { ok ? Tipo::Ok : Tipo::Erro, textos.join(QLatin1String(" | ")) };
}

int Operacoes::Cliente()
{
    // bounded(n) gives 0 .. n-1, so ids run from 1 to m_clientes, e.g. 1 .. 5000.
    return 1 + int(m_sorte.bounded(m_clientes));
}

QString Operacoes::NomeDoCliente(int cliente) const
{
    return m_modulos.banco()
        .selectRow(QStringLiteral("SELECT TX_NOME FROM FSC_CLIENTES WHERE ID_CLIENTE = ?"), { cliente })
        .value(0)
        .toString();
}

// The client window's list: the active clients in name order.
Operacoes::Desfecho Operacoes::ListaClientes()
{
    // Any Resultado other than ComRegistros counts as an error.
    const auto r = SelecaoClientes(*m_modulos.fiscaloria).SelecionarSituacao(QStringLiteral("A"));
    return Concluir(r == SelecaoClientes::Resultado::ComRegistros);
}

// The clerk types the first letters of a client's name into the search box.
Operacoes::Desfecho Operacoes::BuscaNome()
{
    // One client in ten is inactive, out of the list (BancoRealista).
    int cliente = Cliente();
    // Multiples of ten move to the id below, e.g. 40 becomes 39 and 10 becomes 9. Cliente never
    // returns 0, so the id stays at 1 or above.
    if (cliente % 10 == 0)
        --cliente;
    // The first six characters, or the whole name when it is shorter.
    const QString prefixo = NomeDoCliente(cliente).left(6);
    return Concluir(m_busca->search(prefixo));
}

Operacoes::Desfecho Operacoes::Endereco()
{
    Dataset &clientes = *m_modulos.fiscaloria->tblClientes;
    // Edits whichever clients row is current after the earlier steps. If edit mode cannot be
    // entered, the step ends as an error.
    if (!clientes.edit())
        return Concluir(false);
    clientes.setValue(QStringLiteral("TX_ENDERECO"), QStringLiteral("RUA DAS FLORES"));
    // The upper bound is exclusive, so the number is 1 .. 1999.
    clientes.setValue(QStringLiteral("NR_NUMERO"), int(m_sorte.bounded(1, 2000)));
    clientes.setValue(QStringLiteral("TX_BAIRRO"), QStringLiteral("CENTRO"));
    const bool ok = m_modulos.fiscaloria->regrasClientes().Gravar();
    // After a failed save the row is taken out of edit mode, so the later steps do not find it
    // half-changed.
    if (!ok && clientes.isEditing())
        clientes.cancel();
    return Concluir(ok);
}

// The collection window's selection of one debtor, with its debts listed.
Operacoes::Desfecho Operacoes::SelecaoDevedor()
{
    FiltroCobranca filtro;
    filtro.idCliente = Cliente();
    const auto r = SelecaoDevedores(*m_modulos.fiscaloria).SelecionarClientes(filtro);
    // Any result other than Aberta is an error. An empty clients table after a successful
    // selection means there is no debtor to work on, which is Nada.
    if (r != SelecaoDevedores::Resultado::Aberta)
        return Concluir(false);
    return m_modulos.fiscaloria->tblClientes->isEmpty() ? Desfecho { Tipo::Nada, {} } : Concluir(true);
}

// A collection call and a follow-up in the debtor's history.
Operacoes::Desfecho Operacoes::Historico()
{
    Dataset &h = *m_modulos.relvanta->tblClientesHistorico;
    // Without a selected debtor from SelecaoDevedor there is nothing to record.
    if (m_modulos.fiscaloria->tblClientes->isEmpty())
        return { Tipo::Nada, {} };
    // The history table is opened the first time it is needed and then stays open.
    if (!h.isActive() && !h.open())
        return Concluir(false);
    // The && stops after a failed first entry, so the follow-up is never written without the call
    // before it.
    const bool ok = HistoricoCobranca::Registrar(h,
                        { Mundo::Acao, Mundo::Atendente, Mundo::SituacaoConcluido, QStringLiteral("Titular"),
                            QStringLiteral("Cobrança por telefone"), {} })
        && HistoricoCobranca::Registrar(h,
            { Mundo::Acao, Mundo::Atendente, Mundo::SituacaoRetornar, QStringLiteral("Titular"),
                QStringLiteral("Promete pagar"), QDate(2024, 2, 9) });
    return Concluir(ok);
}

// The debtor's open debts, all marked, in three instalments.
Operacoes::Desfecho Operacoes::SimularAcordo()
{
    TdtmFiscaloria &f = *m_modulos.fiscaloria;
    Dataset &clientes = *f.tblClientes;
    Dataset &debitos = *f.tblClientesRecebimentos;
    // Needs the debtor and the debts that SelecaoDevedor left selected.
    if (clientes.isEmpty() || debitos.isEmpty())
        return { Tipo::Nada, {} };
    auto termos = std::make_unique<TermosAcordo>();
    termos->cliente = { clientes.value(QStringLiteral("ID_CLIENTE")).toInt(),
        clientes.value(QStringLiteral("CD_CLIENTE")).toString(),
        clientes.value(QStringLiteral("ID_PLANOCONTA")).toInt() };
    // Every listed debt goes into the agreement, and the debts' total is the sum of their
    // VL_DOCUMENTO.
    for (debitos.first(); !debitos.eof(); debitos.next()) {
        termos->debitos << debitos.value(QStringLiteral("ID_RECEBIMENTO")).toInt();
        termos->valor.debitos = termos->valor.debitos + Centavos(debitos, QStringLiteral("VL_DOCUMENTO"));
    }
    termos->parcelas = 3;
    termos->primeiroVencimento = QDate(2024, 2, 29);
    // Half the workstations send the instalments to the bank, which numbers
    // them; the other half keep them in the portfolio, numbered by the
    // client's agreements.
    termos->incluirRemessa = m_estacao % 2 == 1;
    if (termos->incluirRemessa) {
        termos->idContaBancaria = Mundo::ContaBancoAcordos;
        termos->idPlanoContaBanco = 601;
        termos->descricaoBanco = QStringLiteral("Banco Acordos");
    }
    termos->multaBoleto = Money::fromWhole(2);
    // A new Acordo each time replaces any agreement left from before.
    m_acordo = std::make_unique<Acordo>(m_modulos.sistema(), f);
    const Acordo::Resultado r = m_acordo->Simular(*termos);
    // The terms are kept only when the simulation succeeded. Clearing m_acordo alone is enough to
    // make ConfirmarAcordo return Nada.
    if (r == Acordo::Resultado::Feito)
        m_termos = std::move(termos);
    else
        m_acordo.reset(); // nothing to confirm
    return Concluir(r == Acordo::Resultado::Feito);
}

Operacoes::Desfecho Operacoes::ConfirmarAcordo()
{
    // Nada when the simulation before it was not kept or did not run.
    if (!m_acordo || !m_termos)
        return { Tipo::Nada, {} };
    const Acordo::Resultado r = m_acordo->Confirmar(*m_termos, QString(), Mundo::ContaReceitaAcordo);
    // Both are cleared whatever the result, so one simulation is confirmed at most once.
    m_acordo.reset();
    m_termos.reset();
    // Recusado counts as a conflict even when no message matched.
    return Concluir(r == Acordo::Resultado::Feito, r == Acordo::Resultado::Recusado);
}

// The cashier settles an open receivable in cash, with its receipt.
Operacoes::Desfecho Operacoes::Baixa()
{
    const int cliente = Cliente();
    // bounded(10 - 8 + 1) gives 0 .. 2, so the instalment is 8 .. 10, one of the open ones. For
    // example, client 3 with instalment 9 is receivable key (3 - 1) * 10 + 9 = 29.
    const int parcela
        = Mundo::PrimeiroAberto + int(m_sorte.bounded(Mundo::RecebimentosPorCliente - Mundo::PrimeiroAberto + 1));
    BaixaRecebimento baixa(*m_modulos.fiscaloria);
    if (!baixa.Posicionar(Mundo::Recebimento(cliente, parcela)))
        return Concluir(false);
    Dataset &r = baixa.Recebimentos();
    // A receivable that is no longer open, for example one another workstation settled first, is
    // left alone and reported as Nada.
    if (r.value(QStringLiteral("TP_SITUACAO")).toString() != QLatin1String("A")) {
        r.cancel();
        return { Tipo::Nada, {} };
    }
    baixa.PrepararBaixa();
    r.setValue(QStringLiteral("ID_CONTA_RECEITA"), BancoRealista::ContaReceita);
    r.setValue(QStringLiteral("ID_CONTA_CREDITO"), BancoRealista::ContaCaixa);
    r.setValue(QStringLiteral("ID_FORMA_CREDITO"), 1);
    baixa.IniciarPrimeiroValor();
    // The amount is read before Confirmar, and it is reported only when the settlement succeeds.
    const Money valor = baixa.Valor(QStringLiteral("VL_RECEBIMENTO"));
    const BaixaRecebimento::Resultado resultado = baixa.Confirmar();
    // Only a plain failure leaves a pending edit to cancel. JaAlterada is passed to Concluir as a
    // conflict.
    if (resultado == BaixaRecebimento::Resultado::Falhou && r.isEditing())
        r.cancel();
    Desfecho d = Concluir(
        resultado == BaixaRecebimento::Resultado::Baixada, resultado == BaixaRecebimento::Resultado::JaAlterada);
    if (d.tipo == Tipo::Ok)
        d.valorCentavos = valor.roundedToCents().units() / (Money::fromCents(1).units());
    return d;
}

// The slips of the receivables of one due date at the bank (some twenty),
// as PDF.
Operacoes::Desfecho Operacoes::Boletos()
{
    ImpressaoCobranca impressao(m_modulos.sistema(), *m_modulos.fiscaloria);
    EntradasCobranca &e = impressao.Entradas;
    e.ModoSelecao = u'S';
    e.AcaoCobranca = u'I';
    e.TipoCobranca = u'C';
    e.IdContaCorrente = Mundo::ContaBoletos;
    // One due date, from 2025-06-01 up to 364 days later, used as both ends of the range.
    e.DataInicial = QDate(2025, 6, 1).addDays(m_sorte.bounded(365));
    e.DataFinal = e.DataInicial;
    bool gerado = true;
    const QString pdf = QDir(m_pasta).filePath(QStringLiteral("boletos-%1.pdf").arg(m_estacao));
    // Called for each report shown. gerado stays true only while every report generates and
    // exports, and all of them write to the same file of this workstation.
    impressao.setExibicao([&](Report &r) { gerado = gerado && r.generate() && r.exportPdf(pdf); });
    const bool ok = impressao.Visualizar();
    // A failure with no report shown means there was nothing to print for that date, which is
    // Nada.
    if (!ok && impressao.Exibidos().isEmpty())
        return { Tipo::Nada, {} };
    return Concluir(ok && gerado && impressao.Falhas().isEmpty());
}

// A spreadsheet of 200 new prospects, each given a code from the numbering.
Operacoes::Desfecho Operacoes::Importacao()
{
    // The batch number makes each company name unique per workstation and batch, e.g. workstation
    // 2, batch 3, row 7 gives EMPRESA E2 L3 N7 LTDA.
    const int lote = ++m_importacoes;
    // The first row holds the field names and the rows after it the data.
    QVector<Planilha::Linha> linhas { { "TX_EMPRESA", "TX_NOME", "TX_CIDADE", "TX_ESTADO", "TX_TELEFONE" } };
    for (int i = 1; i <= LinhasPlanilha; ++i)
        linhas.append({ QStringLiteral("EMPRESA E%1 L%2 N%3 LTDA").arg(m_estacao).arg(lote).arg(i),
            QStringLiteral("CONTATO %1").arg(i), QStringLiteral("RECIFE"), QStringLiteral("PE"),
            QStringLiteral("3333-%1").arg(i, 4, 10, QLatin1Char('0')) });
    // One file per workstation, written again on each import.
    const QString arquivo = QDir(m_pasta).filePath(QStringLiteral("potenciais-%1.xlsx").arg(m_estacao));
    if (!EscritaXlsx::escrever(arquivo, linhas))
        return { Tipo::Erro, QStringLiteral("planilha não gravada") };
    ImportacaoPlanilhaPotenciais importacao(
        *m_modulos.relvanta, *m_modulos.fiscaloria, *m_modulos.teste.services.progress);
    ImportacaoPlanilhaPotenciais::Opcoes opcoes;
    opcoes.criarCodigo = true;
    const bool lida = importacao.Ler(arquivo);
    // Importar runs only when the file was read.
    const auto r = lida ? importacao.Importar(opcoes) : ImportacaoPlanilhaPotenciais::Resultado {};
    return Concluir(lida && r.completo && r.novos == LinhasPlanilha);
}
