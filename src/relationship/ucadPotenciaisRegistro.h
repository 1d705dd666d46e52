#pragma once

#include "framework/umstMaster.h"

#include <memory>

class TdtmRelvanta;
struct AcaoGrupo;
namespace Ui {
class ucadPotenciaisRegistro;
}

// "Potenciais - Registro de Ação": one history entry for every prospect of
// the list the prospect window shows (the marked ones, after the labels).
// "Registrar" records the date, the action, attendant and situation chosen
// and the remarks, and closes; a date left empty is refused. "NÃO
// Registrar" closes.
class TcadPotenciaisRegistro : public TmstMaster
{
    Q_OBJECT
public:
    explicit TcadPotenciaisRegistro(TdtmRelvanta &relvanta, QWidget *parent = nullptr);
    ~TcadPotenciaisRegistro() override;

    Ui::ucadPotenciaisRegistro &ui() const { return *m_ui; }
    AcaoGrupo Acao() const;
    // True when the entries were written (the window then closes).
    bool Registrar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TdtmRelvanta &m_relvanta;
    std::unique_ptr<Ui::ucadPotenciaisRegistro> m_ui;
};
