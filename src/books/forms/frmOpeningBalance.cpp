#include "frmOpeningBalance.h"
#include "books/mdlAccountOpening.h"
#include "ledger/mdlLedgerLookup.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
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

VORN_REGISTER_FORM(frmOpeningBalance);

const QString kDefaultNarration = QStringLiteral("Opening Balance");
// The equity row adds " (offset)" to the narration within the column's 500 characters.
constexpr int kNarrationLength = 491;

// An amount above 0, else an empty cell.
QString SideCell(const Currency& amount)
{
    return amount > Currency() ? amount.Format() : QString();
}

} // namespace

frmOpeningBalance::frmOpeningBalance(QWidget* parent)
    : GuardedForm(QStringLiteral("frmOpeningBalance"), QStringLiteral(" OPENING BALANCES"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* lblInfo = MakeLabel(fraMain, "lblInfo",
                              QStringLiteral("Enter opening balances for your accounts. ASSET accounts are DEBIT "
                                             "(money you have). LIABILITY/CAPITAL accounts are CREDIT (money "
                                             "owed/invested). Each entry posts its offset to Opening Balance Equity. "
                                             "Stock is opened on its own screen (Inventory > Opening Stock): do not "
                                             "enter it again here."));
    lblInfo->setWordWrap(true);
    auto* fraEntry = MakeNamed<QGroupBox>(fraMain, "fraEntry", QStringLiteral("  ADD ENTRY"));
    BuildEntry(fraEntry);
    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("  POSTED OPENING BALANCES"));
    lvwEntries = MakeReportList(fraList, "lvwEntries",
                                {{QStringLiteral("Date"), 1500},
                                 {QStringLiteral("Account"), 3500},
                                 {QStringLiteral("Group Type"), 1500},
                                 {QStringLiteral("DR"), 1500},
                                 {QStringLiteral("CR"), 1500},
                                 {QStringLiteral("Narration"), 3500}});
    (new QVBoxLayout(fraList))->addWidget(lvwEntries);
    auto* fraSummary = MakeNamed<QGroupBox>(fraMain, "fraSummary");
    lblSummary = MakeLabel(fraSummary, "lblSummary", {}, 0, true);
    (new QVBoxLayout(fraSummary))->addWidget(lblSummary);

    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(lblInfo);
    main->addWidget(fraEntry);
    main->addWidget(fraList, 1);
    main->addWidget(fraSummary);
    InstallFieldHooks();

    if (!mdlPermission::IsActionAllowed(QStringLiteral("OPENING_BALANCE_ENTRY"))) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    Admit({});
    Caption()->setText(QStringLiteral("OPENING BALANCES"));
    LoadAccounts();
    cmbType->addItems({QStringLiteral("DR"), QStringLiteral("CR")});
    cmbType->setCurrentIndex(0);
    LoadList();
}

void frmOpeningBalance::BuildEntry(QWidget* frame)
{
    cmbAccount = MakeNamed<QComboBox>(frame, "cmbAccount");
    // A long account name must not take the narration's room; the list shows it whole.
    cmbAccount->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbAccount->setMinimumContentsLength(24);
    cmbType = MakeNamed<QComboBox>(frame, "cmbType");
    txtAmount = MakeTextBox(frame, "txtAmount");
    dtDate = MakeDatePicker(frame, "dtDate", mdlLedgerLookup::CutOverDay());
    txtNarration = MakeTextBox(frame, "txtNarration");
    txtNarration->setMaxLength(kNarrationLength);
    txtNarration->setText(kDefaultNarration);
    auto* cmdAdd = MakeButton(frame, "cmdAdd", QStringLiteral("POST"), true);

    LayOutFieldGrid(frame,
                    {{"Account:", cmbAccount},
                     {"DR/CR:", cmbType},
                     {"Amount:", txtAmount},
                     {"Date:", dtDate},
                     {"Narration:", txtNarration}},
                    {cmdAdd}, 3, 2);

    connect(cmdAdd, &QPushButton::clicked, this, &frmOpeningBalance::Post);
}

void frmOpeningBalance::InstallFieldHooks()
{
    using namespace InputHelpers;
    InstallKeyRule(txtAmount, FilterDecimalKey);
    // Installed after the rule, so it sees Enter first.
    InstallKeyHandler(txtAmount, [this](QKeyEvent* e) { return RequireNumericOnEnter(this, txtAmount, e); });
    for (QWidget* w : {static_cast<QWidget*>(cmbAccount), static_cast<QWidget*>(cmbType),
                       static_cast<QWidget*>(txtAmount), static_cast<QWidget*>(dtDate),
                       static_cast<QWidget*>(txtNarration)})
        FormLook::InstallFocusHighlight(w);
    CloseOnEscape();
    InstallKeyPreview(this, [this](QKeyEvent* e) { return UpperCaseKeyPress(this, e); });
}

void frmOpeningBalance::LoadAccounts()
{
    cmbAccount->clear();
    cmbAccount->addItem(QStringLiteral("-- Select Account --"), 0);
    QList<mdlAccountOpening::Account> accounts;
    QString ignored;
    mdlAccountOpening::LoadAccounts(&accounts, &ignored);
    for (const auto& account : accounts)
        cmbAccount->addItem(account.text, account.id);
    cmbAccount->setCurrentIndex(0);
}

void frmOpeningBalance::LoadList()
{
    lvwEntries->clear();
    QList<mdlOpeningEntry::LedgerRow> rows;
    QString ignored;
    mdlAccountOpening::LoadEntries(&rows, &ignored);
    QList<QTreeWidgetItem*> items;
    for (const auto& row : rows) {
        const QDate date = row.entryDate.isValid() ? row.entryDate : QDate::currentDate();
        auto* item = new QTreeWidgetItem({date.toString(QStringLiteral("dd/MM/yyyy")), row.accountName, row.groupType,
                                          SideCell(row.debit), SideCell(row.credit), row.narration});
        for (int column : {3, 4})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    lvwEntries->addTopLevelItems(items);
    const auto totals = mdlAccountOpening::GetTotals();
    lblSummary->setText(QStringLiteral("Total DR: %1    Total CR: %2    Diff (auto-balanced via Opening Equity): %3")
                            .arg(totals.debit.Format(), totals.credit.Format(), (totals.debit - totals.credit).Format()));
}

void frmOpeningBalance::Post()
{
    // A typed amount the reader refuses is told with its reason; an empty box is the service's "Enter amount".
    BoxAmounts typed(TypedAmount::Separators::Kept, TypedAmount::Sign::AboveZero);
    typed.Money(txtAmount);
    if (typed.Refused())
        return;
    mdlAccountOpening::Entry entry;
    entry.accountHeadId = cmbAccount->currentIndex() > 0 ? cmbAccount->currentData().toInt() : 0;
    entry.side = cmbType->currentText() == QLatin1String("DR") ? mdlAccountOpening::Side::Debit
                                                                : mdlAccountOpening::Side::Credit;
    entry.amount = txtAmount->text();
    entry.date = dtDate->date();
    entry.narration = txtNarration->text();
    // A wrong opening is corrected here: reversed on the day shown, then posted anew.
    entry.correction = mdlAccountOpening::HasOpening(entry.accountHeadId);
    if (entry.correction
        && MsgBox(QStringLiteral("This account already has an opening balance.\nReverse it on %1 and post this one "
                                 "instead?")
                      .arg(entry.date.toString(QStringLiteral("dd/MM/yyyy"))),
                  MsgButtons::YesNo, MsgIcon::Question)
               != MsgResult::Yes)
        return;

    QString message;
    switch (mdlAccountOpening::PostOpening(entry, &message)) {
    case mdlAccountOpening::PostResult::Refused:
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    case mdlAccountOpening::PostResult::Failed:
        if (!message.isEmpty())
            MsgBox(QStringLiteral("Post error: ") + message);
        return;
    case mdlAccountOpening::PostResult::Posted:
        break;
    }
    MsgBox(QStringLiteral("Opening balance posted.\nDR/CR pair entries created."), MsgButtons::OK,
           MsgIcon::Information);
    txtAmount->clear();
    txtNarration->setText(kDefaultNarration);
    LoadList();
    cmbAccount->setFocus();
}
