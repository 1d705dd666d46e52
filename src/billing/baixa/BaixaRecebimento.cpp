/*
 * Settles one receivable in the shared receivables dataset. Posicionar swaps in a by-key statement
 * and puts the row into editing, and PrepararBaixa stamps today's date and charges. The
 * recalculation and split helpers keep the amount due and its division over three forms of payment
 * in step. Confirmar checks the payment, opens a unit of work, rechecks the row under lock and
 * rounds the values; Gravar then posts and commits before any receipt is printed. A beforeEdit
 * connection records what the window showed, for that recheck.
 */
#include "billing/baixa/BaixaRecebimento.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/SqlTrocada.h"
#include "data/UnidadeTrabalho.h"
#include "finance/SituacaoRecebimento.h"
#include "finance/TravaRecebimento.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "funcoes/uFuncoes.h"
#include "system/SaidaImpressora.h"
#include "system/udtmSistema.h"

namespace {

// Field names in FSC_RECEBIMENTOS; the receipt number is stored in CD_DEBITO.
const QString Chave = QStringLiteral("ID_RECEBIMENTO");
const QString DataRecebimento = QStringLiteral("DT_RECEBIMENTO");
const QString Documento = QStringLiteral("VL_DOCUMENTO");
const QString Multa = QStringLiteral("VL_MULTA");
const QString Juros = QStringLiteral("VL_JUROS");
const QString Desconto = QStringLiteral("VL_DESCONTO");
const QString Recebido = QStringLiteral("VL_RECEBIMENTO");
const QString Taxa = QStringLiteral("VL_BOLETO_TAXA");
const QString ContaCredito = QStringLiteral("ID_CONTA_CREDITO");
const QString NumeroRecibo = QStringLiteral("CD_DEBITO");
// The three payment slots: index k pairs the value in ValoresForma[k] with the form in Formas[k],
// and the first form's field carries no suffix.
const QString ValoresForma[]
    = { QStringLiteral("VL_FORMA_1"), QStringLiteral("VL_FORMA_2"), QStringLiteral("VL_FORMA_3") };
const QString Formas[] = { QStringLiteral("ID_FORMA_CREDITO"), QStringLiteral("ID_FORMA_CREDITO_2"),
    QStringLiteral("ID_FORMA_CREDITO_3") };

// The one receivable a settlement works on, read by its key.
const QString PorChave = QStringLiteral("SELECT * FROM FSC_RECEBIMENTOS\nWHERE ID_RECEBIMENTO = :ID_RECEBIMENTO "
                                        "AND TP_RECEBIMENTO = 'R'");

// The rights of the settlement window.
const QString DireitoEncargos = QStringLiteral("OND.01.01.29");
const QString DireitoContaRecebimento = QStringLiteral("OND.01.01.20.01");

// Wraps Money in a QVariant of its own type, which Valor reads back without passing through a
// double.
QVariant Dinheiro(Money valor)
{
    return QVariant::fromValue(valor);
}

// Opens only a closed dataset, so an open one keeps its current row.
void Abrir(Dataset *dataset)
{
    if (!dataset->isActive())
        dataset->open();
}

} // namespace

BaixaRecebimento::BaixaRecebimento(TdtmFiscaloria &fiscaloria)
    : m_fiscaloria(fiscaloria)
{
    // Every edit of the shared dataset, wherever it starts, records the row as shown at that
    // moment; Confirmar compares against this record when the ids match.
    m_aoEditar = QObject::connect(&Recebimentos(), &Dataset::beforeEdit,
        [this](Dataset *recebimentos) { m_mostrado = TravaRecebimento::DoDataset(*recebimentos); });
}

BaixaRecebimento::~BaixaRecebimento()
{
    // The lambda captures this, so the connection must be cut when this object goes.
    QObject::disconnect(m_aoEditar);
}

Dataset &BaixaRecebimento::Recebimentos() const
{
    return *m_fiscaloria.tblRecebimentos;
}

// A null value reads as a default Money, a value held as Money is read exactly, and anything else
// is converted from its stored double.
Money BaixaRecebimento::Valor(const QString &campo) const
{
    const QVariant v = Recebimentos().value(campo);
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return Money::fromStoredDouble(v.toDouble());
}

bool BaixaRecebimento::Posicionar(int idRecebimento)
{
    Dataset &r = Recebimentos();
    // If the asked row is already being edited it is kept, typed changes included. If another row
    // is being edited, its changes are cancelled.
    if (r.isEditing() && r.value(Chave).toInt() == idRecebimento)
        return true;
    if (r.isEditing())
        r.cancel();
    // The receivable alone, by its key, never the whole table: the shared
    // list holds that statement until the settlement ends.
    if (!m_porChave)
        m_porChave = std::make_unique<SqlTrocada>(r, PorChave);
    r.close();
    r.setParam(Chave, idRecebimento);
    // False when the key matches no receivable of type 'R'.
    if (!r.open() || r.isEmpty())
        return false;
    return r.edit();
}

void BaixaRecebimento::PrepararBaixa()
{
    Dataset &r = Recebimentos();
    // Runs once per row: a row that already has a receipt date is left alone, and so is one that
    // cannot enter editing.
    if (TemDataRecebimento() || !(r.isEditing() || r.edit()))
        return;
    // The charges of the day, read before the date changes the row.
    const QVariant desconto = r.value(QStringLiteral("VL_DESCONTO_ATUAL"));
    const QVariant multa = r.value(QStringLiteral("VL_MULTA_ATUAL"));
    const QVariant juros = r.value(QStringLiteral("VL_JUROS_ATUAL"));
    // Midnight of today, taken from the clock service.
    r.setValue(DataRecebimento, QDateTime(Services::clock().now().date(), QTime(0, 0)));
    r.setValue(Desconto, desconto);
    r.setValue(Multa, multa);
    r.setValue(Juros, juros);
    // The amount due as the clerk sees it while typing: the slip fee in.
    r.setValue(Recebido,
        Dinheiro(
            CalculoBaixa::ValorDevido(Valor(Multa), Valor(Documento), Valor(Juros), Valor(Taxa), Valor(Desconto))));
}

bool BaixaRecebimento::TemDataRecebimento() const
{
    return !Recebimentos().value(DataRecebimento).isNull();
}

bool BaixaRecebimento::PodeAlterarEncargos() const
{
    return m_fiscaloria.sistema().VerificarAcesso(DireitoEncargos);
}

bool BaixaRecebimento::ContaRecebimentoEditavel() const
{
    const QVariant conta = Recebimentos().value(ContaCredito);
    // With no account, or account 0, the clerk may choose freely; an account already set can be
    // changed only with the right.
    if (conta.isNull() || conta.toInt() == 0)
        return true;
    return m_fiscaloria.sistema().VerificarAcesso(DireitoContaRecebimento);
}

void BaixaRecebimento::RecalcularDevido(const QString &multa, const QString &juros, const QString &desconto)
{
    Dataset &r = Recebimentos();
    // Only a row being settled, that is dated and in editing, is recalculated.
    if (!TemDataRecebimento() || !r.isEditing())
        return;
    using namespace CalculoBaixa;
    // A charge that cannot be read (its field refuses it) counts as what the
    // row holds, never as 0.
    const Money m = ValorTexto(multa).value_or(Valor(Multa));
    const Money j = ValorTexto(juros).value_or(Valor(Juros));
    const Money d = ValorTexto(desconto).value_or(Valor(Desconto));
    // The typed charges are used only in this calculation; the charge fields themselves are not
    // written.
    r.setValue(Recebido, Dinheiro(ValorDevido(m, Valor(Documento), j, Valor(Taxa), d)));
}

Money BaixaRecebimento::ParteDinheiro() const
{
    Dataset *configuracao = m_fiscaloria.tblConfiguracao;
    Abrir(configuracao);
    const QVariant dinheiro = configuracao->isActive() && !configuracao->isEmpty()
        ? configuracao->value(QStringLiteral("ID_FORMARECEBIMENTO_CAIXA"))
        : QVariant();
    // When the configuration names no cash form (the table is empty, or the value is null or 0),
    // the whole amount received counts as cash.
    if (dinheiro.isNull() || dinheiro.toInt() == 0)
        return Valor(Recebido);
    Money parte;
    // Adds every slot whose form is the cash form: slots of 30 and 20, both in cash, give 50, and
    // a slot in another form adds nothing.
    for (int k = 0; k < 3; ++k) {
        if (Recebimentos().value(Formas[k]).toInt() == dinheiro.toInt())
            parte += Valor(ValoresForma[k]);
    }
    return parte;
}

void BaixaRecebimento::IniciarPrimeiroValor()
{
    // Seeds the first slot with the whole amount due; the two split methods then put what the
    // earlier slots leave of that amount into the next slot.
    if (Recebimentos().isEditing())
        Recebimentos().setValue(ValoresForma[0], Dinheiro(Valor(Recebido)));
}

void BaixaRecebimento::DividirAposPrimeiro()
{
    if (Recebimentos().isEditing())
        Recebimentos().setValue(
            ValoresForma[1], Dinheiro(CalculoBaixa::Restante(Valor(Recebido), Valor(ValoresForma[0]))));
}

void BaixaRecebimento::DividirAposSegundo()
{
    if (Recebimentos().isEditing())
        Recebimentos().setValue(ValoresForma[2],
            Dinheiro(CalculoBaixa::Restante(Valor(Recebido), Valor(ValoresForma[0]) + Valor(ValoresForma[1]))));
}

bool BaixaRecebimento::CalculoProporcional()
{
    const QString titulo = QStringLiteral("Cálculo Proporcional");
    const std::optional<int> dias = CalculoBaixa::DiasProporcionais(
        Services::prompter().input(titulo, QStringLiteral("Número de Dias"), QStringLiteral("0")));
    Dataset &r = Recebimentos();
    // A cancelled or unreadable answer, or a row that cannot enter editing, changes nothing and
    // returns false.
    if (!dias || !(r.isEditing() || r.edit()))
        return false;
    // The document value itself is replaced by its proportional value for that many days.
    return r.setValue(Documento, Dinheiro(CalculoBaixa::Proporcional(Valor(Documento), *dias)));
}

BaixaRecebimento::Resultado BaixaRecebimento::Confirmar()
{
    Dataset &r = Recebimentos();
    CalculoBaixa::Pagamento pagamento;
    pagamento.contaReceita = r.value(QStringLiteral("ID_CONTA_RECEITA"));
    pagamento.contaRecebimento = r.value(ContaCredito);
    for (int k = 0; k < 3; ++k) {
        pagamento.formas[k] = r.value(Formas[k]);
        pagamento.valores[k] = Valor(ValoresForma[k]);
    }
    pagamento.devido = Valor(Recebido);
    // The payment is checked before any edit or lock; a refusal is kept in m_recusa and shown as a
    // warning.
    m_recusa = CalculoBaixa::Verificar(pagamento);
    if (m_recusa) {
        Services::prompter().message(MessageType::Warning, m_recusa->mensagem, MessageButtons::Ok);
        return Resultado::Recusada;
    }
    if (!r.isEditing() && !r.edit())
        return Resultado::Falhou;
    // The receivable is locked and checked before anything is asked or
    // numbered: another cashier or an agreement may have closed it since the
    // window showed it.
    Connection &conexao = *r.connection();
    UnidadeTrabalho unidade(conexao);
    // If no unit of work can be started, nothing has been locked or changed.
    if (!unidade.iniciada())
        return Resultado::Falhou;
    // A row already in editing before this settlement began is only checked
    // to be still open.
    const TravaRecebimento::Mostrado mostrado = m_mostrado.id == r.value(Chave).toInt()
        ? m_mostrado
        : TravaRecebimento::Mostrado { r.value(Chave).toInt(), {} };
    // The row as shown goes to the check only when the recorded edit was of this row; otherwise
    // only its id is sent, with an empty snapshot. A refusal undoes the unit and cancels the edit,
    // and an empty refusal text ends the settlement without a message.
    if (const std::optional<QString> recusa = TravaRecebimento::Verificar(conexao, mostrado)) {
        unidade.desfazer();
        r.cancel();
        if (!recusa->isEmpty())
            Services::prompter().message(MessageType::Warning, *recusa, MessageButtons::Ok);
        return Resultado::JaAlterada;
    }
    // ID_FORMA_CREDITO_1 receives a copy of the first form held in ID_FORMA_CREDITO.
    r.setValue(QStringLiteral("ID_FORMA_CREDITO_1"), r.value(Formas[0]));
    // The document value and charges are rounded before the received amount is recomputed from
    // them, so the saved amount is made of rounded parts; unlike the amount due shown while
    // typing, it takes no slip fee.
    for (const QString &campo : { Documento, Multa, Juros, Desconto })
        r.setValue(campo, Dinheiro(Arredondar(Valor(campo))));
    r.setValue(
        Recebido, Dinheiro(CalculoBaixa::ValorRecebido(Valor(Multa), Valor(Juros), Valor(Desconto), Valor(Documento))));

    // A receipt needs the station's print setting and a settled situation. The question is asked
    // only when the station is set to ask; otherwise the receipt prints without one.
    const bool comRecibo = DeveImprimirRecibo()
        && (m_fiscaloria.sistema().Impressora40.perguntarRecibo != QLatin1String("S")
            || Services::prompter().message(MessageType::Confirmation,
                   QStringLiteral("Deseja imprimir o comprovante de recibo?"), MessageButtons::YesNo)
                == MessageAnswer::Yes);
    return Gravar(unidade, comRecibo) ? Resultado::Baixada : Resultado::Falhou;
}

bool BaixaRecebimento::DeveImprimirRecibo() const
{
    if (m_fiscaloria.sistema().Impressora40.imprimirRecibo != QLatin1String("S"))
        return false;
    // The situation the receivable's rules give the row when it is saved.
    const Dataset &r = Recebimentos();
    const ValoresRecebimento valores { Valor(Documento), Valor(Desconto), Valor(Multa), Valor(Juros), Valor(Recebido) };
    // Worked out from the values as they stand, before posting; only situation "B" prints a
    // receipt.
    return SituacaoRecebimento(r.value(QStringLiteral("TP_SITUACAO")).toString(),
               r.value(QStringLiteral("TP_PRIORIDADE")).toString(), valores)
        == QLatin1String("B");
}

bool BaixaRecebimento::Gravar(UnidadeTrabalho &unidade, bool comRecibo)
{
    // The receipt number goes into the same post as the settlement, so a
    // settlement is never saved without the number of its printed receipt
    // nor a number without its settlement. The counter hands each number
    // out once, whichever product of the suite asks.
    Dataset &r = Recebimentos();
    // Kept so that a failed post restores the earlier receipt number in the row still being
    // edited.
    const QVariant reciboAnterior = r.value(NumeroRecibo);
    QString numero;
    if (comRecibo) {
        bool ok = false;
        numero = m_fiscaloria.sistema().GerarNumeracao(QStringLiteral("OND_RECIBOS"), &ok);
        // When no number can be had, the settlement is still saved, only without a receipt.
        comRecibo = ok;
        if (ok)
            r.setValue(NumeroRecibo, numero);
    }
    if (!r.post()) {
        if (r.isEditing())
            r.setValue(NumeroRecibo, reciboAnterior);
        return false;
    }
    if (!unidade.confirmar()) {
        // A failed commit rereads the dataset, so it no longer shows the row that was posted
        // inside the undone unit.
        r.refresh();
        return false;
    }
    // Printing comes only after the commit, and its result does not change what Gravar returns, so
    // a printer fault never undoes a saved settlement.
    if (comRecibo)
        ImprimirRecibo(numero);
    return true;
}

BaixaRecebimento::Impressora BaixaRecebimento::ImpressoraRecibo() const
{
    const ConfiguracaoImpressora40 &estacao = m_fiscaloria.sistema().Impressora40;
    Dataset *caixas = m_fiscaloria.tblContasCaixa;
    Abrir(caixas);
    const QVariant conta = Recebimentos().value(ContaCredito);
    // A cash account with its own printer name overrides the station's printer, feed and cut; an
    // account with a blank name falls back to the station.
    if (!conta.isNull() && caixas->locate(QStringLiteral("ID_PLANOCONTA"), conta)) {
        const QString destino = caixas->value(QStringLiteral("TX_IMPRESSORA")).toString().trimmed();
        if (!destino.isEmpty())
            return { destino, caixas->value(QStringLiteral("NR_AVANCO")).toInt(),
                caixas->value(QStringLiteral("TP_CORTAR")).toString() == QLatin1String("S") };
    }
    return { estacao.nome, estacao.avanco, estacao.cortar == QLatin1String("S") };
}

DadosRecibo BaixaRecebimento::Recibo(const QString &numero) const
{
    TdtmSistema &sistema = m_fiscaloria.sistema();
    const Dataset &r = Recebimentos();
    DadosRecibo d;
    Dataset *empresa = sistema.tblEmpresa;
    Abrir(empresa);
    d.empresaNome = empresa->value(QStringLiteral("TX_NOME")).toString();
    d.empresaCidade = empresa->value(QStringLiteral("TX_CIDADE")).toString();
    d.empresaTelefone = empresa->value(QStringLiteral("TX_TELEFONE")).toString();
    d.empresaCnpj = empresa->value(QStringLiteral("TX_CNPJ")).toString();
    d.usuario = sistema.NomeUsuarioAtual;
    // The customer is the one whose chart-of-accounts id is the receivable's debit account; the
    // name is the first column of that row.
    d.cliente = sistema.IBODatabase
                    .selectRow(QStringLiteral("SELECT TX_NOME FROM FSC_CLIENTES WHERE ID_PLANOCONTA = ?"),
                        { r.value(QStringLiteral("ID_CONTA_DEBITO")) })
                    .value(0)
                    .toString();
    d.agora = Services::clock().now();
    d.numero = numero;
    d.vencimento = r.value(QStringLiteral("DT_VENCIMENTO")).toDate();
    d.documento = Valor(Documento);
    d.multa = Valor(Multa);
    d.juros = Valor(Juros);
    d.desconto = Valor(Desconto);
    d.taxa = Valor(Taxa);
    d.recebido = Valor(Recebido);
    Dataset *formas = m_fiscaloria.tblFormasRecebimento;
    Abrir(formas);
    // Each slot's form description is looked up by the id in that slot.
    auto forma = [&](int k) {
        return formas
            ->lookupValue(QStringLiteral("ID_FORMARECEBIMENTO"), r.value(Formas[k]), QStringLiteral("TX_DESCRICAO"))
            .toString();
    };
    d.forma1 = forma(0);
    d.forma2 = forma(1);
    d.forma3 = forma(2);
    d.valor1 = Valor(ValoresForma[0]);
    d.valor2 = Valor(ValoresForma[1]);
    d.valor3 = Valor(ValoresForma[2]);
    Dataset *contas = m_fiscaloria.tblContasCorrente;
    Abrir(contas);
    d.caixa = contas->lookupValue(QStringLiteral("ID_PLANOCONTA"), r.value(ContaCredito), QStringLiteral("TX_TITULO"))
                  .toString();
    const Impressora impressora = ImpressoraRecibo();
    // The width always comes from the station, while the feed and cut come from the printer chosen
    // for the cash account.
    d.largura = sistema.Impressora40.colunas;
    d.avanco = impressora.avanco;
    d.cortar = impressora.cortar;
    return d;
}

bool BaixaRecebimento::ImprimirRecibo(const QString &numero)
{
    const QByteArray texto = ReciboBaixa::Texto(ReciboBaixa::Linhas(Recibo(numero)));
    const QString destino = ImpressoraRecibo().destino;
    Prompter &prompter = Services::prompter();
    // The second copy is offered only after the first has printed, and the error is shown if
    // either write fails.
    bool ok = SaidaImpressora::Escrever(destino, texto);
    if (ok
        && prompter.message(MessageType::Confirmation, QStringLiteral("Imprimir segunda via?"), MessageButtons::YesNo)
            == MessageAnswer::Yes)
        ok = SaidaImpressora::Escrever(destino, texto);
    if (!ok)
        prompter.message(MessageType::Error, QStringLiteral("Não foi possível imprimir o recibo."), MessageButtons::Ok);
    return ok;
}
