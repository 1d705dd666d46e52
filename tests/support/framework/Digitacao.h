#pragma once

#include <QLineEdit>
#include <QTest>

// A clerk's typing into a line edit: the old text selected and typed over,
// key by key.
namespace Digitacao {

inline void Digitar(QLineEdit *campo, const QString &texto)
{
    campo->setFocus();
    campo->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(campo, Qt::Key_Delete);
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Typed, then Enter: the field's editing is finished.
inline void DigitarEConfirmar(QLineEdit *campo, const QString &texto)
{
    Digitar(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
}

} // namespace Digitacao
