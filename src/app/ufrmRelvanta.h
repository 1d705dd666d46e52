#pragma once

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QTimer;
class TdtmSistema;

// The main window: the company's logo, the menus and toolbar that open every
// function of the program, and the login at first display and at logoff.
class TfrmRelvanta : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmRelvanta(TdtmSistema &sistema, QWidget *parent = nullptr);

    static inline const QString ModuloRelvanta = QStringLiteral("RELVANTA");
    static inline const QString TituloAplicacao = QStringLiteral("Relvanta");

    QLabel *imgFundo; // a FundoPrincipal: the logo, or the program's name
    QLabel *lblUsuario; // status panel 0
    QLabel *lblDados; // status panel 1
    QTimer *tmrLogin;

    // The menu item of that name ("mnuClientes", "mnuSobre", ...).
    QAction *acao(const QString &nome) const { return m_acoes.value(nome); }
    // Gives a menu item the window it opens (created and shown modally by
    // the function), enabling it unless its right is refused. Items without
    // one stay disabled.
    void DefinirJanela(const QString &nome, std::function<void(QWidget *)> abrir, bool cursorEspera = true);
    // Enables the items with a window by the rights of the user logged in.
    void AplicarDireitos();
    // The menu items given a window, in the order they were given one.
    const QStringList &Janelas() const { return m_janelas; }
    // A dashboard in the centre instead of the logo (kept, hidden).
    void DefinirPainel(QWidget *painel);

Q_SIGNALS:
    // A successful login (the first and each after a logoff).
    void Entrou();
    // The window of the menu item was closed (the function returned).
    void JanelaFechada(const QString &nome);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CriarMenus();
    void CriarBarraFerramentas();
    void MostrarDadosEmpresa();
    void MostrarLogo(const QByteArray &imagem);
    void tmrLoginTimer();
    void EfetuarLogoff();
    // The item's right, if it has one, is held by the user's group.
    bool Permitido(const QString &nome) const;
    // Starts one of the suite's programs; one that is missing is reported.
    void IniciarBackup();
    void IniciarPrograma(const QString &descricao, const QString &programa, const QStringList &argumentos);

    TdtmSistema &m_sistema;
    QHash<QString, QAction *> m_acoes;
    QHash<QString, QString> m_direitos; // item -> right
    QStringList m_janelas;
    bool m_mostrada = false;
};
