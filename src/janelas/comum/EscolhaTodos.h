#pragma once

#include <QObject>
#include <QString>

class Dataset;
class QCheckBox;
class QComboBox;
struct EscolhaRelatorio;

// A drop-down over a registry paired with its "Todos"/"Todas" box: entering
// the drop-down unticks the box, entering the box clears the drop-down.
// For the attendants, the drop-down offers only the active ones while it
// has the focus (the name chosen stays).
class EscolhaTodos : public QObject
{
    Q_OBJECT
public:
    EscolhaTodos(QComboBox *combo, QCheckBox *todos, Dataset *lista, const QString &chave, const QString &exibido,
        bool somenteAtivosComFoco = false);

    // The key chosen (0 when nothing is) and its text.
    int id() const;
    QString texto() const;
    bool todos() const;
    EscolhaRelatorio escolha() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Preencher(bool somenteAtivos);

    QComboBox *m_combo;
    QCheckBox *m_todos;
    Dataset *m_lista;
    QString m_chave;
    QString m_exibido;
    bool m_somenteAtivos;
};
