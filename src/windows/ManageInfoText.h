#pragma once

#include "FormBase.h"
#include "TextCodec.h"

#include <QList>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace Cinvara {

class CollectionList;
class PictureBox;

// "Manage Info Text": the record editor. It lists the collection's info texts, edits one record field
// by field, creates, saves and deletes records, and refreshes a record from the lookup service.
class TForm5 : public FormBase
{
    Q_OBJECT
public:
    TForm5(Forms& forms, const Services& services);

    void FormCreate();
    void Button1Click(); // Refresh
    // Takes a filtered list of info texts from another window in place of its own.
    void receiveList(const QStringList& entries);
    void MovieListEditClick();
    void MovieListEditDblClick();
    void Button2Click(); // Edit
    void Button3Click(); // New Info
    // Save: true when the record was written.
    bool Button4Click();
    void Button5Click(); // Close
    void Button6Click(); // Delete
    void Button7Click(); // Search
    void Edit18Change(); // prefix lookup
    void Button8Click(); // Load filtered list
    void DateTimePicker1Change();
    void Button9Click(); // On line title update

    // Whether the release date is held as text (Edit17 shown) rather than as the picker's date.
    bool releaseDateIsText() const;

    // Brings the editor up on the record entry (a file name in the collection), listed afresh and
    // loaded for editing; false, with the editor's own message, when it cannot be read.
    bool openRecord(const QString& entry);
    // Brings the editor up on a new record of that title, to be saved beside a poster of the same name.
    void startNewRecord(const QString& title);

    CollectionList* MovieListEdit = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // warning before deleting
    QCheckBox* CheckBox2 = nullptr; // delete the poster too
    QCheckBox* CheckBox3 = nullptr; // auto save on line
    QLineEdit* Edit18 = nullptr;
    PictureBox* Image1 = nullptr;
    QLineEdit* Edit1 = nullptr; // title
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QLineEdit* Edit14 = nullptr;
    QLineEdit* Edit15 = nullptr;
    QLineEdit* Edit16 = nullptr;
    QLineEdit* Edit17 = nullptr; // the release date as text
    QDateEdit* DateTimePicker1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // plot
    QPlainTextEdit* Memo3 = nullptr; // notes
    QLabel* Label25 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows entries as the list and counts them; the editor button states start afresh.
    void fillList(const QStringList& entries);
    QString collectionFolder() const;
    QString selectedEntry() const;
    // Edit of entry; errors are shown only when reportErrors.
    bool editEntry(const QString& entry, bool reportErrors);
    void setReleaseDateText(const QString& text);
    void setListButtons(bool enabled);
    void loadThumbnail(const QString& entry);
    bool recycleFile(const QString& path);
    // Reports a failed on line update and ends it.
    void RaiseLasterror(const QString& failure);
    QLineEdit* boxForLabel(const QString& label) const;
    void buildLayout();

    // Edit2 to Edit15, indexed from 2.
    QList<QLineEdit*> m_edits;
    // The encoding of the last file read: a record is saved in it.
    TextEncoding m_scratchEncoding = TextEncoding::Utf8;
    bool m_updating = false;
};

} // namespace Cinvara
