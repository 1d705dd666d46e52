#pragma once

#include <QString>

// Every message box of the program goes through a Prompter, so that whole
// flows can run in tests without a display and without blocking.
enum class MessageType { Information, Warning, Error, Confirmation };
// YesNoDefaultNo: a question whose "Sim" destroys or overwrites something
// (delete, bulk conversion, discarding typed data): Enter answers "Não".
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel, YesNoDefaultNo };
enum class MessageAnswer { Ok, Yes, No, Cancel };

class Prompter
{
public:
    virtual ~Prompter() = default;
    // Texts may break lines with "\r" (as the stored messages do) or "\n".
    virtual MessageAnswer message(MessageType type, const QString &text, MessageButtons buttons = MessageButtons::Ok)
        = 0;
    // An input box with a title, a prompt and a starting value; the text
    // typed, or the starting value when the box is cancelled.
    virtual QString input(const QString &title, const QString &prompt, const QString &value);
    // A file to read or to write, chosen in a file dialog. The filter pairs
    // descriptions and patterns with "|" ("Arquivo Texto (*.txt)|*.txt");
    // the default suffix is added to a name typed without one. Empty when
    // the dialog is cancelled.
    virtual QString openFile(const QString &title, const QString &filter, const QString &defaultSuffix);
    virtual QString saveFile(
        const QString &title, const QString &filter, const QString &defaultSuffix, const QString &suggestedName);
};

// Message boxes on screen, with Portuguese button captions.
class WidgetPrompter : public Prompter
{
public:
    MessageAnswer message(MessageType type, const QString &text, MessageButtons buttons) override;
    QString input(const QString &title, const QString &prompt, const QString &value) override;
    QString openFile(const QString &title, const QString &filter, const QString &defaultSuffix) override;
    QString saveFile(const QString &title, const QString &filter, const QString &defaultSuffix,
        const QString &suggestedName) override;
};
