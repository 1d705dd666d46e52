#pragma once

#include <QDialog>

class QStatusBar;
class QVBoxLayout;

// The plain base window: modal, centred, Enter moves to the next control and
// Esc closes it; a status bar at the bottom. Descendants put their controls
// into conteudo().
class TmstMaster : public QDialog
{
    Q_OBJECT
public:
    // The name is the window's component name (for example "frmSenha");
    // creating the window makes it the current form of the error log unless
    // marcarFormulario is false.
    explicit TmstMaster(const QString &nome, QWidget *parent = nullptr, bool marcarFormulario = true);

    QWidget *conteudo() const { return m_conteudo; }
    QStatusBar *stbStatus() const { return m_status; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Esc closes the window through the key filter only (not from a memo,
    // a grid or another control that keeps its own keys).
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_conteudo;
    QStatusBar *m_status;
};

// Shared by the base windows.
namespace Formulario {
// Sets the current form of the error log.
void Marcar(const QString &nome);
// Centres a window on its screen.
void Centralizar(QWidget *janela);
// Puts the mouse cursor back to normal (a window opened with the hourglass).
void CursorNormal();
// The hourglass, until the next window is activated.
void CursorEspera();
} // namespace Formulario
