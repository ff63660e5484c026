/*
 * Drives the income and expense form through its own widgets and compares what the user sees with
 * what the database holds. Rows that should already be listed are written by the voucher service
 * or by SQL before the form opens. The tests then fill boxes, press keys or buttons, and read the
 * outcome from the recorded messages, tbl_Voucher, the ledger lines and the recent list. The
 * message record is shared by the steps of a test, so it is cleared before a step whose messages
 * are compared as a whole list.
 */
#include "BooksFixture.h"
#include "books/mdlVoucher.h"
#include "core/db/mdlDB.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class IncomeExpenseTest : public BooksTest {
public: // the cases of a table drive the fixture too
    // The rights to cancel a voucher and to post a journal are left out here; the one test that
    // needs them grants them itself.
    void SetUp() override
    {
        BooksTest::SetUp();
        Grant({"INCOME_EXPENSE_VIEW", "INCOME_EXPENSE_CREATE"});
    }
    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    // Reads one column of the recent list from the top row down, so first() is the newest entry.
    // The columns are 0 number, 1 date, 2 type, 3 amount, 4 reference and 5 narration.
    QStringList Recent(int column) const
    {
        QStringList texts;
        auto* list = Control<QTreeWidget>("lvwRecent");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }
    int Vouchers() const { return Count("SELECT COUNT(*) FROM tbl_Voucher"); }
    void Press(Qt::Key key) const { QTest::keyClick(QApplication::focusWidget(), key); }
    // Fills a saveable expense: Bank Charges paid from the main bank account.
    void FillExpense(const QString& amount) const
    {
        // Neither pick is the first of its list (5001 and 1001 stand there), so a save that
        // ignored the choice and took the first entries would book to other heads and be noticed.
        Choose("cmbCategory", "5002 - Bank Charges");
        Choose("cmbPaymentAccount", "1101 - Bank Account - Main");
        Type("txtAmount", amount);
    }
    // Saves through the service without touching the form. The category follows the type, Sales
    // Revenue for an income and Office Expenses otherwise, with Cash in Hand on the other side. A
    // failure is reported with the service's error, but the test runs on with the returned id.
    int SaveVoucher(const QString& type, int units) const
    {
        QString error;
        const int id = mdlVoucher::SaveIncomeExpense(type, QDateTime::currentDateTime(),
                                                     HeadId(type == mdlVoucher::kIncome ? "Sales Revenue" : "Office Expenses"),
                                                     HeadId("Cash in Hand"), Units(units), {}, {}, &error);
        EXPECT_GT(id, 0) << error.toStdString();
        return id;
    }
};

TEST_F(IncomeExpenseTest, OpensOnExpensesAndTheChoiceRefillsBothLists)
{
    AddHead(QStringLiteral("Till Drawer"), GroupId("Cash & Bank")); // no code: shown by its name
    ASSERT_TRUE(OpenMenuRow("INCOME_ENTRY"));
    EXPECT_EQ(form->windowTitle(), " INCOME / EXPENSE ENTRY");
    EXPECT_EQ(Control<QLabel>("lblTitle")->text(), "INCOME & EXPENSE");
    EXPECT_TRUE(Control<QRadioButton>("optExpense")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("txtVoucherNo")->text(), "AUTO");
    EXPECT_EQ(Control<QLineEdit>("txtAmount")->text(), "0.00");
    EXPECT_EQ(Control<QDateEdit>("dtpDate")->date(), QDate::currentDate());
    const QStringList cashBank{"1001 - Cash in Hand", "1002 - Petty Cash", "1101 - Bank Account - Main", "Till Drawer"};
    EXPECT_EQ(Items(Control<QComboBox>("cmbCategory")),
              (QStringList{"5001 - Office Expenses", "5002 - Bank Charges", "5003 - Staff Salaries",
                           "5004 - Petty Cash Expenses", "5005 - Cash Over/Short"}));
    // Where a head without a code falls is the database's order of nulls.
    QStringList payFrom = Items(Control<QComboBox>("cmbPaymentAccount"));
    // Sorting by text puts the coded heads first and Till Drawer last, which is the order cashBank
    // is written in.
    payFrom.sort();
    EXPECT_EQ(payFrom, cashBank);
    EXPECT_EQ(Control<QComboBox>("cmbCategory")->currentIndex(), 0);
    auto* recent = Control<QTreeWidget>("lvwRecent");
    EXPECT_EQ(recent->columnCount(), 6);
    EXPECT_EQ(recent->headerItem()->text(5), "Narration");
    // A tidy layout: every input is shown at a usable size and the list takes the rest.
    for (const char* name : {"txtVoucherNo", "dtpDate", "cmbCategory", "cmbPaymentAccount", "txtAmount", "txtReference",
                             "txtNarration", "cmdSave", "cmdNew", "cmdCancel"}) {
        auto* w = Control<QWidget>(name);
        EXPECT_TRUE(w->isVisible() && w->width() >= 60 && w->height() >= 16) << name;
    }
    EXPECT_GT(recent->height(), 300);

    Choose("cmbPaymentAccount", "1002 - Petty Cash");
    EXPECT_EQ(Control<QComboBox>("cmbPaymentAccount")->currentData().toInt(), HeadId("Petty Cash"));
    // The first entry is remembered instead of written out, because Till Drawer has no code and
    // may stand first or last.
    const QString firstPayFrom = Control<QComboBox>("cmbPaymentAccount")->itemText(0);
    Click("optIncome");
    EXPECT_EQ(form->windowTitle(), " INCOME ENTRY");
    EXPECT_EQ(Items(Control<QComboBox>("cmbCategory")),
              (QStringList{"4001 - Sales Revenue", "4002 - Commission Income", "4003 - Service Charges"}));
    EXPECT_EQ(Control<QComboBox>("cmbPaymentAccount")->count(), 4);
    // Petty Cash was picked above, so index 0 shows that changing the kind drops the earlier pick,
    // even though the payment list holds four accounts either way.
    EXPECT_EQ(Control<QComboBox>("cmbPaymentAccount")->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>("cmbPaymentAccount")->currentText(), firstPayFrom);
    Click("optExpense");
    EXPECT_EQ(form->windowTitle(), " EXPENSE ENTRY");
    EXPECT_EQ(Control<QComboBox>("cmbCategory")->currentText(), "5001 - Office Expenses");

    // F2 starts over with the same choice; Esc closes.
    Type("txtAmount", "5");
    Type("txtNarration", "draft");
    QTest::keyClick(Control<QLineEdit>("txtNarration"), Qt::Key_F2);
    EXPECT_EQ(Control<QLineEdit>("txtAmount")->text(), "0.00");
    EXPECT_TRUE(Control<QLineEdit>("txtNarration")->text().isEmpty());
    EXPECT_TRUE(Control<QRadioButton>("optExpense")->isChecked());
    QTest::keyClick(Control<QLineEdit>("txtNarration"), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(IncomeExpenseTest, AnExpenseIsSavedPostedAndShownFirst)
{
    const int older = SaveVoucher(mdlVoucher::kIncome, 40);
    ASSERT_TRUE(OpenMenuRow("INCOME_ENTRY"));
    FillExpense(QStringLiteral("1,500.00"));
    Control<QLineEdit>("txtReference")->setFocus();
    // Typed in small letters: the reference box turns them into capitals, while the narration box
    // further down keeps them as they are.
    QTest::keyClicks(Control<QLineEdit>("txtReference"), "inv 7");
    Press(Qt::Key_Return);
    EXPECT_EQ(form->focusWidget(), Control<QLineEdit>("txtNarration"));
    QTest::keyClicks(Control<QLineEdit>("txtNarration"), "bank fee");
    EXPECT_EQ(Control<QLineEdit>("txtReference")->text(), "INV 7");
    EXPECT_EQ(Control<QLineEdit>("txtNarration")->text(), "bank fee");
    msgs.Clear();
    Press(Qt::Key_F6);
    EXPECT_EQ(msgs.texts, QStringList{"EXPENSE entry saved successfully."});
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Information);

    // Leaving out the older id means exactly one row must come back; an entry saved twice would
    // give two and stop the test. The record set is read again below when the list is compared.
    auto rs = gConn.Query(QStringLiteral("SELECT VoucherID, VoucherNo, VoucherType, TotalAmount, ReferenceNo, Narration, "
                                         "VoucherDate FROM tbl_Voucher WHERE TenantID = ? AND VoucherID <> ?"),
                          {tenant, older});
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    const int id = rs->Int("VoucherID");
    EXPECT_EQ(rs->Text("VoucherType"), "EXPENSE");
    EXPECT_EQ(rs->Money("TotalAmount"), Units(1500));
    EXPECT_EQ(rs->Text("ReferenceNo"), "INV 7");
    EXPECT_EQ(rs->Text("Narration"), "bank fee");
    EXPECT_EQ(rs->DateTime("VoucherDate").date(), QDate::currentDate());
    // The lines are compared by position, debit first: 1,500 debited to Bank Charges, then 1,500
    // credited to the main bank account, so the pair balances.
    const QList<LedgerLine> lines = Lines("VOUCHER_EXPENSE", id);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].head, HeadId("Bank Charges"));
    EXPECT_EQ(lines[0].debit, Units(1500));
    EXPECT_EQ(lines[1].head, HeadId("Bank Account - Main"));
    EXPECT_EQ(lines[1].credit, Units(1500));

    // The form is ready for the next expense, the new voucher on top.
    EXPECT_TRUE(Control<QRadioButton>("optExpense")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("txtVoucherNo")->text(), "AUTO");
    EXPECT_EQ(Control<QLineEdit>("txtAmount")->text(), "0.00");
    EXPECT_TRUE(Control<QLineEdit>("txtReference")->text().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>("txtNarration")->text().isEmpty());
    EXPECT_EQ(Control<QComboBox>("cmbCategory")->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>("cmbPaymentAccount")->currentIndex(), 0);
    EXPECT_EQ(form->focusWidget(), Control<QComboBox>("cmbCategory"));
    EXPECT_EQ(Recent(0), (QStringList{rs->Text("VoucherNo"),
                                      ExecScalar(QStringLiteral("SELECT VoucherNo FROM tbl_Voucher WHERE VoucherID = ?"),
                                                 {older}).toString()}));
    EXPECT_EQ(Recent(2), (QStringList{"EXPENSE", "INCOME"}));
    EXPECT_EQ(Recent(3), (QStringList{"1,500.00", "40.00"}));
    EXPECT_EQ(Recent(4).first(), "INV 7");
    EXPECT_EQ(Recent(5).first(), "bank fee");

    // An income debits the cash account and credits the income account.
    Click("optIncome");
    // The payment account is not chosen again after the reset, so this income lands on the first
    // entry, Cash in Hand.
    Choose("cmbCategory", "4002 - Commission Income");
    Type("txtAmount", "75");
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"INCOME entry saved successfully."});
    const int income = ExecScalar(QStringLiteral("SELECT MAX(VoucherID) FROM tbl_Voucher WHERE TenantID = ?"), {tenant}).toInt();
    const QList<LedgerLine> incomeLines = Lines("VOUCHER_INCOME", income);
    ASSERT_EQ(incomeLines.size(), 2);
    EXPECT_EQ(incomeLines[0].head, HeadId("Cash in Hand"));
    EXPECT_EQ(incomeLines[0].debit, Units(75));
    EXPECT_EQ(incomeLines[1].head, HeadId("Commission Income"));
    EXPECT_EQ(incomeLines[1].credit, Units(75));
    // A save keeps the chosen kind but not the category: the form stays on income and returns to
    // 4001, although 4002 was used.
    EXPECT_TRUE(Control<QRadioButton>("optIncome")->isChecked());
    EXPECT_EQ(Control<QComboBox>("cmbCategory")->currentText(), "4001 - Sales Revenue");
    EXPECT_EQ(Recent(2), (QStringList{"INCOME", "EXPENSE", "INCOME"}));
}

// Each reason for being left off the list gets a voucher of its own: cancelled, a journal, another
// tenant, and too old.
TEST_F(IncomeExpenseTest, RecentEntriesAreTheTwentyNewestPostedIncomesAndExpenses)
{
    Grant({"INCOME_EXPENSE_CANCEL", "JOURNAL_VOUCHER_CREATE"});
    QList<int> ids;
    // The amount equals the running number, so the amount column tells which voucher a row is. Odd
    // numbers are incomes and even ones expenses, which makes the cancelled 21st an income.
    for (int i = 1; i <= 21; ++i)
        ids << SaveVoucher(i % 2 ? mdlVoucher::kIncome : mdlVoucher::kExpense, i);
    QString error;
    ASSERT_TRUE(mdlVoucher::CancelVoucher(ids.last(), &error)) << error.toStdString();
    const int journal = mdlVoucher::SaveJournalVoucher(
        QDateTime::currentDateTime(), {}, QStringLiteral("MOVE"),
        {{.accountHeadId = HeadId("Petty Cash"), .debit = Units(5)}, {.accountHeadId = HeadId("Cash in Hand"), .credit = Units(5)}},
        &error);
    ASSERT_GT(journal, 0) << error.toStdString();
    const int otherTenant = AddTenant("OTHER");
    // This row is an income that is not cancelled, so its tenant is the one thing that keeps it
    // out of the list.
    Exec("INSERT INTO tbl_Voucher (TenantID, VoucherNo, VoucherType, VoucherDate, TotalAmount, IsCancelled) "
         "VALUES (?, 'INC-99999', 'INCOME', ?, 5, 0)",
         {otherTenant, db::NowText()});
    // An old row without date or amount shows today and 0.00 (the newest id, whatever its date).
    Exec("INSERT INTO tbl_Voucher (TenantID, VoucherNo, VoucherType, VoucherDate, TotalAmount) "
         "VALUES (?, 'EXP-OLD', 'EXPENSE', NULL, NULL)",
         {tenant});

    ASSERT_TRUE(OpenMenuRow("INCOME_ENTRY"));
    const QStringList numbers = Recent(0);
    // EXP-OLD and vouchers 20 down to 2 make 1 + 19 = 20 rows, so voucher 1 is the one the limit
    // pushes out.
    ASSERT_EQ(numbers.size(), 20);
    EXPECT_EQ(numbers.first(), "EXP-OLD");
    EXPECT_EQ(Recent(1).first(), QLocale(QLocale::English).toString(QDate::currentDate(), "dd-MMM-yyyy"));
    EXPECT_EQ(Recent(3).first(), "0.00");
    // Then vouchers 20 down to 2: the cancelled 21st, the journal and the first fall out.
    EXPECT_EQ(Recent(3)[1], "20.00");
    EXPECT_EQ(Recent(3).last(), "2.00");
    EXPECT_FALSE(numbers.contains("INC-99999"));
    EXPECT_FALSE(Recent(2).contains("JOURNAL"));
}

// Tries each typed amount twice, once through a save and once by leaving the box. The two may
// differ: -5 reads as a number and is rewritten as -5.00, but the save refuses it.
TEST_F(IncomeExpenseTest, TypedAmounts)
{
    const struct {
        const char* typed;
        // The raw value counts ten-thousandths, so 1.5 is 15000 and 1,234.50 is 12345000, compared
        // as whole numbers.
        int64_t savedRaw; // 0: refused
        const char* shownOnLeaving;
        // Rows that name no refusal take this text. It covers the empty box and amounts that read
        // well but cannot be saved, such as 0 or -5.
        const char* refusal = "Enter a valid amount";
    } cases[] = {
        {"abc", 0, "abc", "The amount \"abc\" is not a number."},
        {"1,5", 0, "1,5", "The amount \"1,5\" has a comma that does not separate thousands."},
        {"1.5", 15000, "1.50"},
        {"0", 0, "0.00"},
        {"0.00", 0, "0.00"},
        {"-5", 0, "-5.00"},
        {"", 0, "0.00"},
        {"1,500.00", 15000000, "1,500.00"},
        {"1,234.50", 12345000, "1,234.50"},
        {"1234.5", 12345000, "1,234.50"},
        {"12abc", 0, "12abc", "The amount \"12abc\" is not a number."},
        {"1 500", 15000000, "1,500.00"},
        {" 7.25 ", 72500, "7.25"},
        {"50.005", 0, "50.005", "The amount 50.005 has more decimals than money keeps (2). Type it to the cent, as in 50.01."},
    };
    ASSERT_TRUE(OpenMenuRow("INCOME_ENTRY"));
    auto* amount = Control<QLineEdit>("txtAmount");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Exec("DELETE FROM tbl_Voucher");
        // Category and account are chosen again for each row because a save puts both lists back
        // to their first entry.
        FillExpense(QString::fromLatin1(c.typed));
        msgs.Clear();
        Click("cmdSave");
        if (c.savedRaw == 0) {
            EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);
            EXPECT_EQ(form->focusWidget(), amount);
            EXPECT_EQ(Vouchers(), 0);
        } else {
            EXPECT_EQ(msgs.texts, QStringList{"EXPENSE entry saved successfully."});
            EXPECT_EQ(Currency::FromVariant(ExecScalar(QStringLiteral("SELECT TotalAmount FROM tbl_Voucher"))).Raw(),
                      c.savedRaw);
        }
        // Leaving the box shows what it reads.
        amount->setFocus();
        Type("txtAmount", QString::fromLatin1(c.typed));
        Control<QLineEdit>("txtReference")->setFocus();
        EXPECT_EQ(amount->text(), c.shownOnLeaving);
    }

    // Keys: letters refused, nothing dropped from a number; Enter warns on no number.
    amount->setFocus();
    amount->clear();
    QTest::keyClicks(amount, "-1a2.3.4-");
    EXPECT_EQ(amount->text(), "-12.3.4-");
    // Ctrl+A then typing replaces the whole amount as typed, a comma kept for the save to refuse.
    for (const char* typed : {"1,5", "50.005"}) {
        amount->setText(QStringLiteral("12.50"));
        // With the text selected, the first key replaces 12.50 instead of being added behind it,
        // so 1,5 must not end up as 12.501,5.
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, typed);
        EXPECT_EQ(amount->text(), typed);
    }
    // Set directly, because the box refuses letters as keys. Enter reaches this box since it still
    // has the focus, and its warning differs from the one a save gives.
    amount->setText(QStringLiteral("1,2x"));
    msgs.Clear();
    Press(Qt::Key_Return);
    EXPECT_EQ(msgs.texts, QStringList{"Please enter a valid number."});
}

TEST_F(IncomeExpenseTest, RefusalsSaveNothing)
{
    ASSERT_TRUE(OpenMenuRow("INCOME_ENTRY"));
    msgs.Clear();
    Control<QComboBox>("cmbCategory")->setCurrentIndex(-1);
    Type("txtAmount", "10");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Select category"});
    EXPECT_EQ(form->focusWidget(), Control<QComboBox>("cmbCategory"));

    // A tenant without cash or bank heads has nothing to pay from.
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE AccountGroupID = ?", {GroupId("Cash & Bank")});
    // Opened again so that the payment list is read after the heads were switched off.
    ASSERT_TRUE(OpenMenuRow("INCOME_ENTRY"));
    EXPECT_EQ(Control<QComboBox>("cmbPaymentAccount")->count(), 0);
    Type("txtAmount", "10");
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Select payment method"});
    EXPECT_EQ(form->focusWidget(), Control<QComboBox>("cmbPaymentAccount"));

    // The form stays open while the right to create is taken away, so the right has to be asked at
    // the save and not just at opening. No payment account is chosen either, yet Access Denied is
    // the single message, so the right is tested first.
    RevokeAll();
    Grant({"INCOME_EXPENSE_VIEW"});
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    EXPECT_EQ(Vouchers(), 0);

    RevokeAll();
    EXPECT_FALSE(Open("frmIncomeExpense"));
}

TEST_F(IncomeExpenseTest, ALockedDateIsRefusedWithTheServiceReason)
{
    // Saved before the lock is added, since the service would refuse this one too once the date is
    // locked.
    const int older = SaveVoucher(mdlVoucher::kExpense, 9);
    AddLock(QDate::currentDate());
    ASSERT_TRUE(OpenMenuRow("INCOME_ENTRY"));
    FillExpense(QStringLiteral("250"));
    Type("txtNarration", QStringLiteral("late"));
    msgs.Clear();
    Click("cmdSave");
    ASSERT_FALSE(msgs.texts.isEmpty());
    EXPECT_EQ(msgs.texts.last(), "Save failed: Posting date is locked");
    EXPECT_EQ(msgs.requests.last().icon, MsgIcon::Critical);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Voucher WHERE VoucherID <> ?", {older}), 0);
    EXPECT_EQ(Recent(3), QStringList{"9.00"});
    // The entry stays for correction.
    EXPECT_EQ(Control<QLineEdit>("txtAmount")->text(), "250");
    EXPECT_EQ(Control<QLineEdit>("txtNarration")->text(), "late");
}

} // namespace
