/*
 * Creates the prospect, client and supplier history datasets. Each reads one parent's rows by a
 * parameter named after the parent key, ordered by DT_HISTORICO. New rows get their defaults from
 * dataEHora, and lookups show the action, attendant and situation names. The prospect history is
 * linked to tblPotenciais at once. The client history gets its master only in LigarFinanceiro,
 * from the finance module's tblClientes. No master is set here for the supplier history.
 */
#include "relationship/HistoricosRelvanta.h"

#include "data/Dataset.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "relationship/udtmRelvanta.h"
#include "system/RegrasRegistro.h"

#include <QDateTime>

namespace {

void dataEHora(Dataset &ds)
{
    // The clock is read once so date and time come from the same instant. At 14:05:37,
    // DT_HISTORICO is today at 00:00 and HR_HISTORICO is "14:05".
    const QDateTime agora = Services::clock().now();
    ds.setValue(QStringLiteral("DT_HISTORICO"), QDateTime(agora.date(), QTime(0, 0)));
    ds.setValue(QStringLiteral("HR_HISTORICO"), agora.time().toString(QStringLiteral("HH:mm")));
}

MasterLink ligacao(const char *pai)
{
    // Parent and detail columns share one name, so the link pairs the column with itself.
    return { QLatin1String(pai), QLatin1String(pai) };
}

} // namespace

HistoricosRelvanta::HistoricosRelvanta(TdtmRelvanta &modulo)
    : m_modulo(modulo)
{
    TdtmRelvanta &m = m_modulo;
    // tblPotenciais must already exist on the module, since setMaster is called on it right away.
    m.tblPotenciaisHistorico = Criar("tblPotenciaisHistorico", "CRM_POTENCIAIS_HISTORICO", "ID_POTENCIAL");
    m.tblPotenciaisHistorico->setMaster(m.tblPotenciais, { ligacao("ID_POTENCIAL") });
    m.tblClientesHistorico = Criar("tblClientesHistorico", "CRM_CLIENTES_HISTORICO", "ID_CLIENTE");
    m.tblFornecedoresHistorico = Criar("tblFornecedoresHistorico", "CRM_FORNECEDORES_HISTORICO", "ID_FORNECEDOR");

    // Every history shows the time through the "##:##" mask. Only the prospect history also sets a
    // date display format.
    const TdtmRelvanta::Apresentacao hora { QString(), QStringLiteral("##:##") };
    for (Dataset *ds : { m.tblPotenciaisHistorico, m.tblClientesHistorico, m.tblFornecedoresHistorico })
        m.definirApresentacao(ds, QStringLiteral("HR_HISTORICO"), hora);
    m.definirApresentacao(
        m.tblPotenciaisHistorico, QStringLiteral("DT_HISTORICO"), { QStringLiteral("dd/mm/yyyy"), QString() });
}

Dataset *HistoricosRelvanta::Criar(const char *nome, const char *tabela, const char *pai)
{
    TdtmRelvanta &m = m_modulo;
    // Every history is keyed by ID_HISTORICO, whatever its parent.
    RegraTabela regra { QStringLiteral("ID_HISTORICO"), QLatin1String(tabela) };
    regra.padroes = dataEHora;
    // With pai "ID_CLIENTE" the query reads "WHERE ID_CLIENTE = :ID_CLIENTE". The parameter's name
    // matches the column the master link pairs.
    Dataset *ds = m.NovaTabela(QLatin1String(nome),
        QStringLiteral("SELECT * FROM %1\nWHERE %2 = :%2\nORDER BY DT_HISTORICO")
            .arg(QLatin1String(tabela), QLatin1String(pai)),
        regra);
    // tblAcoes, tblAtendentes and tblSituacoes must already be on the module when the constructor
    // runs, as they are the lookup sources.
    ds->addLookupField(QStringLiteral("TX_ACAO"), QStringLiteral("ID_ACAO"), m.tblAcoes, QStringLiteral("ID_ACAO"),
        QStringLiteral("TX_DESCRICAO"));
    ds->addLookupField(QStringLiteral("TX_ATENDENTE"), QStringLiteral("ID_FUNCIONARIO"), m.tblAtendentes,
        QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("TX_NOME"));
    ds->addLookupField(QStringLiteral("TX_SITUACAO"), QStringLiteral("ID_SITUACAO"), m.tblSituacoes,
        QStringLiteral("ID_SITUACAO"), QStringLiteral("TX_DESCRICAO"));
    return ds;
}

void HistoricosRelvanta::LigarFinanceiro(TdtmFiscaloria &fiscaloria)
{
    m_modulo.tblClientesHistorico->setMaster(fiscaloria.tblClientes, { ligacao("ID_CLIENTE") });
}
