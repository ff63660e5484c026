/*
 * Takes the recurring journal form through a template's life: refused entries, saving, generating
 * the due ledger entries and deactivating. The fixture adds an expense head for the debit side and
 * grants the rights to view, save and generate. Enter fills the form, and the tests read results
 * from the template list, the ledger and msgs. The second test is one continuous sequence on a
 * single template, so its steps cannot be reordered.
 */
#include "ScreenChecks.h"
#include "LedgerFixture.h"
#include "books/mdlRecurringJournal.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedBookKeys.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class RecurringScreenTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        rent = AddHead(QStringLiteral("OFFICE RENT"), GroupId(QStringLiteral("Operating Expenses")));
        Grant({"RECURRING_JOURNAL_VIEW", mdlSeedBookKeys::kRecurringSave, mdlSeedBookKeys::kRecurringGenerate});
    }
    QTreeWidget* Templates() const { return Control<QTreeWidget>("lvwTemplates"); }
    QStringList RowTexts(int row) const
    {
        QStringList texts;
        for (int c = 0; c < Templates()->columnCount(); ++c)
            texts << Templates()->topLevelItem(row)->text(c);
        return texts;
    }
    // Compares the exact colour of the text in column 1, so another shade of red counts as not
    // red.
    bool IsRed(int row) const
    {
        return Templates()->topLevelItem(row)->foreground(1).color() == QColor(204, 0, 0);
    }
    // Types the name key by key into whatever txtName holds, so the box must be empty beforehand.
    // The frequency and the next due date are left as they are.
    void Enter(const char* name, const char* debit, const char* credit) const
    {
        auto* box = Control<QLineEdit>("txtName");
        box->setFocus();
        QTest::keyClicks(box, QString::fromLatin1(name)); // typed letters become capitals
        Choose("cmbDrAcc", "OFFICE RENT");
        Choose("cmbCrAcc", "Cash in Hand");
        Type("txtDrAmt", QString::fromLatin1(debit));
        Type("txtCrAmt", QString::fromLatin1(credit));
        Type("txtNarration", "Monthly rent");
    }
    int rent = 0;
};

} // namespace

TEST_F(RecurringScreenTest, OpensFromItsMenuTidyWithItsCaptionAndLists)
{
    form = OpenMenuRow("RECURRING_JOURNAL");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), "frmRecurringJournal");
    EXPECT_EQ(form->windowTitle(), " RECURRING JOURNALS");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "RECURRING JOURNALS");
    EXPECT_TRUE(Control<QLabel>("lblInfo")->text().startsWith("Create templates for journals that repeat"));
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    ExpectTidyLayout(form);
    EXPECT_GT(Templates()->height(), 250) << "the list takes the room left";

    auto* freq = Control<QComboBox>("cmbFreq");
    EXPECT_EQ(freq->currentText(), "MONTHLY");
    EXPECT_EQ(freq->count(), 3);
    const QDate today = QDate::currentDate();
    // The first of next month; addMonths carries over the year, so December gives 1 January.
    EXPECT_EQ(Control<QDateEdit>("dtpNextDue")->date(), QDate(today.year(), today.month(), 1).addMonths(1));
    auto* debit = Control<QComboBox>("cmbDrAcc");
    EXPECT_EQ(debit->currentText(), "-- Select --");
    // Index 0 is the Select entry and findText gives -1 when nothing matches, so 1 or more means a
    // real account was found.
    EXPECT_GE(debit->findText("OFFICE RENT"), 1);
    EXPECT_EQ(Templates()->headerItem()->text(5), "Posted #");
    // The hidden column holds the template's id, which the next test reads through RowTexts.
    EXPECT_TRUE(Templates()->isColumnHidden(0));

    RevokeAll();
    msgs.Clear();
    EXPECT_FALSE(OpenMenuRow("RECURRING_JOURNAL"));
    ASSERT_EQ(msgs.texts.size(), 1);
    EXPECT_TRUE(msgs.texts[0].startsWith("Access Denied"));
}

TEST_F(RecurringScreenTest, SavesGeneratesAndDeactivatesTemplates)
{
    ASSERT_TRUE(Open("frmRecurringJournal"));
    // Clicked on an untouched form: the name is asked for before the accounts or amounts.
    Click("cmdSaveTemplate");
    // The amounts differ by one cent, the smallest difference money can have here, and that is
    // enough for a refusal.
    Enter("rent", "1500", "1500.01");
    Click("cmdSaveTemplate");
    EXPECT_EQ(msgs.texts, (QStringList{"Enter template name", "DR and CR amounts must match"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_RecurringJournal"), 0);

    // Due today: red at once, and posted dated today by the next generation.
    const QDate today = QDate::currentDate();
    Control<QDateEdit>("dtpNextDue")->setDate(today);
    // Rounded to cents this would equal the debit of 1500. It has to be refused for its third
    // decimal, not rounded into a match.
    Type("txtCrAmt", "1500.004");
    msgs.Clear();
    Click("cmdSaveTemplate");
    EXPECT_EQ(msgs.texts, QStringList{"The amount 1500.004 has more decimals than money keeps (2). Type it to the cent, "
                                      "as in 1500.00."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_RecurringJournal"), 0);
    Type("txtCrAmt", "1500.00");
    msgs.Clear();
    Click("cmdSaveTemplate");
    EXPECT_EQ(msgs.texts, QStringList{"Template saved."});
    EXPECT_EQ(Control<QLineEdit>("txtName")->text(), "");
    EXPECT_EQ(Control<QComboBox>("cmbDrAcc")->currentIndex(), 0);
    EXPECT_EQ(Control<QDateEdit>("dtpNextDue")->date(), today) << "the date stays";
    ASSERT_EQ(Templates()->topLevelItemCount(), 1);
    const QString day = today.toString("dd/MM/yyyy");
    // The dash and the 0 stand for a template that has not been posted yet; after one generation
    // they become the date and 1.
    EXPECT_EQ(RowTexts(0).mid(1), (QStringList{"RENT", "MONTHLY", day, "-", "0", "Monthly rent"}));
    EXPECT_TRUE(IsRed(0));

    msgs.Clear();
    msgs.answers = {MsgResult::No};
    Click("cmdGenerateDue");
    EXPECT_EQ(LedgerCount(), 0);
    // The queued No is used up, so this click goes ahead and posts. The next one finds nothing
    // due, because posting moved the due date on, and reports 0.
    Click("cmdGenerateDue");
    Click("cmdGenerateDue");
    EXPECT_EQ(msgs.texts, (QStringList{"Generate ledger entries for all templates whose NextDueDate has arrived?",
                                       "Generate ledger entries for all templates whose NextDueDate has arrived?",
                                       "1 recurring journal(s) posted.",
                                       "Generate ledger entries for all templates whose NextDueDate has arrived?",
                                       "0 recurring journal(s) posted."}));
    // Read from the hidden column 0; the ledger rows carry this id as their RefID.
    const int id = RowTexts(0).first().toInt();
    const QList<LedgerLine> lines = Lines(mdlRecurringJournal::kRefType, id);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(ExecScalar("SELECT MIN(LedgerDate) FROM tbl_Ledger WHERE RefType = ? AND RefID = ?",
                         {mdlRecurringJournal::kRefType, id})
                  .toDate(),
              today);
    EXPECT_EQ(lines[0].debit, Units(1500));
    // Columns 3 to 5 are the next due date, the last posting and the count. The expected date
    // comes from the module's own NextDueDate, so this checks that the result is stored and shown,
    // not the date arithmetic.
    EXPECT_EQ(RowTexts(0).mid(3, 3), (QStringList{mdlRecurringJournal::NextDueDate(today, "MONTHLY")
                                                      .toString("dd/MM/yyyy"),
                                                  day, "1"}));
    EXPECT_FALSE(IsRed(0));

    RevokeAll();
    Grant({"RECURRING_JOURNAL_VIEW"});
    msgs.Clear();
    Click("cmdGenerateDue");
    // Without a selection the message is about the template, although the right is missing too:
    // the selection is checked before the right.
    Click("cmdDeactivate");
    Templates()->setCurrentItem(Templates()->topLevelItem(0));
    Click("cmdDeactivate");
    EXPECT_EQ(msgs.texts, (QStringList{"Access Denied", "Select a template", "Access Denied"}));

    // Adds to the viewing right while the form stays open; the next click already works with it.
    Grant({mdlSeedBookKeys::kRecurringSave});
    msgs.Clear();
    Click("cmdDeactivate");
    EXPECT_EQ(msgs.texts, QStringList{"Deactivate 'RENT'?"});
    EXPECT_EQ(Templates()->topLevelItemCount(), 0);
    // Count serves here to read one integer: the row is still in the table with IsActive 0, only
    // gone from the list.
    EXPECT_EQ(Count("SELECT IsActive FROM tbl_RecurringJournal WHERE RecurringID = ?", {id}), 0);
}
