/*
 * Checks the bank book screen by posting ledger rows through the fixture and reading the list, the
 * summary line and the filter back from the form. The main test follows one session: opening from
 * the menu on the current month, narrowing to one account, moving the From date and leaving with
 * Escape. The other two check that a changed filter date is not taken for unsaved work and that
 * the view right is needed.
 */
#include "BankFixture.h"
#include "ScreenChecks.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>

namespace {

class BankBookFormTest : public BankFormTest {
public:
    QStringList AccountEntries() const
    {
        // A missing combo box gives an empty list, so the comparison fails instead of the test
        // crashing.
        auto* box = Control<QComboBox>("cmbAccount");
        QStringList entries;
        for (int i = 0; box && i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }
};

} // namespace

TEST_F(BankBookFormTest, OpensFromItsMenuRowWithTheMonthsMovementsOfEveryCashAndBankAccount)
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // One second before the month. It must neither be listed nor carried into the totals as an
    // opening balance.
    Post({bank, first.addDays(-1).toString(Qt::ISODate) + " 23:59:59", "1000"});
    Post({bank, ThisMonth("00:00:00"), "0", "300", "TRF-1", "To the till"});
    Post({cash, ThisMonth("00:00:00"), "300", "0", "TRF-1", "From the bank"});
    Post({bank, ThisMonth("08:30:00"), "45.50", "0", "DEP-2", "Deposit"});
    // The charges account is neither cash nor bank, so this row must not appear.
    Post({charges, ThisMonth("09:00:00"), "15"});
    Grant({"BANK_BOOK_VIEW"});

    ASSERT_TRUE(OpenFromMenu("FRMBANKBOOK"));
    EXPECT_EQ(form->objectName(), "frmBankBook");
    EXPECT_EQ(form->windowTitle(), " BANK BOOK");
    EXPECT_EQ(Text("lblFormCaption"), "BANK BOOK");
    EXPECT_EQ(Control<QGroupBox>("fraFilter")->title(), "  FILTER");
    EXPECT_EQ(Control<QGroupBox>("fraList")->title(), "  TRANSACTIONS");
    EXPECT_EQ(AccountEntries(),
              (QStringList{"-- ALL Bank/Cash Accounts --", "Cash in Hand", "Petty Cash", "Bank Account - Main"}));
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), first);
    EXPECT_EQ(Control<QDateEdit>("dtpTo")->date(), today);

    EXPECT_EQ(Rows()->model()->columnCount(), 7);
    EXPECT_EQ(Cells(4), (QStringList{"To the till", "From the bank", "Deposit"})) << "nothing brought forward";
    EXPECT_EQ(Cells(0).first(), first.toString("dd/MM/yyyy"));
    // Both halves of the transfer carry the same time and come out in the order they were posted.
    EXPECT_EQ(Cells(1), (QStringList{"Bank Account - Main", "Cash in Hand", "Bank Account - Main"}));
    EXPECT_EQ(Cells(3).first(), "TRF-1");
    EXPECT_EQ(Cells(5), (QStringList{"", "300.00", "45.50"}));
    EXPECT_EQ(Cells(6), (QStringList{"300.00", "", ""}));
    // In is 300.00 + 45.50 and out is 300.00, so the net is 45.50; the earlier 1000 and the 15 of
    // charges have no part in it.
    EXPECT_EQ(Text("lblSummary"), "Total In: 345.50    Total Out: 300.00    Net: 45.50");
    ExpectTidyLayout();
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();

    Choose("cmbAccount", "Cash in Hand");
    EXPECT_EQ(Cells(4), QStringList{"From the bank"});

    // From is now tomorrow while To is still today, so the reload by F9 finds an empty range and
    // the totals fall to zero.
    Control<QDateEdit>("dtpFrom")->setDate(today.addDays(1));
    EXPECT_EQ(Cells(4).size(), 1) << "a date alone does not reload";
    PressKey(Qt::Key_F9);
    EXPECT_EQ(Rows()->model()->rowCount(), 0);
    EXPECT_EQ(Text("lblSummary"), "Total In: 0.00    Total Out: 0.00    Net: 0.00");

    PressKey(Qt::Key_Escape);
    // Closing may delete the form or merely hide it; both count as closed.
    EXPECT_TRUE(!form || form->isHidden());
}

TEST_F(BankBookFormTest, AChangedDateIsNoUnsavedWork)
{
    Grant({"BANK_BOOK_VIEW"});
    ASSERT_TRUE(OpenFromMenu("FRMBANKBOOK"));
    ExpectFilterLeavesQuietly(form, Control<QDateEdit>("dtpFrom"), msgs);
    form = nullptr;
}

TEST_F(BankBookFormTest, IsRefusedWithoutTheViewRight)
{
    EXPECT_FALSE(OpenFromMenu("FRMBANKBOOK"));
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);
}
