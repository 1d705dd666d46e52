#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class CatalogosRelvanta;
class DataSource;
class Dataset;
class GeografiaRelvanta;
class HistoricosRelvanta;
class PotenciaisRelvanta;
struct RegraTabela;
class TdtmFiscaloria;
class TdtmSistema;

// The relationship data module: Relvanta's own tables (CRM_), the attendants
// (employees of the attendant function) and their record rules. Created once
// at start-up, after the main window and before the finance module; it lives
// until the process ends. The rules live by subject in CatalogosRelvanta,
// GeografiaRelvanta, PotenciaisRelvanta and HistoricosRelvanta, which also
// create their datasets.
class TdtmRelvanta : public QObject
{
    Q_OBJECT
public:
    explicit TdtmRelvanta(TdtmSistema &sistema, QObject *parent = nullptr);
    ~TdtmRelvanta() override;

    TdtmSistema &sistema() const { return m_sistema; }
    // A dataset of the module over its SQL, with the record rules of its
    // table (key from the counter, defaults, master first, stamps).
    Dataset *NovaTabela(const QString &nome, const QString &sql, const RegraTabela &regra);
    GeografiaRelvanta &geografia() const { return *m_geografia; }
    PotenciaisRelvanta &potenciais() const { return *m_potenciais; }

    // Hangs the client and supplier histories on the finance module's
    // datasets and gives its clients the segment and activity lookups
    // (the finance module is created after this one).
    void LigarFinanceiro(TdtmFiscaloria &fiscaloria);

    // How a window presents a field: display format and edit mask (empty
    // when the field has none).
    struct Apresentacao
    {
        QString formato;
        QString mascara;
    };
    Apresentacao apresentacao(const Dataset *dataset, const QString &campo) const;
    void definirApresentacao(Dataset *dataset, const QString &campo, const Apresentacao &apresentacao);

    // The data source of a dataset: "dts" and the dataset's name without
    // "tbl" (dtsPotenciais for tblPotenciais); null for a foreign dataset.
    DataSource *dataSource(const Dataset *dataset) const { return m_fontes.value(dataset); }

    // Settings and attendants.
    Dataset *tblConfiguracao = nullptr;
    Dataset *tblAtendentes = nullptr;
    // Catalogues.
    Dataset *tblAcoes = nullptr;
    Dataset *tblSituacoes = nullptr;
    Dataset *tblOrigens = nullptr;
    Dataset *tblSegmentos = nullptr;
    Dataset *tblAtividades = nullptr;
    Dataset *tblPerfisPotenciais = nullptr;
    Dataset *tblPerfisClientes = nullptr;
    Dataset *tblPerfisFornecedores = nullptr;
    // Geography.
    Dataset *tblRegioes = nullptr;
    Dataset *tblPaises = nullptr;
    Dataset *tblEstados = nullptr;
    Dataset *tblCidades = nullptr;
    Dataset *tblBairros = nullptr;
    // Prospects and histories.
    Dataset *tblPotenciais = nullptr;
    Dataset *tblPotenciaisContatos = nullptr;
    Dataset *tblPotenciaisHistorico = nullptr;
    Dataset *tblClientesHistorico = nullptr;
    Dataset *tblFornecedoresHistorico = nullptr;

    DataSource *dtsConfiguracao = nullptr;
    DataSource *dtsAtendentes = nullptr;
    DataSource *dtsAcoes = nullptr;
    DataSource *dtsSituacoes = nullptr;
    DataSource *dtsOrigens = nullptr;
    DataSource *dtsSegmentos = nullptr;
    DataSource *dtsAtividades = nullptr;
    DataSource *dtsPerfisPotenciais = nullptr;
    DataSource *dtsPerfisClientes = nullptr;
    DataSource *dtsPerfisFornecedores = nullptr;
    DataSource *dtsRegioes = nullptr;
    DataSource *dtsPaises = nullptr;
    DataSource *dtsEstados = nullptr;
    DataSource *dtsCidades = nullptr;
    DataSource *dtsBairros = nullptr;
    DataSource *dtsPotenciais = nullptr;
    DataSource *dtsPotenciaisContatos = nullptr;
    DataSource *dtsPotenciaisHistorico = nullptr;
    DataSource *dtsClientesHistorico = nullptr;
    DataSource *dtsFornecedoresHistorico = nullptr;

private:
    void CriarFontes();

    TdtmSistema &m_sistema;
    std::unique_ptr<CatalogosRelvanta> m_catalogos;
    std::unique_ptr<GeografiaRelvanta> m_geografia;
    std::unique_ptr<PotenciaisRelvanta> m_potenciais;
    std::unique_ptr<HistoricosRelvanta> m_historicos;
    QHash<const Dataset *, DataSource *> m_fontes;
    QHash<QString, Apresentacao> m_apresentacoes;
};
