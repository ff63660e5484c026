/*
 * Takes payments at the counter for one loaded family. The constructor builds the controls and
 * installs the keys, then fills the lists once the user is admitted. LoadFamilyData is the one
 * routine that puts a family on screen, and F5, a posted payment and a waiver all go back through
 * it, so the grids show what is stored. Typing in the search box only refills the family list;
 * LOAD or Enter takes the chosen entry into mLoadedFamilyID. PostPayment and WaiveSelected work
 * from that field, refuse to act while it is 0, and leave the saving to mdlVCCollectionPosting.
 */
#include "frmVCCollection.h"
#include "core/base/MsgBox.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlVillageCarePrintData.h"
#include "services/mdlPermission.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/mdlVCAdvance.h"
#include "villagecare/mdlVCCollection.h"
#include "villagecare/mdlVCCollectionLists.h"
#include "villagecare/mdlVCCollectionPosting.h"
#include "villagecare/mdlVCDispatch.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/TypingPause.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

VORN_REGISTER_FORM(frmVCCollection);

using namespace NamedControls;
using mdlVCCollectionLists::PeriodText;

namespace {

// Used both when the label is first built and in Reset, so an emptied screen reads the same as a
// new one.
const QString kNoFamily = QStringLiteral("(no family selected)");
const QString kNoOutstanding = QStringLiteral("Total outstanding: 0.00");

} // namespace

// All controls exist before Admit is asked, because a refusal returns early and leaves the form
// laid out but without data. Reset, the last step, writes to grids, labels and boxes made by the
// Build methods, so each of those must have run by then.
frmVCCollection::frmVCCollection(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCCollection"), QStringLiteral(" VILLAGE CARE - RECORD COLLECTION"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* fraHistory = MakeNamed<QGroupBox>(fraMain, "fraHistory", QStringLiteral(" Payment History (this family) "));
    grdHistory = CollectionScreens::MakeGrid(fraHistory, "grdHistory",
                          {{QStringLiteral("#"), 500},
                           {QStringLiteral("Date"), 1300},
                           {QStringLiteral("Period"), 1200},
                           {QStringLiteral("Amount"), 1500},
                           {QStringLiteral("Receipt #"), 2000},
                           {QStringLiteral("Method"), 2000}});
    (new QVBoxLayout(fraHistory))->addWidget(grdHistory);
    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildOutstanding(fraMain), 3);
    middle->addWidget(BuildPayment(fraMain), 2);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(BuildFamily(fraMain));
    main->addLayout(middle, 3);
    main->addWidget(fraHistory, 2);
    InstallKeys();

    if (!Admit(mdlVCCollectionPosting::kRecordKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    QString message;
    // A failure here is reported but does not end the constructor; the payment methods and
    // families are still listed.
    if (!mdlVCCollection::EnsureCollectionConfig(&message))
        MsgBox(message);
    CollectionScreens::FillPaymentMethods(cmbPaymentMethod);
    LoadFamiliesCombo({});
    dtpPaymentDate->setDate(QDate::currentDate());
    Reset();
}

QWidget* frmVCCollection::BuildFamily(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFamily", QStringLiteral(" Family "));
    txtFamilySearch = MakeTextBox(frame, "txtFamilySearch");
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    auto* cmdLoadFamily = MakeButton(frame, "cmdLoadFamily", QStringLiteral("LOAD"), true);
    auto* cmdNewSession = MakeButton(frame, "cmdNewSession", QStringLiteral("RESET"));
    lblFamilyInfo = MakeLabel(frame, "lblFamilyInfo", kNoFamily, 0, true);
    auto* row = new QHBoxLayout;
    AddLabelledField(row, frame, "lblSearch", QStringLiteral("Search:"), txtFamilySearch, 1);
    row->addWidget(cmbFamily, 2);
    row->addWidget(cmdLoadFamily);
    row->addWidget(cmdNewSession);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(row);
    layout->addWidget(lblFamilyInfo);
    // A search only refills the list. The family already loaded keeps its grids, and payments
    // still go to it, until LOAD or Enter in the search box takes another.
    TypingPause::SearchWhenPaused(txtFamilySearch, [this](const QString& text) { LoadFamiliesCombo(text.trimmed()); });
    connect(cmdLoadFamily, &QPushButton::clicked, this, &frmVCCollection::LoadChosenFamily);
    connect(cmdNewSession, &QPushButton::clicked, this, &frmVCCollection::Reset);
    return frame;
}

QWidget* frmVCCollection::BuildOutstanding(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraOutstanding", QStringLiteral(" Outstanding "));
    // Column 0 has no caption and zero width: it carries the schedule id that WaiveSelected reads
    // back from the chosen row. Putting a column before it would break that lookup and also shift
    // the money columns 4 to 6 that LoadFamilyData names.
    grdOutstanding = CollectionScreens::MakeGrid(frame, "grdOutstanding",
                              {{QString(), 0},
                               {QStringLiteral("#"), 500},
                               {QStringLiteral("Period"), 1200},
                               {QStringLiteral("Due Date"), 1200},
                               {QStringLiteral("Due"), 1300},
                               {QStringLiteral("Paid"), 1300},
                               {QStringLiteral("Balance"), 1300},
                               {QStringLiteral("Status"), 1100}});
    lblOutstandingSummary = MakeLabel(frame, "lblOutstandingSummary", kNoOutstanding, 0, true);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(grdOutstanding, 1);
    layout->addWidget(lblOutstandingSummary);
    return frame;
}

// The fields are created in the order they are filled in, which matters because Qt takes its
// default tab order from the order of creation.
QWidget* frmVCCollection::BuildPayment(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraPayment", QStringLiteral(" New Payment "));
    dtpPaymentDate = MakeDatePicker(frame, "dtpPaymentDate");
    cmbPaymentMethod = MakeNamed<QComboBox>(frame, "cmbPaymentMethod");
    txtAmount = MakeTextBox(frame, "txtAmount");
    txtAmount->setText(QStringLiteral("0.00"));
    txtAmount->setAlignment(Qt::AlignRight);
    InputHelpers::InstallKeyRule(txtAmount, InputHelpers::MoneyKeyRule(txtAmount));
    txtReference = MakeTextBox(frame, "txtReference");
    txtRemarks = MakeTextBox(frame, "txtRemarks");
    auto* cmdSave = MakeButton(frame, "cmdSave", QStringLiteral("POST PAYMENT"), true);
    auto* cmdWaive = MakeButton(frame, "cmdWaive", QStringLiteral("WAIVE SELECTED"));
    auto* grid = new QGridLayout(frame);
    int row = 0;
    // The tuple type is spelled out because the controls are of different classes; deduced tuples
    // would differ in type and could not share one braced list. The pointers are copied at this
    // point, so each control must already have been created above.
    for (const auto& [name, caption, control] :
         {std::tuple<const char*, const char*, QWidget*>{"lblPayDate", "Date", dtpPaymentDate},
          std::tuple<const char*, const char*, QWidget*>{"lblPayMethod", "Method", cmbPaymentMethod},
          std::tuple<const char*, const char*, QWidget*>{"lblAmount", "Amount", txtAmount},
          std::tuple<const char*, const char*, QWidget*>{"lblReference", "Reference", txtReference},
          std::tuple<const char*, const char*, QWidget*>{"lblRemarks", "Remarks", txtRemarks}}) {
        grid->addWidget(MakeLabel(frame, name, QString::fromLatin1(caption)), row, 0);
        // The row number moves on only after label and control are both placed. The five fields
        // take rows 0 to 4, so the buttons land in row 5 across both columns, and the empty row 6
        // takes the spare height.
        grid->addWidget(control, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdWaive);
    grid->addLayout(buttons, row, 0, 1, 2);
    grid->setRowStretch(row + 1, 1);
    connect(cmdSave, &QPushButton::clicked, this, &frmVCCollection::PostPayment);
    connect(cmdWaive, &QPushButton::clicked, this, &frmVCCollection::WaiveSelected);
    return frame;
}

// Each handler returns true for a key it has dealt with and false for one that should take its
// normal course. Ctrl+S and F5 are installed for the form as a whole, the rest for single
// controls.
void frmVCCollection::InstallKeys()
{
    PreviewKeys([this](QKeyEvent* e) {
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+S does not post. The shortcut calls
        // the same method as the button and meets the same checks.
        if (e->key() == Qt::Key_S && e->modifiers() == Qt::ControlModifier) {
            PostPayment();
            return true;
        }
        if (e->key() == Qt::Key_F5) {
            // F5 counts as handled even with no family loaded, when there is nothing to read
            // again. With one loaded, the reload also replaces a typed amount with the oldest open
            // balance.
            if (mLoadedFamilyID > 0)
                LoadFamilyData(mLoadedFamilyID);
            return true;
        }
        return false;
    });
    InputHelpers::InstallKeyHandler(txtFamilySearch, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        // Enter loads the list's current entry. With an empty list it does nothing, sparing the
        // clerk the warning that LoadChosenFamily would show.
        if (cmbFamily->count() > 0)
            LoadChosenFamily();
        return true;
    });
    InputHelpers::InstallKeyHandler(cmbFamily, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F4) {
            SearchPickers::PickFamilyIntoCombo(cmbFamily);
            return true;
        }
        return InputHelpers::MoveNextOnEnter(this, e);
    });
    InputHelpers::InstallKeyHandler(txtAmount, [this](QKeyEvent* e) {
        // For a key other than Enter the left side is already false, so the numeric check is
        // skipped and the key goes on to the box.
        return InputHelpers::IsEnter(e) && InputHelpers::RequireNumericOnEnter(this, txtAmount, e);
    });
    for (QLineEdit* box : {txtReference, txtRemarks})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
}

void frmVCCollection::LoadFamiliesCombo(const QString& search)
{
    CollectionScreens::FillFamilies(cmbFamily, search);
}

void frmVCCollection::LoadChosenFamily()
{
    if (cmbFamily->currentIndex() < 0) {
        CollectionScreens::Warn(QStringLiteral("Pick a family."));
        return;
    }
    // The value 0 is passed over silently, as mLoadedFamilyID uses 0 to mean that no family is
    // loaded.
    if (const int familyId = CollectionScreens::ComboValue(cmbFamily); familyId != 0)
        LoadFamilyData(familyId);
}

// Reads the info line, open charges, history and totals in turn. A failed read brings a message
// box but does not stop the later ones, so the rest of the screen is still refreshed after an
// error.
void frmVCCollection::LoadFamilyData(int familyId)
{
    mLoadedFamilyID = familyId;
    std::optional<QString> info;
    QString message;
    if (!mdlVCCollectionLists::FamilyInfoLine(familyId, &info, &message))
        MsgBox(message);
    if (info)
        lblFamilyInfo->setText(*info);
    QList<mdlVCCollectionLists::ChargeRow> open;
    if (!mdlVCCollectionLists::LoadOutstanding(familyId, &open, &message))
        MsgBox(message);
    QList<QStringList> rows;
    // The size is read before the new row is appended, so adding 1 numbers the charges from 1:
    // with two rows already present, the next is number 3.
    for (const auto& c : open)
        rows << QStringList{QString::number(c.scheduleId), QString::number(rows.size() + 1), PeriodText(c.year, c.month),
                            c.dueDate.toString(Qt::ISODate), c.due.Format(), c.paid.Format(), c.balance.Format(),
                            c.status};
    CollectionScreens::FillGrid(grdOutstanding, rows, {4, 5, 6});
    QList<mdlVCCollectionLists::HistoryRow> history;
    if (!mdlVCCollectionLists::LoadPaymentHistory(familyId, &history, &message))
        MsgBox(message);
    rows.clear();
    for (const auto& h : history)
        rows << QStringList{QString::number(rows.size() + 1), h.appliedDate.toString(Qt::ISODate),
                            h.advance ? mdlVCCollectionLists::kAdvanceText : PeriodText(h.year, h.month), h.amount.Format(), h.receiptNo,
                            h.methodName};
    CollectionScreens::FillGrid(grdHistory, rows, {3});
    // Total and count come from the posting module and are not added up from the grid. PostPayment
    // asks GetFamilyOutstanding too, so the total shown and the one an overpayment is measured
    // against have the same source.
    const Currency balance = mdlVCCollectionPosting::GetFamilyOutstanding(familyId);
    QString summary = QStringLiteral("Total outstanding: %1    (%2 months)")
                          .arg(balance.Format())
                          .arg(mdlVCCollectionPosting::CountOutstandingCharges(familyId));
    if (const Currency held = mdlVCAdvance::HeldAdvance(familyId); held > Currency())
        summary += QStringLiteral("    Advance held: %1").arg(held.Format());
    lblOutstandingSummary->setText(summary);
    // The oldest open month's due: the whole outstanding is for the clerk to type.
    txtAmount->setText((open.isEmpty() ? Currency() : open.first().balance).ToString(2));
    txtAmount->setFocus();
}

// Family, right, amount and overpayment are checked in that order, and each refusal returns before
// PostCollection is called, leaving the typed fields as they were. The right is asked again so
// that posting does not rest on the check made when the form opened.
void frmVCCollection::PostPayment()
{
    if (mLoadedFamilyID == 0) {
        CollectionScreens::Warn(QStringLiteral("Load a family first."));
        return;
    }
    if (!mdlPermission::IsActionAllowed(mdlVCCollectionPosting::kRecordKey)) {
        CollectionScreens::Warn(mdlPermission::DeniedRight(mdlVCCollectionPosting::kRecordKey));
        return;
    }
    const std::optional<Currency> typed = CollectionScreens::TypedMoney(txtAmount);
    if (!typed)
        return;
    const Currency amount = *typed;
    if (amount <= Currency()) {
        CollectionScreens::Warn(QStringLiteral("Enter an amount."));
        txtAmount->setFocus();
        return;
    }
    // The outstanding is read afresh, not taken from the label, so changes since the family was
    // loaded count. With 1,000.00 outstanding, a payment of 1,000.00 goes straight on, while
    // 1,500.00 brings the question first.
    const Currency balance = mdlVCCollectionPosting::GetFamilyOutstanding(mLoadedFamilyID);
    if (amount > balance
        && !CollectionScreens::AskYesNo(QStringLiteral("Confirm Overpayment"),
                     QStringLiteral("Amount %1 exceeds outstanding %2.\nContinue? (Excess will be kept as the family's advance for its next charges.)")
                         .arg(amount.Format(), balance.Format())))
        return;
    QString message;
    // AskYesNo is handed over as a function, so the posting code can put a question without
    // depending on this form. A result below 1 is taken as failure, with message holding the
    // reason; on success the same message goes to WithUnsent with the receipt text.
    const int receiptId = mdlVCCollectionPosting::PostCollection({.familyId = mLoadedFamilyID,
                                                                  .date = dtpPaymentDate->date(),
                                                                  .methodId = CollectionScreens::ComboValue(cmbPaymentMethod),
                                                                  .amount = amount,
                                                                  .remarks = txtRemarks->text().trimmed(),
                                                                  .reference = txtReference->text().trimmed()},
                                                                 &CollectionScreens::AskYesNo, &message);
    if (receiptId < 1) {
        CollectionScreens::Warn(message);
        return;
    }
    CollectionScreens::Inform(
        mdlVCDispatch::WithUnsent(QStringLiteral("Collection posted. Receipt ID %1").arg(receiptId), message));
    // The payment is already posted at this point, so answering No only skips the printout.
    if (CollectionScreens::AskYesNo(QStringLiteral("Print"), QStringLiteral("Print collection receipt now?")))
        mdlPrintEngine::PrintDocument(QStringLiteral("VC_COLLECTION"), QStringLiteral("A4"),
                                      mdlVillageCarePrintData::BuildVCCollectionPrintData(receiptId));
    // The reload offers the oldest open balance as the amount, so 0.00 must be set after it. In
    // the opposite order a second Ctrl+S would find an amount ready to post again; this way
    // PostPayment stops at its "Enter an amount." check.
    LoadFamilyData(mLoadedFamilyID);
    txtAmount->setText(QStringLiteral("0.00"));
    txtReference->clear();
    txtRemarks->clear();
}

void frmVCCollection::WaiveSelected()
{
    if (mLoadedFamilyID == 0) {
        CollectionScreens::Warn(QStringLiteral("Load a family first."));
        return;
    }
    // Only a row the user picked counts, never one the grid happens to hold as current.
    const int row = grdOutstanding->currentRow();
    // The current row is -1 when the grid has no current cell, and item() gives null for a cell
    // without content, so both are tested before isSelected() is called.
    if (row < 0 || !grdOutstanding->item(row, 0) || !grdOutstanding->item(row, 0)->isSelected()) {
        CollectionScreens::Warn(QStringLiteral("Click a row in the Outstanding grid first."));
        return;
    }
    if (!mdlPermission::IsActionAllowed(mdlVCCollectionPosting::kWaiveKey)) {
        CollectionScreens::Warn(mdlPermission::DeniedRight(mdlVCCollectionPosting::kWaiveKey));
        return;
    }
    // The id comes from the hidden first column. Text that is not a number converts to 0, which is
    // treated as no charge.
    const int scheduleId = grdOutstanding->item(row, 0)->text().toInt();
    if (scheduleId == 0)
        return;
    const QString reason = InputBox(QStringLiteral("Waiver reason:"), QStringLiteral("Waive Charge"));
    // A reason that is empty or only spaces ends here with the charge untouched. Trimming serves
    // this test alone; WaiveCharge receives the reason as typed.
    if (reason.trimmed().isEmpty())
        return;
    QString message;
    if (!mdlVCCollectionPosting::WaiveCharge(scheduleId, reason, &CollectionScreens::AskYesNo, &message)) {
        CollectionScreens::Warn(message);
        return;
    }
    CollectionScreens::Inform(QStringLiteral("Charge waived."));
    LoadFamilyData(mLoadedFamilyID);
}

// Setting the loaded family to 0 is what makes posting and waiving refuse and F5 do nothing. The
// payment date and method are left alone, so they carry over to the next family.
void frmVCCollection::Reset()
{
    mLoadedFamilyID = 0;
    lblFamilyInfo->setText(kNoFamily);
    CollectionScreens::FillGrid(grdOutstanding, {}, {});
    CollectionScreens::FillGrid(grdHistory, {}, {});
    lblOutstandingSummary->setText(kNoOutstanding);
    txtAmount->setText(QStringLiteral("0.00"));
    txtReference->clear();
    txtRemarks->clear();
    txtFamilySearch->clear();
}
