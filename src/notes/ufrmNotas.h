#pragma once

#include "framework/umstMaster.h"

class QCheckBox;
class QPlainTextEdit;
class TdtmSistema;

// What is new in the running version, with the per-user switch that hides
// it at login.
class TfrmNotas : public TmstMaster
{
    Q_OBJECT
public:
    explicit TfrmNotas(TdtmSistema &sistema, QWidget *parent = nullptr);

    QPlainTextEdit *memNotas;
    QCheckBox *chkOcultarNotas;

    // The text shown: product, version and the notes of this version.
    static QStringList Linhas(const QStringList &notas);

protected:
    void done(int resultado) override;

private:
    TdtmSistema &m_sistema;
};

// Shows the release notes unless the user has hidden them.
void ExibirNotasVersao(TdtmSistema &sistema, QWidget *parent = nullptr);
