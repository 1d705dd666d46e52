/*
 * Provides test doubles for the program's services. The prompter records every dialog and replays
 * queued answers, typed texts and file names. The clock, launcher and print dialog record their
 * calls and return configured results, and the progress counts its steps. FakeServices installs
 * fresh instances into Services, keeps raw pointers to them for the test, and resets each service
 * on destruction.
 */
#include "support/framework/FakeServices.h"

#include <QPrinter>

MessageAnswer ScriptedPrompter::message(MessageType type, const QString &text, MessageButtons buttons)
{
    shown.append({ type, text, buttons });
    // Queued answers are used first, in order. After that, Yes/No questions get Yes and every
    // other message gets Ok.
    if (!answers.isEmpty())
        return answers.takeFirst();
    const bool pergunta = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
        || buttons == MessageButtons::YesNoDefaultNo;
    return pergunta ? MessageAnswer::Yes : MessageAnswer::Ok;
}

QString ScriptedPrompter::input(const QString &title, const QString &prompt, const QString &value)
{
    shown.append({ MessageType::Information, title + QLatin1Char('\n') + prompt, MessageButtons::OkCancel });
    // Recorded as an Information message; returns the next queued text, or the proposed value when
    // none is queued.
    return typed.isEmpty() ? value : typed.takeFirst();
}

QStringList ScriptedPrompter::texts() const
{
    QStringList textos;
    for (const ShownMessage &m : shown)
        textos.append(m.text);
    return textos;
}

QString ScriptedPrompter::openFile(const QString &title, const QString &filter, const QString &)
{
    shown.append({ MessageType::Information, title + QLatin1Char('\n') + filter, MessageButtons::OkCancel });
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedPrompter::saveFile(
    const QString &title, const QString &filter, const QString &defaultSuffix, const QString &)
{
    // Delegates so that save dialogs are recorded and answered from the same files queue as open
    // dialogs.
    return openFile(title, filter, defaultSuffix);
}

bool FakeClock::setLocalTime(const QDateTime &moment)
{
    setTimes.append(moment);
    return !refuse;
}

bool FakeLauncher::startProgram(const QString &program, const QStringList &arguments)
{
    started.append((QStringList { program } + arguments).join(QLatin1Char(' ')));
    return succeed;
}

bool FakeLauncher::openDocument(const QString &documentOrUrl)
{
    opened.append(documentOrUrl);
    return succeed;
}

bool FakePrintDialogs::choosePrinter(QPrinter &printer, int pageCount, QWidget *)
{
    ++shown;
    lastPageCount = pageCount;
    // The printer is switched to PDF output only when the dialog accepts and a file name was
    // given.
    if (accept && !outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
    }
    return accept;
}

void FakeProgress::start(const QString &text, int total)
{
    texts.append(text);
    steps = total;
    done = 0;
    active = true;
}

void FakeProgress::advance()
{
    ++done;
    // The callback lets a test act in the middle of a run, given the number of steps done so far.
    if (onAdvance)
        onAdvance(done);
}

FakeServices::FakeServices()
{
    auto p = std::make_unique<ScriptedPrompter>();
    auto c = std::make_unique<FakeClock>();
    auto h = std::make_unique<FakeHostInfo>();
    auto l = std::make_unique<FakeLauncher>();
    // The raw pointers are taken before ownership moves into Services, so the test can still reach
    // and configure each fake.
    prompter = p.get();
    clock = c.get();
    host = h.get();
    launcher = l.get();
    auto d = std::make_unique<FakePrintDialogs>();
    printDialogs = d.get();
    Services::setPrintDialogs(std::move(d));
    Services::setPrompter(std::move(p));
    Services::setClock(std::move(c));
    Services::setHost(std::move(h));
    Services::setLauncher(std::move(l));
    auto pr = std::make_unique<FakeProgress>();
    progress = pr.get();
    Services::setProgress(std::move(pr));
    auto pc = std::make_unique<ThrowingProcessControl>();
    process = pc.get();
    Services::setProcess(std::move(pc));
}

FakeServices::~FakeServices()
{
    // Each service is reset to null, so no fake stays installed after this object is gone.
    Services::setPrompter(nullptr);
    Services::setClock(nullptr);
    Services::setHost(nullptr);
    Services::setLauncher(nullptr);
    Services::setPrintDialogs(nullptr);
    Services::setProgress(nullptr);
    Services::setProcess(nullptr);
}
