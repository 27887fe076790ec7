/*
 * Stands in for the program's dialogs: tests queue answers with answer(), choose(), cancel() and
 * answerChoice(), and each prompt the program raises is appended to calls and consumes the queue's
 * head through take(). The head must have the prompt's type, so the queue order must match the
 * order in which the program asks. Message boxes go through answerBox(), file, folder and print
 * dialogs through answerDialog(), and choices check the scripted index against the options.
 */
#include "ScriptedPrompts.h"

#include <QTest>

namespace Cinvara::Test {

const char* promptTypeName(PromptType type)
{
    switch (type) {
    case PromptType::Message:
        return "message box";
    case PromptType::Plain:
        return "plain message";
    case PromptType::Titled:
        return "titled message box";
    case PromptType::OpenFile:
        return "open dialog";
    case PromptType::SaveFile:
        return "save dialog";
    case PromptType::OpenPicture:
        return "open-picture dialog";
    case PromptType::SavePicture:
        return "save-picture dialog";
    case PromptType::Folder:
        return "folder dialog";
    case PromptType::Print:
        return "print dialog";
    case PromptType::PrinterSetup:
        return "printer set-up dialog";
    case PromptType::Choice:
        return "choice";
    }
    // Reached only for a value outside the enumerators.
    return "prompt";
}

ScriptedPrompts& ScriptedPrompts::answer(PromptType type, Button button)
{
    // accept is true, so a dialog answered this way reports success with an empty path.
    m_script.enqueue({type, button, QString(), true});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::choose(PromptType type, const QString& path)
{
    m_script.enqueue({type, Button::Ok, path, true});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::cancel(PromptType type)
{
    // accept false makes answerDialog return false; a message box gets the Cancel button.
    m_script.enqueue({type, Button::Cancel, QString(), false});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerChoice(int index)
{
    // An index of -1 is queued as not accepted and comes back from choice() as -1.
    Scripted scripted{PromptType::Choice, Button::Ok, QString(), index >= 0};
    scripted.choice = index;
    m_script.enqueue(scripted);
    return *this;
}

void ScriptedPrompts::clear()
{
    calls.clear();
    m_script.clear();
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const PromptCall& call : calls) {
        // Dialog calls are left out; only the four text-bearing types contribute.
        if (call.type == PromptType::Message || call.type == PromptType::Plain || call.type == PromptType::Titled ||
            call.type == PromptType::Choice)
            out << call.text;
    }
    return out;
}

bool ScriptedPrompts::take(PromptType type, const QString& description, Scripted* out)
{
    // Only the head is compared: on a wrong type the queue is not searched further, and the entry
    // stays queued for a later prompt.
    if (m_script.isEmpty() || m_script.head().type != type) {
        const QString expected =
            m_script.isEmpty() ? QStringLiteral("nothing") : QString::fromLatin1(promptTypeName(m_script.head().type));
        const QString message = QStringLiteral("Unexpected %1 \"%2\" (the script expected %3)")
                                    .arg(QString::fromLatin1(promptTypeName(type)), description, expected);
        // qFail records the failure; the caller gets false and picks its own fallback answer.
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        return false;
    }
    *out = m_script.dequeue();
    return true;
}

Button ScriptedPrompts::answerBox(PromptCall call)
{
    // Recorded before the script check, so even an unexpected box appears in calls.
    calls.append(call);
    Scripted answer;
    if (!take(call.type, call.text, &answer))
        return call.buttons.testFlag(Button::Cancel) ? Button::Cancel
            : call.buttons.testFlag(Button::No)      ? Button::No
                                                     : Button::Ok;
    // A plain message is exempt, so its scripted button is returned without being matched against
    // Ok.
    if (call.type != PromptType::Plain && !call.buttons.testFlag(answer.button)) {
        QTest::qFail(qPrintable(QStringLiteral("Scripted answer is not among the buttons of \"%1\"").arg(call.text)),
                     __FILE__, __LINE__);
    }
    return answer.button;
}

Button ScriptedPrompts::message(MessageKind kind, const QString& text, Buttons buttons)
{
    PromptCall call;
    call.type = PromptType::Message;
    call.kind = kind;
    call.buttons = buttons;
    call.text = text;
    return answerBox(call);
}

void ScriptedPrompts::showMessage(const QString& text)
{
    PromptCall call;
    call.type = PromptType::Plain;
    call.buttons = Button::Ok;
    call.text = text;
    answerBox(call);
}

Button ScriptedPrompts::titledMessage(const QString& title, const QString& text, MessageKind kind, Buttons buttons)
{
    PromptCall call;
    call.type = PromptType::Titled;
    call.kind = kind;
    call.buttons = buttons;
    call.title = title;
    call.text = text;
    return answerBox(call);
}

int ScriptedPrompts::choice(MessageKind kind, const QString& text, const QStringList& options)
{
    PromptCall call;
    call.type = PromptType::Choice;
    call.kind = kind;
    call.text = text;
    call.options = options;
    calls.append(call);
    Scripted answer;
    if (!take(PromptType::Choice, text, &answer))
        return -1;
    // With three options the accepted range is -1 to 2; anything else fails the test and returns
    // -1.
    if (answer.choice < -1 || answer.choice >= options.size()) {
        QTest::qFail(qPrintable(QStringLiteral("Scripted choice %1 is not among the %2 options of \"%3\"")
                                    .arg(answer.choice)
                                    .arg(options.size())
                                    .arg(text)),
                     __FILE__, __LINE__);
        return -1;
    }
    return answer.choice;
}

bool ScriptedPrompts::answerDialog(PromptType type, const FileDialogRequest& request, QString* chosen)
{
    PromptCall call;
    call.type = type;
    call.dialog = request;
    call.title = request.title;
    // printDialog stores the page count just before calling here; other dialog types record 0.
    call.pageCount = type == PromptType::Print ? m_nextPageCount : 0;
    calls.append(call);
    Scripted answer;
    // The proposed name identifies the dialog in a failure message; on failure or cancel *chosen
    // is left unchanged.
    if (!take(type, request.proposedName, &answer) || !answer.accept)
        return false;
    *chosen = answer.path;
    return true;
}

bool ScriptedPrompts::openFile(const FileDialogRequest& request, QString* chosen)
{
    return answerDialog(PromptType::OpenFile, request, chosen);
}

bool ScriptedPrompts::saveFile(const FileDialogRequest& request, QString* chosen)
{
    return answerDialog(PromptType::SaveFile, request, chosen);
}

bool ScriptedPrompts::openPicture(const FileDialogRequest& request, QString* chosen)
{
    return answerDialog(PromptType::OpenPicture, request, chosen);
}

bool ScriptedPrompts::savePicture(const FileDialogRequest& request, QString* chosen)
{
    return answerDialog(PromptType::SavePicture, request, chosen);
}

bool ScriptedPrompts::pickFolder(const QString& title, const QString& initialFolder, QString* chosen)
{
    FileDialogRequest request;
    request.title = title;
    request.initialFolder = initialFolder;
    return answerDialog(PromptType::Folder, request, chosen);
}

bool ScriptedPrompts::printDialog(QPrinter*, int pageCount)
{
    QString ignored;
    m_nextPageCount = pageCount;
    // The printer is not touched; only acceptance matters, and the answer's path is discarded.
    return answerDialog(PromptType::Print, FileDialogRequest(), &ignored);
}

bool ScriptedPrompts::printerSetup(QPrinter*)
{
    QString ignored;
    return answerDialog(PromptType::PrinterSetup, FileDialogRequest(), &ignored);
}

} // namespace Cinvara::Test
