#include "framework/services/Prompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconFor(MessageType type)
{
    switch (type) {
    case MessageType::Information: return QMessageBox::Information;
    case MessageType::Warning: return QMessageBox::Warning;
    case MessageType::Error: return QMessageBox::Critical;
    case MessageType::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

struct ButtonChoice
{
    MessageAnswer answer;
    const char *caption;
    QMessageBox::ButtonRole role;
};

QList<ButtonChoice> buttonsFor(MessageButtons buttons)
{
    const ButtonChoice ok{MessageAnswer::Ok, "OK", QMessageBox::AcceptRole};
    const ButtonChoice yes{MessageAnswer::Yes, "&Sim", QMessageBox::YesRole};
    const ButtonChoice no{MessageAnswer::No, "&Não", QMessageBox::NoRole};
    const ButtonChoice cancel{MessageAnswer::Cancel, "Cancelar", QMessageBox::RejectRole};
    switch (buttons) {
    case MessageButtons::Ok: return {ok};
    case MessageButtons::YesNo: return {yes, no};
    case MessageButtons::YesNoCancel: return {yes, no, cancel};
    case MessageButtons::OkCancel: return {ok, cancel};
    }
    return {ok};
}

} // namespace

MessageAnswer WidgetPrompter::message(MessageType type, const QString &text, MessageButtons buttons)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(iconFor(type), QApplication::applicationName(), shown, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QMap<QAbstractButton *, MessageAnswer> answers;
    const QList<ButtonChoice> choices = buttonsFor(buttons);
    for (const ButtonChoice &item : choices) {
        QPushButton *button = box.addButton(QString::fromUtf8(item.caption), item.role);
        answers.insert(button, item.answer);
        if (!box.defaultButton())
            box.setDefaultButton(button);
    }
    box.exec();
    return answers.value(box.clickedButton(), choices.last().answer);
}

QString Prompter::input(const QString &, const QString &, const QString &value)
{
    return value;
}

QString WidgetPrompter::input(const QString &title, const QString &prompt, const QString &value)
{
    bool ok = false;
    const QString texto =
        QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, value, &ok);
    return ok ? texto : value;
}
