/*
 * Builds and shows the client reports. Each method opens the datasets it needs and wraps them in
 * pipelines with the names its ModelosClientes template expects. It then hands the report to
 * MostrarRelatorioEmpresa through Mostrar. FichaCadastral filters the history to marked rows only
 * around the Mostrar call. Etiquetas builds an in-memory table from the marked clients and leaves
 * the client list filtered until FimEtiquetas is called.
 */
#include "relationship/impressao/ImpressaoClientes.h"

#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/CursorOcupado.h"
#include "relationship/impressao/EtiquetasMalaDireta.h"
#include "relationship/impressao/ModelosClientes.h"
#include "relationship/udtmRelvanta.h"
#include "report/DatasetPipeline.h"
#include "report/Report.h"
#include "report/TablePipeline.h"
#include "system/RelatorioEmpresa.h"

#include <QHash>

#include <memory>

namespace {

// A row is marked only when TP_SELECIONADO is exactly "S". Any other value, including empty,
// counts as unmarked.
bool marcado(const RecordView &linha)
{
    return linha.value(QStringLiteral("TP_SELECIONADO")).toString() == QLatin1String("S");
}

// Etiquetas fills each row by position and overwrites index 2 (TX_SETOR) and index 9 (TX_CONTATO).
// Reordering this list breaks those writes.
const QStringList CamposEtiqueta = { QStringLiteral("CD_CLIENTE"), QStringLiteral("TX_NOME"),
    QStringLiteral("TX_SETOR"), QStringLiteral("TX_FANTASIA"), QStringLiteral("TX_ENDERECO"),
    QStringLiteral("TX_BAIRRO"), QStringLiteral("TX_CIDADE"), QStringLiteral("TX_ESTADO"), QStringLiteral("TX_CEP"),
    QStringLiteral("TX_CONTATO"), QStringLiteral("TX_LOCALIDADE") };

// Street + ", " + number + " " + complement, as the label prints it.
QString ruaDaEtiqueta(const Dataset &clientes, int linha)
{
    const auto valor
        = [&](const char *coluna) { return clientes.valueAt(linha, clientes.fieldIndex(QLatin1String(coluna))); };
    QString rua = valor("TX_ENDERECO").toString();
    // The number is added only when the column is not null, and an empty complement adds nothing.
    // For example, "Rua A", 12 and "ap 3" give "Rua A, 12 ap 3".
    if (!valor("NR_NUMERO").isNull())
        rua += QStringLiteral(", ") + valor("NR_NUMERO").toString();
    const QString complemento = valor("TX_COMPLEMENTO").toString();
    if (!complemento.isEmpty())
        rua += QLatin1Char(' ') + complemento;
    return rua;
}

// The contacts to print (name and department) by client, main contact
// first.
QHash<int, QList<QStringList>> contatosParaImprimir(Connection *banco)
{
    Dataset contatos(banco);
    contatos.setReadOnly(true);
    // Only contacts marked to print are read. The ORDER BY groups them by client, and append keeps
    // that order in each client's list.
    contatos.setSql(QStringLiteral("SELECT ID_CLIENTE, TX_NOME, TX_SETOR FROM FSC_CLIENTES_CONTATOS "
                                   "WHERE TP_IMPRESSAO = 'S' ORDER BY ID_CLIENTE, TP_PRINCIPAL DESC, ID_CONTATO"));
    QHash<int, QList<QStringList>> porCliente;
    // If the query does not open, the hash stays empty and contact labels print nothing beyond the
    // leading blanks.
    if (contatos.open())
        for (int i = 0; i < contatos.recordCount(); ++i)
            porCliente[contatos.valueAt(i, 0).toInt()].append(
                { contatos.valueAt(i, 1).toString(), contatos.valueAt(i, 2).toString() });
    return porCliente;
}

} // namespace

ImpressaoClientes::ImpressaoClientes(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta, Dataset *movimento)
    : m_fiscaloria(fiscaloria)
    , m_relvanta(relvanta)
    , m_movimento(movimento)
{
}

void ImpressaoClientes::Mostrar(Report &relatorio, QWidget *pai)
{
    MostrarRelatorioEmpresa(m_relvanta.sistema(), relatorio, pai);
}

void ImpressaoClientes::Abrir(std::initializer_list<Dataset *> datasets)
{
    // Null entries are skipped because the movement dataset may be absent. Datasets that are
    // already active are not reopened, so they keep their current row.
    for (Dataset *ds : datasets)
        if (ds && !ds->isActive())
            ds->open();
}

void ImpressaoClientes::Relacao(QWidget *pai)
{
    Abrir({ m_fiscaloria.tblClientes });
    DatasetPipeline clientes(*m_fiscaloria.tblClientes, QStringLiteral("Clientes"));
    Report relatorio(NomeRelacao);
    relatorio.layout() = ModelosClientes::Relacao();
    relatorio.addPipeline(&clientes);
    Mostrar(relatorio, pai);
}

void ImpressaoClientes::FichaCadastral(QWidget *pai)
{
    Dataset *historico = m_relvanta.tblClientesHistorico;
    Abrir({ m_fiscaloria.tblClientes, m_fiscaloria.tblClientesContatos, historico });
    // The filter must be set before the history pipeline is built and used. It is cleared again
    // after Mostrar returns.
    historico->setFilter(&marcado);
    historico->setFiltered(true);
    // CurrentRow limits this pipeline to the client the list is on.
    DatasetPipeline cliente(*m_fiscaloria.tblClientes, QStringLiteral("Cliente"), DatasetPipeline::Range::CurrentRow);
    DatasetPipeline contatos(*m_fiscaloria.tblClientesContatos, QStringLiteral("Contatos"));
    DatasetPipeline marcados(*historico, QStringLiteral("Historico"));
    Report relatorio(NomeFichaCadastral);
    relatorio.layout() = ModelosClientes::FichaCadastral();
    for (const DatasetPipeline *p : { &cliente, &contatos, &marcados })
        relatorio.addPipeline(p);
    Mostrar(relatorio, pai);
    historico->setFiltered(false);
    historico->setFilter({});
}

void ImpressaoClientes::FichaFinanceira(QWidget *pai)
{
    Abrir({ m_fiscaloria.tblClientes, m_fiscaloria.tblClientesRecebimentos });
    DatasetPipeline cliente(*m_fiscaloria.tblClientes, QStringLiteral("Cliente"), DatasetPipeline::Range::CurrentRow);
    DatasetPipeline recebimentos(*m_fiscaloria.tblClientesRecebimentos, QStringLiteral("Recebimentos"));
    Report relatorio(NomeFichaFinanceira);
    relatorio.layout() = ModelosClientes::FichaFinanceira();
    relatorio.addPipeline(&cliente);
    relatorio.addPipeline(&recebimentos);
    Mostrar(relatorio, pai);
}

void ImpressaoClientes::Ficha(QWidget *pai)
{
    TdtmFiscaloria &f = m_fiscaloria;
    Abrir({ f.tblClientes, f.tblClientesComerciais, f.tblClientesBancos, m_movimento });
    DatasetPipeline cliente(*f.tblClientes, QStringLiteral("Cliente"), DatasetPipeline::Range::CurrentRow);
    DatasetPipeline comerciais(*f.tblClientesComerciais, QStringLiteral("Comerciais"));
    DatasetPipeline bancos(*f.tblClientesBancos, QStringLiteral("Bancos"));
    // An empty table that has the movement's pipeline name and columns. It stands in when no
    // movement dataset was given, so the template still finds a "Movimento" pipeline.
    TablePipeline semMovimento(QStringLiteral("Movimento"),
        { QStringLiteral("DT_VENDA"), QStringLiteral("VL_VENDA"), QStringLiteral("NR_QUANTIDADE") });
    // Created only when a movement dataset exists. It lives until the function ends, which is
    // after the report has been shown.
    std::unique_ptr<DatasetPipeline> movimento;
    if (m_movimento)
        movimento = std::make_unique<DatasetPipeline>(*m_movimento, QStringLiteral("Movimento"));
    Report relatorio(NomeFicha);
    relatorio.layout() = ModelosClientes::Ficha();
    // The casts give the list one common element type, so the conditional can pick either the real
    // movement pipeline or the empty table.
    for (const ReportPipeline *p : { static_cast<const ReportPipeline *>(&cliente),
             static_cast<const ReportPipeline *>(&comerciais), static_cast<const ReportPipeline *>(&bancos),
             movimento ? static_cast<const ReportPipeline *>(movimento.get())
                       : static_cast<const ReportPipeline *>(&semMovimento) })
        relatorio.addPipeline(p);
    Mostrar(relatorio, pai);
}

bool ImpressaoClientes::Etiquetas(Etiqueta tipo, QWidget *pai)
{
    // 0 means the user has already been warned, so the method returns before any filtering or
    // printing.
    const int posicao = EtiquetasMalaDireta::PerguntarPosicao();
    if (posicao == 0)
        return false;
    TablePipeline etiquetas(QStringLiteral("Etiquetas"), CamposEtiqueta);
    Dataset *clientes = m_fiscaloria.tblClientes;
    {
        CursorOcupado ocupado;
        Abrir({ clientes });
        // The filter is not removed in this method; it stays on until FimEtiquetas.
        clientes->setFilter(&marcado);
        clientes->setFiltered(true);
        clientes->first();
        // Blank rows fill the slots before the chosen start. For example, position 4 gives 3 blank
        // rows, so the first label falls in the fourth slot.
        for (int i = 1; i < posicao; ++i)
            etiquetas.append({});
        // Contacts are queried only for contact labels. Name labels use an empty hash.
        const QHash<int, QList<QStringList>> contatos = tipo == Etiqueta::Contatos
            ? contatosParaImprimir(clientes->connection())
            : QHash<int, QList<QStringList>> {};
        for (int linha = 0; linha < clientes->recordCount(); ++linha) {
            const auto valor = [&](const char *coluna) {
                return clientes->valueAt(linha, clientes->fieldIndex(QLatin1String(coluna)));
            };
            // Values follow CamposEtiqueta position by position. The TX_SETOR slot stays null for
            // name labels, and TX_CONTATO holds the client's own column until a contact overwrites
            // it.
            QVariantList valores = { valor("CD_CLIENTE"), valor("TX_NOME"), QVariant(), valor("TX_FANTASIA"),
                ruaDaEtiqueta(*clientes, linha), valor("TX_BAIRRO"), valor("TX_CIDADE"), valor("TX_ESTADO"),
                valor("TX_CEP"), valor("TX_CONTATO"),
                EtiquetasMalaDireta::Localidade(
                    valor("TX_BAIRRO").toString(), valor("TX_CIDADE").toString(), valor("TX_ESTADO").toString()) };
            if (tipo == Etiqueta::Nomes) {
                etiquetas.append(valores);
                continue;
            }
            // Each printable contact gets its own label, with the contact's name at 9 and
            // department at 2. A marked client with no printable contact gets no label at all.
            for (const QStringList &contato : contatos.value(valor("ID_CLIENTE").toInt())) {
                valores[9] = contato.at(0);
                valores[2] = contato.at(1);
                etiquetas.append(valores);
            }
        }
    }
    Report relatorio(NomeEtiquetas);
    relatorio.layout() = EtiquetasMalaDireta::Modelo();
    relatorio.addPipeline(&etiquetas);
    Mostrar(relatorio, pai);
    return true;
}

void ImpressaoClientes::FimEtiquetas()
{
    Dataset *clientes = m_fiscaloria.tblClientes;
    // Clears the label filter and returns the list to its first row.
    clientes->setFiltered(false);
    clientes->setFilter({});
    clientes->first();
}
