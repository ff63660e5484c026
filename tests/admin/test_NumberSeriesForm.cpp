/*
 * Drives the number series form through its own widgets and compares the message texts, the list
 * and the rows of tbl_NumberSeries afterwards. Each test opens the form with Open, which also
 * fills the list pointer that ClickRow needs, and then types, clicks rows and presses buttons by
 * object name. Rows that a test wants to see listed are inserted before Open. The database is read
 * directly through Column or ExecScalar, so a save counts only when it has reached the table.
 */
#include "SettingsAreaFixture.h"
#include "admin/forms/frmNumberSeries.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

class NumberSeriesFormTest : public SettingsAreaTest {
protected:
    // The base set-up comes first and the branch before the sign-in, because SignInTenant takes
    // the id that AddBranch returns.
    void SetUp() override
    {
        SettingsAreaTest::SetUp();
        main = AddBranch("Main");
        SignInTenant(main, {"NUMBERSERIES_VIEW", "SETTINGS_EDIT"});
    }

    // The list belongs to the form, so the pointer is fetched again for each new form. The
    // generous size leaves room for the rows that ClickRow hits by position.
    void Open()
    {
        form = std::make_unique<frmNumberSeries>();
        form->resize(1400, 1000);
        form->show();
        list = form->findChild<QTreeWidget*>("lvwData");
    }
    // Gives null when no child has both this type and this name, and the callers use the result
    // unchecked, so a renamed control stops the test program.
    template <typename T>
    T* Find(const char* name) const
    {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
    void Press(const char* button) { Find<QPushButton>(button)->click(); }
    void ClickRow(int row)
    {
        QTreeWidgetItem* item = list->topLevelItem(row);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(item);
        // visualItemRect is measured in viewport coordinates, so the click goes to the viewport
        // and not to the tree itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    // A column name cannot be bound as a parameter, so it is put into the SQL text; pass literals
    // only. A null answer means a NULL column or no such row.
    static QVariant Column(const QString& column, int seriesId)
    {
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_NumberSeries WHERE SeriesID = ?").arg(column), {seriesId});
    }

    int main = 0;
    std::unique_ptr<frmNumberSeries> form;
    QTreeWidget* list = nullptr;
};

} // namespace

TEST_F(NumberSeriesFormTest, SavesWhatIsTypedAndListsIt)
{
    Open();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(Find<QComboBox>("cmbDocType")->currentText(), "RECEIPT");
    EXPECT_EQ(Find<QComboBox>("cmbBranch")->currentIndex(), -1);
    EXPECT_EQ(Find<QLineEdit>("txtPadding")->text(), "5");
    EXPECT_EQ(Find<QLineEdit>("txtLastNo")->text(), "0");
    EXPECT_TRUE(Find<QCheckBox>("chkUseYear")->isChecked());

    // Sent as key presses, so the field's own handling turns "rc" into "RC".
    QTest::keyClicks(Find<QLineEdit>("txtPrefix"), "rc");
    EXPECT_EQ(Find<QLineEdit>("txtPrefix")->text(), "RC");
    // Saved as a number: "007" is listed as "7".
    Find<QLineEdit>("txtLastNo")->setText("007");
    Press("cmdSave"); // no branch chosen yet: a series without a branch
    EXPECT_EQ(msgs.texts.value(0), "Saved Successfully");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const int id = list->topLevelItem(0)->text(0).toInt();
    EXPECT_EQ(list->topLevelItem(0)->text(1), "ALL");
    EXPECT_EQ(list->topLevelItem(0)->text(4), "7");
    EXPECT_TRUE(Column("BranchID", id).isNull());
    EXPECT_EQ(Find<QComboBox>("cmbBranch")->currentText(), "Main"); // NEW picks the first branch

    // The series has no branch, yet selecting it leaves "Main" in the branch list, and the next
    // save writes that entry.
    ClickRow(0);
    EXPECT_EQ(Find<QLineEdit>("txtPrefix")->text(), "RC");
    Find<QComboBox>("cmbDocType")->setCurrentText("PAYMENT");
    Press("cmdSave"); // the branch list kept its entry: the series moves to it
    EXPECT_EQ(msgs.texts.value(1), "Updated Successfully");
    EXPECT_EQ(Column("BranchID", id).toInt(), main);
    EXPECT_EQ(Column("DocType", id).toString(), "PAYMENT");
}

TEST_F(NumberSeriesFormTest, ResetAndDeleteNeedASelectedSeries)
{
    const int grn = Insert("INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix, LastNumber, Padding, UseYear, "
                           "IsActive) VALUES (?, ?, 'GRN', 'GRN', 12, 5, 1, 1)",
                           {kTenant, main}, "SeriesID");
    const int receipt = Insert("INSERT INTO tbl_NumberSeries (TenantID, BranchID, DocType, Prefix, LastNumber, Padding, "
                               "UseYear, IsActive) VALUES (?, ?, 'RECEIPT', 'RCT', 30, 5, 1, 1)",
                               {kTenant, main}, "SeriesID");
    Open();
    // With no row selected, the button and Ctrl+D each answer with a message of their own.
    Press("cmdReset");
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(msgs.texts, (QStringList{"Select a series to reset", "Select a series"}));
    msgs.Clear();

    ClickRow(1); // RECEIPT, after GRN
    // One answer is queued, for the first press: 30 stays. The second press has none queued and
    // goes through, so texts 0 and 1 are the two questions and text 2 is the result.
    msgs.answers = {MsgResult::No};
    Press("cmdReset");
    EXPECT_EQ(Column("LastNumber", receipt).toInt(), 30);
    Press("cmdReset");
    EXPECT_EQ(Column("LastNumber", receipt).toInt(), 0);
    EXPECT_EQ(msgs.texts.value(2), "Series reset to 0 successfully.");
    EXPECT_EQ(msgs.texts.value(1), "Reset number series for RECEIPT? This will restart from 1.");

    // A type the list does not offer: nothing is shown for it and a save is refused.
    msgs.Clear();
    ClickRow(0);
    EXPECT_EQ(Find<QComboBox>("cmbDocType")->currentIndex(), -1);
    Press("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Select Document Type"});
    EXPECT_EQ(Find<QComboBox>("cmbDocType")->currentIndex(), -1); // kept as it was, to choose a type

    ClickRow(0);
    Press("cmdDelete");
    // SeriesID comes back null because the row is gone.
    EXPECT_TRUE(Column("SeriesID", grn).isNull());
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

TEST_F(NumberSeriesFormTest, WholeNumbersOnly)
{
    Open();
    auto* padding = Find<QLineEdit>("txtPadding");
    padding->clear();
    // The letter is dropped while typing, so "1x2" leaves "12".
    QTest::keyClicks(padding, "1x2");
    EXPECT_EQ(padding->text(), "12");
    Find<QLineEdit>("txtPrefix")->setText("RC");
    Press("cmdSave");
    EXPECT_EQ(ExecScalar("SELECT Padding FROM tbl_NumberSeries WHERE TenantID = ?", {kTenant}).toInt(), 12);

    // 40000 is all digits, so only the save can refuse it. The count of 1 below is the row saved
    // before.
    padding->setText("40000");
    Find<QLineEdit>("txtPrefix")->setText("RC");
    Press("cmdSave");
    EXPECT_EQ(msgs.texts.last(), "Please enter a valid number.");
    EXPECT_EQ(ExecScalar("SELECT COUNT(*) FROM tbl_NumberSeries WHERE TenantID = ?", {kTenant}).toInt(), 1);
}
