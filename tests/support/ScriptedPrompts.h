#pragma once

#include "Prompts.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

namespace Cinvara::Test {

enum class PromptType {
    Message,
    Plain,
    Titled,
    OpenFile,
    SaveFile,
    OpenPicture,
    SavePicture,
    Folder,
    Print,
    PrinterSetup,
    Choice
};
const char* promptTypeName(PromptType type);

// One question the program asked, as the user would have seen it.
struct PromptCall
{
    PromptType type = PromptType::Plain;
    MessageKind kind = MessageKind::Information;
    Buttons buttons;
    QString title;
    QString text;
    FileDialogRequest dialog;
    int pageCount = 0; // the print dialog's last page
    QStringList options; // the buttons of a choice, in their order
};

// Records every prompt and answers from a script. A prompt that the script did not expect (none
// queued, or one of another type) fails the running test at once and is answered as if cancelled.
class ScriptedPrompts : public Prompts
{
public:
    // Queue the answer to the next message box of type Message, Titled or Plain.
    ScriptedPrompts& answer(PromptType type, Button button = Button::Ok);
    // Queue the answer to the next file, folder or print dialog: a path, or cancel.
    ScriptedPrompts& choose(PromptType type, const QString& path);
    ScriptedPrompts& cancel(PromptType type);
    // Queue the answer to the next choice: the index of an option, or -1 for the box closed.
    ScriptedPrompts& answerChoice(int index);

    QList<PromptCall> calls;
    int pending() const { return m_script.size(); }
    void clear();

    // The texts of all message-box and choice calls, in order.
    QStringList texts() const;

    Button message(MessageKind kind, const QString& text, Buttons buttons) override;
    void showMessage(const QString& text) override;
    Button titledMessage(const QString& title, const QString& text, MessageKind kind, Buttons buttons) override;
    int choice(MessageKind kind, const QString& text, const QStringList& options) override;
    bool openFile(const FileDialogRequest& request, QString* chosen) override;
    bool saveFile(const FileDialogRequest& request, QString* chosen) override;
    bool openPicture(const FileDialogRequest& request, QString* chosen) override;
    bool savePicture(const FileDialogRequest& request, QString* chosen) override;
    bool pickFolder(const QString& title, const QString& initialFolder, QString* chosen) override;
    bool printDialog(QPrinter* printer, int pageCount) override;
    bool printerSetup(QPrinter* printer) override;

private:
    int m_nextPageCount = 0;
    struct Scripted
    {
        PromptType type;
        Button button = Button::Cancel;
        QString path;
        bool accept = false;
        int choice = -1;
    };
    // The next scripted answer for a prompt of this type; fails the test when there is none.
    bool take(PromptType type, const QString& description, Scripted* out);
    Button answerBox(PromptCall call);
    bool answerDialog(PromptType type, const FileDialogRequest& request, QString* chosen);

    QQueue<Scripted> m_script;
};

} // namespace Cinvara::Test
