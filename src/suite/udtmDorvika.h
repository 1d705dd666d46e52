#pragma once

#include <QObject>

class Dataset;
class TdtmFiscaloria;
class TdtmSistema;

// The work-order product's data module, as far as Relvanta uses it: the
// client's equipment, the product's settings and its numbered documents.
// Creating it brings the product's tables and document counters up to date.
class TdtmDorvika : public QObject
{
    Q_OBJECT
public:
    TdtmDorvika(TdtmSistema &sistema, TdtmFiscaloria &fiscaloria, QObject *parent = nullptr);

    Dataset *tblClientesEquipamentos; // detail of dtmFiscaloria.tblClientes
    Dataset *tblConfiguracao;
    Dataset *tblOrcamentos;
    Dataset *tblOrdens;
    Dataset *tblNotas;

private:
    void CriarDatasets(TdtmFiscaloria &fiscaloria);
    void AtualizarBanco();
    void CriarConfiguracao();
    void CriarIndiceLancamento();
    void CriarNumeracoes();

    TdtmSistema &m_sistema;
};
