/*
 * Drives the voucher list form through its menu row and named controls, then compares what the
 * tree shows with what the database holds. Vouchers come either from raw inserts, which set up odd
 * rows cheaply, or from mdlVoucher's own saves, which the cancel cases need because they also
 * check ledger lines. The tree is a snapshot: it follows the data when the form opens, when Load
 * is clicked and after a cancel attempt, so a test has to put its rows in place before one of
 * these. Messages are captured in msgs, which is cleared before a click so that the texts can be
 * counted from zero.
 */
#include "BooksFixture.h"
#include "books/mdlVoucher.h"
#include "core/db/mdlDB.h"
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

namespace {

class VoucherListTest : public BooksTest {
public: // the cases of a table drive the fixture too
    void SetUp() override
    {
        BooksTest::SetUp();
        // OpenMenuRow needs this right. Later Grant calls add to it, so a test that wants it gone
        // calls RevokeAll first.
        Grant({"INCOME_EXPENSE_VIEW"});
    }
    // A voucher row as older versions or other tenants left it.
    int AddVoucher(const char* number, const char* type, const QVariant& date, const QVariant& status = "POSTED",
                   int cancelled = 0, int tenantId = 0) const
    {
        // A tenantId of 0 means the fixture's own tenant, and a null status is stored as NULL.
        // Only the voucher row is written, without ledger lines.
        return Insert("INSERT INTO tbl_Voucher (TenantID, VoucherNo, VoucherType, VoucherDate, TotalAmount, ReferenceNo, "
                      "Narration, Status, IsCancelled) VALUES (?, ?, ?, ?, 1234.5, 'R1', 'N1', ?, ?)",
                      {tenantId ? tenantId : tenant, number, type, date, status, cancelled}, "VoucherID");
    }
    QTreeWidget* Vouchers() const { return Control<QTreeWidget>("lvwVouchers"); }
    // Gives the texts from top to bottom, so comparing the whole list checks row count and order
    // along with the content. The form must be open.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int i = 0; i < Vouchers()->topLevelItemCount(); ++i)
            texts << Vouchers()->topLevelItem(i)->text(column);
        return texts;
    }
    void Load(const QDate& from, const QDate& to, const QString& type) const
    {
        // The filters are set before the click because changing them does not reload the list.
        Control<QDateEdit>("dtpFrom")->setDate(from);
        Control<QDateEdit>("dtpTo")->setDate(to);
        Choose("cmbType", type);
        Click("cmdLoad");
    }
    void Select(const QString& number) const
    {
        // Column 1 holds the voucher number. A failed assertion leaves only this helper, so the
        // calling test runs on with the earlier selection.
        const auto found = Vouchers()->findItems(number, Qt::MatchExactly, 1);
        ASSERT_EQ(found.size(), 1) << number.toStdString();
        Vouchers()->setCurrentItem(found.first());
    }
    // An income voucher of today, posted as the entry screen posts it.
    int PostIncome(int amount) const
    {
        QString error;
        const int id = mdlVoucher::SaveIncomeExpense(mdlVoucher::kIncome, QDateTime::currentDateTime(),
                                                     HeadId("Sales Revenue"), HeadId("Cash in Hand"), Units(amount),
                                                     {}, {}, &error);
        // ASSERT cannot be used in a function that returns a value, so callers check the id
        // themselves before going on.
        EXPECT_GT(id, 0) << error.toStdString();
        return id;
    }
    static QString Number(int id)
    {
        return ExecScalar(QStringLiteral("SELECT VoucherNo FROM tbl_Voucher WHERE VoucherID = ?"), {id}).toString();
    }
    // Reads the stored status, not the tree's text, so a stale list cannot hide a wrong or missing
    // write.
    QString Status(int id) const
    {
        return ExecScalar(QStringLiteral("SELECT Status FROM tbl_Voucher WHERE VoucherID = ?"), {id}).toString();
    }
};

TEST_F(VoucherListTest, OpensOnTheMonthWithEveryTypeNewestFirst)
{
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    // On the first of the month this is today at 9:00, possibly still ahead of the clock; it is
    // listed all the same because the end date counts as a whole day.
    const QString at = db::DateTimeText(QDateTime(monthStart, QTime(9, 0)));
    const int posted = AddVoucher("INC-00001", "INCOME", at);
    const int cancelled = AddVoucher("EXP-00001", "EXPENSE", at, "CANCELLED", 1);
    // A voucher without a status is expected to read POSTED in the list.
    const int noStatus = AddVoucher("JV-00001", "JOURNAL", at, QVariant());
    // One minute before the month starts, so it must stay out; the next row has a fitting date but
    // belongs to another tenant.
    AddVoucher("INC-00000", "INCOME", db::DateTimeText(QDateTime(monthStart.addDays(-1), QTime(23, 59))));
    AddVoucher("INC-99999", "INCOME", at, "POSTED", 0, AddTenant("OTHER"));

    ASSERT_TRUE(OpenMenuRow("VOUCHER_LIST"));
    EXPECT_EQ(form->windowTitle(), " VOUCHER LIST");
    EXPECT_EQ(Control<QDateEdit>("dtpFrom")->date(), monthStart);
    EXPECT_EQ(Control<QDateEdit>("dtpTo")->date(), today);
    auto* types = Control<QComboBox>("cmbType");
    ASSERT_EQ(types->count(), 4);
    EXPECT_EQ(types->currentText(), "ALL");
    EXPECT_EQ(types->itemText(3), "JOURNAL");
    QStringList headers;
    for (int c = 0; c < Vouchers()->columnCount(); ++c)
        headers << Vouchers()->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{"ID", "Voucher No", "Date", "Type", "Amount", "Reference", "Narration", "Status"}));
    // Hidden from the user, but its text can still be read, which is how the tests tell rows
    // apart.
    EXPECT_TRUE(Vouchers()->isColumnHidden(0));
    EXPECT_GE(Vouchers()->header()->sectionSize(7), Vouchers()->fontMetrics().horizontalAdvance("CANCELLED"));
    EXPECT_GT(Vouchers()->height(), 300);

    // All three share one time, so the order rests on the ids: the voucher added last comes first.
    EXPECT_EQ(Column(0), (QStringList{QString::number(noStatus), QString::number(cancelled), QString::number(posted)}));
    EXPECT_EQ(Column(7), (QStringList{"POSTED", "CANCELLED", "POSTED"}));
    const QTreeWidgetItem* row = Vouchers()->topLevelItem(2);
    EXPECT_EQ(row->text(2), QLocale(QLocale::English).toString(monthStart, "dd-MMM-yyyy"));
    EXPECT_EQ(row->text(3), "INCOME");
    EXPECT_EQ(row->text(4), "1,234.50");
    EXPECT_EQ(row->text(5), "R1");
    EXPECT_EQ(row->text(6), "N1");
}

TEST_F(VoucherListTest, FiltersTakeWholeDaysAndTheTypeOnLoad)
{
    const QDate from(2024, 1, 5);
    const QDate to(2024, 1, 6);
    const auto at = [](const QDate& d, int h, int m, int s) { return db::DateTimeText(QDateTime(d, QTime(h, m, s))); };
    // The rows sit on both edges of the range: 23:59:59 the day before is out, 00:00:00 on the
    // first day is in, 23:59:59 on the last day is in, and the next midnight is out.
    AddVoucher("INC-00001", "INCOME", at(from.addDays(-1), 23, 59, 59));
    const int first = AddVoucher("INC-00002", "INCOME", at(from, 0, 0, 0));
    const int journal = AddVoucher("JV-00001", "JOURNAL", at(to, 12, 0, 0));
    const int last = AddVoucher("EXP-00001", "EXPENSE", at(to, 23, 59, 59));
    AddVoucher("EXP-00002", "EXPENSE", at(to.addDays(1), 0, 0, 0));

    ASSERT_TRUE(OpenMenuRow("VOUCHER_LIST"));
    // The form opens on the current month, which does not reach these 2024 rows.
    EXPECT_EQ(Vouchers()->topLevelItemCount(), 0);
    Load(from, to, "ALL");
    EXPECT_EQ(Column(0), (QStringList{QString::number(last), QString::number(journal), QString::number(first)}));

    Choose("cmbType", "JOURNAL");
    EXPECT_EQ(Vouchers()->topLevelItemCount(), 3) << "a choice alone does not reload";
    Click("cmdLoad");
    EXPECT_EQ(Column(0), QStringList{QString::number(journal)});
    Load(from, to, "EXPENSE");
    EXPECT_EQ(Column(0), QStringList{QString::number(last)});

    msgs.Clear();
    // A reversed range gives an empty list and no message.
    Load(to, from, "ALL");
    EXPECT_EQ(Vouchers()->topLevelItemCount(), 0);
    EXPECT_TRUE(msgs.texts.isEmpty());

    QTest::keyClick(Vouchers(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(VoucherListTest, CancelNeedsTheRightOfTheTypeAndAYes)
{
    Grant({"INCOME_EXPENSE_CREATE", "JOURNAL_VOUCHER_CREATE"});
    const int income = PostIncome(75);
    ASSERT_GT(income, 0);
    QString error;
    const int journal = mdlVoucher::SaveJournalVoucher(
        QDateTime::currentDateTime(), {}, QStringLiteral("MOVE"),
        {{.accountHeadId = HeadId("Petty Cash"), .debit = Units(5)}, {.accountHeadId = HeadId("Cash in Hand"), .credit = Units(5)}},
        &error);
    ASSERT_GT(journal, 0) << error.toStdString();
    // Covers income and expense vouchers only; the journal's cancel right is left out on purpose
    // for the refusal below.
    Grant({"INCOME_EXPENSE_CANCEL"});
    ASSERT_TRUE(OpenMenuRow("VOUCHER_LIST"));

    msgs.Clear();
    Click("cmdCancelVch");
    EXPECT_EQ(msgs.texts, QStringList{"Select a voucher to cancel"});

    // A journal needs the journal right, whatever else the user holds.
    Select(Number(journal));
    msgs.Clear();
    Click("cmdCancelVch");
    // The single text shows that the right is checked before the confirmation is asked.
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied"});
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Exclamation);
    EXPECT_EQ(Status(journal), "POSTED");

    Select(Number(income));
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    Click("cmdCancelVch");
    EXPECT_EQ(msgs.texts, QStringList{"Cancel voucher " + Number(income) + "?\r\nThis will reverse all ledger entries."});
    EXPECT_EQ(msgs.requests.value(0).buttons, MsgButtons::YesNo);
    EXPECT_EQ(msgs.requests.value(0).icon, MsgIcon::Question);
    EXPECT_EQ(Status(income), "POSTED");
    // Answering No leaves both ledger lines, the debit and the credit, in place.
    EXPECT_EQ(Lines("VOUCHER_INCOME", income).size(), 2);

    // The income voucher is still selected. With no answer queued the confirmation passes as Yes,
    // so text 0 is the question and text 1 the outcome.
    msgs.Clear();
    Click("cmdCancelVch");
    EXPECT_EQ(msgs.texts.value(1), "Voucher cancelled.");
    EXPECT_EQ(Status(income), "CANCELLED");
    EXPECT_TRUE(Lines("VOUCHER_INCOME", income).isEmpty());
    // The journal was saved later and takes row 0, so the income voucher is row 1. It stays listed
    // after the cancel.
    ASSERT_EQ(Column(1).indexOf(Number(income)), 1);
    EXPECT_EQ(Column(7)[1], "CANCELLED");

    // A second cancel is the service's to refuse.
    Select(Number(income));
    msgs.Clear();
    Click("cmdCancelVch");
    // The question is asked even for a cancelled voucher; the refusal follows as the second
    // message.
    ASSERT_EQ(msgs.texts.size(), 2);
    EXPECT_EQ(msgs.texts[1], "Cancel failed: Voucher already cancelled");
    EXPECT_EQ(msgs.requests[1].icon, MsgIcon::Critical);

    // The form stays open while the rights change, so this checks that they are read at the click
    // and not kept from opening.
    RevokeAll();
    Grant({"INCOME_EXPENSE_VIEW", "JOURNAL_VOUCHER_CANCEL"});
    Select(Number(journal));
    msgs.Clear();
    Click("cmdCancelVch");
    EXPECT_EQ(msgs.texts.value(1), "Voucher cancelled.");
    EXPECT_EQ(Status(journal), "CANCELLED");
    EXPECT_TRUE(Lines("VOUCHER_JOURNAL", journal).isEmpty());
}

// Another desk cancels a voucher this list still shows as posted: the refused cancel shows it cancelled.
TEST_F(VoucherListTest, AVoucherCancelledElsewhereReadsCancelledAfterTheRefusal)
{
    Grant({"INCOME_EXPENSE_CREATE", "INCOME_EXPENSE_CANCEL"});
    const int income = PostIncome(40);
    ASSERT_GT(income, 0);
    const QString number = Number(income);
    ASSERT_TRUE(OpenMenuRow("VOUCHER_LIST"));
    ASSERT_EQ(Column(7), QStringList{"POSTED"});

    QString error;
    // Goes straight to the service, past the form, which therefore gets no cue to reload.
    ASSERT_TRUE(mdlVoucher::CancelVoucher(income, &error)) << error.toStdString();
    EXPECT_EQ(Column(7), QStringList{"POSTED"}) << "nothing reads the list between the desks";
    Select(number);
    msgs.Clear();
    Click("cmdCancelVch");
    EXPECT_EQ(msgs.texts.value(1), "Cancel failed: Voucher already cancelled");
    EXPECT_EQ(Column(1), QStringList{number});
    // A refused cancel rereads the list too, otherwise the row would still say POSTED.
    EXPECT_EQ(Column(7), QStringList{"CANCELLED"});
    EXPECT_TRUE(Lines("VOUCHER_INCOME", income).isEmpty());
}

TEST_F(VoucherListTest, TheListNeedsTheIncomeExpenseViewRight)
{
    // Drops the right granted in SetUp; the journal view right alone must not open the list.
    RevokeAll();
    Grant({"JOURNAL_VOUCHER_VIEW"});
    EXPECT_FALSE(OpenMenuRow("VOUCHER_LIST"));
}

} // namespace
