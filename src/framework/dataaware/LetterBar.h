#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class DataSource;

// A row of buttons "A" to "Z". A click moves the data source's dataset to
// the first row, in the order the rows are loaded, whose field starts with
// that letter (without regard to case). Only the loaded rows are searched.
// A check set by the window may stop the move (pending changes).
class LetterBar : public QWidget
{
    Q_OBJECT
public:
    explicit LetterBar(QWidget *parent = nullptr);
    LetterBar(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_source = source; }
    void setFieldName(const QString &name) { m_fieldName = name; }
    void setCheck(std::function<bool()> check) { m_check = std::move(check); }

    // Goes to the first row starting with the letter; false when none does
    // (the current row stays).
    bool goToLetter(QChar letter);

Q_SIGNALS:
    void letterClicked(QChar letter);

private:
    DataSource *m_source = nullptr;
    QString m_fieldName;
    std::function<bool()> m_check;
};
