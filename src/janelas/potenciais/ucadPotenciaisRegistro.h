#pragma once

#include "framework/umstMaster.h"

#include <memory>

class Dataset;
class TdtmRelvanta;
struct AcaoGrupo;
namespace Ui {
class ucadPotenciaisRegistro;
}

// "Potenciais - Registro de Ação": one history entry for every prospect of
// the list the prospect window shows (the marked ones, after the labels).
// "Registrar" records the date, the action, attendant and situation chosen
// and the remarks, and closes; the date starts as today, and a date left
// empty is refused. "NÃO Registrar" closes.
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
    // The same window over another list and its history (the client
    // registration).
    TcadPotenciaisRegistro(TdtmRelvanta &relvanta, const QString &nome, const QString &titulo, Dataset &lista,
        Dataset &historico, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    Dataset &m_lista;
    Dataset &m_historico;
    std::unique_ptr<Ui::ucadPotenciaisRegistro> m_ui;
};
