/*
 * Runs the journal voucher and the income and expense screen through ExpectScreensKeepTyping, with
 * one description per screen. Each description names the rights to open and to save, the entries
 * to type, a query that counts saved vouchers and a check of what the screen still shows. The
 * checks read the controls back through the small lambdas at the top, so they need the form to be
 * open. Both screens store into tbl_Voucher, which ties the second count to the first screen's
 * save.
 */
#include "BooksFixture.h"
#include "KeptBoxes.h"
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// The voucher screens, refused by a role without the create right and cut off by the server
// going away: every box and line stays as typed, and pressed again the voucher saves.
TEST_F(BooksTest, TheVoucherScreensKeepWhatWasTypedWhenTheSaveDidNotHappen)
{
    const auto text = [this](const char* box) { return Control<QLineEdit>(box)->text(); };
    const auto choice = [this](const char* combo) { return Control<QComboBox>(combo)->currentText(); };
    // Picks the account by its full text, which must match an item exactly: findText gives -1
    // otherwise, and the combo is left with no choice.
    const auto line = [this](const char* account, const char* dr, const char* cr) {
        auto* accounts = Control<QComboBox>("cmbAccount");
        accounts->setCurrentIndex(accounts->findText(QString::fromLatin1(account)));
        Type("txtDr", QString::fromLatin1(dr));
        Type("txtCr", QString::fromLatin1(cr));
        Click("cmdAddLine");
    };
    msgs.questions = MsgResult::No; // no voucher printed
    ExpectScreensKeepTyping(
        *this,
        {{.form = "frmJournalVoucher",
          .rights = {"JOURNAL_VOUCHER_VIEW"},
          .saveRights = {"JOURNAL_VOUCHER_CREATE"},
          .typed = {{"txtReference", "PC-17"}, {"txtNarration", "Stationery"}},
          .savedCount = "SELECT COUNT(*) FROM tbl_Voucher WHERE TenantID = ?",
          .prepare = [&](AdminFormTest&) {
              line("5001 - Office Expenses", "250.00", "0");
              line("1001 - Cash in Hand", "0", "250.00");
          },
          .expectKept = [&] {
              auto* lines = Control<QTreeWidget>("lvwLines");
              // The assert leaves the lambda early, so the items below are not dereferenced when a
              // line was lost.
              ASSERT_EQ(lines->topLevelItemCount(), 2);
              EXPECT_TRUE(lines->topLevelItem(0)->text(1).contains("Office Expenses"));
              EXPECT_TRUE(lines->topLevelItem(1)->text(1).contains("Cash in Hand"));
              EXPECT_EQ(text("txtReference"), "PC-17");
              EXPECT_EQ(text("txtNarration"), "Stationery");
          },
          .refusal = {"Access Denied"}},
         {.form = "frmIncomeExpense",
          .rights = {"INCOME_EXPENSE_VIEW"},
          .saveRights = {"INCOME_EXPENSE_CREATE"},
          .typed = {{"cmbCategory", "5002 - Bank Charges"},
                    {"cmbPaymentAccount", "1101 - Bank Account - Main"},
                    {"txtAmount", "75.00"},
                    {"txtNarration", "Card fees"}},
          .savedCount = "SELECT COUNT(*) - 1 FROM tbl_Voucher WHERE TenantID = ?", // past the journal's
          .expectKept = [&] {
              EXPECT_EQ(choice("cmbCategory"), "5002 - Bank Charges");
              EXPECT_EQ(choice("cmbPaymentAccount"), "1101 - Bank Account - Main");
              EXPECT_EQ(text("txtAmount"), "75.00");
              EXPECT_EQ(text("txtNarration"), "Card fees");
          },
          .refusal = {"Access Denied"}}});
}

} // namespace
