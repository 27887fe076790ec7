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

    bool openFile(const FileDialogRequest& request, QString* chosen) override;
    bool saveFile(const FileDialogRequest& request, QString* chosen) override;
    bool openPicture(const FileDialogRequest& request, QString* chosen) override;
    bool savePicture(const FileDialogRequest& request, QString* chosen) override;
    bool pickFolder(const QString& title, const QString& initialFolder, QString* chosen) override;

    bool printDialog(QPrinter* printer) override;
    bool printerSetup(QPrinter* printer) override;
};

// Every picture format the platform reads, as a dialog filter.
QString readablePictureFilter();

} // namespace Cinvara
