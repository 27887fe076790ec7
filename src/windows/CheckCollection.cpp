/*
 * Scans the collection folder, lists each finding in a table that can be sorted and filtered by
 * kind, and offers a fix for the selected finding. The results live in m_scan. Each row stores its
 * finding's index, so findingAt can map a sorted or filtered row back to its finding. Every fix
 * ends with ButtonRescanClick, which replaces m_scan and refills the table, so a Finding pointer
 * taken before a fix is stale after it. The enabled state of the buttons is recomputed by
 * updateActions whenever the selection, the filter or the scan changes.
 */
#include "CheckCollection.h"

#include "AtomicFile.h"
#include "Collection.h"
#include "Controls.h"
#include "EventPump.h"
#include "Forms.h"
#include "Main.h"
#include "ManageInfoText.h"
#include "Services.h"
#include "Shell.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace Cinvara {

namespace {

// The order matches the header labels and the items appended in fillTable.
enum Column { KindColumn, FileColumn, LineColumn, ExplanationColumn };
// The finding's index in the scan, kept on its row so sorting and filtering never lose it.
constexpr int kFindingRole = Qt::UserRole + 1;

// Kinds for which Open is enabled and ButtonOpenClick acts. EmptyRecord is also in canTrash, so
// such a finding can be opened or trashed.
bool canOpen(FindingKind kind)
{
    return kind == FindingKind::NotARecord || kind == FindingKind::ReleasedNotADate ||
        kind == FindingKind::SameImdbId || kind == FindingKind::EmptyRecord;
}

// Kinds for which Move to trash is enabled and ButtonTrashClick acts.
bool canTrash(FindingKind kind)
{
    return kind == FindingKind::PosterWithoutText || kind == FindingKind::HiddenName ||
        kind == FindingKind::EmptyRecord || kind == FindingKind::BinaryRecord;
}

} // namespace

TForm17::TForm17(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Check Collection"), QStringLiteral("Form17"))
{
    buildControls();
}

void TForm17::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    Label1 = named(new QLabel, QStringLiteral("Label1"));
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(Label1);

    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel(tr("&Show"));
    ComboBox1 = named(new QComboBox, QStringLiteral("ComboBox1"));
    filterLabel->setBuddy(ComboBox1);
    // This first item carries no data. ComboBox1Change treats index 0 as "no filter", and every
    // later item carries its FindingKind as an int.
    ComboBox1->addItem(QStringLiteral("All findings"));
    for (FindingKind kind : allFindingKinds())
        ComboBox1->addItem(findingKindName(kind), int(kind));
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(ComboBox1);
    filterRow->addStretch(1);
    layout->addLayout(filterRow);

    // m_model keeps rows in scan order; the view only sees m_shown, which sorts and filters on top
    // of it.
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("Kind"), QStringLiteral("File"), QStringLiteral("Line"), QStringLiteral("Explanation")});
    m_shown = new QSortFilterProxyModel(this);
    m_shown->setSourceModel(m_model);
    // The filter matches the Kind column, whose text is findingKindName of the finding.
    m_shown->setFilterKeyColumn(KindColumn);
    m_shown->setSortCaseSensitivity(Qt::CaseInsensitive);
    TableFindings = named(new QTableView, QStringLiteral("TableFindings"));
    TableFindings->setModel(m_shown);
    TableFindings->setSortingEnabled(true);
    // Column -1 means no sort, so rows keep scan order until a header is clicked.
    TableFindings->sortByColumn(-1, Qt::AscendingOrder);
    TableFindings->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableFindings->setSelectionMode(QAbstractItemView::SingleSelection);
    TableFindings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableFindings->setWordWrap(true);
    TableFindings->verticalHeader()->hide();
    TableFindings->horizontalHeader()->setStretchLastSection(true);
    TableFindings->setColumnWidth(KindColumn, 190);
    TableFindings->setColumnWidth(FileColumn, 200);
    TableFindings->setColumnWidth(LineColumn, 50);
    TableFindings->setAccessibleName(tr("Findings"));
    layout->addWidget(TableFindings, 1);
    Label2 = named(new QLabel, QStringLiteral("Label2"));
    layout->addWidget(Label2);

    ButtonNewRecord = makeButton(QStringLiteral("ButtonNewRecord"), QStringLiteral("New record..."),
                                 QStringLiteral("|Write a record for this poster in the record editor."));
    ButtonOpen = makeButton(QStringLiteral("ButtonOpen"), QStringLiteral("Open in editor"),
                            QStringLiteral("|Open this record in the record editor."));
    ButtonTrash = makeButton(QStringLiteral("ButtonTrash"), QStringLiteral("Move to trash"),
                             QStringLiteral("|Move this file to the trash, from where it can be brought back."));
    ButtonRescan = makeButton(QStringLiteral("ButtonRescan"), QStringLiteral("Check again"),
                              QStringLiteral("|Look through the collection folder again."));
    ButtonExport = makeButton(QStringLiteral("ButtonExport"), QStringLiteral("Export report..."),
                              QStringLiteral("|Save what was found as a text file."));
    ButtonClose = makeButton(QStringLiteral("ButtonClose"), QStringLiteral("Close"), QStringLiteral("|Close."));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {ButtonNewRecord, ButtonOpen, ButtonTrash})
        buttons->addWidget(button);
    buttons->addStretch(1);
    for (QPushButton* button : {ButtonRescan, ButtonExport, ButtonClose})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    const QList<QPair<QPushButton*, void (TForm17::*)()>> handlers{
        {ButtonNewRecord, &TForm17::ButtonNewRecordClick}, {ButtonOpen, &TForm17::ButtonOpenClick},
        {ButtonTrash, &TForm17::ButtonTrashClick},         {ButtonRescan, &TForm17::ButtonRescanClick},
        {ButtonExport, &TForm17::ButtonExportClick},       {ButtonClose, &TForm17::ButtonCloseClick}};
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, handler);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm17::ComboBox1Change);
    // The selection model exists only after setModel, so this connection must follow it.
    connect(TableFindings->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm17::updateActions);
    // With nothing selected and no scan yet, this disables all four action buttons (New record,
    // Open, Trash and Export).
    updateActions();
    resize(900, 520);
}

QString TForm17::folder() const
{
    return m_forms.Form1->collectionFolder();
}

void TForm17::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Only shows the program itself asks for rescan. Spontaneous ones, from the window system,
    // leave the list as it was.
    if (!event->spontaneous())
        FormShow();
}

void TForm17::FormShow()
{
    ButtonRescanClick();
}

void TForm17::ButtonRescanClick()
{
    // The progress callback lets events run during the scan, so a second click or show could
    // otherwise start a nested scan.
    if (m_scanning)
        return;
    m_scanning = true;
    // Kept so that Trash and Export work on the folder that was scanned, even if the main window's
    // folder changes later.
    m_scannedFolder = folder();
    Label1->setText(QStringLiteral("Collection folder: ") + QDir::toNativeSeparators(m_scannedFolder));
    Label2->setText(QStringLiteral("Checking..."));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    EventPump pump;
    pump.flush();
    // The label is updated only when the pump reports it due, which keeps the progress text from
    // being redrawn for every file.
    m_scan = scanCollection(m_scannedFolder, QLocale(), [&](int files) {
        if (pump.due()) {
            Label2->setText(QStringLiteral("Checking... %1 files").arg(files));
            pump.keepLive();
        }
    });
    QGuiApplication::restoreOverrideCursor();
    m_scanning = false;
    fillTable();
}

void TForm17::fillTable()
{
    m_model->removeRows(0, m_model->rowCount());
    for (int i = 0; i < m_scan.findings.size(); ++i) {
        const Finding& finding = m_scan.findings.at(i);
        auto* kind = new QStandardItem(findingKindName(finding.kind));
        // The index goes on the Kind item only; findingAt reads it from that column.
        kind->setData(i, kFindingRole);
        auto* line = new QStandardItem;
        // A line of 0 or less leaves the cell empty. Storing the line as a number makes sorting
        // numeric, so 9 comes before 10.
        if (finding.line > 0)
            line->setData(finding.line, Qt::DisplayRole);
        m_model->appendRow({kind, new QStandardItem(finding.file), line, new QStandardItem(finding.explanation)});
    }
    TableFindings->resizeRowsToContents();
    if (!m_scan.problem.isEmpty()) {
        Label2->setText(QStringLiteral("The collection folder cannot be read: %1").arg(m_scan.problem));
    } else {
        Label2->setText(scanSummary(m_scan));
    }
    updateActions();
}

void TForm17::ComboBox1Change()
{
    const int index = ComboBox1->currentIndex();
    // Covers "All findings" (0) and no current item (-1).
    if (index <= 0) {
        m_shown->setFilterFixedString(QString());
    } else {
        const QString name = findingKindName(FindingKind(ComboBox1->itemData(index).toInt()));
        // Anchored and escaped, so only the exact name matches. A kind whose name is contained in
        // a longer kind's name does not also show the longer one.
        m_shown->setFilterRegularExpression(
            QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(name) + QLatin1Char('$')));
    }
    // The selected row may have just been filtered out.
    updateActions();
}

const Finding* TForm17::findingAt(int row) const
{
    // The row counts shown rows, after sorting and filtering.
    if (row < 0 || row >= m_shown->rowCount())
        return nullptr;
    const int index = m_shown->index(row, KindColumn).data(kFindingRole).toInt();
    // The bounds check returns null rather than indexing outside m_scan.findings.
    return index >= 0 && index < m_scan.findings.size() ? &m_scan.findings.at(index) : nullptr;
}

const Finding* TForm17::selectedFinding() const
{
    const QModelIndexList rows = TableFindings->selectionModel()->selectedRows();
    // Single selection allows at most one selected row.
    return rows.isEmpty() ? nullptr : findingAt(rows.first().row());
}

bool TForm17::selectFile(const QString& file, FindingKind kind)
{
    // Only shown rows are searched, so a finding hidden by the kind filter gives false.
    for (int row = 0; row < m_shown->rowCount(); ++row) {
        const Finding* finding = findingAt(row);
        if (finding && finding->file == file && finding->kind == kind) {
            TableFindings->selectRow(row);
            return true;
        }
    }
    return false;
}

void TForm17::updateActions()
{
    const Finding* finding = TableFindings->selectionModel() ? selectedFinding() : nullptr;
    ButtonNewRecord->setEnabled(finding && finding->kind == FindingKind::PosterWithoutText);
    ButtonOpen->setEnabled(finding && canOpen(finding->kind));
    ButtonTrash->setEnabled(finding && canTrash(finding->kind));
    // Export needs a scan that could read the folder; it does not depend on the selection and
    // works with zero findings.
    ButtonExport->setEnabled(m_scan.problem.isEmpty() && !m_scannedFolder.isEmpty());
}

void TForm17::ButtonNewRecordClick()
{
    const Finding* finding = selectedFinding();
    // The public handlers check the kind again, since they can be called while the button is
    // disabled.
    if (!finding || finding->kind != FindingKind::PosterWithoutText)
        return;
    m_forms.Form5->startNewRecord(entryTitle(finding->file));
    ButtonRescanClick();
}

void TForm17::ButtonOpenClick()
{
    const Finding* finding = selectedFinding();
    if (!finding || !canOpen(finding->kind))
        return;
    // Copied because finding points into m_scan, which the rescan replaces.
    const QString file = finding->file;
    m_forms.Form5->openRecord(file);
    ButtonRescanClick();
}

void TForm17::ButtonTrashClick()
{
    const Finding* finding = selectedFinding();
    if (!finding || !canTrash(finding->kind))
        return;
    const QString file = finding->file;
    // Any answer but Yes cancels.
    if (m_services.prompts->message(MessageKind::Confirmation, QStringLiteral("Move \"%1\" to the trash?").arg(file),
                                    Button::Yes | Button::No) != Button::Yes)
        return;
    QString error;
    // The path is built from the scanned folder, the same one the finding's name came from.
    if (!recycle(*m_services.shell, collectionPath(m_scannedFolder, file), &error))
        m_services.prompts->message(
            MessageKind::Error,
            QStringLiteral("\"%1\" could not be moved to the trash%2")
                .arg(file, error.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + error),
            Button::Ok);
    // This rescans whether or not the move succeeded.
    ButtonRescanClick();
    // The collection lists follow.
    m_forms.Form1->Button17Click();
}

void TForm17::ButtonExportClick()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Export the collection check");
    request.filter = QStringLiteral("Text File (*.txt)|*.txt");
    request.defaultExtension = QStringLiteral("txt");
    request.proposedName = QStringLiteral("Collection check.txt");
    request.initialFolder = QDir::homePath();
    QString chosen;
    if (!m_services.prompts->saveFile(request, &chosen))
        return;
    // Built from the last scan and the folder it read, with the time from the services clock.
    const QStringList lines = scanReport(m_scannedFolder, m_scan, m_services.clock());
    QString error;
    // The lines are joined with CRLF plus a final CRLF and written as UTF-8: lines "a" and "b"
    // give "a\r\nb\r\n".
    if (!writeFileAtomically(chosen, lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n", &error)) {
        m_services.prompts->message(MessageKind::Error, error, Button::Ok);
        return;
    }
    m_services.prompts->showMessage(QStringLiteral("The report is saved in %1.").arg(QDir::toNativeSeparators(chosen)));
}

void TForm17::ButtonCloseClick()
{
    close();
}

} // namespace Cinvara
