#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class DataLineEdit;
class DataSource;
class QLabel;

// Two presentations of one form, chosen by a field of the current row: a
// person or a company shows other captions and edits other fields
// ("CPF" over TX_CPF, or "CNPJ" over TX_CNPJ). The first presentation is
// shown when the field holds the value given, the second otherwise (an
// empty field included). It follows every move and every change of the
// field.
class PresentationSwitch : public QObject
{
    Q_OBJECT
public:
    // An empty mask keeps the edit's own (a date edit's).
    struct Edit
    {
        QString fieldName;
        QString editMask;
    };

    PresentationSwitch(DataSource *source, const QString &fieldName, const QString &value, QObject *parent = nullptr);

    void addLabel(QLabel *label, const QString &matching, const QString &other);
    void addEdit(DataLineEdit *edit, const Edit &matching, const Edit &other);

    // The field holds the value (the first presentation is shown).
    bool matches() const;
    void apply();

Q_SIGNALS:
    void switched(bool matching);

private:
    struct LabelTexts
    {
        QPointer<QLabel> label;
        QString matching;
        QString other;
    };
    struct EditFields
    {
        QPointer<DataLineEdit> edit;
        Edit matching;
        Edit other;
        QString ownMask; // the edit's mask when it was added
    };

    DataSource *m_source;
    QString m_fieldName;
    QString m_value;
    QList<LabelTexts> m_labels;
    QList<EditFields> m_edits;
    int m_shown = -1;
};
