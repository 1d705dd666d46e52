#pragma once

#include <QObject>
#include <QPointer>

class QLocalServer;
class QWidget;

// One running instance per user answers on a local socket. A second start
// finds it and, unless the user wants a second instance, asks it to come
// forward and ends.
class InstanciaUnica : public QObject
{
    Q_OBJECT
public:
    explicit InstanciaUnica(const QString &nome = NomePadrao(), QObject *parent = nullptr);

    static QString NomePadrao();

    // True when this start should go on: no other instance runs, or the user
    // answered "Sim" to opening another one. "Não" brings the running
    // instance forward.
    bool Continuar();

    // The window brought forward when another start asks for it.
    void DefinirJanela(QWidget *janela) { m_janela = janela; }

    static inline const QString Pergunta = QStringLiteral("O RELVANTA já está aberto, deseja abrir novamente?");

private:
    bool AvisarOutraInstancia();
    void Escutar();
    void TrazerParaFrente();
    void ColocarNaTela();

    QString m_nome;
    QLocalServer *m_servidor = nullptr;
    QPointer<QWidget> m_janela;
};
