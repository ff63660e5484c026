#include "BooksFixture.h"
#include "LostServerSaves.h"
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
    const auto line = [this](const char* account, const char* dr, const char* cr) {
        auto* accounts = Control<QComboBox>("cmbAccount");
        accounts->setCurrentIndex(accounts->findText(QString::fromLatin1(account)));
        Type("txtDr", QString::fromLatin1(dr));
        Type("txtCr", QString::fromLatin1(cr));
        Click("cmdAddLine");
    };
    const auto vouchers = [this] { return Count("SELECT COUNT(*) FROM tbl_Voucher WHERE TenantID = ?", {tenant}); };
    const RefusedScreen screens[] = {
        {.form = "frmJournalVoucher",
         .openRights = {"JOURNAL_VOUCHER_VIEW"},
         .saveRights = {"JOURNAL_VOUCHER_CREATE"},
         .type = [&] {
             line("5001 - Office Expenses", "250.00", "0");
             line("1001 - Cash in Hand", "0", "250.00");
             Type("txtReference", QStringLiteral("PC-17"));
             Type("txtNarration", QStringLiteral("Stationery"));
         },
         .expectKept = [&] {
             auto* lines = Control<QTreeWidget>("lvwLines");
             ASSERT_EQ(lines->topLevelItemCount(), 2);
             EXPECT_TRUE(lines->topLevelItem(0)->text(1).contains("Office Expenses"));
             EXPECT_TRUE(lines->topLevelItem(1)->text(1).contains("Cash in Hand"));
             EXPECT_EQ(text("txtReference"), "PC-17");
             EXPECT_EQ(text("txtNarration"), "Stationery");
         },
         .saved = [&] { return vouchers() == 1; },
         .refusal = {"Access Denied"}},
        {.form = "frmIncomeExpense",
         .openRights = {"INCOME_EXPENSE_VIEW"},
         .saveRights = {"INCOME_EXPENSE_CREATE"},
         .type = [this] {
             Choose("cmbCategory", QStringLiteral("5002 - Bank Charges"));
             Choose("cmbPaymentAccount", QStringLiteral("1101 - Bank Account - Main"));
             Type("txtAmount", QStringLiteral("75.00"));
             Type("txtNarration", QStringLiteral("Card fees"));
         },
         .expectKept = [&] {
             EXPECT_EQ(choice("cmbCategory"), "5002 - Bank Charges");
             EXPECT_EQ(choice("cmbPaymentAccount"), "1101 - Bank Account - Main");
             EXPECT_EQ(text("txtAmount"), "75.00");
             EXPECT_EQ(text("txtNarration"), "Card fees");
         },
         .saved = [&] { return vouchers() == 2; },
         .refusal = {"Access Denied"}},
    };
    msgs.questions = MsgResult::No; // no voucher printed
    for (const RefusedScreen& screen : screens)
        ExpectKeptWhenRefusedOrCutOff(*this, screen);
}

} // namespace
