#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace Cinvara {

// The four message-box kinds, and a custom kind shown with the information icon.
enum class MessageKind { Warning, Error, Information, Confirmation, Custom };

enum class Button {
    None = 0x0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Abort = 0x10,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

// What a file dialog is asked to show.
struct FileDialogRequest
{
    QString title;
    QString filter; // "Description|pattern|..." as the windows describe it
    QString defaultExtension; // "txt", "*.txt" or empty
    QString initialFolder;
    QString proposedName;
};

// Every modal question, message and dialog of the program goes through this interface. The real one
// shows Qt dialogs; tests use a scripted one that records what was asked and answers from a script.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // A message box of the given kind and buttons; returns the button pressed (closing the box
    // counts as Cancel, or as the only button when there is one).
    virtual Button message(MessageKind kind, const QString& text, Buttons buttons) = 0;
    // A plain message with an OK button.
    virtual void showMessage(const QString& text) = 0;
    // A message box with a window title of its own.
    virtual Button titledMessage(const QString& title, const QString& text, MessageKind kind, Buttons buttons) = 0;
    // A question answered with buttons in the program's own words, one per option in their order;
    // returns the index of the option chosen, or -1 when the box is closed without a choice.
    virtual int choice(MessageKind kind, const QString& text, const QStringList& options) = 0;

    // File dialogs: true with the chosen path, false when cancelled.
    virtual bool openFile(const FileDialogRequest& request, QString* chosen) = 0;
    virtual bool saveFile(const FileDialogRequest& request, QString* chosen) = 0;
    virtual bool openPicture(const FileDialogRequest& request, QString* chosen) = 0;
    virtual bool savePicture(const FileDialogRequest& request, QString* chosen) = 0;
    // Folder picker: true with the chosen folder (no trailing separator), false when cancelled.
    virtual bool pickFolder(const QString& title, const QString& initialFolder, QString* chosen) = 0;

    // Print and printer set-up dialogs on the shared printer: true when confirmed. The print dialog
    // offers pages 1 to pageCount, all of them chosen (no page range when pageCount is 0).
    virtual bool printDialog(QPrinter* printer, int pageCount) = 0;
    virtual bool printerSetup(QPrinter* printer) = 0;
};

} // namespace Cinvara
