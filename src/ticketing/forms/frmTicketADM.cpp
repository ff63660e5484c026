/*
 * Keeps the register of airline debit and credit memos: one set of boxes for entering or changing
 * a memo, and a filtered list below it. CurrentADMID ties the two together: NewEntry sets it to 0
 * for a new memo, ReopenEntry sets it to the double-clicked one, and SaveEntry passes it on to say
 * which record is meant. After a save the boxes are reset, the filter is widened where needed, the
 * list is read again and the memo's row is selected, in that order. Viewing and recording are
 * separate rights, checked in the constructor and again on saving.
 */
#include "frmTicketADM.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "frmTicketFormParts.h"
#include "ticketing/mdlTicketADM.h"
#include "ticketing/mdlTicketADMList.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include "services/mdlPermission.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/LookOnlyNote.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmTicketADM);

// Zero-based position of Amount in lvwEntries, counting the zero-width ID column as 0. It has to
// move with the headings and with the cells built in LoadEntries.
constexpr int kEntryAmountColumn = 7;
// The entries of the filter's type combo.
constexpr int kAllTypes = 0;
// These values are positions in cmbFilterType and are also cast to the engine's TypeFilter in
// LoadEntries, so the combo entries, the constants and that enumeration have to keep one order.
constexpr int kAdmOnly = 1;
constexpr int kAcmOnly = 2;

} // namespace

frmTicketADM::frmTicketADM(QWidget* parent)
    : GuardedForm(QStringLiteral("frmTicketADM"), QStringLiteral(" ADM / ACM Register"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* lblTitle = MakeLabel(fraMain, "lblTitle", QStringLiteral("ADM / ACM Register"), 14, true);
    auto* lblSub = MakeLabel(fraMain, "lblSub",
                             QStringLiteral("Agency Debit Memo (penalty from airline) / Agency Credit Memo (refund to agency)"));
    // The ID column has no width but is needed: ReopenEntry and SelectEntry read the memo's id
    // from the text of column 0.
    lvwEntries = MakeReportList(fraMain, "lvwEntries",
                                {{QStringLiteral("ID"), 0},
                                 {QStringLiteral("Type"), 600},
                                 {QStringLiteral("Date"), 1100},
                                 {QStringLiteral("Reference"), 1800},
                                 {QStringLiteral("Airline"), 2200},
                                 {QStringLiteral("Supplier"), 2500},
                                 {QStringLiteral("Ticket"), 1400},
                                 {QStringLiteral("Amount"), 1300},
                                 {QStringLiteral("Reason"), 4000},
                                 {QStringLiteral("Status"), 900}});
    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(lblTitle);
    page->addWidget(lblSub);
    page->addWidget(BuildEntry(fraMain));
    page->addWidget(BuildFilter(fraMain));
    page->addWidget(lvwEntries, 1);
    // The signal also carries the clicked column, which the slot leaves out, so a double click on
    // any cell reopens the memo.
    connect(lvwEntries, &QTreeWidget::itemDoubleClicked, this, &frmTicketADM::ReopenEntry);
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });

    if (!Admit(QStringLiteral("TICKET_ADM_VIEW")))
        return;
    // Read once, so the memo date and both ends of the filter agree even if midnight passes
    // meanwhile. In January the filter starts on 1 December of the year before, since addMonths
    // carries over into the year.
    const QDate today = QDate::currentDate();
    dtpADMDate->setDate(today);
    // From the first of last month, so memos of the month just ended are still listed early in the new one.
    dtpFrom->setDate(QDate(today.year(), today.month(), 1).addMonths(-1));
    dtpTo->setDate(today);
    TicketFormParts::FillItems(cmbAirline, mdlTicketInvoiceRead::ListAirlines(), QStringLiteral("-- None --"));
    TicketFormParts::FillItems(cmbSupplier, mdlTicketInvoiceRead::ListParties(mdlTicketInvoiceRead::PartyRole::Supplier),
                               QStringLiteral("-- None --"));
    // Comes last because the read takes its range from the filter dates set above.
    LoadEntries();
}

// Also decides what a role without the recording right sees. The labels and boxes are laid out by
// LayOutFieldGrid, and the look-only note is added to that same grid.
QWidget* frmTicketADM::BuildEntry(QWidget* parent)
{
    auto* fraEntry = MakeNamed<QGroupBox>(parent, "fraEntry", QStringLiteral("  ADD / EDIT ENTRY  "));
    // The order matters: SaveEntry takes index 0 as ADM and index 1 as ACM, and ReopenEntry sets
    // the index by the same rule.
    cmbType = MakeChoice(fraEntry, "cmbType", {QStringLiteral("ADM (Penalty)"), QStringLiteral("ACM (Credit Memo)")});
    txtRefNumber = MakeTextBox(fraEntry, "txtRefNumber");
    txtRefNumber->setMaxLength(50);
    dtpADMDate = MakeDatePicker(fraEntry, "dtpADMDate");
    txtAmount = MakeTextBox(fraEntry, "txtAmount");
    txtAmount->setText(QStringLiteral("0.00"));
    txtAmount->setAlignment(Qt::AlignRight);
    cmbAirline = MakeNamed<QComboBox>(fraEntry, "cmbAirline");
    cmbSupplier = MakeNamed<QComboBox>(fraEntry, "cmbSupplier");
    txtTicketNo = MakeTextBox(fraEntry, "txtTicketNo");
    txtTicketNo->setPlaceholderText(QStringLiteral("(Optional - if ADM relates to a specific ticket)"));
    txtReason = MakeTextBox(fraEntry, "txtReason");
    // QLineEdit cuts typed and pasted text at this limit, so a memo leaves the form with at most
    // 500 characters of reason.
    txtReason->setMaxLength(500);
    auto* cmdNew = MakeButton(fraEntry, "cmdNew", QStringLiteral("New"));
    auto* cmdSave = MakeButton(fraEntry, "cmdSave", QStringLiteral("Save"), true);
    LayOutFieldGrid(fraEntry,
                    {{"Type:", cmbType},
                     {"Reference No:", txtRefNumber},
                     {"Date:", dtpADMDate},
                     {"Amount:", txtAmount},
                     {"Airline:", cmbAirline},
                     {"Supplier:", cmbSupplier},
                     {"Linked Ticket:", txtTicketNo},
                     {"Reason:", txtReason}},
                    {cmdNew, cmdSave}, 1, 1);
    // The pointer is captured by value because the loop variable is gone by the time the text
    // changes; each box then upper-cases itself.
    for (QLineEdit* box : {txtRefNumber, txtTicketNo})
        connect(box, &QLineEdit::textChanged, box, [box] { InputHelpers::UpperCaseTextBox(box); });
    // The key rule is a help while typing; SaveEntry still parses the whole text and has the last
    // word.
    InputHelpers::InstallKeyRule(txtAmount, InputHelpers::FilterDecimalKey);
    connect(cmdNew, &QPushButton::clicked, this, &frmTicketADM::NewEntry);
    connect(cmdSave, &QPushButton::clicked, this, &frmTicketADM::SaveEntry);
    // A role that may not record memos reads a reopened one in the boxes, told what a change needs.
    if (!mdlPermission::IsActionAllowed(mdlTicketADM::kRecordRight)) {
        cmdNew->hide();
        cmdSave->hide();
        // The cast is unchecked and relies on LayOutFieldGrid having given the frame a
        // QGridLayout. With another kind of layout the calls below would be undefined behaviour.
        auto* grid = static_cast<QGridLayout*>(fraEntry->layout()); // LayOutFieldGrid's
        // rowCount() is the index of the first row below the existing ones, so the note goes under
        // the fields and buttons and spans four columns.
        grid->addWidget(LookOnlyNote::ForRight(fraEntry, mdlTicketADM::kRecordRight), grid->rowCount(), 0, 1, 4);
    }
    return fraEntry;
}

QWidget* frmTicketADM::BuildFilter(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter", QStringLiteral("  FILTER  "));
    cmbFilterType = MakeChoice(fraFilter, "cmbFilterType",
                               {QStringLiteral("ALL"), QStringLiteral("ADM only"), QStringLiteral("ACM only")});
    dtpFrom = MakeDatePicker(fraFilter, "dtpFrom");
    dtpTo = MakeDatePicker(fraFilter, "dtpTo");
    auto* cmdFilter = MakeButton(fraFilter, "cmdFilter", QStringLiteral("Apply Filter"));
    lblTotals = MakeLabel(fraFilter, "lblTotals", QStringLiteral("Total ADM: 0.00   |   Total ACM: 0.00"), 0, true);
    auto* row = new QHBoxLayout(fraFilter);
    row->addWidget(cmbFilterType);
    AddLabelledField(row, fraFilter, "lblFrom", QStringLiteral("From:"), dtpFrom);
    AddLabelledField(row, fraFilter, "lblTo", QStringLiteral("To:"), dtpTo);
    row->addWidget(cmdFilter);
    row->addStretch(1);
    row->addWidget(lblTotals);
    // Changing a date or the type does not read anything by itself; the list follows when this
    // button is pressed or after a save.
    connect(cmdFilter, &QPushButton::clicked, this, &frmTicketADM::LoadEntries);
    return fraFilter;
}

// Replaces the list with the memos of the filter's period and type. The totals come from the same
// register as the rows, so both describe one read.
void frmTicketADM::LoadEntries()
{
    lvwEntries->clear();
    mdlTicketADMList::Register reg;
    QString error;
    mdlTicketADMList::LoadEntries(dtpFrom->date(), dtpTo->date(),
                                  static_cast<mdlTicketADMList::TypeFilter>(cmbFilterType->currentIndex()), &reg, &error);
    for (const mdlTicketADMList::Entry& e : reg.entries) {
        // Passing the list as parent appends the row and gives the list ownership of it, so
        // clear() also deletes it.
        auto* row = new QTreeWidgetItem(lvwEntries, {QString::number(e.admID), e.type, e.date.toString(QStringLiteral("dd/MM/yyyy")),
                                                     e.refNumber, e.airline, e.supplier, e.ticketNo, e.amount.Format(), e.reason,
                                                     e.status});
        row->setTextAlignment(kEntryAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    lblTotals->setText(mdlTicketADMList::TotalsText(reg));
}

void frmTicketADM::NewEntry()
{
    // From here on a save means a new memo. Without this reset the next save would still point at
    // the memo reopened before.
    CurrentADMID = 0;
    txtRefNumber->clear();
    txtTicketNo->clear();
    txtReason->clear();
    txtAmount->setText(QStringLiteral("0.00"));
    dtpADMDate->setDate(QDate::currentDate());
    for (QComboBox* combo : {cmbType, cmbAirline, cmbSupplier})
        combo->setCurrentIndex(0);
    txtRefNumber->setFocus();
}

// Reached from the Save button, from F6 and from Enter in the reason box. A refused check or a
// failed save leaves the boxes and CurrentADMID untouched, so the user can correct and save again.
void frmTicketADM::SaveEntry()
{
    // Hiding the Save button is not enough, because the keys in OnPreviewKey call this method
    // directly.
    if (const QString& key = mdlTicketADM::kRecordRight; !mdlPermission::IsActionAllowed(key)) {
        FormPrompts::Warn(mdlPermission::DeniedRight(key));
        return;
    }
    const QString type = cmbType->currentIndex() == 0 ? QStringLiteral("ADM") : QStringLiteral("ACM");
    if (txtRefNumber->text().trimmed().isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Reference number required"));
        txtRefNumber->setFocus();
        return;
    }
    if (!dtpADMDate->date().isValid()) {
        FormPrompts::Warn(QStringLiteral("Invalid date"));
        return;
    }
    QString refusal;
    // Sign::Any leaves the sign to the test below, which turns down zero and less with its own
    // message. The 0.00 that NewEntry puts into the box is therefore refused until an amount is
    // typed. The missing value is tested first, since an empty optional must not be read.
    const std::optional<Currency> amount = TypedAmount::Money(txtAmount->text(), TypedAmount::Sign::Any, &refusal);
    if (!amount || *amount <= Currency()) {
        // A text that is no number, or money beyond the cent, is told why, not that it is no amount above zero.
        FormPrompts::Warn(refusal.isEmpty() ? QStringLiteral("Amount must be greater than zero") : refusal);
        txtAmount->setFocus();
        return;
    }
    // Holds its own copies of the box contents, so its date is still the saved one after NewEntry
    // has set the date box back to today.
    const mdlTicketADM::Memo memo{.ticketItemID = mdlTicketADMList::FindTicketItem(txtTicketNo->text()),
                                  .admType = type,
                                  .refNumber = txtRefNumber->text(),
                                  .admDate = dtpADMDate->date(),
                                  .amount = *amount,
                                  .airlineID = cmbAirline->currentData().toInt(),
                                  .supplierPartyID = cmbSupplier->currentData().toInt(),
                                  .reason = txtReason->text()};
    QString message;
    if (!mdlTicketADM::SaveTicketADM(CurrentADMID, memo, message)) {
        MsgBox(QStringLiteral("Save failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    FormPrompts::Inform(type + QStringLiteral(" saved successfully."));
    // Copied before NewEntry sets CurrentADMID to 0; otherwise SelectEntry would look for id 0 and
    // the saved memo would not be selected.
    const int saved = CurrentADMID;
    NewEntry();
    ShowInFilter(memo.admDate, type == QLatin1String("ADM") ? kAdmOnly : kAcmOnly);
    LoadEntries();
    SelectEntry(saved);
}

// The filter widens to the day and type of a memo just saved, so the list shows it.
void frmTicketADM::ShowInFilter(const QDate& day, int typeFilter)
{
    // The range grows and does not shrink: with a filter of 1 to 31 May, a memo of 20 April moves
    // From to 20 April and leaves To at 31 May. These setters do not reload the list, so the
    // caller does that next.
    if (dtpFrom->date() > day)
        dtpFrom->setDate(day);
    if (dtpTo->date() < day)
        dtpTo->setDate(day);
    // With ACM only chosen, a saved ADM switches the filter to ALL; with ADM only chosen it stays
    // as it is, because the memo is shown already.
    if (cmbFilterType->currentIndex() != kAllTypes && cmbFilterType->currentIndex() != typeFilter)
        cmbFilterType->setCurrentIndex(kAllTypes);
}

// Finds the row by the id in column 0 and needs a freshly loaded list. If no row has the id, it
// returns without selecting anything.
void frmTicketADM::SelectEntry(int admID)
{
    for (int i = 0; i < lvwEntries->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvwEntries->topLevelItem(i);
        if (row->text(0).toInt() == admID) {
            lvwEntries->setCurrentItem(row);
            lvwEntries->scrollToItem(row);
            return;
        }
    }
}

// Reads the memo from the store again instead of using the row's cells, which show names where the
// combos need ids.
void frmTicketADM::ReopenEntry(QTreeWidgetItem* row)
{
    if (!row || row->text(0).toInt() < 1)
        return;
    const std::optional<mdlTicketADMList::Stored> memo = mdlTicketADMList::ReadMemo(row->text(0).toInt());
    if (!memo)
        return;
    // Set after the read has succeeded, so a memo that cannot be read leaves the boxes and the id
    // of the current entry as they were.
    CurrentADMID = row->text(0).toInt();
    cmbType->setCurrentIndex(memo->type == QLatin1String("ADM") ? 0 : 1);
    txtRefNumber->setText(memo->refNumber);
    dtpADMDate->setDate(memo->date);
    txtAmount->setText(memo->amount.ToString(2));
    txtReason->setText(memo->reason);
    // Every field is shown as stored, so saving writes back only what the user changed.
    TicketFormParts::SelectEntryByID(cmbAirline, memo->airlineID);
    TicketFormParts::SelectEntryByID(cmbSupplier, memo->supplierPartyID);
    txtTicketNo->setText(memo->ticketNo);
}

bool frmTicketADM::OnPreviewKey(QKeyEvent* event)
{
    // Enter in the reason box, the last field of the entry, saves just as F6 does from anywhere in
    // the form.
    if (event->key() == Qt::Key_F6 || (focusWidget() == txtReason && InputHelpers::IsEnter(event))) {
        SaveEntry();
        return true;
    }
    if (focusWidget() == cmbSupplier && event->key() == Qt::Key_F4) {
        SearchPickers::PickPartyIntoCombo(cmbSupplier, QStringLiteral("SUPPLIER"));
        return true;
    }
    // If this returns false, the key falls through the next test and goes on to normal handling.
    if (focusWidget() == txtAmount && InputHelpers::RequireNumericOnEnter(this, txtAmount, event))
        return true;
    if (focusWidget() == txtRefNumber || focusWidget() == cmbSupplier)
        return InputHelpers::MoveNextOnEnter(this, event);
    return false;
}
