/*
 * Matches one account's ledger rows against the bank's statement by ticks. Load reads the
 * statement into `loaded` and fills the list from it; ShowFigures and Print then combine `loaded`
 * with the ticks now in the list and the typed balance. `loaded` and the rows therefore have to
 * change together. Save works from the list's ticks and loads again afterwards, so that the boxes
 * and totals come from what is stored.
 */
#include "frmBankReconciliation.h"
#include "books/mdlBankReconciliation.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlPermission.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmBankReconciliation);

// The ledger id travels as text in this cell and is turned back into a number by Ticked and Save.
// Both constants follow the column order given in the constructor.
constexpr int kLedgerIdColumn = 0; // hidden
constexpr int kCheckColumn = 1;    // the first one shown

} // namespace

// No `allAccounts` text is given, so the account box has no entry for all accounts together.
// `readAsShown` stays false because the ticks live on tree items of `lvwLedger`. Amounts start at
// column 5, so Debit (5) and Credit (6) are right-aligned.
frmBankReconciliation::frmBankReconciliation(QWidget* parent)
    : frmBankLedgerForm({.formName = QStringLiteral("frmBankReconciliation"),
                         .title = QStringLiteral(" BANK RECONCILIATION"),
                         .viewKey = QStringLiteral("BANK_RECON_VIEW"),
                         .filterTitle = QStringLiteral("  BANK ACCOUNT"),
                         .listTitle = QStringLiteral("  TRANSACTIONS (check box to mark reconciled)"),
                         .allAccounts = {},
                         .columns = {{QStringLiteral("LedgerID"), 0},
                                     {QStringLiteral("Date"), 1700},
                                     {QStringLiteral("Ref Type"), 1500},
                                     {QStringLiteral("Ref No"), 1400},
                                     {QStringLiteral("Description"), 5000},
                                     {QStringLiteral("Debit"), 1300},
                                     {QStringLiteral("Credit"), 1300}},
                         .firstAmountColumn = 5},
                        parent)
{
    using namespace NamedControls;
    QWidget* frame = lblSummary->parentWidget();
    txtStatementBalance = MakeEntryBox(frame, "txtStatementBalance");
    // Room for a balance of hundreds of millions as typed.
    txtStatementBalance->setMinimumWidth(txtStatementBalance->fontMetrics().horizontalAdvance(
                                             QStringLiteral("-999,999,999.99"))
                                         + Twips::ToPx(240));
    // The totals, the figures under them and the balance's row each take the window's width.
    lblFigures = MakeLabel(frame, "lblFigures");
    // removeWidget only takes the label out of the row; it keeps its parent and goes into the
    // vertical layout below.
    summaryLayout->removeWidget(lblSummary);
    auto* figures = new QVBoxLayout;
    figures->addWidget(lblSummary);
    figures->addWidget(lblFigures);
    auto* balanceRow = new QHBoxLayout;
    AddLabelledField(balanceRow, frame, "lblStatementBalance", QStringLiteral("Statement Balance"), txtStatementBalance);
    balanceRow->addStretch(1);
    figures->addLayout(balanceRow);
    // Index 0 puts the stack where the label was, and stretch 1 gives it the spare width.
    summaryLayout->insertLayout(0, figures, 1);
    auto* cmdSave = MakeButton(frame, "cmdSave", QStringLiteral("SAVE RECONCILIATION"), true);
    auto* cmdPrint = MakeButton(frame, "cmdPrint", QStringLiteral("PRINT"));
    balanceRow->addWidget(cmdSave);
    balanceRow->addWidget(cmdPrint);
    connect(cmdSave, &QPushButton::clicked, this, &frmBankReconciliation::Save);
    connect(cmdPrint, &QPushButton::clicked, this, &frmBankReconciliation::Print);
    connect(txtStatementBalance, &QLineEdit::textChanged, this, &frmBankReconciliation::ShowFigures);
    // itemChanged reports changes in other cells too; the column test lets through those of the
    // cell that holds the box.
    connect(lvwLedger, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == kCheckColumn)
            ShowFigures();
    });
    // Start comes last because the first Load ends in ShowFigures, which needs `lblFigures` and
    // `txtStatementBalance`. Called from this constructor's body, the virtual Load already
    // resolves to this class.
    Start();
}

// Reads the boxes as they stand, not the stored marks, so ticks not yet saved count in the figures
// and in print.
QSet<qint64> frmBankReconciliation::Ticked() const
{
    QSet<qint64> ticked;
    for (int i = 0; i < lvwLedger->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvwLedger->topLevelItem(i);
        if (row->checkState(kCheckColumn) == Qt::Checked)
            ticked.insert(row->text(kLedgerIdColumn).toLongLong());
    }
    return ticked;
}

// The figures follow every tick and every key of the statement's balance.
void frmBankReconciliation::ShowFigures()
{
    // Read quietly while typed: a text that is no amount yet shows no difference.
    const std::optional<Currency> balance = TypedAmount::Whole(txtStatementBalance->text());
    // Without a readable balance zero is passed, so that cleared, outstanding and book still come
    // out; the difference against that zero is replaced by "-" below.
    const mdlBankReconciliation::Figures f =
        mdlBankReconciliation::Reconcile(loaded, Ticked(), balance.value_or(Currency()));
    lblFigures->setText(QStringLiteral("Cleared: %1 | Outstanding: %2 | Book: %3 | Difference: %4")
                            .arg(f.cleared.Format(), f.outstanding.Format(), f.book.Format(),
                                 balance ? f.difference.Format() : QStringLiteral("-")));
}

// `loaded` and the rows are emptied before anything can fail, so an early return leaves no rows of
// the account shown before.
void frmBankReconciliation::Load()
{
    loaded = {};
    lvwLedger->clear();
    if (SelectedAccount() <= 0) {
        MsgBox(mdlBankReconciliation::kSelectAccountText, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    mdlBankReconciliation::Statement statement;
    QString error;
    if (!mdlBankReconciliation::LoadStatement(SelectedAccount(), From(), To(), &statement, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error);
        // Recomputed over the empty statement, so the figures of the previous load do not stay
        // under an empty list.
        ShowFigures();
        return;
    }
    // setCheckState would otherwise fire itemChanged row by row, and ShowFigures would run over a
    // half-filled list while `loaded` is still empty. The block lasts until Load returns; the
    // direct call to ShowFigures is not affected by it.
    const QSignalBlocker quiet(lvwLedger); // the figures follow once, after the rows
    for (const mdlBankBook::Entry& e : statement.book.entries) {
        auto* row = AddRow({QString::number(e.ledgerId), DateCell(e.entryDate), e.refType, e.refNo, e.description,
                            AmountCell(e.debit), AmountCell(e.credit)});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(kCheckColumn, e.reconciled ? Qt::Checked : Qt::Unchecked);
    }
    // These totals come from the statement as loaded and do not follow the ticks; `lblFigures`
    // does.
    lblSummary->setText(QStringLiteral("Total: %1 | Reconciled: %2 | Unreconciled: %3")
                            .arg(statement.total.Format(), statement.reconciled.Format(),
                                 statement.unreconciled.Format()));
    // Has to precede ShowFigures, which reads it.
    loaded = statement;
    ShowFigures();
}

void frmBankReconciliation::Print()
{
    // An empty list alone does not stop the print: a statement with an account name but no rows in
    // its range still goes through.
    if (lvwLedger->topLevelItemCount() == 0 && loaded.accountName.isEmpty()) {
        MsgBox(QStringLiteral("No data to print. Please LOAD first."));
        return;
    }
    BoxAmounts amounts;
    // ShowFigures passes over an unreadable balance; here a refused one ends the print.
    const Currency balance = amounts.Money(txtStatementBalance);
    if (amounts.Refused())
        return;
    QString error;
    if (!mdlBankReconciliation::PrintReconciliation(loaded, Ticked(), balance, &error))
        MsgBox(QStringLiteral("Print Error : ") + error);
}

void frmBankReconciliation::Save()
{
    if (lvwLedger->topLevelItemCount() == 0)
        return;
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kBankReconSave)) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Unticked rows go along with false, so a tick taken away is handed on as well as a new one.
    QList<mdlBankReconciliation::Mark> marks;
    for (int i = 0; i < lvwLedger->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvwLedger->topLevelItem(i);
        marks.append({row->text(kLedgerIdColumn).toLongLong(), row->checkState(kCheckColumn) == Qt::Checked});
    }
    int updated = 0;
    QString error;
    // A failed save returns before the reload, so the user's ticks stay in the list for another
    // try.
    if (!mdlBankReconciliation::SaveReconciliation(SelectedAccount(), marks, &updated, &error)) {
        MsgBox(QStringLiteral("Save error: ") + error);
        return;
    }
    MsgBox(QString::number(updated) + QStringLiteral(" entries updated."), MsgButtons::OK, MsgIcon::Information);
    Load();
}
