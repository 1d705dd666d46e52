#include "suite/udtmDorvika.h"

#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "system/EsperaBloqueio.h"
#include "system/IndiceFaltante.h"
#include "system/RegrasRegistro.h"
#include "system/udtmSistema.h"

TdtmDorvika::TdtmDorvika(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, QObject *parent)
    : QObject(parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("dtmDorvika"));
    CriarDatasets(fiscaloria);
    AtualizarBanco();
}

void TdtmDorvika::CriarDatasets(TdtmFiscaloria &fiscaloria)
{
    tblClientesEquipamentos = m_sistema.NovoDataset(this, QStringLiteral("tblClientesEquipamentos"),
        QStringLiteral("SELECT * FROM DRV_EQUIPAMENTOS\nWHERE ID_CLIENTE = :ID_CLIENTE\nORDER BY TX_DESCRICAO"));
    tblClientesEquipamentos->setMaster(
        fiscaloria.tblClientes, { { QStringLiteral("ID_CLIENTE"), QStringLiteral("ID_CLIENTE") } });
    AplicarRegras(
        m_sistema, *tblClientesEquipamentos, { QStringLiteral("ID_EQUIPAMENTO"), QStringLiteral("DRV_EQUIPAMENTOS") });

    tblConfiguracao = m_sistema.NovoDataset(
        this, QStringLiteral("tblConfiguracao"), QStringLiteral("SELECT * FROM DRV_CONFIGURACAO"));
    AplicarRegras(m_sistema, *tblConfiguracao, {});

    // The documents take their keys from the identifier counters and their
    // codes from the document counters named after their tables.
    const auto documento = [this](const char *nome, const char *tabela, const char *chave, const char *codigo) {
        const QString t = QLatin1String(tabela);
        const QString c = QLatin1String(codigo);
        Dataset *ds = m_sistema.NovoDataset(
            this, QLatin1String(nome), QStringLiteral("SELECT * FROM ") + t + QStringLiteral("\nORDER BY ") + c);
        RegraTabela regra { QLatin1String(chave), t };
        regra.campoCodigo = c;
        regra.contadorNumeracao = t;
        AplicarRegras(m_sistema, *ds, regra);
        return ds;
    };
    tblOrcamentos = documento("tblOrcamentos", "DRV_ORCAMENTOS", "ID_ORCAMENTO", "CD_ORCAMENTO");
    tblOrdens = documento("tblOrdens", "DRV_ORDENS", "ID_ORDEMSERVICO", "CD_ORDEMSERVICO");
    tblNotas = documento("tblNotas", "DRV_NOTAS", "ID_NOTA", "CD_NOTA");
}

// Brings the product's tables to the shape it expects; a database that has
// been through it once is not changed again.
void TdtmDorvika::AtualizarBanco()
{
    EsperaBloqueio::CriarUmaVez(
        m_sistema.IBODatabase,
        [this] {
            return m_sistema.IBODatabase
                .selectRow(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM DRV_CONFIGURACAO)"))
                .isEmpty();
        },
        [this] { CriarConfiguracao(); });
    // Receivables raised by the service invoices under the old origin tag
    // carry the product's tag (the index on the tag finds the few, if any,
    // instead of every receivable being read at every start).
    CriarIndiceLancamento();
    m_sistema.IB_Script.SQL
        = QStringLiteral("UPDATE FSC_RECEBIMENTOS SET TP_LANCAMENTO = 'DRV' WHERE TP_LANCAMENTO = 'SNF'");
    m_sistema.IB_Script.Execute();
    CriarNumeracoes();
}

void TdtmDorvika::CriarIndiceLancamento()
{
    IndiceFaltante::Garantir(m_sistema.IBODatabase, QStringLiteral("IX_FSC_RECEBIMENTOS_TP_LANC"),
        QStringLiteral("CREATE INDEX IX_FSC_RECEBIMENTOS_TP_LANC ON FSC_RECEBIMENTOS (TP_LANCAMENTO)"));
}

void TdtmDorvika::CriarConfiguracao()
{
    if (tblConfiguracao->open() && tblConfiguracao->isEmpty() && tblConfiguracao->append()) {
        tblConfiguracao->setValue(QStringLiteral("ID_CONFIGURACAO"), 1);
        if (!tblConfiguracao->post())
            tblConfiguracao->cancel();
    }
    tblConfiguracao->close();
}

// Each document table without a document counter gets an automatic one that
// continues from the table's last code, so that numbers already given out
// are not given again; workstations starting together create it once.
void TdtmDorvika::CriarNumeracoes()
{
    struct Numeracao
    {
        QString tabela;
        QString descricao;
        Dataset *documentos;
        QString campoCodigo;
    };
    const Numeracao numeracoes[] = {
        { QStringLiteral("DRV_ORCAMENTOS"), QStringLiteral("Orçamentos de Serviço"), tblOrcamentos,
            QStringLiteral("CD_ORCAMENTO") },
        { QStringLiteral("DRV_ORDENS"), QStringLiteral("Ordens de Serviço"), tblOrdens,
            QStringLiteral("CD_ORDEMSERVICO") },
        { QStringLiteral("DRV_NOTAS"), QStringLiteral("Notas de Serviço"), tblNotas, QStringLiteral("CD_NOTA") },
    };
    for (const Numeracao &n : numeracoes) {
        const auto ultimo = [&n] {
            QString codigo;
            if (n.documentos->open()) {
                n.documentos->last();
                codigo = n.documentos->value(n.campoCodigo).toString();
            }
            n.documentos->close();
            return codigo;
        };
        if (!m_sistema.CriarNumeracao(n.tabela, n.descricao, ultimo))
            break;
    }
}
