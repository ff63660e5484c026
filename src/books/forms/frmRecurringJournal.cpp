/*
 * Keeps templates for repeating journals and posts those that have fallen due, leaving storage and
 * posting to mdlRecurringJournal. The constructor builds both frames, connects the buttons and
 * calls Load, which admits the user before it fills the account combos, the first due date and the
 * list. Saving, generating and deactivating each hand their work to the module, pass its result
 * through Report and read the list again; a failed save returns early and keeps the entry. The
 * hidden id column links a selected row to its stored template.
 */
#include "frmRecurringJournal.h"
#include "widgets/BoxAmounts.h"
#include "books/mdlRecurringJournal.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlPermission.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;
using mdlBookResult::Report;

VORN_REGISTER_FORM(frmRecurringJournal);

const QString kRecurringSelectAccount = QStringLiteral("-- Select --");
const QString kRecurringDateFormat = QStringLiteral("dd/MM/yyyy");
const QColor kRecurringDueColour(204, 0, 0);

// The order must match both the headings in BuildListFrame and the values in LoadRecurringList.
// RjColCount is the "Posted #" column, not the number of columns.
enum RecurringColumn { RjColId, RjColName, RjColFrequency, RjColNextDue, RjColLastPosted, RjColCount, RjColNarration };

// The first day of the month after today's.
QDate RecurringFirstDueDefault()
{
    const QDate today = QDate::currentDate();
    // Going to the first before adding a month avoids short months: 31 January gives 1 February,
    // and any day in December gives 1 January of the next year.
    return QDate(today.year(), today.month(), 1).addMonths(1);
}

// Tests a right at the moment of an action and shows the refusal itself, so callers simply return
// on false. The viewing right goes through Admit in Load instead.
bool RecurringRightOrDenied(const QString& actionKey)
{
    if (mdlPermission::IsActionAllowed(actionKey))
        return true;
    MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

} // namespace

frmRecurringJournal::frmRecurringJournal(QWidget* parent)
    : GuardedForm(QStringLiteral("frmRecurringJournal"), QStringLiteral(" RECURRING JOURNALS"), parent)
{
    fraMain = MakeMainFrame();
    lblInfo = MakeLabel(fraMain, "lblInfo",
                        QStringLiteral("Create templates for journals that repeat (rent, salary, depreciation). "
                                       "Click GENERATE DUE to post all journals whose NextDueDate has arrived."));
    lblInfo->setWordWrap(true);
    // Both frames must be built before the layout and the connects below, which use the frames and
    // buttons they create.
    BuildEntryFrame();
    BuildListFrame();
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(lblInfo);
    main->addWidget(fraEntry);
    main->addWidget(fraList, 1);

    connect(cmdSaveTemplate, &QPushButton::clicked, this, &frmRecurringJournal::SaveTemplate);
    connect(cmdGenerateDue, &QPushButton::clicked, this, &frmRecurringJournal::GenerateDue);
    connect(cmdDeactivate, &QPushButton::clicked, this, &frmRecurringJournal::Deactivate);
    PreviewKeys();

    Load();
}

void frmRecurringJournal::BuildEntryFrame()
{
    fraEntry = MakeNamed<QGroupBox>(fraMain, "fraEntry", QStringLiteral("  NEW TEMPLATE"));
    txtName = MakeTextBox(fraEntry, "txtName");
    // The choices come from the module, and SaveTemplate hands the chosen text back to it
    // unchanged, so the wording here is a value and not just a caption.
    cmbFreq = MakeChoice(fraEntry, "cmbFreq", mdlRecurringJournal::Frequencies());
    dtpNextDue = MakeDatePicker(fraEntry, "dtpNextDue");
    txtNarration = MakeTextBox(fraEntry, "txtNarration");
    cmbDrAcc = MakeNamed<QComboBox>(fraEntry, "cmbDrAcc");
    txtDrAmt = MakeTextBox(fraEntry, "txtDrAmt");
    cmbCrAcc = MakeNamed<QComboBox>(fraEntry, "cmbCrAcc");
    txtCrAmt = MakeTextBox(fraEntry, "txtCrAmt");
    cmdSaveTemplate = MakeButton(fraEntry, "cmdSaveTemplate", QStringLiteral("SAVE TEMPLATE"), true);

    auto* grid = new QGridLayout(fraEntry);
    // Puts a label in the given column and its field in the next one, so each pair takes at least
    // two columns. The span widens the field, not the label.
    const auto row = [&](int r, int column, const char* label, const QString& caption, QWidget* field, int span = 1) {
        grid->addWidget(MakeLabel(fraEntry, label, caption), r, column);
        grid->addWidget(field, r, column + 1, 1, span);
    };
    row(0, 0, "lblName", QStringLiteral("Template Name:"), txtName);
    row(0, 2, "lblFreq", QStringLiteral("Frequency:"), cmbFreq);
    row(0, 4, "lblNextDue", QStringLiteral("Next Due:"), dtpNextDue);
    // With a span of 5 the narration box starts in column 1 and fills the row up to column 5,
    // level with the Next Due field above it.
    row(1, 0, "lblNarration", QStringLiteral("Narration:"), txtNarration, 5);
    row(2, 0, "lblDrAcc", QStringLiteral("DR Account:"), cmbDrAcc);
    row(2, 2, "lblDrAmt", QStringLiteral("DR Amount:"), txtDrAmt);
    row(3, 0, "lblCrAcc", QStringLiteral("CR Account:"), cmbCrAcc);
    row(3, 2, "lblCrAmt", QStringLiteral("CR Amount:"), txtCrAmt);
    grid->addWidget(cmdSaveTemplate, 3, 5);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);
}

void frmRecurringJournal::BuildListFrame()
{
    fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  ACTIVE TEMPLATES"));
    lvwTemplates = MakeReportList(fraList, "lvwTemplates",
                                  {{QStringLiteral("ID"), 0},
                                   {QStringLiteral("Template Name"), 3000},
                                   {QStringLiteral("Frequency"), 1200},
                                   {QStringLiteral("Next Due"), 1200},
                                   {QStringLiteral("Last Posted"), 1300},
                                   {QStringLiteral("Posted #"), 800},
                                   {QStringLiteral("Narration"), 4000}});
    // Hidden from the user, but Deactivate reads the template id from this column, so it must stay
    // in the list.
    lvwTemplates->setColumnHidden(RjColId, true);
    cmdGenerateDue = MakeButton(fraList, "cmdGenerateDue", QStringLiteral("GENERATE DUE ENTRIES"), true);
    cmdDeactivate = MakeButton(fraList, "cmdDeactivate", QStringLiteral("DEACTIVATE"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdGenerateDue);
    buttons->addWidget(cmdDeactivate);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(fraList);
    layout->addWidget(lvwTemplates, 1);
    layout->addLayout(buttons);
}

// Each step depends on the one before: a user who is not admitted gets no data, and if the
// accounts cannot be read the date and the list are not filled either.
void frmRecurringJournal::Load()
{
    if (!Admit(QStringLiteral("RECURRING_JOURNAL_VIEW")))
        return;
    Caption()->setText(QStringLiteral("RECURRING JOURNALS"));
    if (!FillAccountCombos())
        return;
    dtpNextDue->setDate(RecurringFirstDueDefault());
    LoadRecurringList();
}

// Fills the debit and credit boxes from the same set of accounts. The first failure shows its
// error and stops, so the second box may be left unfilled.
bool frmRecurringJournal::FillAccountCombos()
{
    QString error;
    for (QComboBox* combo : {cmbDrAcc, cmbCrAcc})
        if (!ComboHelpers::FillCombo(combo, mdlRecurringJournal::PostingAccounts(), kRecurringSelectAccount, &error)) {
            MsgBox(QStringLiteral("Load error: ") + error);
            return false;
        }
    return true;
}

// Rebuilds the whole list, so any earlier selection is lost.
void frmRecurringJournal::LoadRecurringList()
{
    lvwTemplates->clear();
    QList<mdlRecurringJournal::TemplateRow> rows;
    QString error;
    mdlRecurringJournal::LoadActiveTemplates(&rows, &error); // a failed read leaves the list empty
    // Taken once, so each row is judged against the same day even if the list is filled around
    // midnight.
    const QDate today = QDate::currentDate();
    for (const mdlRecurringJournal::TemplateRow& r : rows) {
        auto* item = new QTreeWidgetItem(
            QStringList{QString::number(r.recurringId), r.name, r.frequency,
                        (r.nextDue.isValid() ? r.nextDue : today).toString(kRecurringDateFormat),
                        r.lastPosted.isValid() ? r.lastPosted.toString(kRecurringDateFormat) : QStringLiteral("-"),
                        QString::number(r.postedCount), r.narration});
        item->setTextAlignment(RjColCount, Qt::AlignRight | Qt::AlignVCenter);
        // The end date is passed along with the due date, so the module can take both into
        // account. Due rows are coloured from the name to the narration; the hidden id column is
        // left out.
        if (mdlRecurringJournal::IsDue(r.nextDue, r.endDate, today))
            for (int c = RjColName; c <= RjColNarration; ++c)
                item->setForeground(c, kRecurringDueColour);
        lvwTemplates->addTopLevelItem(item);
    }
}

void frmRecurringJournal::SaveTemplate()
{
    // One collector serves both amount boxes, so a single Refused test covers debit and credit.
    // The braces below are evaluated in order, so the debit box is read before the credit box.
    BoxAmounts amounts;
    const mdlRecurringJournal::NewTemplate t{.name = txtName->text(),
                                             .frequency = cmbFreq->currentText(),
                                             .nextDue = dtpNextDue->date(),
                                             .narration = txtNarration->text(),
                                             .debitAccountId = ComboHelpers::GetComboID(cmbDrAcc),
                                             .debit = amounts.Money(txtDrAmt),
                                             .creditAccountId = ComboHelpers::GetComboID(cmbCrAcc),
                                             .credit = amounts.Money(txtCrAmt)};
    if (amounts.Refused())
        return;
    // A false answer from Report ends the save here, before ClearEntry, so the typed template
    // stays on screen to be corrected.
    if (!Report(mdlRecurringJournal::SaveTemplate(t), QStringLiteral("Save error: ")))
        return;
    MsgBox(QStringLiteral("Template saved."), MsgButtons::OK, MsgIcon::Information);
    ClearEntry();
    LoadRecurringList();
}

// Empties the texts and amounts and puts both account boxes back to their first entry. Frequency
// and next due date keep their values, which helps when several similar templates are entered in a
// row.
void frmRecurringJournal::ClearEntry()
{
    for (QLineEdit* box : {txtName, txtNarration, txtDrAmt, txtCrAmt})
        box->clear();
    cmbDrAcc->setCurrentIndex(0);
    cmbCrAcc->setCurrentIndex(0);
}

// The right is tested before the question, so a user without it is never asked to confirm.
void frmRecurringJournal::GenerateDue()
{
    if (!RecurringRightOrDenied(mdlSeedBookKeys::kRecurringGenerate))
        return;
    if (MsgBox(QStringLiteral("Generate ledger entries for all templates whose NextDueDate has arrived?"),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    const mdlBookResult::Result result = mdlRecurringJournal::GenerateDue(QDate::currentDate());
    // The result's value is turned into the closing message on success alone; on failure Report
    // has the error prefix to show.
    if (Report(result, QStringLiteral("Generate error: ")))
        MsgBox(mdlRecurringJournal::PostedText(result.value), MsgButtons::OK, MsgIcon::Information);
    // Runs after a failure as well, so due dates and posted counts are shown as they now stand.
    LoadRecurringList();
}

// Needs a selected row, which is checked before the right. The row belongs to the list and is
// deleted when LoadRecurringList clears it, so its texts must be read before that call.
void frmRecurringJournal::Deactivate()
{
    const QTreeWidgetItem* item = lvwTemplates->currentItem();
    if (!item) {
        MsgBox(QStringLiteral("Select a template"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (!RecurringRightOrDenied(mdlSeedBookKeys::kRecurringSave))
        return;
    if (MsgBox(QStringLiteral("Deactivate '") + item->text(RjColName) + QStringLiteral("'?"), MsgButtons::YesNo,
               MsgIcon::Question)
        != MsgResult::Yes)
        return;
    // The id is read back from the hidden column's text. Report's answer is not used, because the
    // list is read again whether or not the template was deactivated.
    Report(mdlRecurringJournal::DeactivateTemplate(item->text(RjColId).toInt()), QStringLiteral("Deactivate error: "));
    LoadRecurringList();
}
