#pragma once

#include <QObject>
#include <QVariant>

class Dataset;
class TdtmFiscaloria;
class TdtmSistema;

// The stock-and-sales product's data module, as far as Relvanta uses it: the
// lookups of the client window (salespeople, CFOP, routes, sales points,
// referrers), the client's purchase history, and the catalogues its start-up
// maintenance fills. Creating it brings the product's tables up to date.
class TdtmMerka : public QObject
{
    Q_OBJECT
public:
    TdtmMerka(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, QObject *parent = nullptr);

    Dataset *tblVendedores;
    Dataset *tblCFOP;
    Dataset *tblRotas;
    Dataset *tblPontosVenda;
    Dataset *tblIndicacoes;
    Dataset *tblClientesMovimento; // detail of dtmFiscaloria.tblClientes
    Dataset *tblSeries;
    Dataset *tblTipos;
    Dataset *tblConfiguracao;

    // The credit summary of the current client of dtmFiscaloria.tblClientes
    // (in edit or insert): available credit, purchases, last purchase and
    // balance, written into the row for the window to post.
    void AtualizarResumoCliente();

private:
    QVariantList Consultar(const QString &sql, const QVariantMap &parametros, const QStringList &campos);

    void CriarDatasets(TdtmFiscaloria &fiscaloria);
    void AtualizarBanco();
    void CriarSeriePadrao();
    void CriarIndiceSerie();
    void CriarTiposProduto();
    void ExecutarConsulta(const QString &sql);
    void ExecutarScript(const QString &sql);

    TdtmSistema &m_sistema;
    TdtmFiscaloria &m_fiscaloria;
};
