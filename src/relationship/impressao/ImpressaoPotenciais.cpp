/*
 * Builds and shows the prospect reports: the list, the one-prospect sheet and the mailing labels.
 * Each method wraps datasets of the relationship module in pipelines named for its
 * ModelosPotenciais template and shows the report through MostrarRelatorioEmpresa. Ficha filters
 * the history to marked rows only around the Mostrar call. Etiquetas filters the prospect list to
 * marked rows and builds an in-memory label table from them.
 */
#include "relationship/impressao/ImpressaoPotenciais.h"

#include "data/Dataset.h"
#include "framework/services/Services.h"
#include "framework/ufrmVisualizarRelatorio.h"
#include "relationship/impressao/EtiquetasMalaDireta.h"
#include "relationship/impressao/ModelosPotenciais.h"
#include "relationship/udtmRelvanta.h"
#include "report/DatasetPipeline.h"
#include "report/Report.h"
#include "report/TablePipeline.h"
#include "system/RelatorioEmpresa.h"
#include "system/udtmSistema.h"

#include <QHash>

namespace {

bool marcado(const RecordView &linha)
{
    return linha.value(QStringLiteral("TP_SELECIONADO")).toString() == QLatin1String("S");
}

// Every entry except the last is read from the prospect dataset by name. TX_LOCALIDADE, the last,
// is computed from neighbourhood, city and state.
const QStringList CamposEtiqueta = { QStringLiteral("CD_POTENCIAL"), QStringLiteral("TX_NOME"),
    QStringLiteral("TX_FANTASIA"), QStringLiteral("TX_ENDERECO"), QStringLiteral("TX_BAIRRO"),
    QStringLiteral("TX_CIDADE"), QStringLiteral("TX_ESTADO"), QStringLiteral("TX_CEP"), QStringLiteral("TX_CONTATO"),
    QStringLiteral("TX_LOCALIDADE") };

// The names of the contacts to print, by prospect, main contact first.
QHash<int, QStringList> contatosParaImprimir(Connection *banco)
{
    Dataset contatos(banco);
    contatos.setReadOnly(true);
    // Only the names of contacts marked to print are read, grouped by prospect in query order. If
    // the query fails to open, the result is an empty hash.
    contatos.setSql(QStringLiteral("SELECT ID_POTENCIAL, TX_NOME FROM CRM_POTENCIAIS_CONTATOS WHERE TP_IMPRESSAO = 'S' "
                                   "ORDER BY ID_POTENCIAL, TP_PRINCIPAL DESC, ID_CONTATO"));
    QHash<int, QStringList> nomes;
    if (contatos.open())
        for (int i = 0; i < contatos.recordCount(); ++i)
            nomes[contatos.valueAt(i, 0).toInt()].append(contatos.valueAt(i, 1).toString());
    return nomes;
}

} // namespace

ImpressaoPotenciais::ImpressaoPotenciais(TdtmRelvanta &modulo)
    : m_modulo(modulo)
{
}

QString ImpressaoPotenciais::MensagemPosicaoInvalida(const QString &posicao)
{
    return EtiquetasMalaDireta::MensagemPosicaoInvalida(posicao);
}

void ImpressaoPotenciais::Mostrar(Report &relatorio, QWidget *pai)
{
    MostrarRelatorioEmpresa(m_modulo.sistema(), relatorio, pai);
}

void ImpressaoPotenciais::Relacao(QWidget *pai)
{
    DatasetPipeline potenciais(*m_modulo.tblPotenciais, QStringLiteral("Potenciais"));
    Report relatorio(NomeRelacao);
    relatorio.layout() = ModelosPotenciais::Relacao();
    relatorio.addPipeline(&potenciais);
    Mostrar(relatorio, pai);
}

void ImpressaoPotenciais::Ficha(QWidget *pai)
{
    TdtmRelvanta &m = m_modulo;
    // Only the contacts and history are opened here; the prospect table is used as it stands.
    for (Dataset *ds : { m.tblPotenciaisContatos, m.tblPotenciaisHistorico })
        if (!ds->isActive())
            ds->open();
    Dataset *historico = m.tblPotenciaisHistorico;
    // The history is filtered before its pipeline is used, and the filter is cleared once Mostrar
    // returns.
    historico->setFilter(&marcado);
    historico->setFiltered(true);
    DatasetPipeline potencial(*m.tblPotenciais, QStringLiteral("Potencial"), DatasetPipeline::Range::CurrentRow);
    DatasetPipeline contatos(*m.tblPotenciaisContatos, QStringLiteral("Contatos"));
    DatasetPipeline marcados(*historico, QStringLiteral("Historico"));
    Report relatorio(NomeFicha);
    relatorio.layout() = ModelosPotenciais::Ficha();
    relatorio.addPipeline(&potencial);
    relatorio.addPipeline(&contatos);
    relatorio.addPipeline(&marcados);
    Mostrar(relatorio, pai);
    historico->setFiltered(false);
    historico->setFilter({});
}

bool ImpressaoPotenciais::Etiquetas(Etiqueta tipo, QWidget *pai)
{
    const int posicao = EtiquetasMalaDireta::PerguntarPosicao();
    if (posicao == 0)
        return false;
    Dataset *potenciais = m_modulo.tblPotenciais;
    // The prospect list stays filtered to marked rows after this method returns.
    if (!potenciais->isActive())
        potenciais->open();
    potenciais->setFilter(&marcado);
    potenciais->setFiltered(true);

    TablePipeline etiquetas(QStringLiteral("Etiquetas"), CamposEtiqueta);
    // Position p gives p-1 blank labels ahead of the first prospect.
    for (int i = 1; i < posicao; ++i)
        etiquetas.append({});
    const QHash<int, QStringList> contatos
        = tipo == Etiqueta::Contatos ? contatosParaImprimir(potenciais->connection()) : QHash<int, QStringList> {};
    for (int linha = 0; linha < potenciais->recordCount(); ++linha) {
        QVariantList valores;
        // The loop stops one short of the end so it skips TX_LOCALIDADE. Indexes 4, 5 and 6 are
        // then neighbourhood, city and state, which feed Localidade.
        for (int c = 0; c < CamposEtiqueta.size() - 1; ++c)
            valores.append(potenciais->valueAt(linha, potenciais->fieldIndex(CamposEtiqueta.at(c))));
        valores.append(EtiquetasMalaDireta::Localidade(
            valores.at(4).toString(), valores.at(5).toString(), valores.at(6).toString()));
        if (tipo == Etiqueta::Nomes) {
            etiquetas.append(valores);
            continue;
        }
        // Contacts are keyed by ID_POTENCIAL, which is not one of the label columns.
        const int id = potenciais->valueAt(linha, potenciais->fieldIndex(QStringLiteral("ID_POTENCIAL"))).toInt();
        for (const QString &nome : contatos.value(id)) {
            // Index 8 is TX_CONTATO. Each printable contact gives one label, and a prospect with
            // none gives no label.
            valores[8] = nome;
            etiquetas.append(valores);
        }
    }
    Report relatorio(NomeEtiquetas);
    relatorio.layout() = ModelosPotenciais::Etiquetas();
    relatorio.addPipeline(&etiquetas);
    Mostrar(relatorio, pai);
    return true;
}
