#pragma once

#include <QObject>

class TdtmSistema;

// The relationship data module: Relvanta's own tables (CRM_) and their rules.
// Created once at start-up, after the main window; it lives until the
// process ends.
class TdtmRelvanta : public QObject
{
    Q_OBJECT
public:
    explicit TdtmRelvanta(TdtmSistema &sistema, QObject *parent = nullptr);

private:
    TdtmSistema &m_sistema;
};
