/*
 * Runs one billing job and either shows the receivables as reports or mails them as PDFs.
 * Visualizar clears the run's lists, selects the rows under a busy cursor and loads the company
 * row into m_empresa. It then branches on Entradas.AcaoCobranca to Imprimir or EnviarEmails and
 * ends by listing every failure in one warning. Each row is a QVariantMap keyed by column name.
 * Calcular turns rows into the "Cobranca" columns through LinhaCobranca and appends rows it cannot
 * compute to m_falhas. Printing groups rows by receiving account and shows one report per account
 * through m_exibir; e-mail groups them by client and sends one PDF per client.
 */
#include "billing/boletos/ImpressaoCobranca.h"

#include "billing/boletos/LinhaCobranca.h"
#include "billing/boletos/ModelosCobranca.h"
#include "billing/boletos/SelecaoCobranca.h"
#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/CursorOcupado.h"
#include "framework/EnvioEmail.h"
#include "framework/PastaUsuario.h"
#include "framework/services/Services.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "report/Report.h"
#include "report/TablePipeline.h"
#include "system/udtmSistema.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A missing or non-numeric column reads as 0, so such rows share one group with key 0 in agrupar.
int inteiro(const QVariantMap &linha, const char *campo)
{
    return linha.value(QLatin1String(campo)).toInt();
}

// The rows grouped by the value of a column, groups in order of first row.
QList<QList<QVariantMap>> agrupar(const QList<QVariantMap> &linhas, const char *campo)
{
    // Keys and groups are parallel lists, and indexOf gives the group of a key. For keys 5, 3, 5
    // the result is [rows of 5], [rows of 3], in order of first appearance.
    QList<int> chaves;
    QList<QList<QVariantMap>> grupos;
    for (const QVariantMap &linha : linhas) {
        const int chave = inteiro(linha, campo);
        qsizetype i = chaves.indexOf(chave);
        if (i < 0) {
            chaves.append(chave);
            grupos.append(QList<QVariantMap>());
            i = chaves.size() - 1;
        }
        grupos[i].append(linha);
    }
    return grupos;
}

// Copies each row into a table named "Cobranca" in the column order of LinhaCobranca::Campos. Keys
// outside that list are dropped, and listed columns a row lacks become invalid QVariants.
TablePipeline pipeline(const QList<QVariantMap> &linhas)
{
    const QStringList campos = LinhaCobranca::Campos();
    TablePipeline tabela(QStringLiteral("Cobranca"), campos);
    for (const QVariantMap &linha : linhas) {
        QVariantList valores;
        valores.reserve(campos.size());
        for (const QString &c : campos)
            valores.append(linha.value(c));
        tabela.append(valores);
    }
    return tabela;
}

} // namespace

// Reports go to MostrarRelatorio until setExibicao replaces m_exibir, for example to capture the
// reports instead of opening the viewer.
ImpressaoCobranca::ImpressaoCobranca(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria)
    : m_sistema(sistema)
    , m_fiscaloria(fiscaloria)
    , m_exibir([](Report &r) { MostrarRelatorio(r); })
{
}

// Nenhum, and any value not listed, falls through to a default-constructed template.
ReportTemplate ImpressaoCobranca::Modelo(TipoRelatorioCobranca tipo)
{
    switch (tipo) {
    case TipoRelatorioCobranca::Recibo:
        return ModelosCobranca::Recibo();
    case TipoRelatorioCobranca::Boleto:
        return ModelosCobranca::Boleto();
    case TipoRelatorioCobranca::Carne:
        return ModelosCobranca::Carne();
    case TipoRelatorioCobranca::Formulario:
        return ModelosCobranca::Formulario();
    case TipoRelatorioCobranca::Duplicata:
        return ModelosCobranca::Duplicata();
    case TipoRelatorioCobranca::Nenhum:
        break;
    }
    return {};
}

QString ImpressaoCobranca::NomeArquivo(const QString &nossoNumero)
{
    return NomeSeguro(QStringLiteral("boleto_"), nossoNumero);
}

// Example: prefix "boleto_" and number " 12.345/6 " trim to "12.345/6", and each dot and slash
// becomes "_", giving "boleto_12_345_6.pdf". An empty number gives "boleto_.pdf".
QString ImpressaoCobranca::NomeSeguro(const QString &prefixo, const QString &numero)
{
    static const QRegularExpression proibidos(QStringLiteral("[^A-Za-z0-9_-]"));
    QString nome = numero.trimmed();
    nome.replace(proibidos, QStringLiteral("_"));
    return prefixo + nome + QStringLiteral(".pdf");
}

// The three slip layouts name the attachment by the bank's nosso número, while receipts and
// duplicatas use CD_CREDITO. The delivery receipt (Nenhum) gets a fixed name.
QString ImpressaoCobranca::NomeAnexo(TipoRelatorioCobranca tipo, const QVariantMap &linha)
{
    const QString documento = linha.value(QStringLiteral("CD_CREDITO")).toString();
    switch (tipo) {
    case TipoRelatorioCobranca::Boleto:
    case TipoRelatorioCobranca::Carne:
    case TipoRelatorioCobranca::Formulario:
        return NomeArquivo(linha.value(QStringLiteral("TX_NOSSO_NUMERO")).toString());
    case TipoRelatorioCobranca::Recibo:
        return NomeSeguro(QStringLiteral("recibo_"), documento);
    case TipoRelatorioCobranca::Duplicata:
        return NomeSeguro(QStringLiteral("duplicata_"), documento);
    case TipoRelatorioCobranca::Nenhum:
        break;
    }
    return QStringLiteral("comprovante_entrega.pdf");
}

bool ImpressaoCobranca::Visualizar()
{
    // The lists are cleared before any early return, so Falhas, Exibidos and Enviados describe
    // only this run.
    m_falhas.clear();
    m_exibidos.clear();
    m_enviados.clear();
    QList<QVariantMap> linhas;
    {
        // The busy cursor lives only in this block, so it is gone before any message below is
        // shown.
        CursorOcupado espera;
        if (!Selecionar(linhas))
            return false;
    }
    // An empty selection stops the run with a warning; ListarFalhas is not reached, and the list
    // is still empty at this point.
    if (linhas.isEmpty()) {
        Services::prompter().message(
            MessageType::Warning, QStringLiteral("Não existem cobranças para serem impressas."));
        return false;
    }
    // The company row is loaded once per run, before any Calcular call, because LinhaCobranca
    // takes the beneficiary texts from it.
    m_empresa = Empresa();
    bool ok = true;
    // Any action other than 'E' or 'I' leaves ok true and shows nothing.
    if (Entradas.AcaoCobranca == u'E')
        ok = EnviarEmails(linhas);
    else if (Entradas.AcaoCobranca == u'I')
        ok = Imprimir(linhas);
    ListarFalhas();
    return ok;
}

// The SQL and its named parameters come from SelecaoCobranca for the current Entradas. A failed
// open returns false without a message here.
bool ImpressaoCobranca::Selecionar(QList<QVariantMap> &linhas)
{
    const SelecaoCobranca selecao = SelecaoCobranca::Montar(Entradas);
    Dataset qryCobranca(&m_sistema.IBODatabase);
    qryCobranca.setSql(selecao.sql);
    for (auto it = selecao.parametros.begin(); it != selecao.parametros.end(); ++it)
        qryCobranca.setParam(it.key(), it.value());
    if (!qryCobranca.open())
        return false;
    qryCobranca.fetchAll();
    // fetchAll runs first so recordCount covers every row. Positions passed to moveTo run from 1
    // to the count.
    for (int linha = 1; linha <= qryCobranca.recordCount(); ++linha) {
        qryCobranca.moveTo(linha);
        QVariantMap valores;
        for (int i = 0; i < qryCobranca.fieldCount(); ++i)
            valores.insert(qryCobranca.column(i).name, qryCobranca.value(i));
        linhas.append(valores);
    }
    return true;
}

// A table that is already active is read as it stands. If it cannot be opened the map is empty,
// and the company texts on the slips come out blank.
QVariantMap ImpressaoCobranca::Empresa()
{
    Dataset *empresa = m_sistema.tblEmpresa;
    QVariantMap valores;
    if (!empresa->isActive() && !empresa->open())
        return valores;
    for (int i = 0; i < empresa->fieldCount(); ++i)
        valores.insert(empresa->column(i).name, empresa->value(i));
    return valores;
}

// exigirCodigos adds its own check that TX_CODIGO_BARRAS has 44 characters, on top of the
// account's own rule in LinhaCobranca. Rows that fail are recorded and skipped, so the result can
// be shorter than linhas.
QList<QVariantMap> ImpressaoCobranca::Calcular(
    const QList<QVariantMap> &linhas, ContasCobranca &contas, bool exigirCodigos)
{
    QList<QVariantMap> calculadas;
    for (const QVariantMap &linha : linhas) {
        const ContaCobranca &conta = contas.conta(inteiro(linha, "ID_CONTA_CREDITO"));
        LinhaCobranca::Resultado r = LinhaCobranca::Calcular(linha, conta, m_empresa, Entradas.ContraApresentacao);
        if (r.erro.isEmpty() && exigirCodigos
            && r.valores.value(QStringLiteral("TX_CODIGO_BARRAS")).toString().size() != 44)
            r.erro = QStringLiteral("A conta de crédito não tem os dados do boleto.");
        if (!r.erro.isEmpty()) {
            m_falhas.append({ inteiro(linha, "ID_RECEBIMENTO"), linha.value(QStringLiteral("CD_CREDITO")).toString(),
                linha.value(QStringLiteral("TX_NOME")).toString(), r.erro });
            continue;
        }
        calculadas.append(r.valores);
    }
    return calculadas;
}

void ImpressaoCobranca::Exibir(
    const QString &nome, const ReportTemplate &modelo, const QList<QVariantMap> &linhas, TipoRelatorioCobranca tipo)
{
    // addPipeline receives the address of this local table, so the report must be finished with
    // before this call returns.
    const TablePipeline cobranca = pipeline(linhas);
    Report relatorio(nome);
    // The attachment name is taken from the first row only; an empty list keeps the report's
    // default.
    if (!linhas.isEmpty())
        relatorio.setAttachmentName(NomeAnexo(tipo, linhas.first()));
    relatorio.layout() = modelo;
    relatorio.addPipeline(&cobranca);
    relatorio.addPipeline(m_sistema.pplEmpresa.get());
    relatorio.addPipeline(m_sistema.pplSistema.get());
    // The name is recorded before m_exibir runs.
    m_exibidos.append(nome);
    m_exibir(relatorio);
}

bool ImpressaoCobranca::Imprimir(const QList<QVariantMap> &linhas)
{
    // Comprovante mode shows a single delivery-receipt report of all rows, ungrouped and without
    // code checks, and returns.
    ContasCobranca contas(m_sistema.IBODatabase, Entradas.TipoCobranca, Entradas.Documento);
    if (Entradas.Comprovante) {
        Exibir(QStringLiteral("Cobrança Recibo"), ModelosCobranca::Comprovante(), Calcular(linhas, contas, false),
            TipoRelatorioCobranca::Nenhum);
        return true;
    }
    // Only collection types 'C' and 'D' go on to print documents; any other type returns true with
    // nothing shown.
    if (Entradas.TipoCobranca != u'C' && Entradas.TipoCobranca != u'D')
        return true;
    // The rows of an account that cannot print (none, or not set up) are
    // listed with the reason; the others print.
    for (const QList<QVariantMap> &grupo : agrupar(linhas, "ID_CONTA_CREDITO")) {
        // Every row of a group has the same account id, so the first row selects the account.
        const ContaCobranca &conta = contas.conta(inteiro(grupo.first(), "ID_CONTA_CREDITO"));
        if (conta.cadastrada) {
            ImprimirConta(conta, grupo, contas);
            continue;
        }
        for (const QVariantMap &linha : grupo)
            m_falhas.append({ inteiro(linha, "ID_RECEBIMENTO"), linha.value(QStringLiteral("CD_CREDITO")).toString(),
                linha.value(QStringLiteral("TX_NOME")).toString(), MensagemContaNaoCadastrada });
    }
    return true;
}

bool ImpressaoCobranca::ImprimirConta(
    const ContaCobranca &conta, const QList<QVariantMap> &linhas, ContasCobranca &contas)
{
    // An account with a refusal text fails all of its rows with that text and shows no report.
    if (!conta.recusa.isEmpty()) {
        for (const QVariantMap &linha : linhas)
            m_falhas.append({ inteiro(linha, "ID_RECEBIMENTO"), linha.value(QStringLiteral("CD_CREDITO")).toString(),
                linha.value(QStringLiteral("TX_NOME")).toString(), conta.recusa });
        return false;
    }
    // An account whose report type is Nenhum skips its rows without recording failures.
    if (conta.tipo == TipoRelatorioCobranca::Nenhum)
        return true;
    const QList<QVariantMap> calculadas = Calcular(linhas, contas, false);
    if (calculadas.isEmpty())
        return false;
    // The viewer offers to mail the documents to their client when they are
    // all of one client (a receivable, an agreement's instalments).
    const bool comEmail = agrupar(calculadas, "ID_CLIENTE").size() == 1;
    if (comEmail) {
        // The recipient is set on the shared system module only for the duration of Exibir, then
        // cleared so a later report does not carry it over.
        m_sistema.EmailNomeDestinatario = calculadas.first().value(QStringLiteral("TX_NOME")).toString();
        m_sistema.EmailEnderecoDestinatario = calculadas.first().value(QStringLiteral("TX_EMAIL")).toString();
    }
    Exibir(conta.nomeModelo, Modelo(conta.tipo), calculadas, conta.tipo);
    if (comEmail) {
        m_sistema.EmailNomeDestinatario.clear();
        m_sistema.EmailEnderecoDestinatario.clear();
    }
    return true;
}

bool ImpressaoCobranca::EnviarEmails(const QList<QVariantMap> &linhas)
{
    CursorOcupado espera;
    // With one client the address comes from the inputs and must be filled and valid. With several
    // clients each group uses its own TX_EMAIL.
    const QList<QList<QVariantMap>> porCliente = agrupar(linhas, "ID_CLIENTE");
    if (porCliente.size() == 1 && Entradas.EmailDestinatario.trimmed().isEmpty()) {
        Services::prompter().message(MessageType::Error, QStringLiteral("Informe o e-mail do destinatário."));
        return false;
    }
    if (porCliente.size() == 1 && !EnderecoEmailValido(Entradas.EmailDestinatario)) {
        Services::prompter().message(MessageType::Error,
            QStringLiteral("O e-mail do destinatário não é válido: %1").arg(Entradas.EmailDestinatario.trimmed()));
        return false;
    }
    // Accounts are loaded with type 'C' whatever Entradas.TipoCobranca says.
    ContasCobranca contas(m_sistema.IBODatabase, u'C');
    bool ok = true;
    for (const QList<QVariantMap> &cliente : porCliente) {
        // Several clients' slips never go to one address.
        const QString endereco = porCliente.size() == 1
            ? Entradas.EmailDestinatario.trimmed()
            : cliente.first().value(QStringLiteral("TX_EMAIL")).toString().trimmed();
        // An empty or invalid address fails every row of that client. The run is marked failed but
        // goes on to the next client.
        if (!EnderecoEmailValido(endereco)) {
            const QString erro = endereco.isEmpty() ? QStringLiteral("O cliente não tem e-mail.")
                                                    : QStringLiteral("O e-mail do cliente não é válido.");
            for (const QVariantMap &linha : cliente)
                m_falhas.append(
                    { inteiro(linha, "ID_RECEBIMENTO"), linha.value(QStringLiteral("CD_CREDITO")).toString(),
                        linha.value(QStringLiteral("TX_NOME")).toString(), erro });
            ok = false;
            continue;
        }
        // EnviarCliente is called before the && so every client is tried even after an earlier
        // failure.
        ok = EnviarCliente(cliente, endereco, contas) && ok;
    }
    Services::prompter().message(ok ? MessageType::Information : MessageType::Error,
        ok ? QStringLiteral("Email enviado com sucesso") : QStringLiteral("Problema no envio do Email"));
    return ok;
}

bool ImpressaoCobranca::EnviarCliente(const QList<QVariantMap> &linhas, const QString &endereco, ContasCobranca &contas)
{
    const QList<QVariantMap> calculadas = Calcular(linhas, contas, true);
    // If any of the client's rows fails to calculate, nothing is sent for that client. Failures
    // from here on (folder, export, sending) add nothing to m_falhas; only the final summary
    // message reports them.
    if (calculadas.size() != linhas.size() || calculadas.isEmpty())
        return false;
    // An empty path means no folder was available for writing.
    const QString pasta = PastaParaGravar(m_sistema.DiretorioSistema, QStringLiteral("boletos"));
    if (pasta.isEmpty())
        return false;
    // The folder and the name are joined with no separator added here. The name comes from the
    // first row's nosso número even when the PDF holds several slips.
    const QString arquivo = pasta + NomeArquivo(calculadas.first().value(QStringLiteral("TX_NOSSO_NUMERO")).toString());
    // An old file of the same name is removed so the existence and size checks below refer to this
    // export.
    QFile::remove(arquivo);

    const TablePipeline cobranca = pipeline(calculadas);
    Report relatorio(ContasCobranca::nomeModelo(
        TipoRelatorioCobranca::Boleto, calculadas.first().value(QStringLiteral("TX_CONTA")).toString()));
    relatorio.layout() = ModelosCobranca::Boleto();
    relatorio.addPipeline(&cobranca);
    relatorio.addPipeline(m_sistema.pplEmpresa.get());
    relatorio.addPipeline(m_sistema.pplSistema.get());
    if (!relatorio.generate() || !relatorio.exportPdf(arquivo))
        return false;
    // The file must exist and be non-empty before it is mailed.
    const QFileInfo pdf(arquivo);
    if (!pdf.exists() || pdf.size() == 0)
        return false;
    if (!EnviarEmail(LerConfiguracaoEmail(m_sistema.IBODatabase), endereco, Entradas.EmailAssunto,
            Entradas.EmailMensagem, true, { arquivo }))
        return false;
    // Only files that were actually sent are recorded.
    m_enviados.append(arquivo);
    return true;
}

void ImpressaoCobranca::ListarFalhas()
{
    if (m_falhas.isEmpty())
        return;
    QStringList texto { QStringLiteral("As cobranças abaixo não foram impressas:") };
    for (const Falha &f : std::as_const(m_falhas))
        texto.append(QStringLiteral("Documento %1 - %2: %3").arg(f.documento, f.cliente, f.erro));
    // The failure lines are joined with '\r' into one warning.
    Services::prompter().message(MessageType::Warning, texto.join(u'\r'));
}
