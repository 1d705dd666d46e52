#pragma once

#include <QLineEdit>

class DataSource;

// A search box over one field of a DataSource: as the user types, the
// dataset's cursor goes to the first row whose field starts with the typed
// text (without regard to case), and the box completes the text with the rest
// of that row's value, selected, so that the next key narrows the search
// ("Car" finds "Carla" and shows "Carla" with "la" selected). Backspace and
// Delete only remove; a text no row starts with leaves the cursor where it
// was and reports notFound. Enter (returnPressed) stays in the box.
// Set to "containing", it goes to the first row whose field holds the text
// anywhere, and completes nothing.
class IncrementalSearch : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString fieldName READ fieldName WRITE setFieldName)
public:
    explicit IncrementalSearch(QWidget *parent = nullptr);
    IncrementalSearch(DataSource *source, const QString &fieldName, QWidget *parent = nullptr);

    DataSource *dataSource() const { return m_source; }
    void setDataSource(DataSource *source) { m_source = source; }
    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name) { m_fieldName = name; }
    bool containing() const { return m_containing; }
    void setContaining(bool containing) { m_containing = containing; }

    // The text the user typed (the box's text without the completion).
    QString typedText() const;
    // Goes to the first row starting with text; false when there is none.
    bool search(const QString &text);

Q_SIGNALS:
    void found();
    void notFound(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onTextEdited(const QString &text);

    DataSource *m_source = nullptr;
    QString m_fieldName;
    bool m_complete = true;
    bool m_containing = false;
};
