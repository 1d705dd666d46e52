/*
 * Sets up the relationship data module. The four subject objects are created first, and they
 * create the datasets; only then does each of the twenty tbl pointers get a DataSource registered
 * for lookup by dataset. Field presentations are kept in a hash keyed by dataset address and
 * upper-cased field name.
 */
#include "relationship/udtmRelvanta.h"

#include "data/Dataset.h"
#include "finance/RegrasClientes.h"
#include "finance/udtmFiscaloria.h"
#include "framework/dataaware/DataSource.h"
#include "relationship/CatalogosRelvanta.h"
#include "relationship/GeografiaRelvanta.h"
#include "relationship/HistoricosRelvanta.h"
#include "relationship/PotenciaisRelvanta.h"
#include "system/RegrasRegistro.h"
#include "system/udtmSistema.h"

namespace {

QString chaveApresentacao(const Dataset *dataset, const QString &campo)
{
    // With the name upper-cased, "tx_nome" and "TX_NOME" of one dataset share an entry, while the
    // same field on two datasets does not.
    return QString::number(quintptr(dataset)) + QLatin1Char('.') + campo.toUpper();
}

} // namespace

TdtmRelvanta::TdtmRelvanta(TdtmSistema &sistema, QObject *parent)
    : QObject(parent)
    , m_sistema(sistema)
{
    setObjectName(QStringLiteral("dtmRelvanta"));
    m_catalogos = std::make_unique<CatalogosRelvanta>(*this);
    m_geografia = std::make_unique<GeografiaRelvanta>(*this);
    m_potenciais = std::make_unique<PotenciaisRelvanta>(*this);
    m_historicos = std::make_unique<HistoricosRelvanta>(*this);
    // Must come after the subject objects, because CriarFontes reads every tbl pointer and its
    // object name.
    CriarFontes();
}

TdtmRelvanta::~TdtmRelvanta() = default;

Dataset *TdtmRelvanta::NovaTabela(const QString &nome, const QString &sql, const RegraTabela &regra)
{
    Dataset *ds = m_sistema.NovoDataset(this, nome, sql);
    // The table rules are applied at creation, before any window can use the dataset.
    AplicarRegras(m_sistema, *ds, regra);
    return ds;
}

void TdtmRelvanta::CriarFontes()
{
    const std::pair<Dataset *, DataSource **> fontes[] = {
        { tblConfiguracao, &dtsConfiguracao },
        { tblAtendentes, &dtsAtendentes },
        { tblAcoes, &dtsAcoes },
        { tblSituacoes, &dtsSituacoes },
        { tblOrigens, &dtsOrigens },
        { tblSegmentos, &dtsSegmentos },
        { tblAtividades, &dtsAtividades },
        { tblPerfisPotenciais, &dtsPerfisPotenciais },
        { tblPerfisClientes, &dtsPerfisClientes },
        { tblPerfisFornecedores, &dtsPerfisFornecedores },
        { tblRegioes, &dtsRegioes },
        { tblPaises, &dtsPaises },
        { tblEstados, &dtsEstados },
        { tblCidades, &dtsCidades },
        { tblBairros, &dtsBairros },
        { tblPotenciais, &dtsPotenciais },
        { tblPotenciaisContatos, &dtsPotenciaisContatos },
        { tblPotenciaisHistorico, &dtsPotenciaisHistorico },
        { tblClientesHistorico, &dtsClientesHistorico },
        { tblFornecedoresHistorico, &dtsFornecedoresHistorico },
    };
    for (const auto &[dataset, fonte] : fontes) {
        *fonte = new DataSource(dataset, this);
        (*fonte)->setObjectName(QStringLiteral("dts") + dataset->objectName().mid(3));
        // Lets dataSource find the source from the dataset; datasets outside this list give null.
        m_fontes.insert(dataset, *fonte);
    }
}

void TdtmRelvanta::LigarFinanceiro(TdtmFiscaloria &fiscaloria)
{
    m_historicos->LigarFinanceiro(fiscaloria);
    // Gives the finance clients the segment and activity datasets as lookups.
    fiscaloria.regrasClientes().LigarConsultas(tblSegmentos, tblAtividades);
}

TdtmRelvanta::Apresentacao TdtmRelvanta::apresentacao(const Dataset *dataset, const QString &campo) const
{
    // A field never set gives a default Apresentacao, with both strings empty.
    return m_apresentacoes.value(chaveApresentacao(dataset, campo));
}

void TdtmRelvanta::definirApresentacao(Dataset *dataset, const QString &campo, const Apresentacao &apresentacao)
{
    // Replaces any earlier presentation for the same dataset and field.
    m_apresentacoes.insert(chaveApresentacao(dataset, campo), apresentacao);
}
