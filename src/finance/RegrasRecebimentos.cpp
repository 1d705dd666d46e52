/*
 * Creates the finance module's receivables datasets, its settings row and small lookups, and
 * attaches their rules, defaults and calculated fields. The constructor's order matters: the
 * lookup fields read the module's dataset pointers at the moment they are added, and the client
 * list needs tblClientes as its master. The settings row is read again at each call of
 * Configuracao, so the defaults of an insert and the charges shown on each read follow whatever
 * settings row is current. The client list's charges instead take their percentages and reference
 * day from fields of the module.
 */
#include "finance/RegrasRecebimentos.h"

#include "data/Dataset.h"
#include "data/ValueConversion.h"
#include "finance/EncargosRecebimento.h"
#include "finance/SituacaoRecebimento.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "funcoes/uFuncoes.h"
#include "system/RegrasRegistro.h"
#include "system/udtmSistema.h"

namespace {

// Column names shared by the save rule and both sets of calculated fields.
const QString Situacao = QStringLiteral("TP_SITUACAO");
const QString Vencimento = QStringLiteral("DT_VENCIMENTO");
const QString Documento = QStringLiteral("VL_DOCUMENTO");

// An amount as the program holds it: four decimals, 0 for null.
Money Valor(const QVariant &v)
{
    return ValueConversion::toMoney(v);
}

// Amounts go into fields as Money rather than double, so the precision of Valor is kept;
// SaldoAtraso reads this type back directly.
QVariant Dinheiro(Money valor)
{
    return QVariant::fromValue(valor);
}

// Today comes from the services clock rather than the system date, so every day count follows the
// clock those services supply.
QDate Hoje()
{
    return Services::clock().now().date();
}

// The slip percentages a new receivable copies from the settings row.
struct PercentualBoleto
{
    const char *receb;
    const char *configuracao;
};
// Each pair names the receivable column and the settings column it is copied from: a new
// receivable's PR_BOLETO_JUROS takes the settings' PR_JUROS.
const PercentualBoleto PercentuaisBoleto[] = {
    { "PR_BOLETO_JUROS", "PR_JUROS" },
    { "PR_BOLETO_MULTA", "PR_MULTA" },
    { "PR_BOLETO_DESCONTO_DIA", "PR_DESCONTO_DIA" },
    { "PR_BOLETO_DESCONTO_FIXO", "PR_DESCONTO_FIXO" },
};

// The fixed defaults of a new receivable.
struct Padrao
{
    const char *campo;
    const char *valor;
};
// TP_RECEBIMENTO 'R' matches the WHERE of both receivable queries, so a new row belongs to the
// lists it is entered in.
const Padrao Padroes[] = {
    { "TP_RECEBIMENTO", "R" },
    { "TP_SITUACAO", "A" },
    { "TP_CONFERIDO", "N" },
    { "TP_CONTABILIZAR", "N" },
    { "TP_CUSTO", "N" },
    { "TP_LANCAMENTO", "FSC" },
};

// The display-only columns of the receivables list: name, key column, the
// module's dataset it is looked up in, its key and result there.
struct Consulta
{
    const char *nome;
    const char *chave;
    // A member pointer, resolved only when the lookup field is added: the module's dataset must
    // already be set by then.
    Dataset *TdtmFiscaloria::*origem;
    const char *chaveOrigem;
    const char *resultado;
};
// Each entry becomes one lookup field: TX_CLIENTE shows the TX_TITULO of the tblContasDebito row
// whose ID_PLANOCONTA equals this receivable's ID_CONTA_DEBITO.
const Consulta Consultas[] = {
    { "TX_CLIENTE", "ID_CONTA_DEBITO", &TdtmFiscaloria::tblContasDebito, "ID_PLANOCONTA", "TX_TITULO" },
    { "TX_CONTACORRENTE", "ID_CONTA_CREDITO", &TdtmFiscaloria::tblContasCorrente, "ID_PLANOCONTA", "TX_TITULO" },
    { "TX_CENTROCUSTO", "ID_CENTROCUSTO", &TdtmFiscaloria::tblCentrosCusto, "ID_CENTROCUSTO", "TX_TITULO" },
    { "TX_FORMA_CREDITO", "ID_FORMA_CREDITO", &TdtmFiscaloria::tblFormasRecebimento, "ID_FORMARECEBIMENTO",
        "TX_DESCRICAO" },
    { "TX_TIPODOCUMENTO", "ID_TIPODOCUMENTO", &TdtmFiscaloria::tblTiposDocumentos, "ID_TIPODOCUMENTO", "TX_DESCRICAO" },
    { "TX_TIPORECEBIMENTO", "ID_TIPORECEBIMENTO", &TdtmFiscaloria::tblTiposRecebimento, "ID_TIPORECEBIMENTO",
        "TX_DESCRICAO" },
    { "TX_CONTA_RECEITA", "ID_CONTA_RECEITA", &TdtmFiscaloria::tblContasReceitas, "ID_PLANOCONTA", "TX_TITULO" },
};

} // namespace

RegrasRecebimentos::RegrasRecebimentos(TdtmFiscaloria &modulo)
    : m_modulo(modulo)
{
    // CriarConsultas first, because two of the lookups below point at the types datasets it
    // creates.
    CriarConsultas();
    CriarRecebimentos();
    CriarRecebimentosCliente();
}

Money RegrasRecebimentos::Configuracao(const QString &campo) const
{
    const Dataset *configuracao = m_modulo.tblConfiguracao;
    // Unlike the chart-of-accounts rules, this never opens the settings dataset; it reads
    // whichever row is current.
    if (!configuracao->isActive() || configuracao->isEmpty())
        return {};
    return Valor(configuracao->value(campo));
}

void RegrasRecebimentos::CriarConsultas()
{
    TdtmSistema &sistema = m_modulo.sistema();
    m_modulo.tblConfiguracao = sistema.NovoDataset(
        &m_modulo, QStringLiteral("tblConfiguracao"), QStringLiteral("SELECT * FROM  FSC_CONFIGURACAO"));
    AplicarRegras(
        sistema, *m_modulo.tblConfiguracao, { QStringLiteral("ID_CONFIGURACAO"), QStringLiteral("FSC_CONFIGURACAO") });

    m_modulo.tblTiposRecebimento = sistema.NovoDataset(&m_modulo, QStringLiteral("tblTiposRecebimento"),
        QStringLiteral("SELECT * FROM FSC_TIPOSRECEBIMENTO\nORDER BY TX_DESCRICAO"));
    AplicarRegras(sistema, *m_modulo.tblTiposRecebimento,
        { QStringLiteral("ID_TIPORECEBIMENTO"), QStringLiteral("FSC_TIPOSRECEBIMENTO") });

    m_modulo.tblTiposDocumentos = sistema.NovoDataset(&m_modulo, QStringLiteral("tblTiposDocumentos"),
        QStringLiteral("SELECT * FROM FSC_TIPOSDOCUMENTOS\nORDER BY TX_DESCRICAO"));
    AplicarRegras(sistema, *m_modulo.tblTiposDocumentos,
        { QStringLiteral("ID_TIPODOCUMENTO"), QStringLiteral("FSC_TIPOSDOCUMENTOS") });

    m_modulo.tblMensagens = sistema.NovoDataset(
        &m_modulo, QStringLiteral("tblMensagens"), QStringLiteral("SELECT * FROM FSC_MENSAGENS\nORDER BY TX_MENSAGEM"));
    AplicarRegras(sistema, *m_modulo.tblMensagens, { QStringLiteral("ID_MENSAGEM"), QStringLiteral("FSC_MENSAGENS") });
}

void RegrasRecebimentos::CriarRecebimentos()
{
    TdtmSistema &sistema = m_modulo.sistema();
    Dataset *recebimentos = sistema.NovoDataset(&m_modulo, QStringLiteral("tblRecebimentos"),
        QStringLiteral("SELECT * FROM FSC_RECEBIMENTOS\nWHERE TP_RECEBIMENTO = 'R'\nORDER BY DT_VENCIMENTO"));
    m_modulo.tblRecebimentos = recebimentos;
    // Writes are addressed to FSC_RECEBIMENTOS by ID_RECEBIMENTO.
    recebimentos->setUpdateTable(QStringLiteral("FSC_RECEBIMENTOS"));
    recebimentos->setKeyFields({ QStringLiteral("ID_RECEBIMENTO") });
    // The key and the stamps first, then the receivable's own rules.
    AplicarRegras(sistema, *recebimentos,
        { QStringLiteral("ID_RECEBIMENTO"), QStringLiteral("FSC_RECEBIMENTOS"), RegraTabela::Carimbo::UsuarioEData,
            [this](Dataset &ds) { ValoresPadrao(ds); } });
    QObject::connect(recebimentos, &Dataset::beforePost, recebimentos, [this](Dataset *ds) { AntesDeGravar(*ds); });
    CamposCalculados(*recebimentos);
    // Lookups are added after the calculated fields, one per entry of Consultas.
    for (const Consulta &c : Consultas)
        recebimentos->addLookupField(QLatin1String(c.nome), QLatin1String(c.chave), m_modulo.*c.origem,
            QLatin1String(c.chaveOrigem), QLatin1String(c.resultado));
}

void RegrasRecebimentos::CriarRecebimentosCliente()
{
    Dataset *recebimentos = m_modulo.sistema().NovoDataset(&m_modulo, QStringLiteral("tblClientesRecebimentos"),
        QStringLiteral(
            "SELECT * FROM FSC_RECEBIMENTOS\nWHERE ID_CONTA_DEBITO = :ID_PLANOCONTA\nAND TP_RECEBIMENTO='R'"));
    m_modulo.tblClientesRecebimentos = recebimentos;
    // The collection window lists the client's debts through a join of
    // clients and receivables: the rows still belong to FSC_RECEBIMENTOS.
    recebimentos->setUpdateTable(QStringLiteral("FSC_RECEBIMENTOS"));
    recebimentos->setKeyFields({ QStringLiteral("ID_RECEBIMENTO") });
    // The :ID_PLANOCONTA parameter is taken from the current row of tblClientes. No table rule,
    // defaults or save rule are attached to this list, only its calculated fields.
    recebimentos->setMaster(
        m_modulo.tblClientes, { { QStringLiteral("ID_PLANOCONTA"), QStringLiteral("ID_PLANOCONTA") } });
    CamposCalculadosCliente(*recebimentos);
}

void RegrasRecebimentos::ValoresPadrao(Dataset &recebimento) const
{
    for (const Padrao &p : Padroes)
        recebimento.setValue(QLatin1String(p.campo), QLatin1String(p.valor));
    // The entry date is today at midnight, with no time of day.
    recebimento.setValue(QStringLiteral("DT_LANCAMENTO"), QDateTime(Hoje(), QTime(0, 0)));
    // The percentages are copied once, at insert: a later change to the settings leaves existing
    // receivables as they are.
    for (const PercentualBoleto &p : PercentuaisBoleto)
        recebimento.setValue(QLatin1String(p.receb), Dinheiro(Arredondar(Configuracao(QLatin1String(p.configuracao)))));
}

void RegrasRecebimentos::AntesDeGravar(Dataset &recebimento) const
{
    const QString credito = QStringLiteral("DT_CREDITO");
    // The credit date defaults to the receipt date only while empty; a typed credit date is kept,
    // and with no receipt date it stays null.
    if (recebimento.value(credito).isNull())
        recebimento.setValue(credito, recebimento.value(QStringLiteral("DT_RECEBIMENTO")));

    // Amounts in the order document, discount, fine, interest, received; a null amount counts as
    // 0.
    const ValoresRecebimento valores { Valor(recebimento.value(Documento)),
        Valor(recebimento.value(QStringLiteral("VL_DESCONTO"))), Valor(recebimento.value(QStringLiteral("VL_MULTA"))),
        Valor(recebimento.value(QStringLiteral("VL_JUROS"))),
        Valor(recebimento.value(QStringLiteral("VL_RECEBIMENTO"))) };
    const QString atual = recebimento.value(Situacao).toString();
    // The situation is derived again on every save from the current one, the priority and the
    // amounts, and written only when it differs.
    const QString nova
        = SituacaoRecebimento(atual, recebimento.value(QStringLiteral("TP_PRIORIDADE")).toString(), valores);
    if (nova != atual)
        recebimento.setValue(Situacao, nova);

    const QString lancamento = QStringLiteral("ID_LANCAMENTO");
    // A null or zero entry id (toInt gives 0 for both) takes the receivable's own key, so the
    // receivable stands as its own entry.
    if (recebimento.value(lancamento).toInt() == 0)
        recebimento.setValue(lancamento, recebimento.value(QStringLiteral("ID_RECEBIMENTO")));
}

void RegrasRecebimentos::CamposCalculados(Dataset &recebimentos)
{
    // Each of the five charge fields calls this again for its row, so the charges are computed
    // once per field read, each time with today's date and the current settings percentages.
    auto encargos = [this](const RecordView &r) {
        return EncargosRecebimento::Calcular(r.value(Vencimento).toDateTime(), Hoje(), Valor(r.value(Documento)),
            Valor(r.value(QStringLiteral("VL_BOLETO_DESCONTO_FIXO"))), Configuracao(QStringLiteral("PR_JUROS")),
            Configuracao(QStringLiteral("PR_MULTA")));
    };
    using K = FieldKind;
    recebimentos.addCalculatedField(QStringLiteral("NR_DIAS_ATRASO"), K::Integer,
        [encargos](const RecordView &r) { return QVariant(encargos(r).diasAtraso); });
    recebimentos.addCalculatedField(QStringLiteral("VL_DESCONTO_ATUAL"), K::Double,
        [encargos](const RecordView &r) { return Dinheiro(encargos(r).desconto); });
    recebimentos.addCalculatedField(QStringLiteral("VL_JUROS_ATUAL"), K::Double,
        [encargos](const RecordView &r) { return Dinheiro(encargos(r).juros); });
    recebimentos.addCalculatedField(QStringLiteral("VL_MULTA_ATUAL"), K::Double,
        [encargos](const RecordView &r) { return Dinheiro(encargos(r).multa); });
    recebimentos.addCalculatedField(QStringLiteral("VL_DEVIDO"), K::Double,
        [encargos](const RecordView &r) { return Dinheiro(encargos(r).devido); });
    // The same tax percentage on every row, whatever the document.
    recebimentos.addCalculatedField(QStringLiteral("PR_IMPOSTO"), K::Double,
        [](const RecordView &) { return QVariant(double(EncargosRecebimento::PercentualImposto)); });
    recebimentos.addCalculatedField(QStringLiteral("VL_IMPOSTO"), K::Double,
        [](const RecordView &r) { return Dinheiro(EncargosRecebimento::Imposto(Valor(r.value(Documento)))); });
    // The amount in words is of the received amount, not of the document value.
    recebimentos.addCalculatedField(QStringLiteral("TX_EXTENSO"), K::Text, [](const RecordView &r) {
        return QVariant(EncargosRecebimento::ExtensoRecebido(Valor(r.value(QStringLiteral("VL_RECEBIMENTO")))));
    });
}

void RegrasRecebimentos::CamposCalculadosCliente(Dataset &recebimentos)
{
    // Every row counts its days up to the module's reference day: today,
    // unless a window (the collection's "Data Cálculo") set another.
    TdtmFiscaloria *modulo = &m_modulo;
    // The module pointer is captured rather than its values, so a new reference day or new
    // percentages set on the module apply at the next read without rebuilding the fields.
    auto encargos = [modulo](const RecordView &r) {
        const QDate referencia = modulo->DataReferencia.isValid() ? modulo->DataReferencia : Hoje();
        return EncargosRecebimento::CalcularCliente(r.value(Vencimento).toDateTime(), referencia,
            Valor(r.value(Documento)), modulo->PercentualJuros, modulo->PercentualMulta);
    };
    using K = FieldKind;
    recebimentos.addCalculatedField(QStringLiteral("NR_DIAS_ATRASO"), K::Integer,
        [encargos](const RecordView &r) { return QVariant(encargos(r).diasAtraso); });
    recebimentos.addCalculatedField(QStringLiteral("VL_CALCULO_JUROS"), K::Double,
        [encargos](const RecordView &r) { return Dinheiro(encargos(r).juros); });
    recebimentos.addCalculatedField(QStringLiteral("VL_CALCULO_MULTA"), K::Double,
        [encargos](const RecordView &r) { return Dinheiro(encargos(r).multa); });
    recebimentos.addCalculatedField(QStringLiteral("VL_CALCULO_DEBITO"), K::Double,
        [encargos](const RecordView &r) { return Dinheiro(encargos(r).debito); });
}
