#pragma once

#include <QObject>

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

private:
    void CriarDatasets(TdtmFiscaloria &fiscaloria);
    void AtualizarBanco();
    void CriarSeriePadrao();
    void CriarTiposProduto();
    void ExecutarConsulta(const QString &sql);
    void ExecutarScript(const QString &sql);

    TdtmSistema &m_sistema;
};
