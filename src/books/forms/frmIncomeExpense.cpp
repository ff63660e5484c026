/*
 * Takes one income or expense entry at a time and passes it to mdlVoucher, with a list of recent
 * vouchers below. The radio buttons decide the type, and choosing one reloads the account combos
 * through OnTypeChosen and LoadAccounts. Save checks the right, the combos and the amount in that
 * order, stores the voucher and then calls New, which resets the entry and reads the recent list
 * again. The buttons and the function keys lead to the same methods, so the checks sit in those
 * methods and not in the button handlers.
 */
#include "frmIncomeExpense.h"
#include "books/mdlVoucher.h"
#include "books/mdlVoucherList.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "services/mdlPermission.h"
#include "widgets/BoxAmounts.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmIncomeExpense);

using namespace NamedControls;

// How many of the newest vouchers LoadRecent asks for.
constexpr int kRecentCount = 20;
// Position of the Amount column in the headers set by LoadRecent. The cells from
// mdlVoucherList::Cells follow the same order, so the three have to change together.
constexpr int kRecentAmountColumn = 3;


// Appends to whatever the combo already holds, so LoadAccounts clears it first. The account id is
// stored as the item's data beside the name that is shown.
void FillAccounts(QComboBox* combo, const QList<mdlVoucher::AccountRow>& rows)
{
    for (const mdlVoucher::AccountRow& row : rows)
        combo->addItem(row.displayName, row.accountHeadId);
    // An empty combo is left at -1, the state Save reports as nothing selected.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

} // namespace

frmIncomeExpense::frmIncomeExpense(QWidget* parent)
    : GuardedForm(QStringLiteral("frmIncomeExpense"), QStringLiteral(" INCOME / EXPENSE ENTRY"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildHeader(fraMain));
    layout->addWidget(BuildEntry(fraMain));
    layout->addWidget(BuildRecent(fraMain), 1);
    InstallKeys();

    // The widgets and keys are in place by now, but the accounts and recent vouchers are read only
    // if Admit returns true.
    if (!Admit(QStringLiteral("INCOME_EXPENSE_VIEW")))
        return;
    lblTitle->setFont(FormLook::UiFont(14, true));
    dtpDate->setDate(QDate::currentDate());
    LoadAccounts();
    LoadRecent();
}

QWidget* frmIncomeExpense::BuildHeader(QWidget* parent)
{
    auto* fraHeader = MakeNamed<QFrame>(parent, "fraHeader");
    auto* header = new QVBoxLayout(fraHeader);
    lblTitle = MakeLabel(fraHeader, "lblTitle", QStringLiteral("INCOME & EXPENSE"));
    header->addWidget(lblTitle);
    header->addWidget(MakeLabel(fraHeader, "lblSubTitle", QStringLiteral("Manage income and expenses")));
    return fraHeader;
}

QWidget* frmIncomeExpense::BuildEntry(QWidget* parent)
{
    auto* fraEntry = MakeNamed<QGroupBox>(parent, "fraEntry", QStringLiteral("  ENTRY DETAILS"));
    optExpense = MakeNamed<QRadioButton>(fraEntry, "optExpense", QStringLiteral("EXPENSE"));
    optIncome = MakeNamed<QRadioButton>(fraEntry, "optIncome", QStringLiteral("INCOME"));
    // Set before the toggled signals are connected below. Connected earlier, it would run
    // OnTypeChosen and LoadAccounts while the combos are still null.
    optExpense->setChecked(true);
    txtVoucherNo = MakeTextBox(fraEntry, "txtVoucherNo");
    // A fixed text: Save neither reads this box nor writes the new number into it.
    txtVoucherNo->setText(QStringLiteral("AUTO"));
    txtVoucherNo->setReadOnly(true);
    dtpDate = MakeDatePicker(fraEntry, "dtpDate");
    cmbCategory = MakeNamed<QComboBox>(fraEntry, "cmbCategory");
    cmbPaymentAccount = MakeNamed<QComboBox>(fraEntry, "cmbPaymentAccount");
    txtAmount = MakeTextBox(fraEntry, "txtAmount");
    txtAmount->setText(QStringLiteral("0.00"));
    txtAmount->setAlignment(Qt::AlignRight);
    txtReference = MakeTextBox(fraEntry, "txtReference");
    txtNarration = MakeTextBox(fraEntry, "txtNarration");
    cmdSave = MakeButton(fraEntry, "cmdSave", QStringLiteral("SAVE (F6)"), true);
    cmdNew = MakeButton(fraEntry, "cmdNew", QStringLiteral("NEW (F2)"));
    cmdCancel = MakeButton(fraEntry, "cmdCancel", QStringLiteral("CLOSE (Esc)"));

    auto* choice = new QHBoxLayout;
    choice->addWidget(optExpense);
    choice->addWidget(optIncome);
    choice->addStretch(1);
    auto* fields = new QGridLayout;
    // Columns are counted in pairs of label and field: pair 1 puts its label in grid column 2 and
    // its field in column 3. The narration's span of 3 runs from grid column 1 to 3, under both
    // pairs.
    const auto addField = [&](int row, int column, const QString& label, QWidget* field, int span = 1) {
        fields->addWidget(new QLabel(label, fraEntry), row, column * 2);
        fields->addWidget(field, row, column * 2 + 1, 1, span);
    };
    addField(0, 0, QStringLiteral("Voucher No:"), txtVoucherNo);
    addField(0, 1, QStringLiteral("Date:"), dtpDate);
    addField(1, 0, QStringLiteral("Category:"), cmbCategory);
    addField(1, 1, QStringLiteral("Payment Method:"), cmbPaymentAccount);
    addField(2, 0, QStringLiteral("Amount:"), txtAmount);
    addField(2, 1, QStringLiteral("Reference:"), txtReference);
    addField(3, 0, QStringLiteral("Narration:"), txtNarration, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdSave, cmdNew, cmdCancel})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(fraEntry);
    layout->addLayout(choice);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Switching the type makes both buttons emit toggled, one going off and one coming on. Acting
    // only on the one that comes on reloads the accounts once per change.
    connect(optIncome, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnTypeChosen();
    });
    connect(optExpense, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnTypeChosen();
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmIncomeExpense::Save);
    connect(cmdNew, &QPushButton::clicked, this, &frmIncomeExpense::New);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    return fraEntry;
}

QWidget* frmIncomeExpense::BuildRecent(QWidget* parent)
{
    auto* fraList = MakeNamed<QGroupBox>(parent, "fraList", QStringLiteral("  RECENT ENTRIES"));
    // Made without columns here; LoadRecent sets them each time it fills the list.
    lvwRecent = MakeReportList(fraList, "lvwRecent");
    lvwRecent->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(fraList);
    layout->addWidget(lvwRecent);
    return fraList;
}

void frmIncomeExpense::InstallKeys()
{
    using namespace InputHelpers;
    // Enter is handed to the numeric check. For other keys, TypedChar returning 0 lets the key
    // pass, and a character is swallowed when FilterDecimalKey answers 0 for it, given the text
    // already in the box.
    InstallKeyHandler(txtAmount, [this](QKeyEvent* e) {
        if (IsEnter(e))
            return RequireNumericOnEnter(this, txtAmount, e);
        const int key = TypedChar(e);
        return key != 0 && FilterDecimalKey(key, txtAmount->text()) == 0;
    });
    // The amount is put into its standard form when the box loses the focus, not while it is being
    // typed.
    InstallFocusHandler(txtAmount, [this](bool focused) {
        if (!focused)
            ShowAmount();
    });
    for (QLineEdit* box : {txtReference, txtNarration})
        InstallKeyHandler(box, [this](QKeyEvent* e) { return MoveNextOnEnter(this, e); });
    InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });
}

bool frmIncomeExpense::OnPreviewKey(QKeyEvent* event)
{
    // Upper-casing has the first say: a key it consumes does not reach the shortcuts below.
    if (InputHelpers::UpperCaseKeyPress(this, event))
        return true;
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_F6:
        Save();
        return true;
    case Qt::Key_F2:
        New();
        return true;
    default:
        return false;
    }
}

// Asks optIncome alone, so anything but a checked INCOME button counts as an expense.
QString frmIncomeExpense::VoucherType() const
{
    return optIncome->isChecked() ? mdlVoucher::kIncome : mdlVoucher::kExpense;
}

// Refilling the combos puts both back on their first account, so an earlier choice of category or
// payment account is lost when the type changes. The date, amount, reference and narration stay as
// entered.
void frmIncomeExpense::OnTypeChosen()
{
    const QString caption = optIncome->isChecked() ? QStringLiteral(" INCOME ENTRY") : QStringLiteral(" EXPENSE ENTRY");
    setWindowTitle(caption);
    Caption()->setText(caption);
    LoadAccounts();
}

void frmIncomeExpense::LoadAccounts()
{
    cmbCategory->clear();
    cmbPaymentAccount->clear();
    // The categories depend on the type, so the radio buttons must already show the new choice
    // when this runs. The cash and bank accounts are the same list for both types.
    FillAccounts(cmbCategory, mdlVoucher::GetCategoryAccounts(VoucherType()));
    FillAccounts(cmbPaymentAccount, mdlVoucher::GetCashBankAccounts());
}

void frmIncomeExpense::LoadRecent()
{
    lvwRecent->clear();
    SetReportColumns(lvwRecent, {{QStringLiteral("Voucher No"), 1600},
                                 {QStringLiteral("Date"), 1500},
                                 {QStringLiteral("Type"), 1200},
                                 {QStringLiteral("Amount"), 1500},
                                 {QStringLiteral("Reference"), 1800},
                                 {QStringLiteral("Narration"), 3200}});
    // Follows SetReportColumns so that the alignment is put on the header item of the new columns.
    lvwRecent->headerItem()->setTextAlignment(kRecentAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
    // A failed read leaves the list empty: the entry itself does not depend on it.
    QList<mdlVoucherList::Row> rows;
    mdlVoucherList::RecentIncomeExpense(kRecentCount, &rows, nullptr);
    for (const mdlVoucherList::Row& row : rows) {
        auto* item = new QTreeWidgetItem(mdlVoucherList::Cells(row));
        item->setTextAlignment(kRecentAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
        lvwRecent->addTopLevelItem(item);
    }
}

// Stops at the first check that fails and puts the focus on the field concerned where there is
// one. The create right is asked for on each save, apart from the view right needed to open the
// form.
void frmIncomeExpense::Save()
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("INCOME_EXPENSE_CREATE"))) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (cmbCategory->currentIndex() < 0) {
        MsgBox(QStringLiteral("Select category"), MsgButtons::OK, MsgIcon::Exclamation);
        cmbCategory->setFocus();
        return;
    }
    if (cmbPaymentAccount->currentIndex() < 0) {
        MsgBox(QStringLiteral("Select payment method"), MsgButtons::OK, MsgIcon::Exclamation);
        cmbPaymentAccount->setFocus();
        return;
    }
    // Blanks inside the number are dropped, so 1 500 is read as 1500, the same reading ShowAmount
    // uses.
    BoxAmounts typed(TypedAmount::Separators::Dropped);
    // F6 can save while the focus is still in the amount box. ShowAmount has not run in that case,
    // so this has to cope with the raw text.
    const Currency amount = typed.Money(txtAmount);
    if (typed.Refused(QStringLiteral("Enter a valid amount")))
        return;
    // Catches a number that is zero or negative, including the 0.00 a new entry starts with.
    if (amount <= Currency()) {
        MsgBox(QStringLiteral("Enter a valid amount"), MsgButtons::OK, MsgIcon::Exclamation);
        txtAmount->setFocus();
        return;
    }
    const QString type = VoucherType();
    QString error;
    // The voucher gets the chosen day joined with the time of the save.
    const int id = mdlVoucher::SaveIncomeExpense(type, QDateTime(dtpDate->date(), QTime::currentTime()),
                                                 ComboHelpers::GetComboID(cmbCategory),
                                                 ComboHelpers::GetComboID(cmbPaymentAccount), amount,
                                                 txtReference->text(), txtNarration->text(), &error);
    // An id of 0 marks a failed save. The entry is left in the form so that it can be corrected
    // and saved again.
    if (id == 0) {
        MsgBox(QStringLiteral("Save failed: ") + error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    MsgBox(type + QStringLiteral(" entry saved successfully."), MsgButtons::OK, MsgIcon::Information);
    New();
}

// Resets the entry but not its type: after an expense the form is ready for another expense. The
// recent list is read again here, which is how a voucher just saved comes into view.
void frmIncomeExpense::New()
{
    txtVoucherNo->setText(QStringLiteral("AUTO"));
    dtpDate->setDate(QDate::currentDate());
    txtAmount->setText(QStringLiteral("0.00"));
    txtReference->clear();
    txtNarration->clear();
    for (QComboBox* combo : {cmbCategory, cmbPaymentAccount})
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    LoadRecent();
    cmbCategory->setFocus();
}

void frmIncomeExpense::ShowAmount()
{
    // Blanks between the digits are dropped, as the save reads them; a text that is no
    // number, or money beyond the cent, stays as typed for the save to refuse.
    if (const std::optional<Currency> amount = TypedAmount::Money(QString(txtAmount->text()).remove(u' ')))
        txtAmount->setText(amount->Format());
}
