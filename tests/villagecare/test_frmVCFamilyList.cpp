#include "VCScreenFixture.h"
#include "core/db/mdlDB.h"
#include "widgets/SearchPickers.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

class VCFamilyListScreenTest : public VCScreenTest {
protected:
    QString CountText() const { return Control<QLabel>("lblCount")->text(); }
};

// Shows the picker as PickFamilyIntoCombo does and runs `act` once it is up: the family
// it gave (0 for none), or -1 when it stayed open (it is then cancelled).
int Pick(const std::function<void(QDialog*)>& act, QComboBox* into = nullptr)
{
    int picked = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the picker is not up";
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* open = qobject_cast<QDialog*>(window); open && open->isVisible())
                    open->reject();
            return;
        }
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
        else
            picked = dialog->property("SelectedFamilyID").toInt();
    });
    QComboBox families;
    SearchPickers::PickFamilyIntoCombo(into ? into : &families);
    return picked;
}

} // namespace

TEST_F(VCFamilyListScreenTest, FiltersSearchAndCount)
{
    const int south = AddArea(QStringLiteral("SOUTH"));
    const int first = AddFamily(QStringLiteral("T-1"), north);
    Exec("UPDATE tbl_VC_Family SET StreetID = ? WHERE FamilyID = ?", {lane, first});
    AddFamily(QStringLiteral("T-2"), south);
    AddFamily(QStringLiteral("T-3"), north, 0, true);
    AddMember(first, QStringLiteral("KAMAL"), QStringLiteral("901234567V"));
    AddFamily(QStringLiteral("T-9"), AddArea(QStringLiteral("ELSEWHERE"), otherTenant), otherTenant);

    ASSERT_TRUE(OpenMenuRow("VC_FAMILY_LIST"));
    EXPECT_EQ(Control<QComboBox>("cmbArea")->currentText(), QStringLiteral("(All Areas)"));
    EXPECT_EQ(Control<QComboBox>("cmbStreet")->count(), 1);
    EXPECT_EQ(Control<QComboBox>("cmbStatus")->currentText(), QStringLiteral("ACTIVE"));
    EXPECT_EQ(ColumnTexts(1), (QStringList{QStringLiteral("T-1"), QStringLiteral("T-2")}));
    EXPECT_EQ(CountText(), QStringLiteral("2 families"));

    struct Case {
        QString area;
        QString street;
        QString status;
        QString text;
        QStringList tokens;
    } cases[] = {
        {QStringLiteral("NORTH"), QStringLiteral("LANE"), QStringLiteral("ACTIVE"), {}, {QStringLiteral("T-1")}},
        {QStringLiteral("(All Areas)"), QStringLiteral("(All Streets)"), QStringLiteral("ALL"), {},
         {QStringLiteral("T-1"), QStringLiteral("T-2"), QStringLiteral("T-3")}},
        {QStringLiteral("(All Areas)"), QStringLiteral("(All Streets)"), QStringLiteral("CANCELLED"), {},
         {QStringLiteral("T-3")}},
        {QStringLiteral("(All Areas)"), QStringLiteral("(All Streets)"), QStringLiteral("ALL"), QStringLiteral("9012"),
         {QStringLiteral("T-1")}},
        {QStringLiteral("SOUTH"), QStringLiteral("(All Streets)"), QStringLiteral("DISSOLVED"), {}, {}},
    };
    for (const Case& c : cases) {
        Choose("cmbArea", c.area);
        Choose("cmbStreet", c.street);
        Choose("cmbStatus", c.status);
        Type("txtSearch", c.text);
        Click("cmdSearch");
        EXPECT_EQ(ColumnTexts(1), c.tokens) << c.area.toStdString() << " " << c.status.toStdString();
        EXPECT_EQ(CountText(), QStringLiteral("%1 families").arg(c.tokens.size()));
    }
    EXPECT_EQ(Row(QStringLiteral("T-1"), 1), nullptr);
    Choose("cmbArea", QStringLiteral("(All Areas)"));
    Choose("cmbStatus", QStringLiteral("CANCELLED"));
    Click("cmdSearch");
    EXPECT_EQ(ColumnTexts(8), QStringList{QStringLiteral("CANCELLED")});

    // Choosing an area refills the streets but keeps the rows until the next search.
    Choose("cmbArea", QStringLiteral("NORTH"));
    EXPECT_EQ(Control<QComboBox>("cmbStreet")->count(), 3);
    EXPECT_EQ(ColumnTexts(1), QStringList{QStringLiteral("T-3")});
    Click("cmdReset");
    EXPECT_EQ(Control<QComboBox>("cmbArea")->currentText(), QStringLiteral("(All Areas)"));
    EXPECT_EQ(Control<QComboBox>("cmbStatus")->currentText(), QStringLiteral("ACTIVE"));
    EXPECT_EQ(CountText(), QStringLiteral("2 families"));
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(VCFamilyListScreenTest, OpenAndNewReplaceTheListByTheFamilyForm)
{
    AddFamily(QStringLiteral("T-1"), north);
    ASSERT_TRUE(OpenMenuRow("VC_FAMILY_LIST"));
    Click("cmdOpen");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Select a family first.")});
    List()->setCurrentItem(Row(QStringLiteral("T-1"), 1));
    Click("cmdOpen");
    ASSERT_NE(gWorkspaceForm.data(), nullptr);
    EXPECT_EQ(gWorkspaceForm->objectName(), QStringLiteral("frmVCFamily"));
    EXPECT_EQ(gWorkspaceForm->findChild<QLineEdit*>(QStringLiteral("txtToken"))->text(), QStringLiteral("T-1"));

    // LIST goes back, and "+ NEW" gives an empty family form.
    form = gWorkspaceForm.data();
    Click("cmdList");
    form = gWorkspaceForm.data();
    ASSERT_EQ(form->objectName(), QStringLiteral("frmVCFamilyList"));
    Click("cmdNew");
    EXPECT_EQ(gWorkspaceForm->findChild<QLineEdit*>(QStringLiteral("txtToken"))->text(), QStringLiteral("(auto on save)"));
}

TEST_F(VCFamilyListScreenTest, ThePickerListsTheTenantsFamiliesAndGivesTheChosenOne)
{
    const int first = AddFamily(QStringLiteral("T-1"), north);
    const int second = AddFamily(QStringLiteral("T-2"), north);
    const int dissolved = AddFamily(QStringLiteral("T-3"), north, 0, true);
    AddMember(first, QStringLiteral("KAMAL"), {}, true);
    const int nick = AddMember(second, QStringLiteral("SUNIL"), {}, false, false);
    Exec("UPDATE tbl_VC_Member SET NickName = 'BUNNY' WHERE MemberID = ?", {nick});
    Exec("UPDATE tbl_VC_Family SET AltContactNo = '0715550000' WHERE FamilyID = ?", {first});
    AddFamily(QStringLiteral("T-0"), AddArea(QStringLiteral("ELSEWHERE"), otherTenant), otherTenant);

    // Opening lists the active families with the first highlighted; Enter picks it.
    QStringList tokens;
    QString status;
    QString head;
    EXPECT_EQ(Pick([&](QDialog* dialog) {
                  auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvData"));
                  for (int i = 0; i < list->topLevelItemCount(); ++i)
                      tokens << list->topLevelItem(i)->text(0);
                  head = list->topLevelItem(0)->text(2);
                  status = dialog->findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
                  QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("txtSearch")), Qt::Key_Return);
              }),
              first);
    EXPECT_EQ(tokens, (QStringList{QStringLiteral("T-1"), QStringLiteral("T-2")}));
    EXPECT_EQ(head, QStringLiteral("KAMAL"));
    EXPECT_EQ(status, QStringLiteral("2 result(s)"));

    // A member's name, a nickname of an inactive member, a second contact, and All for the dissolved one.
    struct Case {
        QString text;
        bool all;
        int family;
    } cases[] = {{QStringLiteral("kama"), false, first}, {QStringLiteral("bunny"), false, second},
                 {QStringLiteral("555"), false, first},
                 {QStringLiteral("T-3"), true, dissolved}, {QStringLiteral("T-3"), false, -1}};
    for (const Case& c : cases) {
        const int picked = Pick([&](QDialog* dialog) {
            if (c.all)
                dialog->findChild<QRadioButton*>(QStringLiteral("optAll"))->click();
            dialog->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(c.text);
            dialog->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        });
        EXPECT_EQ(picked, c.family) << c.text.toStdString();
    }

    // Cancel after highlighting a row gives nothing.
    QComboBox families;
    families.addItem(QStringLiteral("T-1"), first);
    families.addItem(QStringLiteral("T-2"), second);
    families.setCurrentIndex(0);
    const auto highlightSecond = [](QDialog* dialog) {
        auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvData"));
        list->setCurrentItem(list->topLevelItem(1));
        return list;
    };
    EXPECT_EQ(Pick([&](QDialog* dialog) { QTest::keyClick(highlightSecond(dialog), Qt::Key_Escape); }, &families), 0);
    EXPECT_EQ(families.currentData().toInt(), first);
    // Select gives the chosen family into the combo.
    Pick(
        [&](QDialog* dialog) {
            highlightSecond(dialog);
            dialog->findChild<QPushButton*>(QStringLiteral("cmdSelect"))->click();
        },
        &families);
    EXPECT_EQ(families.currentData().toInt(), second);
}

TEST_F(VCFamilyListScreenTest, ThePickerShowsAtMostTwoHundredFamilies)
{
    for (int i = 0; i < 201; ++i)
        AddFamily(QStringLiteral("T-%1").arg(i, 3, 10, QChar(u'0')), north);
    QString status;
    int rows = 0;
    Pick([&](QDialog* dialog) {
        rows = dialog->findChild<QTreeWidget*>(QStringLiteral("lvData"))->topLevelItemCount();
        status = dialog->findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
    });
    EXPECT_EQ(rows, 200);
    EXPECT_EQ(status, QStringLiteral("200 result(s) (showing first 200)"));
}
