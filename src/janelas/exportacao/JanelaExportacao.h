#pragma once

#include "framework/umstMaster.h"
#include "relationship/exportacao/Exportacao.h"

#include <memory>

namespace Ui {
class JanelaExportacao;
}

// The export window of the client and prospect registries: " Tipo "
// ("Lista de E-Mails" or "Cadastro Completo"), " Formato " ("Excel",
// "CSV (,)" or "CSV (;)") and "Exportar", which asks the file and writes
// it. The window closes once the file is written; a cancelled dialog or a
// file that cannot be written leaves it open.
class JanelaExportacao : public TmstMaster
{
    Q_OBJECT
public:
    JanelaExportacao(const QString &nome, const QString &titulo, Exportacao exportacao, QWidget *parent = nullptr);
    ~JanelaExportacao() override;

    Ui::JanelaExportacao &ui() const { return *m_ui; }
    ConsultaExportacao::Tipo Tipo() const;
    Exportacao::Formato Formato() const;
    // True when the file was written (the window then closes).
    bool Exportar();

private:
    Exportacao m_exportacao;
    std::unique_ptr<Ui::JanelaExportacao> m_ui;
};
