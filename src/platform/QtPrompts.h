#pragma once

#include "Prompts.h"

namespace Cinvara {

// The real prompts: QMessageBox, QFileDialog and QPrintDialog, owned by the active window.
class QtPrompts : public Prompts
{
public:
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
};

// The toolkit's file dialogs remember their last folders in a settings file of their own, by default
// in the user's configuration folder. Called once before any dialog exists, this keeps that memory
// in folder (the application folder), where everything of the program lives.
void keepDialogMemoryIn(const QString& folder);

// Every picture format the platform reads, as a dialog filter.
QString readablePictureFilter();

} // namespace Cinvara
