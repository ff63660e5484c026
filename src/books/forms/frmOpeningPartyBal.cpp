/*
 * Builds the entry screen for opening party balances and passes what is typed to
 * mdlOpeningPartyBalance. The constructor makes the controls and their key handling first, then
 * tests the right; a permitted user gets the party list, the posted openings and the totals. Post
 * checks the controls, fills an Entry, asks about an opening that is already there, and calls
 * PostOpening. After a successful posting the entry is cleared and the list and totals are read
 * again, so the screen shows what the module reports rather than what was typed.
 */
#include "frmOpeningPartyBal.h"
#include "books/mdlOpeningPartyBalance.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "core/mdlComboData.h"
#include "ledger/mdlLedgerLookup.h"
#include "services/mdlPermission.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmOpeningPartyBal);

// The first place takes the receivable total and the second the payable one. The constructor fills
// both with 0.00, and ShowTotals replaces them once the form is admitted.
const QString kOpeningTotalsText = QStringLiteral("Total Receivable: %1  |  Total Payable: %2");

QString OpeningDirectionText(mdlOpeningPartyBalance::Direction direction)
{
    return direction == mdlOpeningPartyBalance::Direction::Receivable ? QStringLiteral("RECEIVABLE") : QStringLiteral("PAYABLE");
}

// The cut-over day, as the other opening screens offer it; today before any opening.
QDate OfferedDay()
{
    const QDate cutOver = mdlLedgerLookup::CutOverDay();
    return cutOver.isValid() ? cutOver : QDate::currentDate();
}

} // namespace

// The controls are built on every path, including the refused one, but no party or balance is read
// until the right has been tested.
frmOpeningPartyBal::frmOpeningPartyBal(QWidget* parent)
    : GuardedForm(QStringLiteral("frmOpeningPartyBal"), QStringLiteral(" OPENING PARTY BALANCES"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* lblHint = MakeLabel(fraMain, "lblHint",
                              QStringLiteral("Enter outstanding customer (we are owed) and supplier (we owe) balances "
                                             "when migrating to VORN."));
    lblHint->setWordWrap(true);
    auto* fraEntry = MakeNamed<QGroupBox>(fraMain, "fraEntry", QStringLiteral("  ADD OPENING BALANCE"));
    BuildEntry(fraEntry);
    lvOpen = MakeReportList(fraMain, "lvOpen",
                            {{QStringLiteral("Ledger ID"), 800},
                             {QStringLiteral("Direction"), 1800},
                             {QStringLiteral("Party"), 3500},
                             {QStringLiteral("Doc Ref"), 1800},
                             {QStringLiteral("Date"), 1300},
                             {QStringLiteral("Amount"), 1600},
                             {QStringLiteral("Narration"), 2000}});
    lblTotals = MakeLabel(fraMain, "lblTotals", kOpeningTotalsText.arg(QStringLiteral("0.00"), QStringLiteral("0.00")), 0, true);

    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(lblHint);
    main->addWidget(fraEntry);
    main->addWidget(lvOpen, 1);
    main->addWidget(lblTotals);
    // This has to follow BuildEntry: the hooks take the entry controls' pointers, which are null
    // until then.
    InstallFieldHooks();

    // The refusal names what is refused, so the right is tested here rather than by Admit.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("OPENING_BALANCE_ENTRY"))) {
        MsgBox(QStringLiteral("Access Denied - You don't have permission to enter opening balances."), MsgButtons::OK,
               MsgIcon::Exclamation);
        // Leaves before Admit, so the form stays unadmitted and its combos and list stay empty.
        return;
    }
    // No action key is passed, because the right was already tested above.
    Admit({});
    Caption()->setText(QStringLiteral("OPENING PARTY BALANCES"));
    // The order of these two items is a rule: Post takes index 0 as receivable and the other one
    // as payable. Swapping them, or adding one in front, would post to the wrong side.
    cmbDirection->addItems({QStringLiteral("RECEIVABLE (Customer owes us)"), QStringLiteral("PAYABLE (We owe Supplier)")});
    cmbDirection->setCurrentIndex(0);
    LoadPartyCombo();
    LoadExistingOpenings();
    dtDocDate->setDate(OfferedDay());
    ShowTotals();
}

void frmOpeningPartyBal::BuildEntry(QWidget* frame)
{
    cmbDirection = MakeNamed<QComboBox>(frame, "cmbDirection");
    cmbParty = MakeNamed<QComboBox>(frame, "cmbParty");
    txtDocRef = MakeTextBox(frame, "txtDocRef");
    txtDocRef->setMaxLength(50);
    txtAmount = MakeTextBox(frame, "txtAmount");
    dtDocDate = MakeDatePicker(frame, "dtDocDate");
    txtNarration = MakeTextBox(frame, "txtNarration");
    txtNarration->setMaxLength(500);
    auto* cmdAdd = MakeButton(frame, "cmdAdd", QStringLiteral("POST OPENING"), true);
    auto* cmdClear = MakeButton(frame, "cmdClear", QStringLiteral("Clear"));

    LayOutFieldGrid(frame,
                    {{"Type:", cmbDirection},
                     {"Party:", cmbParty},
                     {"Doc Ref #:", txtDocRef},
                     {"Amount:", txtAmount},
                     {"Date:", dtDocDate},
                     {"Narration:", txtNarration}},
                    {cmdAdd, cmdClear}, 1, 2);

    connect(cmdAdd, &QPushButton::clicked, this, &frmOpeningPartyBal::Post);
    connect(cmdClear, &QPushButton::clicked, this, &frmOpeningPartyBal::ClearEntry);
}

// Sets what the keys do in each entry field. A handler answers true when it has dealt with the key
// itself, as the F4 branch and the Escape branch of OnPreviewKey do.
void frmOpeningPartyBal::InstallFieldHooks()
{
    using namespace InputHelpers;
    const auto moveOn = [this](QKeyEvent* e) { return MoveNextOnEnter(this, e); };
    InstallKeyRule(cmbDirection, [](int key, const QString&) { return SuppressEnterKey(key); });
    InstallKeyHandler(cmbParty, [this](QKeyEvent* e) {
        // Keys other than F4 get the same Enter handling as the text boxes. F4 opens the party
        // search and counts as handled whether or not a party was picked.
        if (e->key() != Qt::Key_F4)
            return MoveNextOnEnter(this, e);
        SearchPickers::PickPartyIntoCombo(cmbParty, {});
        return true;
    });
    InstallKeyHandler(txtDocRef, moveOn);
    InstallKeyHandler(txtNarration, moveOn);
    InstallKeyRule(txtAmount, FilterDecimalKey);
    // Installed after the rule, so it sees Enter first.
    InstallKeyHandler(txtAmount, [this](QKeyEvent* e) { return RequireNumericOnEnter(this, txtAmount, e); });
    for (QWidget* w : {static_cast<QWidget*>(cmbDirection), static_cast<QWidget*>(cmbParty),
                       static_cast<QWidget*>(txtDocRef), static_cast<QWidget*>(txtAmount),
                       static_cast<QWidget*>(txtNarration)})
        FormLook::InstallFocusHighlight(w);
    InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });
}

// Escape closes the form without asking, even with a half-typed entry. Other keys go through the
// upper-casing helper, whose answer becomes the result.
bool frmOpeningPartyBal::OnPreviewKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return InputHelpers::UpperCaseKeyPress(this, event);
}

// Stores the party id as each item's data, which is where Post reads it from. The id is also in
// the text, so two parties of the same name can be told apart, as in "ALI [ID:12]" and "ALI
// [ID:31]". On a failed read, the message comes after whatever was read has been listed.
void frmOpeningPartyBal::LoadPartyCombo()
{
    cmbParty->clear();
    mdlComboData::Items parties;
    QString error;
    const bool read = mdlComboData::ReadItems(mdlComboData::Parties({}), &parties, &error);
    for (const mdlComboData::Item& party : parties)
        cmbParty->addItem(party.text + QStringLiteral(" [ID:") + QString::number(party.id) + QLatin1Char(']'), party.id);
    // Qt selects the first item added to an empty combo. Resetting to -1 makes the user choose,
    // and lets Post detect that no party was picked.
    cmbParty->setCurrentIndex(-1);
    if (!read)
        MsgBox(QStringLiteral("LoadPartyCombo Error: ") + error);
}

// Clears the list before reading, so a failed read leaves it empty beside the error instead of
// showing old rows.
void frmOpeningPartyBal::LoadExistingOpenings()
{
    lvOpen->clear();
    QList<mdlOpeningPartyBalance::OpeningRow> rows;
    QString error;
    if (!mdlOpeningPartyBalance::LoadExistingOpenings(&rows, &error)) {
        MsgBox(QStringLiteral("LoadExistingOpenings Error: ") + error);
        return;
    }
    QList<QTreeWidgetItem*> items;
    for (const auto& row : rows) {
        auto* item = new QTreeWidgetItem(
            {QString::number(row.ledgerId), OpeningDirectionText(row.direction), row.accountName, row.refNo,
             row.entryDate.toString(QStringLiteral("yyyy-MM-dd")), row.amount.Format(), row.narration});
        // Column 5 is Amount in the list set up by the constructor; the two must move together.
        item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    lvOpen->addTopLevelItems(items);
}

// Takes the totals from the module instead of adding up the listed rows, so they do not depend on
// the list having loaded.
void frmOpeningPartyBal::ShowTotals()
{
    const auto totals = mdlOpeningPartyBalance::GetTotals();
    lblTotals->setText(kOpeningTotalsText.arg(totals.receivable.Format(), totals.payable.Format()));
}

// Resets the entry for the next document. The direction keeps its value, so several receivables
// can be entered in a row, while the date returns to the offered day.
void frmOpeningPartyBal::ClearEntry()
{
    txtDocRef->clear();
    txtAmount->clear();
    txtNarration->clear();
    cmbParty->setCurrentIndex(-1);
    dtDocDate->setDate(OfferedDay());
    cmbDirection->setFocus();
}

// Checks run first, then the questions, then the posting. Each early return leaves the typed entry
// as it was, so the user can correct it and press the button again.
void frmOpeningPartyBal::Post()
{
    const auto refuse = [](QWidget* control, const QString& text) {
        MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
        control->setFocus();
    };
    if (cmbDirection->currentIndex() < 0)
        return refuse(cmbDirection, QStringLiteral("Please pick a direction."));
    if (cmbParty->currentIndex() < 0)
        return refuse(cmbParty, QStringLiteral("Please pick a party."));
    BoxAmounts typed(TypedAmount::Separators::Kept, TypedAmount::Sign::AboveZero);
    const Currency amount = typed.Money(txtAmount);
    // Tested ahead of Refused, so a blank box gets this wording and the focus.
    if (txtAmount->text().trimmed().isEmpty())
        return refuse(txtAmount, QStringLiteral("Please enter a valid amount."));
    if (typed.Refused())
        return;
    mdlOpeningPartyBalance::Entry entry;
    entry.amount = amount;
    entry.direction = cmbDirection->currentIndex() == 0 ? mdlOpeningPartyBalance::Direction::Receivable
                                                       : mdlOpeningPartyBalance::Direction::Payable;
    entry.partyId = cmbParty->currentData().toInt();
    entry.date = dtDocDate->date();
    entry.refNo = txtDocRef->text();
    entry.narration = txtNarration->text();
    const auto ask = [](const QString& question) {
        return MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
    };
    // An empty result does not stop the posting; it merely skips the question about an existing
    // opening below.
    const std::optional<mdlOpeningPartyBalance::Standing> standing = mdlOpeningPartyBalance::ReadStanding(entry.partyId);
    // A wrong opening is corrected here, the party form's too: each of its rows reversed on its
    // own day, then this one posted on the day shown.
    entry.correction = mdlOpeningPartyBalance::HasReference(entry.partyId, entry.refNo);
    const QString day = entry.date.toString(QStringLiteral("dd/MM/yyyy"));
    // The two questions exclude each other: a reference already posted leads to the reversal
    // question, a new one to the question about another opening. A blank reference is looked up
    // too and has its own wording, since there is no number to quote.
    if (entry.correction
        && !ask((entry.refNo.trimmed().isEmpty()
                     ? QStringLiteral("An opening balance without a Doc Ref # is already posted for this party.")
                     : QStringLiteral("An opening balance with Doc Ref # %1 is already posted for this party.")
                           .arg(entry.refNo.trimmed()))
                + QStringLiteral("\nReverse it on its own day and post this one on %1 instead?").arg(day)))
        return;
    // The sign is shown as Dr or Cr and the figure without it: an opening of -500 reads as 500 Cr,
    // one of 500 as 500 Dr. A zero opening asks nothing.
    if (!entry.correction && standing && !standing->opening.IsZero()
        && !ask(QStringLiteral("%1 already has an opening balance of %2 %3.\nPost another opening for it?")
                    .arg(standing->name, (standing->opening < Currency() ? -standing->opening : standing->opening).Format(),
                         standing->opening > Currency() ? QStringLiteral("Dr") : QStringLiteral("Cr"))))
        return;

    QString message;
    // PostOpening receives the ask callback so that it can put questions of its own. Refused and
    // Failed both return before ClearEntry, keeping the typed values.
    switch (mdlOpeningPartyBalance::PostOpening(entry, &message, ask)) {
    case mdlOpeningPartyBalance::PostResult::Refused:
        if (!message.isEmpty()) // empty: a question answered no
            MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    case mdlOpeningPartyBalance::PostResult::Failed:
        MsgBox(QStringLiteral("cmdAdd_Click Error: ") + message);
        return;
    case mdlOpeningPartyBalance::PostResult::Posted:
        break;
    }
    MsgBox(QStringLiteral("Opening balance posted successfully."), MsgButtons::OK, MsgIcon::Information);
    ClearEntry();
    LoadExistingOpenings();
    ShowTotals();
}
