/*
 * Works the Uluhiya screen as a user would, from registering an animal through sharing it out,
 * collecting payments and distributing portions to completing it, and checks the lists and
 * messages after the steps. The fixture adds two families, opens the screen from its menu row and
 * clears the messages, so a test starts on a fresh form. Small helpers fill the boxes and click,
 * leaving any refusal in msgs for the test to compare. The long test is one chain: its later
 * figures depend on the shares and payments made earlier in it.
 */
#include "CalculatorFixture.h"
#include "ScreenChecks.h"
#include "villagecare/mdlVCUluhiya.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace uluhiya_form_test {

class UluhiyaFormTest : public CalculatorTest {
public:
    void SetUp() override
    {
        CalculatorTest::SetUp();
        const int area = AddArea(QStringLiteral("NORTH"));
        AddFamily(QStringLiteral("T001"), area);
        AddFamily(QStringLiteral("T012"), area);
        listName = "lvwAnimals";
        ASSERT_NE(OpenMenuRow("VC_ULUHIYA"), nullptr);
        msgs.Clear();
    }
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }
    QString Text(const char* name) const { return Control<QLineEdit>(name)->text(); }
    // Overwrites all three inputs before the click, so nothing left by an earlier refusal carries
    // over.
    void Register(const QString& type, const QString& code, const QString& cost) const
    {
        Choose("cmbAnimalType", type);
        Type("txtAnimalCode", code);
        Type("txtTotalCost", cost);
        Click("cmdRegister");
    }
    // Leaves the family box and the on-behalf-of box alone, so what a test chose there beforehand
    // goes into the share. The paid amount is 0 unless given.
    void Allocate(const QString& party, const QString& shares, const QString& paid = QStringLiteral("0")) const
    {
        Type("txtPartyName", party);
        Type("txtShares", shares);
        Type("txtAmountPaid", paid);
        Click("cmdAllocate");
    }
    // Takes the list by name, since the screen has further lists beside the animals that
    // ColumnTexts reads. Gives one text for each top-level row, and an empty list when there are
    // none.
    QStringList Column(const char* list, int column) const
    {
        QStringList texts;
        auto* view = Control<QTreeWidget>(list);
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            texts << view->topLevelItem(i)->text(column);
        return texts;
    }
};

TEST_F(UluhiyaFormTest, OpensFromItsMenuRowReadyToRegister)
{
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCUluhiya");
    EXPECT_EQ(Label("lblFormCaption"), "Uluhiya / Qurban Management");
    EXPECT_EQ(Control<QComboBox>("cmbAnimalType")->currentText(), "COW");
    EXPECT_EQ(Control<QComboBox>("cmbRecipientType")->itemText(1), "FAMILY_FRIENDS (1/3)");
    EXPECT_EQ(Control<QDateEdit>("dtEventDate")->date(), QDate::currentDate());
    EXPECT_EQ(Text("txtShares"), "1");
    EXPECT_EQ(Text("txtPortionKg"), "0.000");
    EXPECT_EQ(Label("lblSelected"), "Selected animal: -");
    EXPECT_EQ(Label("lblHint"), "Cow/Buffalo/Camel = 7 shares  |  Goat/Sheep = 1 share");
    EXPECT_EQ(Control<QComboBox>("cmbFamily")->currentText(), "-- External Party --");
    ExpectTidyLayout(form);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();

    // Matches inside the code: "12" finds T012 and not T001. The external party entry stays at the
    // top, which makes the count 2.
    Type("txtFamilySearch", QStringLiteral("12"));
    EXPECT_EQ(Control<QComboBox>("cmbFamily")->count(), 2);
    EXPECT_EQ(Control<QComboBox>("cmbFamily")->itemText(1), "T012 - FAMILY T012");

    // With the rights gone, the form is opened by its own name and not through the menu row, so
    // the refusal is checked on that route too.
    CloseWorkspaceForm();
    RevokeAll();
    EXPECT_EQ(Open("frmVCUluhiya"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"View VC Uluhiya\" (VCULUHIYA_VIEW). No role holds it yet."});
}

TEST_F(UluhiyaFormTest, RefusalsSaveNothing)
{
    Click("cmdAllocate");
    Click("cmdDistribute");
    Click("cmdComplete"); // nothing at all
    // A code of blanks counts as no code, and a cost of zero is not positive. With the three
    // clicks above that makes five actions but four messages, since completing with no animal
    // selected says nothing.
    Register(QStringLiteral("COW"), QStringLiteral("  "), QStringLiteral("1000"));
    Register(QStringLiteral("COW"), QStringLiteral("C-1"), QStringLiteral("0.00"));
    EXPECT_EQ(msgs.texts, (QStringList{"Click an animal in the list first.", "Click an animal first.",
                                       "Enter animal code/tag.", "Total cost must be positive."}));
    RevokeAll();
    // The view right alone is not enough to register. Giving it back leaves the missing register
    // right as the one reason for the refusal.
    Grant({mdlVCUluhiya::kViewKey});
    msgs.Clear();
    Register(QStringLiteral("COW"), QStringLiteral("C-1"), QStringLiteral("1000"));
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Register Uluhiya Animal\" (VCULUHIYA_REGISTER). "
                                      "No role holds it yet."});
    // One count at the end covers the refused registrations above, whether turned down for their
    // input or for the right.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Uluhiya"), 0);
}

TEST_F(UluhiyaFormTest, AnAnimalIsRegisteredSharedOutAndCompleted)
{
    // The cost is typed with a thousands separator and must be read as 100000. A cow has 7 shares,
    // so one share comes to 14,285.71.
    Register(QStringLiteral("COW"), QStringLiteral("C-1"), QStringLiteral("100,000"));
    EXPECT_EQ(msgs.texts, QStringList{"Animal registered. 7 share(s) available."});
    EXPECT_EQ(Text("txtTotalCost"), "0.00");
    EXPECT_TRUE(Text("txtAnimalCode").isEmpty());
    EXPECT_EQ(ColumnTexts(3), QStringList{"0/7"});
    EXPECT_EQ(ColumnTexts(4), QStringList{"100,000.00"});
    ClickRow(QStringLiteral("C-1"), 2);
    EXPECT_EQ(Label("lblSelected"), QStringLiteral("Selected: %1 COW C-1 (0/7 shares)").arg(QDate::currentDate().year()));

    msgs.Clear();
    // The default answer to questions, here to the offer of a slip after a paid allocation.
    msgs.questions = MsgResult::No; // no slips here
    // Neither a family nor a party name is given, so this is the first refusal. Choosing the
    // family below fills in the party name by itself.
    Allocate({}, QStringLiteral("1"));
    Choose("cmbFamily", QStringLiteral("T001 - FAMILY T001"));
    EXPECT_EQ(Text("txtPartyName"), "FAMILY T001");
    Type("txtOnBehalfOf", QStringLiteral("LATE FATHER"));
    // A count of shares is never rounded to another count.
    Allocate(QStringLiteral("FAMILY T001"), QStringLiteral("2.5"), QStringLiteral("28,571.43"));
    // A refused entry stays in its box for correction, whereas the successful allocation after it
    // puts the family and shares boxes back to their defaults.
    EXPECT_EQ(Text("txtShares"), "2.5");
    Allocate(QStringLiteral("FAMILY T001"), QStringLiteral("2"), QStringLiteral("28,571.43"));
    EXPECT_EQ(Control<QComboBox>("cmbFamily")->currentIndex(), 0);
    EXPECT_EQ(Text("txtShares"), "1");
    // The selection's label counts as the list does.
    EXPECT_EQ(Label("lblSelected"), QStringLiteral("Selected: %1 COW C-1 (2/7 shares)").arg(QDate::currentDate().year()));
    // After 2 shares for the family and 4 for OMAR, 1 of 7 is left. AMIR's 2 are therefore
    // refused, an empty box counts as not positive, and his 1 fills the animal.
    Allocate(QStringLiteral("OMAR"), QStringLiteral("4x"));
    Allocate(QStringLiteral("OMAR"), QStringLiteral("4"));
    Allocate(QStringLiteral("AMIR"), QStringLiteral("2"));
    Allocate(QStringLiteral("AMIR"), {});
    Allocate(QStringLiteral("AMIR"), QStringLiteral("1"));
    // The slip is offered once, after the family's paid share. OMAR and AMIR pay nothing at first,
    // so no question follows theirs.
    EXPECT_EQ(msgs.texts, (QStringList{"Select family or enter party name.", "A whole number is needed here (2.5 was typed).",
                                       "Share allocated.", "Print slip now?", "The amount \"4x\" is not a number.",
                                       "Share allocated.",
                                       "Only 1 shares available.", "Shares must be positive.", "Share allocated."}));
    EXPECT_EQ(Column("lvwShares", 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column("lvwShares", 1), (QStringList{"FAMILY T001 (T001)", "OMAR", "AMIR"}));
    EXPECT_EQ(Column("lvwShares", 2), (QStringList{"LATE FATHER", "", ""}));
    EXPECT_EQ(Column("lvwShares", 3), (QStringList{"2", "4", "1"}));
    EXPECT_EQ(Column("lvwShares", 4), (QStringList{"28,571.43", "0.00", "0.00"}));
    // Balance is shares times 100,000 / 7, less what was paid: 4 shares give 57,142.86 and 1 gives
    // 14,285.71. The family's 2 shares cost 28,571.43, just what was paid, so 0.00 is left and the
    // share is PAID.
    EXPECT_EQ(Column("lvwShares", 5), (QStringList{"0.00", "57,142.86", "14,285.71"}));
    EXPECT_EQ(Column("lvwShares", 6), (QStringList{"PAID", "PENDING", "PENDING"}));

    // A share clicked offers its balance; part of it collected leaves it PARTIAL with the rest shown.
    msgs.Clear();
    auto* shares = Control<QTreeWidget>("lvwShares");
    shares->setCurrentItem(shares->topLevelItem(1));
    // Setting the current item does not raise itemClicked, so the signal is sent by hand to reach
    // what the form does on a click.
    emit shares->itemClicked(shares->topLevelItem(1), 1);
    EXPECT_EQ(Text("txtAmountPaid"), "57142.86");
    Type("txtAmountPaid", QStringLiteral("10,000"));
    // Its slip is the receipt, printed on the books' receipt page.
    msgs.questions = MsgResult::Yes;
    EXPECT_EQ(PrintedBy("RECEIPT", [this] { Click("cmdCollect"); }), QStringList{"RECEIPT"});
    EXPECT_EQ(msgs.texts, (QStringList{"Payment of 10,000.00 collected.", "Print slip now?"}));
    EXPECT_EQ(Column("lvwShares", 4), (QStringList{"28,571.43", "10,000.00", "0.00"}));
    // 57,142.86 less the 10,000 collected leaves 47,142.86. The other two shares must not move.
    EXPECT_EQ(Column("lvwShares", 5), (QStringList{"0.00", "47,142.86", "14,285.71"}));
    EXPECT_EQ(Column("lvwShares", 6), (QStringList{"PAID", "PARTIAL", "PENDING"}));
    EXPECT_EQ(ColumnTexts(3), QStringList{"7/7"});
    EXPECT_EQ(ColumnTexts(5), QStringList{"CONFIRMED"});

    msgs.Clear();
    // Three tries: no recipient, then a portion of 0, then 1.5 kg. The first two are refused and
    // the third is saved without a message. The recipient typed once survives the second refusal.
    Click("cmdDistribute");
    Type("txtRecipient", QStringLiteral("POOR HOUSE"));
    Choose("cmbRecipientType", QStringLiteral("POOR (1/3)"));
    Type("txtPortionKg", QStringLiteral("0"));
    Click("cmdDistribute");
    Type("txtPortionKg", QStringLiteral("1.5"));
    Click("cmdDistribute");
    EXPECT_EQ(msgs.texts, (QStringList{"Enter recipient name.", "Portion must be positive."}));
    EXPECT_EQ(Column("lvwDist", 1), QStringList{"POOR HOUSE"});
    EXPECT_EQ(Column("lvwDist", 2), QStringList{"POOR"});
    EXPECT_EQ(Column("lvwDist", 3), QStringList{"1.50"});
    EXPECT_EQ(Text("txtPortionKg"), "0.000");

    msgs.Clear();
    // Answers the first question alone. The second click falls back on msgs.questions, set to Yes
    // for the receipt above, so the question appears twice and the animal is completed once.
    msgs.answers = {MsgResult::No};
    Click("cmdComplete");
    Click("cmdComplete");
    EXPECT_EQ(msgs.texts, (QStringList{"Mark this animal as completed (sacrifice and distribution done)?",
                                       "Mark this animal as completed (sacrifice and distribution done)?",
                                       "Animal marked complete."}));
    EXPECT_EQ(ColumnTexts(5), QStringList{"COMPLETED"});

    // F5 reloads the list with what another workstation registered.
    Exec("INSERT INTO tbl_VC_Uluhiya (TenantID, EventYear, AnimalType, AnimalCode, TotalShares) "
         "VALUES (?, 2099, 'GOAT', 'G-9', 1)",
         {tenant});
    // Pressed in a text box and not in the list, so the key has to work from elsewhere on the
    // form. The 2099 animal then stands before this year's C-1.
    QTest::keyClick(Control<QLineEdit>("txtRecipient"), Qt::Key_F5);
    EXPECT_EQ(ColumnTexts(2), (QStringList{"G-9", "C-1"}));
}

} // namespace uluhiya_form_test
