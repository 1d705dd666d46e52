/*
 * Runs a client's payment agreement on the FSC_RECEBIMENTOS table. Simular first validates the
 * terms. It then replaces the client's simulated ('S') rows with an optional entry row followed by
 * one row per instalment, all inside one unit of work. Only after a successful commit does it
 * record the terms, row keys and entry key. Confirmar accepts only those same terms and passes the
 * stored keys to ConfirmacaoAcordo. MostrarParcelas reopens tblParcelas on the client's 'S' or 'R'
 * rows; the 'R' rows are filtered to the agreement's own keys.
 */
#include "billing/cobranca/Acordo.h"

#include "billing/cobranca/ConfirmacaoAcordo.h"
#include "billing/cobranca/DocumentoContaBancaria.h"
#include "billing/cobranca/LimiteParcelasAcordo.h"
#include "billing/cobranca/ParcelasAcordo.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/UnidadeTrabalho.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "funcoes/uFuncoes.h"
#include "system/RegrasRegistro.h"
#include "system/udtmSistema.h"

#include <QSet>

namespace {

// This is the table's key field. It is used for posting, for collecting the new rows' keys and for
// filtering the confirmed rows.
const QString Chave = QStringLiteral("ID_RECEBIMENTO");

QVariant Dinheiro(Money valor)
{
    return QVariant::fromValue(valor);
}

// Dates are stored as midnight of that day.
QVariant Dia(const QDate &dia)
{
    return QDateTime(dia, QTime(0, 0));
}

} // namespace

// Equality decides whether a confirmation matches the simulation. A term that changes what Simular
// writes but is left out of this comparison would let changed terms be confirmed.
bool TermosAcordo::operator==(const TermosAcordo &o) const
{
    return cliente.idCliente == o.cliente.idCliente && cliente.codigo == o.cliente.codigo
        && cliente.idPlanoConta == o.cliente.idPlanoConta && debitos == o.debitos && valor.debitos == o.valor.debitos
        && valor.desconto == o.valor.desconto && valor.taxaBancaria == o.valor.taxaBancaria
        && valor.taxaCorreio == o.valor.taxaCorreio && entrada == o.entrada && parcelas == o.parcelas
        && jurosMes == o.jurosMes && primeiroVencimento == o.primeiroVencimento && incluirRemessa == o.incluirRemessa
        && idContaBancaria == o.idContaBancaria && idPlanoContaBanco == o.idPlanoContaBanco
        && descricaoBanco == o.descricaoBanco && multaBoleto == o.multaBoleto;
}

Acordo::Acordo(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria)
    : m_sistema(sistema)
    , m_fiscaloria(fiscaloria)
{
    // Both parameters are filled in by MostrarParcelas before the query is opened.
    tblParcelas = sistema.NovoDataset(&fiscaloria, QStringLiteral("tblParcelas"),
        QStringLiteral("SELECT * FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB' "
                       "AND ID_LANCAMENTO = :ID_CLIENTE AND TP_RECEBIMENTO = "
                       ":TP_RECEBIMENTO ORDER BY NR_PARCELA, ID_RECEBIMENTO"));
    // The update table and key field are what let the dataset's appended rows be posted back to
    // FSC_RECEBIMENTOS.
    tblParcelas->setUpdateTable(QStringLiteral("FSC_RECEBIMENTOS"));
    tblParcelas->setKeyFields({ Chave });
    // A simulated row gets its document number only when the agreement is
    // confirmed: until then the grid says so instead of a code.
    tblParcelas->addCalculatedField(CampoDocumento, FieldKind::Text, [this](const RecordView &r) -> QVariant {
        if (m_numeraNaConfirmacao && r.value(QStringLiteral("TP_RECEBIMENTO")).toString() == QLatin1String("S"))
            return DocumentoNaConfirmacao;
        return r.value(QStringLiteral("CD_CREDITO"));
    });
    AplicarRegras(sistema, *tblParcelas, { Chave, QStringLiteral("FSC_RECEBIMENTOS") });
}

Acordo::~Acordo()
{
    // The dataset is owned by the agreement and released with it.
    delete tblParcelas;
}

bool Acordo::PodeConfirmar(const TermosAcordo &termos) const
{
    // All three conditions must hold: a simulation exists, it is not yet confirmed, and the given
    // terms are equal to the simulated ones.
    return !m_confirmado && m_simulado && *m_simulado == termos;
}

Acordo::Resultado Acordo::Simular(const TermosAcordo &termos)
{
    Prompter &prompter = Services::prompter();
    bool numerico = false;
    // Only the conversion flag is used here. For example, " 00123 " counts as numeric, while "A12"
    // does not.
    termos.cliente.codigo.trimmed().toLongLong(&numerico);
    QString recusa;
    // The first failing check supplies the refusal. The value's own validation runs before the
    // instalment-limit validation, which reads its limit from the database.
    if (termos.cliente.idCliente == 0)
        recusa = MensagemSemCliente;
    else if (!numerico)
        recusa = MensagemCodigo.arg(termos.cliente.codigo);
    else if (termos.debitos.isEmpty())
        recusa = MensagemSemDebitos;
    else if (recusa = termos.valor.Validar(); recusa.isEmpty())
        recusa = ParcelasAcordo::Validar(
            termos.valor.Valor(), termos.entrada, termos.parcelas, LimiteParcelasAcordo::Ler(m_sistema.IBODatabase));
    // Every instalment needs its due date.
    if (recusa.isEmpty() && termos.parcelas >= 1 && !termos.primeiroVencimento.isValid()
        && Arredondar(termos.entrada) < termos.valor.Valor())
        recusa = MensagemVencimento;
    if (!recusa.isEmpty()) {
        prompter.message(MessageType::Warning, recusa);
        return Resultado::Recusado;
    }

    // The state is cleared before anything is written. If the simulation then fails, PodeConfirmar
    // stays false and no stale simulation can be confirmed.
    m_simulado.reset();
    m_chaves.clear();
    m_idEntrada = 0;
    m_confirmado = false;
    m_numeraNaConfirmacao = false;
    // The fee of a bank account that numbers its slips; the numbers
    // themselves are taken by the confirmation.
    const std::optional<Money> taxaBoleto
        = DocumentoContaBancaria(m_sistema.IBODatabase).TaxaSeNumera(termos.idContaBancaria);
    const QDate hoje = Services::clock().now().date();
    const ParcelasAcordo plano = ParcelasAcordo::Calcular(
        termos.valor.Valor(), termos.entrada, termos.parcelas, termos.jurosMes, termos.primeiroVencimento);
    const int sequencia = ProximaSequencia(termos.cliente);
    // Converting to a number drops leading zeros, and the result is padded to six digits, so " 123
    // " becomes "000123". A longer code is not cut short.
    const QString codigo = QString::number(termos.cliente.codigo.trimmed().toLongLong()).rightJustified(6, u'0');

    Connection &conexao = m_sistema.IBODatabase;
    // The deletion below and every append are committed or undone together.
    UnidadeTrabalho unidade(conexao, { tblParcelas });
    // Removes all of the client's earlier simulated rows, so that only the new simulation remains.
    bool ok = conexao.execute(QStringLiteral("DELETE FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB' AND "
                                             "ID_LANCAMENTO = ? AND TP_RECEBIMENTO = 'S'"),
        { termos.cliente.idCliente });
    MostrarParcelas(termos.cliente.idCliente, QStringLiteral("S"));
    QList<int> chaves;
    Dataset &p = *tblParcelas;
    // Once any step has failed, no further rows are appended. Each appended row receives the
    // fields shared by the entry and the instalments.
    const auto nova = [&]() {
        ok = ok && p.append();
        if (!ok)
            return;
        const QVariantMap comuns {
            { QStringLiteral("TP_RECEBIMENTO"), QStringLiteral("S") },
            { QStringLiteral("TP_SITUACAO"), QStringLiteral("A") },
            { QStringLiteral("DT_LANCAMENTO"), Dia(hoje) },
            { QStringLiteral("DT_EMISSAO"), Dia(hoje) },
            { QStringLiteral("TP_CONFERIDO"), QStringLiteral("N") },
            { QStringLiteral("TP_CONTABILIZAR"), QStringLiteral("N") },
            { QStringLiteral("TP_CUSTO"), QStringLiteral("N") },
            { QStringLiteral("TP_PRIORIDADE"), QStringLiteral("N") },
            { QStringLiteral("TP_LANCAMENTO"), QStringLiteral("DEB") },
            { QStringLiteral("ID_LANCAMENTO"), termos.cliente.idCliente },
            { QStringLiteral("ID_CONTA_DEBITO"), termos.cliente.idPlanoConta },
        };
        for (auto it = comuns.cbegin(); it != comuns.cend(); ++it)
            p.setValue(it.key(), it.value());
        if (taxaBoleto)
            p.setValue(QStringLiteral("VL_BOLETO_TAXA"), Dinheiro(*taxaBoleto));
    };
    // The key is read after the post, and a row's key is collected only if its post succeeded.
    const auto gravar = [&]() {
        ok = ok && p.post();
        if (ok)
            chaves << p.value(Chave).toInt();
    };

    // The entry row exists only when the entry is positive. It is due today and is given no
    // instalment number.
    if (plano.entrada > Money()) {
        nova();
        if (ok) {
            p.setValue(QStringLiteral("CD_CREDITO"), QStringLiteral("ENTRADA ACORDO"));
            p.setValue(QStringLiteral("DT_VENCIMENTO"), Dia(hoje));
            p.setValue(QStringLiteral("TX_DESCRICAO"), QStringLiteral("Entrada de Parcelamento de Débito"));
            p.setValue(QStringLiteral("VL_DOCUMENTO"), Dinheiro(plano.entrada));
        }
        gravar();
    }
    for (const ParcelasAcordo::Parcela &parcela : plano.parcelas) {
        nova();
        if (!ok)
            break;
        // The code is "99", then the two-digit sequence, then the client's code. For example,
        // sequence 3 for instalment 2 of client code 000123 gives "9905000123".
        p.setValue(QStringLiteral("CD_CREDITO"),
            QStringLiteral("99%1%2").arg(QString::number(sequencia + parcela.numero).rightJustified(2, u'0'), codigo));
        p.setValue(
            QStringLiteral("TX_REFERENCIA"), QStringLiteral("Parcela %1/%2").arg(parcela.numero).arg(termos.parcelas));
        p.setValue(QStringLiteral("NR_PARCELA"), parcela.numero);
        p.setValue(QStringLiteral("NR_PARCELAS"), termos.parcelas);
        p.setValue(QStringLiteral("PR_BOLETO_MULTA"), Dinheiro(termos.multaBoleto));
        p.setValue(QStringLiteral("VL_DOCUMENTO"), Dinheiro(parcela.valor));
        p.setValue(QStringLiteral("DT_VENCIMENTO"), Dia(parcela.vencimento));
        if (termos.incluirRemessa) {
            p.setValue(QStringLiteral("ID_CONTA_CREDITO"), termos.idPlanoContaBanco);
            p.setValue(QStringLiteral("TX_DESCRICAO"), termos.descricaoBanco);
        } else {
            p.setValue(QStringLiteral("TX_DESCRICAO"), QStringLiteral("Acordo"));
        }
        gravar();
    }
    // Any row still being edited is cancelled before the unit of work is undone.
    if (!ok) {
        if (p.isEditing())
            p.cancel();
        unidade.desfazer();
        return Resultado::Falhou;
    }
    if (!unidade.confirmar())
        return Resultado::Falhou;
    // The simulation is recorded only after the commit. The entry is posted first, so its key is
    // the first one collected.
    m_simulado = termos;
    m_numeraNaConfirmacao = taxaBoleto.has_value();
    m_chaves = chaves;
    m_idEntrada = plano.entrada > Money() ? chaves.value(0) : 0;
    MostrarParcelas(termos.cliente.idCliente, QStringLiteral("S"));
    return Resultado::Feito;
}

bool Acordo::ApagarSimulacao(int idCliente)
{
    // Only simulated rows that have not been received are deleted. After a confirmation, the
    // agreement's state is kept, so the accessors still describe it.
    const bool ok = m_sistema.IBODatabase.execute(
        QStringLiteral("DELETE FROM FSC_RECEBIMENTOS WHERE TP_LANCAMENTO = 'DEB' AND ID_LANCAMENTO = ? AND "
                       "TP_RECEBIMENTO = 'S' AND DT_RECEBIMENTO IS NULL"),
        { idCliente });
    if (!m_confirmado) {
        m_simulado.reset();
        m_chaves.clear();
        m_idEntrada = 0;
        MostrarParcelas(idCliente, QStringLiteral("S"));
    }
    return ok;
}

Acordo::Resultado Acordo::Confirmar(const TermosAcordo &termos, const QString &observacao, int idPlanoContaReceita)
{
    Prompter &prompter = Services::prompter();
    QString recusa;
    if (m_confirmado)
        recusa = MensagemJaConfirmado;
    else if (!PodeConfirmar(termos))
        recusa = MensagemSemSimulacao;
    else if (termos.valor.desconto > Money() && observacao.trimmed().isEmpty())
        recusa = MensagemJustificar;
    if (!recusa.isEmpty()) {
        prompter.message(MessageType::Warning, recusa);
        return Resultado::Recusado;
    }
    if (prompter.message(MessageType::Confirmation, PerguntaConfirmar, MessageButtons::YesNo) != MessageAnswer::Yes)
        return Resultado::Cancelado;

    // The request is built from the keys and entry recorded by Simular. The terms themselves were
    // only checked for equality with the simulation.
    ConfirmacaoAcordo::Pedido pedido { termos.debitos, m_chaves, m_idEntrada, observacao, idPlanoContaReceita,
        m_sistema.IdUsuarioAtual, termos.idContaBancaria, DebitosMostrados(termos.debitos) };
    int fechado = 0;
    QString motivo;
    switch (ConfirmacaoAcordo::Executar(m_sistema.IBODatabase, pedido, &fechado, &motivo)) {
    case ConfirmacaoAcordo::Resultado::Confirmado:
        m_confirmado = true;
        // Reopening on 'R' filters the grid to this agreement's keys.
        MostrarParcelas(termos.cliente.idCliente, QStringLiteral("R"));
        return Resultado::Feito;
    case ConfirmacaoAcordo::Resultado::DebitoFechado:
        prompter.message(MessageType::Warning,
            (motivo.isEmpty() ? QString() : motivo + QStringLiteral(".\n\n"))
                + MensagemDebitoFechado.arg(Vencimento(fechado)));
        return Resultado::Falhou;
    case ConfirmacaoAcordo::Resultado::SimulacaoPerdida:
        prompter.message(MessageType::Warning, MensagemSimulacaoPerdida);
        return Resultado::Falhou;
    case ConfirmacaoAcordo::Resultado::Falhou:
        break;
    }
    return Resultado::Falhou;
}

QList<TravaRecebimento::Mostrado> Acordo::DebitosMostrados(const QList<int> &debitos) const
{
    const Dataset &listados = *m_fiscaloria.tblClientesRecebimentos;
    QList<TravaRecebimento::Mostrado> mostrados;
    const int chave = listados.fieldIndex(Chave);
    // An inactive listing gives an empty list. Otherwise the debts keep the listing's order.
    for (int i = 0; listados.isActive() && i < listados.recordCount(); ++i)
        if (debitos.contains(listados.valueAt(i, chave).toInt()))
            mostrados.append(TravaRecebimento::DaLinha(listados, i));
    return mostrados;
}

QString Acordo::Vencimento(int debito) const
{
    // If the row is gone, the empty row gives an invalid date, which is written as an empty
    // string.
    return m_sistema.IBODatabase
        .selectRow(QStringLiteral("SELECT DT_VENCIMENTO FROM FSC_RECEBIMENTOS WHERE ID_RECEBIMENTO = ?"), { debito })
        .value(0)
        .toDate()
        .toString(QStringLiteral("dd/MM/yyyy"));
}

int Acordo::ProximaSequencia(const ClienteAcordo &cliente)
{
    const QString codigo = QString::number(cliente.codigo.trimmed().toLongLong()).rightJustified(6, u'0');
    // Considers only real rows whose code is "99", then two digits, then this client's padded
    // code. With no such rows, MAX yields NULL, which reads as 0. If the highest is "9902000123",
    // the result is 2, and instalment 1 is then numbered 03.
    const QVector<QVariant> linha = m_sistema.IBODatabase.selectRow(
        QStringLiteral("SELECT MAX(CAST(SUBSTRING(CD_CREDITO FROM 3 FOR 2) AS INTEGER)) FROM FSC_RECEBIMENTOS "
                       "WHERE TP_LANCAMENTO = 'DEB' AND ID_LANCAMENTO = ? AND TP_RECEBIMENTO = 'R' "
                       "AND CD_CREDITO SIMILAR TO '99[0-9]{2}[0-9]*' AND CD_CREDITO = '99' || "
                       "SUBSTRING(CD_CREDITO FROM 3 FOR 2) || ?"),
        { cliente.idCliente, codigo });
    return linha.value(0).toInt();
}

void Acordo::MostrarParcelas(int idCliente, const QString &tipo)
{
    Dataset &p = *tblParcelas;
    p.close();
    p.setParam(QStringLiteral("ID_CLIENTE"), idCliente);
    p.setParam(QStringLiteral("TP_RECEBIMENTO"), tipo);
    // A confirmed agreement shows its own rows, not the client's earlier ones.
    const bool proprias = tipo == QLatin1String("R");
    const QSet<int> chaves(m_chaves.cbegin(), m_chaves.cend());
    // The filter keeps the keys as they are at this call, so it must be called after m_chaves is
    // updated. It is applied only to 'R' rows; simulated rows are shown unfiltered.
    p.setFilter([chaves](const RecordView &r) { return chaves.contains(r.value(Chave).toInt()); });
    p.setFiltered(proprias);
    p.open();
}
