/*
 * Implements the program's prompts with Qt's message boxes, file dialogs and print dialogs, each
 * shown modally over the active window. Small helpers translate requests into Qt terms: button
 * flags in both directions, message kinds to icons and titles, and pipe-style filters to Qt name
 * filters. ChoiceBox lets a box of the program's own buttons be dismissed, which choice reports as
 * -1. Two free functions set where the dialogs keep their settings and build a filter of every
 * readable picture format.
 */
#include "QtPrompts.h"

#include "WindowFrame.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>

namespace Cinvara {

namespace {

QWidget* owner()
{
    // With no active window this is null, and the dialog is shown as a top-level window.
    return QApplication::activeWindow();
}

QMessageBox::StandardButtons toQt(Buttons buttons)
{
    QMessageBox::StandardButtons out;
    if (buttons & Button::Ok)
        out |= QMessageBox::Ok;
    if (buttons & Button::Cancel)
        out |= QMessageBox::Cancel;
    if (buttons & Button::Yes)
        out |= QMessageBox::Yes;
    if (buttons & Button::No)
        out |= QMessageBox::No;
    if (buttons & Button::Abort)
        out |= QMessageBox::Abort;
    return out;
}

// Any value without its own case, including Cancel and the result of closing by Escape or the
// frame, maps to Cancel.
Button fromQt(int pressed)
{
    switch (pressed) {
    case QMessageBox::Ok:
        return Button::Ok;
    case QMessageBox::Yes:
        return Button::Yes;
    case QMessageBox::No:
        return Button::No;
    case QMessageBox::Abort:
        return Button::Abort;
    default:
        return Button::Cancel;
    }
}

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    case MessageKind::Information:
    case MessageKind::Custom:
        break;
    }
    // Information and Custom both show the information icon.
    return QMessageBox::Information;
}

QString titleFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QObject::tr("Warning");
    case MessageKind::Error:
        return QObject::tr("Error");
    case MessageKind::Information:
        return QObject::tr("Information");
    case MessageKind::Confirmation:
        return QObject::tr("Confirm");
    case MessageKind::Custom:
        break;
    }
    // A custom box is titled with the application's display name.
    return QApplication::applicationDisplayName();
}

Button runBox(const QString& title, const QString& text, MessageKind kind, Buttons buttons)
{
    // An empty button set becomes a single OK, so every box has a button to press.
    QMessageBox box(iconFor(kind), title, text, toQt(buttons ? buttons : Buttons(Button::Ok)), owner());
    return fromQt(box.exec());
}

bool runFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode, const QString& filter,
                   QString* chosen)
{
    QFileDialog dialog(owner(), request.title, request.initialFolder);
    dialog.setAcceptMode(mode);
    // Opening accepts only an existing file. Saving accepts any name.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The windows ask their own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    QString suffix = request.defaultExtension;
    // The extension is reduced to its bare letters, so "*.txt", ".txt" and "txt" all give "txt".
    suffix.remove(QLatin1Char('*'));
    while (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    // On cancel, or on acceptance with nothing selected, false is returned and chosen is left
    // untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    *chosen = dialog.selectedFiles().constFirst();
    return !chosen->isEmpty();
}

// A message box of the program's own buttons. Without a standard Cancel or No button among them a
// QMessageBox cannot be closed at all, by Escape or by its frame; this one can, and then no button
// was clicked.
class ChoiceBox : public QMessageBox
{
public:
    ChoiceBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(icon, title, text, QMessageBox::NoButton, parent)
    { }

protected:
    // Calls QDialog's handler directly, skipping QMessageBox's, so closing by the frame rejects
    // the box.
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Escape rejects the box directly. Every other key keeps the message box's own handling.
        if (event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

} // namespace

void keepDialogMemoryIn(const QString& folder)
{
    // Both formats and both scopes point at folder, so whichever one the dialogs use, their memory
    // is kept there.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, folder);
        QSettings::setPath(format, QSettings::SystemScope, folder);
    }
}

QString readablePictureFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QObject::tr("All pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
}

Button QtPrompts::message(MessageKind kind, const QString& text, Buttons buttons)
{
    return runBox(titleFor(kind), text, kind, buttons);
}

void QtPrompts::showMessage(const QString& text)
{
    // Unlike message, this box has no icon and takes the application's name as its title.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, owner());
    box.exec();
}

Button QtPrompts::titledMessage(const QString& title, const QString& text, MessageKind kind, Buttons buttons)
{
    return runBox(title, text, kind, buttons);
}

int QtPrompts::choice(MessageKind kind, const QString& text, const QStringList& options)
{
    ChoiceBox box(iconFor(kind), titleFor(kind), text, owner());
    QList<QAbstractButton*> buttons;
    for (const QString& option : options)
        buttons << box.addButton(option, QMessageBox::ActionRole);
    box.exec();
    // Closed without a choice: no button was clicked.
    return int(buttons.indexOf(box.clickedButton()));
}

bool QtPrompts::openFile(const FileDialogRequest& request, QString* chosen)
{
    return runFileDialog(request, QFileDialog::AcceptOpen, qtFilterFromPipeFilter(request.filter), chosen);
}

bool QtPrompts::saveFile(const FileDialogRequest& request, QString* chosen)
{
    return runFileDialog(request, QFileDialog::AcceptSave, qtFilterFromPipeFilter(request.filter), chosen);
}

bool QtPrompts::openPicture(const FileDialogRequest& request, QString* chosen)
{
    // openPicture with an empty filter offers every readable format, rather than the empty filter
    // the other dialogs get.
    const QString filter = request.filter.isEmpty() ? readablePictureFilter() : qtFilterFromPipeFilter(request.filter);
    return runFileDialog(request, QFileDialog::AcceptOpen, filter, chosen);
}

bool QtPrompts::savePicture(const FileDialogRequest& request, QString* chosen)
{
    return runFileDialog(request, QFileDialog::AcceptSave, qtFilterFromPipeFilter(request.filter), chosen);
}

bool QtPrompts::pickFolder(const QString& title, const QString& initialFolder, QString* chosen)
{
    const QString folder = QFileDialog::getExistingDirectory(owner(), title, initialFolder);
    if (folder.isEmpty())
        return false;
    *chosen = folder;
    // The dialog returns folders without a trailing separator, except the root itself.
    while (chosen->size() > 1 && chosen->endsWith(QLatin1Char('/')))
        chosen->chop(1);
    return true;
}

bool QtPrompts::printDialog(QPrinter* printer, int pageCount)
{
    QPrintDialog dialog(printer, owner());
    if (pageCount > 0) {
        // The page range is offered and preset to all pages. With pageCount 3, the printer is set
        // to print pages 1 to 3.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, pageCount);
        printer->setFromTo(1, pageCount);
    }
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrompts::printerSetup(QPrinter* printer)
{
    QPrintDialog dialog(printer, owner());
    // The print dialog itself serves as printer set-up under another title. Its choices are made
    // on the printer passed in, which all printing shares.
    dialog.setWindowTitle(QObject::tr("Printer Setup"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace Cinvara
