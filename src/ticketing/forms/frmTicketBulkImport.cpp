/*
 * Takes a CSV file of tickets through three steps: save a template, read and check a file, import
 * the rows that passed. PreviewFile fills the list with each row read and mValidRows with the
 * importable ones, and ImportNow sends only that queue, never the file again. Each run shrinks the
 * queue to what was left over, and the import button is on only while the queue holds something.
 * Reading and importing both run between SetBusy(true) and SetBusy(false), with a progress window
 * that can stop them.
 */
#include "frmTicketBulkImport.h"
#include "core/base/AppPaths.h"
#include "core/base/MsgBox.h"
#include "frmTicketFormParts.h"
#include "services/mdlCsvExport.h"
#include "ticketing/mdlTicketImportFile.h"
#include "widgets/FileDialogs.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/StoppableProgress.h"
#include "widgets/TextRowsModel.h"
#include <QDir>
#include <QTreeView>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmTicketBulkImport);

// Turns one preview row into list texts. The nine texts stand in the order of the nine columns
// given to MakeView in the constructor, so a column added or moved there has to change here too.
TextRowsModel::Row ShownRow(const mdlTicketImport::PreviewRow& row)
{
    // The selling price is blank when the row's fields were not read, so that no amount is shown
    // that the file never gave.
    TextRowsModel::Row shown{.texts = {QString::number(row.rowNo), row.valid ? QStringLiteral("VALID") : QStringLiteral("ERROR"),
                                       row.customer, row.ticketNo, row.airline, row.supplier, row.paxName,
                                       row.fieldsRead ? row.selling.Format() : QString(), row.issue}};
    // A valid row is green in each of its columns; a row in error keeps the list's own colour and
    // says why in the last column.
    if (row.valid)
        for (int column = 0; column < shown.texts.size(); ++column)
            shown.colours.append({column, QColor(0, 102, 51)});
    return shown;
}

} // namespace

frmTicketBulkImport::frmTicketBulkImport(QWidget* parent)
    : GuardedForm(QStringLiteral("frmTicketBulkImport"), QStringLiteral(" Bulk Ticket Import"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraHeader = MakeNamed<QFrame>(fraMain, "fraHeader");
    auto* header = new QVBoxLayout(fraHeader);
    header->addWidget(MakeLabel(fraHeader, "lblTitle", QStringLiteral("Bulk Ticket Import (CSV)"), 14, true));
    header->addWidget(MakeLabel(fraHeader, "lblSub",
                                QStringLiteral("Import multiple tickets from a CSV file - one invoice per customer")));

    auto* fraTemplate = MakeNamed<QGroupBox>(fraMain, "fraTemplate", QStringLiteral("  STEP 1: CSV TEMPLATE  "));
    auto* cmdDownloadTemplate = MakeButton(fraTemplate, "cmdDownloadTemplate", QStringLiteral("Save Template"));
    auto* templateRow = new QHBoxLayout(fraTemplate);
    auto* templateText = new QVBoxLayout;
    templateText->addWidget(
        MakeLabel(fraTemplate, "lblTemplateInfo", QStringLiteral("CSV must have these columns (header row required):")));
    // This label carries its own copy of the column names, while the saved template takes its
    // lines from TemplateLines(), so a change of columns touches both places.
    QLabel* lblTemplateColumns = MakeLabel(
        fraTemplate, "lblTemplateColumns",
        QStringLiteral("Customer,TicketNo,Airline,Supplier,Agent,PaxName,Sector,IssueDate,TravelDate,TravelClass,PNR,"
                       "MarketFare,Tax,STDComm, ServiceFee,AgentComm,Discount")
            .replace(QLatin1Char(','), QStringLiteral(",\u200B")), // the line may break after any comma
        0, true);
    lblTemplateColumns->setWordWrap(true);
    templateText->addWidget(lblTemplateColumns);
    templateRow->addLayout(templateText, 1);
    templateRow->addWidget(cmdDownloadTemplate);

    auto* fraFile = MakeNamed<QGroupBox>(fraMain, "fraFile", QStringLiteral("  STEP 2: SELECT FILE  "));
    txtFilePath = MakeTextBox(fraFile, "txtFilePath");
    auto* cmdBrowse = MakeButton(fraFile, "cmdBrowse", QStringLiteral("Browse..."));
    auto* cmdPreview = MakeButton(fraFile, "cmdPreview", QStringLiteral("Preview / Validate"), true);
    auto* fileRow = new QHBoxLayout(fraFile);
    fileRow->addWidget(txtFilePath, 1);
    fileRow->addWidget(cmdBrowse);
    fileRow->addWidget(cmdPreview);

    auto* fraPreview = MakeNamed<QGroupBox>(fraMain, "fraPreview", QStringLiteral("  STEP 3: PREVIEW & IMPORT  "));
    // A file may hold a hundred thousand rows: the list makes a row's texts only as it shows it.
    lvwPreview = TextRows::MakeView(fraPreview, "lvwPreview",
                                    {{QStringLiteral("Row"), 500},
                                     {QStringLiteral("Status"), 1000},
                                     {QStringLiteral("Customer"), 2000},
                                     {QStringLiteral("Ticket No"), 1200},
                                     {QStringLiteral("Airline"), 1500},
                                     {QStringLiteral("Supplier"), 1800},
                                     {QStringLiteral("Passenger"), 2000},
                                     {QStringLiteral("Selling"), 1200, Qt::AlignRight},
                                     {QStringLiteral("Issue/Error"), 2500}});
    lblStatus = MakeLabel(fraPreview, "lblStatus", QStringLiteral("Click Preview/Validate to load the file."));
    auto* previewBox = new QVBoxLayout(fraPreview);
    previewBox->addWidget(lvwPreview, 1);
    previewBox->addWidget(lblStatus);

    cmdImport = MakeButton(fraMain, "cmdImport", QStringLiteral("IMPORT NOW"), true);
    // Stays off until a preview has put rows into mValidRows.
    cmdImport->setEnabled(false);
    auto* cmdCancel = MakeButton(fraMain, "cmdCancel", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdCancel);

    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(fraHeader);
    page->addWidget(fraTemplate);
    page->addWidget(fraFile);
    page->addWidget(fraPreview, 1);
    page->addLayout(buttons);

    // cmdImport is left out of this list because its state depends on the queue as well as on a
    // run being under way; SetBusy treats it apart.
    mCommands = {cmdDownloadTemplate, cmdBrowse, cmdPreview, cmdCancel};
    connect(cmdDownloadTemplate, &QPushButton::clicked, this, &frmTicketBulkImport::SaveTemplate);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmTicketBulkImport::Browse);
    connect(cmdPreview, &QPushButton::clicked, this, &frmTicketBulkImport::PreviewFile);
    connect(cmdImport, &QPushButton::clicked, this, &frmTicketBulkImport::ImportNow);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // A path is typed as it is: file names tell capitals from small letters.
    CloseOnEscape();

    Admit(QStringLiteral("TICKET_BULK_IMPORT"));
}

void frmTicketBulkImport::SaveTemplate()
{
    const QString path = FileDialogs::GetSaveFileName(
        this, QStringLiteral("Save CSV Template"), QDir(AppPaths::ExportDir()).filePath(QStringLiteral("ticket_import_template.csv")),
        QStringLiteral("CSV Files (*.csv)"));
    // An empty path means the dialog was cancelled, so nothing is written and nothing is said.
    if (path.trimmed().isEmpty())
        return;
    QString error;
    if (!mdlCsvExport::WriteLines(path, mdlTicketImportFile::TemplateLines(), &error)) {
        MsgBox(QStringLiteral("Template error: ") + error);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Template saved to:") + TicketFormParts::kCrLf + path);
}

void frmTicketBulkImport::Browse()
{
    const QString path = FileDialogs::BrowseForFile(this, QStringLiteral("CSV Files|*.csv"), QStringLiteral("Select CSV File"));
    // A cancelled dialog keeps the path already in the box.
    if (!path.isEmpty())
        txtFilePath->setText(path);
}

// Reads the file named in the box and checks its rows without importing them.
void frmTicketBulkImport::PreviewFile()
{
    SetBusy(true);
    StoppableProgress progress(this, QStringLiteral("Reading the file..."));
    // The callback hands Step's answer back to the reader, which is how a stop pressed in the
    // progress window reaches it. It holds `progress` by reference, so that object has to outlive
    // the call.
    const mdlTicketImport::Preview preview = mdlTicketImport::PreviewFile(
        txtFilePath->text(), [&progress](int done, int total) { return progress.Step(done, total); });
    SetBusy(false);
    // List and queue are replaced together or not at all: a file that could not be opened leaves
    // both from the preview before, and they still describe the same rows.
    if (preview.opened) {
        ShowRows(preview.rows);
        mValidRows = preview.valid;
    }
    // SetBusy(false) does not bring this button back, so it is set here from the queue.
    cmdImport->setEnabled(!mValidRows.isEmpty());
    // Looked at after the rows are shown, so a file that was opened and still refused lets the
    // user see what was read.
    if (!preview.refusal.isEmpty()) {
        FormPrompts::Warn(preview.refusal);
        return;
    }
    lblStatus->setText(preview.StatusText());
}

void frmTicketBulkImport::ShowRows(const QList<mdlTicketImport::PreviewRow>& rows)
{
    // ShownRow is applied through Mapped, row by row on demand, so it must depend on nothing but
    // the row it is given. An empty list clears the view.
    TextRows::ModelOf(lvwPreview)->SetRows(
        RowsOnDemand<TextRowsModel::Row>::Mapped(RowsOnDemand<mdlTicketImport::PreviewRow>(rows), ShownRow));
}

void frmTicketBulkImport::ImportNow()
{
    if (mValidRows.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("No valid rows to import."));
        return;
    }
    if (!FormPrompts::Ask(QStringLiteral("Confirm Bulk Import"),
                          QStringLiteral("Import %1 ticket(s)?").arg(mValidRows.size()) + TicketFormParts::kCrLf + TicketFormParts::kCrLf
                              + QStringLiteral("Tickets for the same customer will be grouped into one invoice each.")
                              + TicketFormParts::kCrLf + QStringLiteral("Ledger entries will be auto-generated.")))
        return;
    SetBusy(true);
    StoppableProgress progress(this, QStringLiteral("Importing tickets..."));
    const mdlTicketImport::ImportResult result =
        mdlTicketImport::ImportTickets(mValidRows, [&progress](int done, int total) { return progress.Step(done, total); });
    SetBusy(false);
    // A refusal leaves mValidRows as it was. The queue was not empty on entry, so the button goes
    // back on and the same rows can be tried again.
    if (!result.refusal.isEmpty()) {
        cmdImport->setEnabled(true);
        FormPrompts::Warn(result.refusal);
        return;
    }
    // Stored rows leave the queue, so another IMPORT NOW takes only what failed.
    mValidRows = result.left;
    // With 50 rows queued and 47 stored, 3 stay in mValidRows and the button stays on; with none
    // left the form is emptied for the next file.
    cmdImport->setEnabled(!mValidRows.isEmpty());
    if (mValidRows.isEmpty()) {
        ShowRows({});
        txtFilePath->clear();
        lblStatus->setText(QStringLiteral("Import complete."));
    } else {
        // last() needs at least one entry, so a result that has rows left and none unreached must
        // carry a failure text.
        lblStatus->setText(result.notReached > 0 ? QStringLiteral("Import stopped.") : result.failures.last());
    }
    FormPrompts::Inform(result.SummaryText());
}

// Turns the form's commands off for a run and on again after it. Import is only ever turned off
// here; the caller turns it on once it knows what the queue holds.
void frmTicketBulkImport::SetBusy(bool busy)
{
    for (QPushButton* command : mCommands)
        command->setEnabled(!busy);
    if (busy)
        cmdImport->setEnabled(false);
}
