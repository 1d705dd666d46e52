#pragma once

#include <QObject>

class Dataset;
class TdtmSistema;

// The personnel product's data module, as far as Relvanta uses it: the job
// functions edited and looked up by the registries.
class TdtmTalvo : public QObject
{
    Q_OBJECT
public:
    explicit TdtmTalvo(TdtmSistema &sistema, QObject *parent = nullptr);

    Dataset *tblFuncoes;
};
