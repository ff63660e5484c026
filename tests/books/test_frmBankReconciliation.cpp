/*
 * Checks the bank reconciliation screen, where ledger rows are ticked as cleared and saved. Tests
 * post ledger rows, choose the bank account, tick rows in the list and compare the summary, the
 * figures line and IsReconciled in tbl_Ledger. The figures react to a tick at once, while the
 * summary and the table are checked after a save. The remaining tests cover large amounts, the
 * separate right to save, a tenant without usable accounts and the view right.
 */
#include "BankFixture.h"
#include "schema/mdlSeedBookKeys.h"
#include "ScreenChecks.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

class BankReconciliationFormTest : public BankFormTest {
public:
    // Counts over the whole table, with no limit on account or month, so rows cleared earlier are
    // included.
    int Reconciled() const { return Count("SELECT COUNT(*) FROM tbl_Ledger WHERE IsReconciled = 1"); }
    // The check box sits in column 1. Setting it changes the form alone; the ledger waits for
    // cmdSave.
    void Tick(int row, bool on) const { Ledger()->topLevelItem(row)->setCheckState(1, on ? Qt::Checked : Qt::Unchecked); }
    QList<bool> Ticks() const
    {
        QList<bool> ticks;
        for (int i = 0; i < Ledger()->topLevelItemCount(); ++i)
            ticks << (Ledger()->topLevelItem(i)->checkState(1) == Qt::Checked);
        return ticks;
    }
};

} // namespace

TEST_F(BankReconciliationFormTest, TicksRowsAndSavesThem)
{
    const QDate today = QDate::currentDate();
    // Dated before the current month and already cleared: it stays out of the list but gives the
    // 500.00 that the figures start from.
    const qint64 earlier =
        Post({bank, QDate(today.year(), today.month(), 1).addDays(-3).toString(Qt::ISODate) + " 10:00:00", "500"});
    Exec("UPDATE tbl_Ledger SET IsReconciled = 1 WHERE LedgerID = ?", {earlier}); // cleared last month
    const qint64 deposit = Post({bank, ThisMonth("00:00:00"), "200", "0", "DEP-1", "Deposit"});
    Post({bank, ThisMonth("10:00:00"), "0", "80", "CHQ-9", "Supplier"});
    // A cash row, which must not show once the bank account is chosen.
    Post({cash, ThisMonth("10:00:00"), "999"});
    Grant({"BANK_RECON_VIEW", mdlSeedBookKeys::kBankReconSave});

    ASSERT_TRUE(OpenFromMenu("FRMBANKRECONCILIATION"));
    EXPECT_EQ(form->objectName(), "frmBankReconciliation");
    EXPECT_EQ(form->windowTitle(), " BANK RECONCILIATION");
    EXPECT_EQ(Text("lblFormCaption"), "BANK RECONCILIATION");
    EXPECT_EQ(Control<QGroupBox>("fraFilter")->title(), "  BANK ACCOUNT");
    EXPECT_EQ(Control<QGroupBox>("fraList")->title(), "  TRANSACTIONS (check box to mark reconciled)");
    auto* accounts = Control<QComboBox>("cmbAccount");
    // The form opens on the cash account, so the tests choose the bank account before they look at
    // its rows.
    EXPECT_EQ(accounts->currentText(), "Cash in Hand");
    EXPECT_EQ(accounts->findText("Bank Charges"), -1);
    EXPECT_EQ(accounts->count(), 3);

    Choose("cmbAccount", "Bank Account - Main");
    EXPECT_EQ(Cells(4), (QStringList{"Deposit", "Supplier"}));
    EXPECT_EQ(Cells(0).first(), QString::number(deposit));
    EXPECT_EQ(Cells(5), (QStringList{"200.00", ""}));
    EXPECT_EQ(Cells(6), (QStringList{"", "80.00"}));
    EXPECT_EQ(Ticks(), (QList<bool>{false, false}));
    EXPECT_EQ(Text("lblSummary"), "Total: 120.00 | Reconciled: 0.00 | Unreconciled: 120.00");
    EXPECT_EQ(Control<QPushButton>("cmdSave")->text(), "SAVE RECONCILIATION");
    ExpectTidyLayout();

    // The figures follow the statement's balance and every tick.
    Type("txtStatementBalance", "1,2");
    EXPECT_EQ(Text("lblFigures"), "Cleared: 500.00 | Outstanding: 120.00 | Book: 620.00 | Difference: -");
    Type("txtStatementBalance", "700");
    // Difference is the statement's balance less the cleared amount: 700 - 500 = 200.
    EXPECT_EQ(Text("lblFigures"), "Cleared: 500.00 | Outstanding: 120.00 | Book: 620.00 | Difference: 200.00");
    Tick(0, true);
    // The ticked deposit moves 200 to the cleared side: 500 + 200 = 700. That leaves 620 - 700 =
    // -80 outstanding, the supplier's cheque, and a difference of 0, all before saving.
    EXPECT_EQ(Text("lblFigures"), "Cleared: 700.00 | Outstanding: -80.00 | Book: 620.00 | Difference: 0.00");
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"1 entries updated."});
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Information);
    EXPECT_EQ(Ticks(), (QList<bool>{true, false})) << "reloaded from the rows";
    EXPECT_EQ(Text("lblSummary"), "Total: 120.00 | Reconciled: 200.00 | Unreconciled: -80.00");
    EXPECT_EQ(Reconciled(), 2) << "last month's and the deposit";

    // One tick taken away and one set make two changed rows; a save counts changes in both
    // directions, not the rows ticked.
    Tick(0, false);
    Tick(1, true);
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"2 entries updated."});
    EXPECT_EQ(Ticks(), (QList<bool>{false, true}));
    EXPECT_EQ(Text("lblSummary"), "Total: 120.00 | Reconciled: -80.00 | Unreconciled: 200.00");

    msgs.Clear();
    // Nothing has changed since the last save, so the count is 0 although a row is still ticked.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"0 entries updated."});
}

// A book of hundreds of millions reads whole in the workspace of a 1280 x 800 window, and the
// statement's balance has room for such a figure as typed.
TEST_F(BankReconciliationFormTest, FiguresOfHundredsOfMillionsReadWholeAtTheWorkspacesWidth)
{
    // 391,345,904.00 - 720,150,104.55 = -328,804,200.55. With nothing cleared, the same figure
    // stands as outstanding, book and difference, which makes the line about as long as it gets
    // here.
    Post({bank, ThisMonth("09:00:00"), "391345904.00", "0", "DEP-1", "Deposit"});
    Post({bank, ThisMonth("10:00:00"), "0", "720150104.55", "CHQ-9", "Supplier"});
    Grant({"BANK_RECON_VIEW"});
    ASSERT_TRUE(OpenFromMenu("FRMBANKRECONCILIATION"));
    Choose("cmbAccount", "Bank Account - Main");
    Type("txtStatementBalance", "-328,804,200.55");
    form->resize(1040, 680);
    // The form must be shown and its events processed before the texts are measured, or the layout
    // would not yet have its final widths.
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(Text("lblFigures"),
              "Cleared: 0.00 | Outstanding: -328,804,200.55 | Book: -328,804,200.55 | Difference: -328,804,200.55");
    EXPECT_EQ(ScreenChecks::CutTexts(form), QStringList{});
}

TEST_F(BankReconciliationFormTest, SavingNeedsItsOwnKey)
{
    Post({bank, ThisMonth("10:00:00"), "200"});
    Grant({"BANK_RECON_VIEW"});
    ASSERT_TRUE(OpenFromMenu("FRMBANKRECONCILIATION"));
    Choose("cmbAccount", "Bank Account - Main");
    // A changed tick gives the save something to write, so a count of 0 afterwards shows that the
    // refusal held.
    Tick(0, true);
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);
    EXPECT_EQ(Reconciled(), 0);
}

TEST_F(BankReconciliationFormTest, WithoutCashOrBankAccountsItOpensQuietlyAndAsksForOneOnLoad)
{
    // Switching off the tenant's account heads leaves the form without an account to offer.
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE TenantID = ?", {tenant});
    Grant({"BANK_RECON_VIEW", mdlSeedBookKeys::kBankReconSave});
    ASSERT_TRUE(OpenFromMenu("FRMBANKRECONCILIATION"));
    EXPECT_TRUE(msgs.texts.isEmpty()) << "nothing was asked for yet";
    EXPECT_EQ(Ledger()->topLevelItemCount(), 0);
    // Saving with nothing loaded stays silent; the explicit load is what asks for an account.
    Click("cmdSave");
    EXPECT_TRUE(msgs.texts.isEmpty());
    Click("cmdLoad");
    EXPECT_EQ(msgs.texts, QStringList{"Select a bank account"});
}

TEST_F(BankReconciliationFormTest, IsRefusedWithoutTheViewRight)
{
    // Neither the right to another book nor the right to save here stands in for the view right.
    Grant({"BANK_BOOK_VIEW", mdlSeedBookKeys::kBankReconSave});
    EXPECT_FALSE(OpenFromMenu("FRMBANKRECONCILIATION"));
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
}
