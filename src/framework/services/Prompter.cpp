/*
 * Shows message, input and file boxes through Qt widgets. The base Prompter's input, openFile and
 * saveFile answer as if the user had cancelled. message maps the type to an icon and the button
 * set to captioned buttons, picks the default and escape buttons, and widens the box for its
 * title. The file choices turn a "|"-separated filter into Qt's ";;" form before showing a
 * QFileDialog.
 */
#include "framework/services/Prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// What a title bar takes besides its text: the window icon, the buttons
// to minimise, maximise and close, and margins.
constexpr int EspacoBarraTitulo = 200;

QMessageBox::Icon iconFor(MessageType type)
{
    switch (type) {
    case MessageType::Information:
        return QMessageBox::Information;
    case MessageType::Warning:
        return QMessageBox::Warning;
    case MessageType::Error:
        return QMessageBox::Critical;
    case MessageType::Confirmation:
        return QMessageBox::Question;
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
    const ButtonChoice ok { MessageAnswer::Ok, "OK", QMessageBox::AcceptRole };
    // The "&" makes S and N keyboard shortcuts.
    const ButtonChoice yes { MessageAnswer::Yes, "&Sim", QMessageBox::YesRole };
    const ButtonChoice no { MessageAnswer::No, "&Não", QMessageBox::NoRole };
    const ButtonChoice cancel { MessageAnswer::Cancel, "Cancelar", QMessageBox::RejectRole };
    switch (buttons) {
    case MessageButtons::Ok:
        return { ok };
    case MessageButtons::YesNo:
    case MessageButtons::YesNoDefaultNo:
        return { yes, no };
    case MessageButtons::YesNoCancel:
        return { yes, no, cancel };
    case MessageButtons::OkCancel:
        return { ok, cancel };
    }
    // When closing a box yields no clicked button, the answer is the last entry here: Ok, No,
    // Cancel or Cancel.
    return { ok };
}

// A short message ("Autorizado!") makes a box so narrow that the window
// manager cuts its title to "R...ta": the box is kept wide enough for the
// title beside the title bar's icon and buttons.
void ReservarTitulo(QMessageBox &box)
{
    auto *grade = qobject_cast<QGridLayout *>(box.layout());
    if (!grade)
        return;
    QFont fonte = box.font();
    fonte.setBold(true);
    // The title is measured in bold as an estimate of the title bar's font. The spacer goes in a
    // new row across all columns, so it sets a minimum width without moving other items.
    const int largura = QFontMetrics(fonte).horizontalAdvance(box.windowTitle()) + EspacoBarraTitulo;
    grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grade->rowCount(), 0, 1,
        grade->columnCount());
}

} // namespace

MessageAnswer WidgetPrompter::message(MessageType type, const QString &text, MessageButtons buttons)
{
    QString shown = text;
    // "\r\n" is replaced before a lone "\r", so "a\r\nb" breaks the line once, not twice.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(
        iconFor(type), QApplication::applicationName(), shown, QMessageBox::NoButton, QApplication::activeWindow());
    QMap<QAbstractButton *, MessageAnswer> answers;
    const QList<ButtonChoice> choices = buttonsFor(buttons);
    for (const ButtonChoice &item : choices) {
        QPushButton *button = box.addButton(QString::fromUtf8(item.caption), item.role);
        answers.insert(button, item.answer);
        // For YesNoDefaultNo the default is "Não". Otherwise the first button added becomes the
        // default, because the later ones find a default already set.
        const bool padrao
            = buttons == MessageButtons::YesNoDefaultNo ? item.answer == MessageAnswer::No : !box.defaultButton();
        if (padrao)
            box.setDefaultButton(button);
    }
    if (buttons == MessageButtons::YesNoDefaultNo)
        box.setEscapeButton(box.defaultButton());
    ReservarTitulo(box);
    box.exec();
    // A null or unknown clicked button gives the last choice, so closing a YesNoCancel box answers
    // Cancel.
    return answers.value(box.clickedButton(), choices.last().answer);
}

QString Prompter::input(const QString &, const QString &, const QString &value)
{
    // Prompters with no input box return the starting value, as if the box were cancelled.
    return value;
}

QString WidgetPrompter::input(const QString &title, const QString &prompt, const QString &value)
{
    bool ok = false;
    const QString texto
        = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, value, &ok);
    // A cancelled box returns the starting value, not the empty text.
    return ok ? texto : value;
}

QString Prompter::openFile(const QString &, const QString &, const QString &)
{
    // The base prompter answers as if the dialog were cancelled.
    return {};
}

QString Prompter::saveFile(const QString &, const QString &, const QString &, const QString &)
{
    return {};
}

namespace {

// "Texto (*.txt)|*.txt|Todos (*.*)|*.*" as the file dialog writes it:
// the descriptions, one a line, each naming its patterns.
QString filtroDialogo(const QString &filtro)
{
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList linhas;
    for (qsizetype i = 0; i < partes.size(); i += 2) {
        const QString descricao = partes.at(i).trimmed();
        const QString padroes = i + 1 < partes.size() ? partes.at(i + 1) : QString();
        // A description that already names its patterns, or one without patterns (such as a
        // trailing odd part), is kept as it is.
        if (descricao.contains(QLatin1Char('(')) || padroes.isEmpty())
            linhas.append(descricao);
        else
            linhas.append(descricao + QStringLiteral(" (")
                + QString(padroes).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return linhas.join(QStringLiteral(";;"));
}

QString escolherArquivo(QFileDialog::AcceptMode modo, const QString &titulo, const QString &filtro,
    const QString &sufixo, const QString &sugerido)
{
    QFileDialog dialogo(QApplication::activeWindow(), titulo, sugerido, filtroDialogo(filtro));
    dialogo.setAcceptMode(modo);
    // Opening requires an existing file. Saving accepts a new name, and the default suffix is
    // added when the name has none.
    dialogo.setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(sufixo);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

} // namespace

QString WidgetPrompter::openFile(const QString &title, const QString &filter, const QString &defaultSuffix)
{
    return escolherArquivo(QFileDialog::AcceptOpen, title, filter, defaultSuffix, {});
}

QString WidgetPrompter::saveFile(
    const QString &title, const QString &filter, const QString &defaultSuffix, const QString &suggestedName)
{
    return escolherArquivo(QFileDialog::AcceptSave, title, filter, defaultSuffix, suggestedName);
}
