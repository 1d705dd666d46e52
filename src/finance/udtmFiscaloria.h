#pragma once

#include <QObject>

class Dataset;
class TdtmSistema;

// The finance data module: the finance product's tables (FSC_) that Relvanta
// shares. Created once at start-up; it lives until the process ends.
class TdtmFiscaloria : public QObject
{
    Q_OBJECT
public:
    explicit TdtmFiscaloria(TdtmSistema &sistema, QObject *parent = nullptr);

    Dataset *tblClientes;

private:
    TdtmSistema &m_sistema;
};
