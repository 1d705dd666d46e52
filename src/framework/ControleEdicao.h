#pragma once

#include "framework/services/Prompter.h"

#include <QObject>
#include <QString>

class DataSource;
class QDialog;
class QLabel;

// The editing rules the list and the record windows share, by composition:
// the guard against leaving pending changes, the delete with its question,
// the refresh, the last-change panel, and Esc that never closes the window.
// What differs between the windows (texts, kinds of message, how much of
// the user's name the panel shows) comes as parameters.
class ControleEdicao : public QObject
{
    Q_OBJECT
public:
    struct Parametros
    {
        QString pendentes; // the pending-changes message
        MessageType tipoPendentes = MessageType::Information;
        QString apagarRecusado; // a delete the database refused
        MessageType tipoApagarRecusado = MessageType::Information;
        bool apagarExigeSemPendencias = false; // Apagar first checks for pending changes
        int corteUsuario = 0; // characters of the user's name on the panel
    };

    // Closing the window while a row is being edited is refused with the
    // pending-changes message; Esc pressed anywhere in the window and left by
    // its control is dropped. The window's done() asks SemPendencias itself.
    ControleEdicao(QDialog *janela, DataSource *fonte, QLabel *painelAlteracao, const Parametros &parametros);

    // True when nothing is being edited; otherwise shows the pending-changes
    // message and returns false.
    bool SemPendencias();
    // Asks "Deseja apagar este registro?" and deletes the current row; a
    // refusal of the database gets the window's message.
    void Apagar();
    // Commits and re-reads the window's dataset, unless a row is being edited.
    void Atualizar();
    // Brings the last-change panel up to date.
    void MostrarUltimaAlteracao();

    static inline const QString PerguntaApagar = QStringLiteral("Deseja apagar este registro?");

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDialog *m_janela;
    DataSource *m_fonte;
    QLabel *m_painelAlteracao;
    Parametros m_parametros;
};
