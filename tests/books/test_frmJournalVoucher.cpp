/*
 * Exercises the journal voucher form from adding lines to saving, with the form already open when
 * a test body starts. Lines are entered through the account list and the amount boxes, and the
 * form shows the running totals and their difference as it goes. A save is judged by the messages,
 * by the voucher and ledger rows written, and by whether the form was cleared or kept its lines.
 * Some refusals concern a single line as it is added, others the voucher as a whole when it is
 * saved.
 */
#include "BooksFixture.h"
#include "books/mdlVoucher.h"
#include "core/db/mdlDB.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class JournalFormTest : public BooksTest {
public: // the cases of a table drive the fixture too
    // The head ids are read first because the tests pass them to AddLine. If the form does not
    // open, the fatal assertion here keeps the test body from running, so the tests can use form
    // without checking it.
    void SetUp() override
    {
        BooksTest::SetUp();
        cash = HeadId(QStringLiteral("Cash in Hand"));
        office = HeadId(QStringLiteral("Office Expenses"));
        Grant({QStringLiteral("JOURNAL_VOUCHER_VIEW"), QStringLiteral("JOURNAL_VOUCHER_CREATE")});
        ASSERT_NE(Open("frmJournalVoucher"), nullptr);
    }
    QTreeWidget* Lines() const { return Control<QTreeWidget>("lvwLines"); }
    // A label with this name is tried first and a line edit second, so tests can read captions,
    // totals and input boxes in one way.
    QString Text(const char* name) const
    {
        if (auto* label = form->findChild<QLabel*>(QString::fromLatin1(name)))
            return label->text();
        return Control<QLineEdit>(name)->text();
    }
    // The account, then debit and credit as typed, then ADD.
    void AddLine(int head, const QString& dr, const QString& cr, const QString& narration = {}) const
    {
        auto* accounts = Control<QComboBox>("cmbAccount");
        // The account is found by its head id, not by its text. An id that is not in the list
        // gives index -1, which leaves no account chosen.
        accounts->setCurrentIndex(accounts->findData(head));
        Type("txtDr", dr);
        Type("txtCr", cr);
        Type("txtLineNarration", narration);
        Click("cmdAddLine");
    }
    QStringList Row(int index) const
    {
        QStringList cells;
        for (int c = 0; c < Lines()->columnCount(); ++c)
            cells << Lines()->topLevelItem(index)->text(c);
        return cells;
    }
    // A key pressed on the control that has the focus, as the user types it.
    void Press(Qt::Key key) const
    {
        QWidget* target = QApplication::focusWidget();
        // When the focus is nowhere or outside the form, the key goes to the form itself, so
        // function keys such as F2 and F6 still arrive.
        QTest::keyClick(target && form->isAncestorOf(target) ? target : form.data(), key);
    }
    int Vouchers() const { return Count("SELECT COUNT(*) FROM tbl_Voucher WHERE TenantID = ?", {tenant}); }

    int cash = 0, office = 0;
};

TEST_F(JournalFormTest, OpensWithItsCaptionAndTheTenantsAccounts)
{
    EXPECT_EQ(form->windowTitle(), " JOURNAL VOUCHER");
    EXPECT_EQ(Text("lblTitle"), "JOURNAL VOUCHER");
    EXPECT_EQ(Text("txtVoucherNo"), "AUTO");
    EXPECT_EQ(Text("txtDr"), "0.00");
    EXPECT_EQ(Text("lblBalance"), "EMPTY");
    EXPECT_EQ(Control<QDateEdit>("dtpDate")->date(), QDate::currentDate());
    auto* accounts = Control<QComboBox>("cmbAccount");
    EXPECT_EQ(accounts->count(), mdlVoucher::GetAllAccounts().size());
    EXPECT_EQ(accounts->currentIndex(), 0);
    EXPECT_GE(accounts->findText(QStringLiteral("1001 - Cash in Hand")), 0);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();

    RevokeAll();
    EXPECT_EQ(Open("frmJournalVoucher"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
}

TEST_F(JournalFormTest, ABalancedVoucherIsSavedOfferedForPrintAndCleared)
{
    Type("txtReference", QStringLiteral("ADJ-7"));
    Type("txtNarration", QStringLiteral("Year end"));
    AddLine(office, QStringLiteral("1,250.5"), QStringLiteral("0.00"), QStringLiteral("Stationery"));
    EXPECT_EQ(Row(0), (QStringList{"1", "5001 - Office Expenses", "1,250.50", "", "Stationery"}));
    // The difference is debit minus credit, here 1,250.50 - 0, and the matching credit below
    // brings it to zero.
    EXPECT_EQ(Text("lblBalance"), "DIFF: 1,250.50");
    EXPECT_EQ(Text("txtDr"), "0.00");
    AddLine(cash, QStringLiteral("0.00"), QStringLiteral("1250.50"));
    EXPECT_EQ(Text("lblBalance"), "BALANCED");
    EXPECT_EQ(Text("lblTotalCr"), "1,250.50");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();

    // One answer is queued for each message in the order they appear: OK for the saved notice,
    // then No to printing.
    msgs.answers = {MsgResult::OK, MsgResult::No};
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, (QStringList{"Journal voucher saved successfully.", "Print voucher now?"}));
    EXPECT_EQ(msgs.requests[1].title, "Print");
    EXPECT_EQ(msgs.requests[1].icon, MsgIcon::Question);
    // The columns are joined so that one comparison covers them. The expected text is 28
    // characters long, and cutting there drops whatever decimals the database writes after 1250.
    EXPECT_EQ(ExecScalar("SELECT VoucherNo || '|' || ReferenceNo || '|' || Narration || '|' || TotalAmount "
                         "FROM tbl_Voucher WHERE TenantID = ?",
                         {tenant})
                  .toString()
                  .left(28),
              "JV-00001|ADJ-7|Year end|1250");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE TenantID = ? AND RefType = 'VOUCHER_JOURNAL'", {tenant}), 2);
    // Cleared for the next one.
    EXPECT_EQ(Lines()->topLevelItemCount(), 0);
    EXPECT_EQ(Text("lblBalance"), "EMPTY");
    EXPECT_EQ(Text("txtReference"), "");
    EXPECT_EQ(Text("txtVoucherNo"), "AUTO");
}

TEST_F(JournalFormTest, LinesNeedOneValidAmountOnOneSide)
{
    struct Case {
        const char* dr;
        const char* cr;
        const char* refusal; // nullptr: the line is added
    };
    const Case cases[] = {
        {"abc", "100", "The amount \"abc\" is not a number. Type a point before the decimals, as in 2.5 or 1,250.50."},
        {"100", "-5", "An amount cannot be negative (-5 was typed)."},
        {"12abc", "0.00", "The amount \"12abc\" is not a number. Type a point before the decimals, as in 2.5 or 1,250.50."},
        {"1,5", "0", "The amount \"1,5\" has a comma that does not separate thousands. Type a point before the decimals, "
                     "as in 2.5 or 1,250.50."},
        {"50.005", "0", "The amount 50.005 has more decimals than money keeps (2). Type it to the cent, as in 50.01."},
        {"0", "0.00", "Enter debit OR credit amount"},
        {"", "0.00", "Enter debit OR credit amount"},
        {"10", "10", "Enter EITHER debit OR credit, not both"},
        {"1,500.00", "0", nullptr},
        {"0", "75", nullptr},
    };
    int added = 0;
    for (const Case& c : cases) {
        msgs.Clear();
        // Both amount boxes are written afresh for each case, so text left by a refused line
        // cannot reach the next. Only the last two cases raise the count, which makes them rows 0
        // and 1.
        AddLine(office, QString::fromLatin1(c.dr), QString::fromLatin1(c.cr));
        if (c.refusal) {
            EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.refusal)}) << c.dr << " / " << c.cr;
        } else {
            EXPECT_TRUE(msgs.texts.isEmpty()) << c.dr << " / " << c.cr;
            ++added;
        }
        EXPECT_EQ(Lines()->topLevelItemCount(), added) << c.dr << " / " << c.cr;
    }
    EXPECT_EQ(Row(0).mid(2, 2), (QStringList{"1,500.00", ""}));
    EXPECT_EQ(Row(1).mid(2, 2), (QStringList{"", "75.00"}));

    msgs.Clear();
    Control<QComboBox>("cmbAccount")->setCurrentIndex(-1);
    Type("txtDr", QStringLiteral("5"));
    Click("cmdAddLine");
    EXPECT_EQ(msgs.texts, QStringList{"Select an account"});
}

TEST_F(JournalFormTest, AmountBoxesAreRewrittenWhenLeftUnlessInvalid)
{
    auto* dr = Control<QLineEdit>("txtDr");
    auto* cr = Control<QLineEdit>("txtCr");
    // The rewrite happens when the focus leaves a box, not when its text is set, so the box has to
    // have the focus first.
    dr->setFocus();
    dr->setText(QStringLiteral("1500"));
    cr->setFocus();
    EXPECT_EQ(dr->text(), "1,500.00");
    cr->setText(QStringLiteral("abc"));
    dr->setFocus();
    EXPECT_EQ(cr->text(), "abc");
    // Money beyond the cent stays as typed, never shown rounded beside what would be stored.
    cr->setText(QStringLiteral("50.005"));
    // The focus was on the debit box while this text was set, so it is moved here and away again
    // to trigger the check.
    cr->setFocus();
    dr->setFocus();
    EXPECT_EQ(cr->text(), "50.005");
}

TEST_F(JournalFormTest, TotalsShowTheDifferenceAndTheServiceRefusesUnbalancedSaves)
{
    AddLine(office, QStringLiteral("50"), QStringLiteral("0"));
    AddLine(cash, QStringLiteral("0"), QStringLiteral("100"));
    EXPECT_EQ(Text("lblBalance"), "DIFF: -50.00");
    AddLine(office, QStringLiteral("49.50"), QStringLiteral("0"));
    // The debits are now 50 + 49.50 = 99.50 against a credit of 100, hence -0.50. The form still
    // passes the save on, and the refusal comes from the service.
    EXPECT_EQ(Text("lblBalance"), "DIFF: -0.50");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Save failed: Journal voucher not balanced. DR=99.50 CR=100.00"});
    EXPECT_EQ(Lines()->topLevelItemCount(), 3);

    // Removing line 2 of 3 moves the third up.
    msgs.Clear();
    Click("cmdRemoveLine");
    EXPECT_EQ(msgs.texts, QStringList{"Select a line to remove"});
    Lines()->setCurrentItem(Lines()->topLevelItem(1));
    Click("cmdRemoveLine");
    ASSERT_EQ(Lines()->topLevelItemCount(), 2);
    // The old third line is now numbered 2. The line removed was the credit of 100, so the debit
    // total stays at 99.50.
    EXPECT_EQ(Row(1).mid(0, 3), (QStringList{"2", "5001 - Office Expenses", "49.50"}));
    EXPECT_EQ(Text("lblTotalDr"), "99.50");
    EXPECT_EQ(Vouchers(), 0);
}

TEST_F(JournalFormTest, SaveRefusalsKeepTheLines)
{
    AddLine(office, QStringLiteral("10"), QStringLiteral("0"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Add at least 2 lines (debit + credit)"});
    AddLine(cash, QStringLiteral("0"), QStringLiteral("10"));

    AddLock(QDate::currentDate());
    msgs.Clear();
    // F6 takes the same way as the save button. A locked date gives two messages, a notice about
    // the date and then the failed save.
    Press(Qt::Key_F6);
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_TRUE(msgs.texts[0].startsWith(QLatin1String("Cannot post on ")));
    EXPECT_EQ(msgs.texts[1], "Save failed: Posting date is locked");
    EXPECT_EQ(Lines()->topLevelItemCount(), 2);

    RevokeAll();
    // The date is still locked at this point, yet Access Denied is the single message, so the
    // right to create is tested before the date.
    Grant({QStringLiteral("JOURNAL_VOUCHER_VIEW")});
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    EXPECT_EQ(Vouchers(), 0);

    // Starting over is possible without the right to create, since it writes nothing.
    Press(Qt::Key_F2);
    EXPECT_EQ(Lines()->topLevelItemCount(), 0);
}

} // namespace
