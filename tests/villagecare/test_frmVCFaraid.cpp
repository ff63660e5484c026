/*
 * Exercises the inheritance calculator from the screen: a case is created from an estate and its
 * deductions, heirs are added to it, and the computation fills in their shares and amounts. The
 * order is fixed, since heirs and the computation are refused until a case exists. Estate and Heir
 * fill the entry boxes and press the button, while Cases and HeirRows count what reached the
 * tables. Amounts are compared as the formatted text the user sees.
 */
#include "FaraidFixture.h"
#include "ScreenChecks.h"
#include "villagecare/mdlVCFaraid.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace faraid_form_test {

class FaraidFormTest : public FaraidTest {
public:
    void SetUp() override
    {
        FaraidTest::SetUp();
        listName = "lvwHeirs";
        ASSERT_NE(OpenMenuRow("VC_FARAID"), nullptr);
        msgs.Clear();
    }
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }
    // Types into all five boxes, even with empty text, so nothing from an earlier call or from the
    // screen's defaults stays behind. The result is not checked here; a refusal shows in msgs.
    void Estate(const QString& name, const QString& estate, const QString& funeral = {}, const QString& debts = {},
                const QString& wasiyya = {}) const
    {
        Type("txtDeceasedName", name);
        Type("txtEstate", estate);
        Type("txtFuneral", funeral);
        Type("txtDebts", debts);
        Type("txtWasiyya", wasiyya);
        Click("cmdCreateCase");
    }
    // Sets relation, name and count afresh on each call, so a test may leave out the name or the
    // count without picking up the values of the heir before.
    void Heir(const QString& relation, const QString& name = {}, const QString& count = QStringLiteral("1")) const
    {
        Choose("cmbRelation", relation);
        Type("txtHeirName", name);
        Type("txtHeirCount", count);
        Click("cmdAddHeir");
    }
    static int Cases() { return Count("SELECT COUNT(*) FROM tbl_VC_Faraid"); }
    static int HeirRows() { return Count("SELECT COUNT(*) FROM tbl_VC_FaraidHeir"); }
    // The highest id belongs to the newest case as long as ids are given out in rising order.
    static int LastCase() { return Count("SELECT MAX(FaraidID) FROM tbl_VC_Faraid"); }
};

TEST_F(FaraidFormTest, OpensFromItsMenuRowReadyForACase)
{
    EXPECT_EQ(gWorkspaceForm->objectName(), "frmVCFaraid");
    EXPECT_EQ(Label("lblFormCaption"), "Faraid - Islamic Inheritance Calculator");
    EXPECT_EQ(Control<QComboBox>("cmbRelation")->currentText(), "HUSBAND");
    // Positions run from 0 to 12; the first entry and the last three are checked by place, so a
    // change in the order fails here.
    EXPECT_EQ(Control<QComboBox>("cmbRelation")->count(), 13);
    EXPECT_EQ(Control<QComboBox>("cmbRelation")->itemText(10), "MAT_GRANDMOTHER");
    EXPECT_EQ(Control<QComboBox>("cmbRelation")->itemText(11), "SONS_SON");
    EXPECT_EQ(Control<QComboBox>("cmbRelation")->itemText(12), "SONS_DAUGHTER");
    EXPECT_EQ(Control<QDateEdit>("dtDeathDate")->date(), QDate::currentDate());
    EXPECT_EQ(Control<QLineEdit>("txtEstate")->text(), "0.00");
    EXPECT_EQ(Control<QLineEdit>("txtHeirCount")->text(), "1");
    EXPECT_EQ(Label("lblNet"), "Net Distributable: BDT 0.00");
    EXPECT_EQ(Label("lblCase"), "(No active case - create one first)");
    EXPECT_EQ(List()->headerItem()->text(5), "Amount (BDT)");
    ExpectTidyLayout(form);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join('\n').toStdString();

    CloseWorkspaceForm();
    RevokeAll();
    EXPECT_EQ(Open("frmVCFaraid"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"View Faraid Calculator\" (VCFARAID_VIEW). No role holds it yet."});
}

TEST_F(FaraidFormTest, RefusalsSaveNothing)
{
    // Five refusals in the order of the expected list: two clicks without a case, a name of
    // spaces, an estate of 0, and an empty estate box, which is told as not positive and not as a
    // wrong number.
    Click("cmdAddHeir");
    Click("cmdCompute");
    Estate(QStringLiteral("   "), QStringLiteral("1000"));
    Estate(QStringLiteral("AHMED"), QStringLiteral("0"));
    Estate(QStringLiteral("AHMED"), QString());
    EXPECT_EQ(msgs.texts, (QStringList{"Create case first.", "Create case first.", "Enter deceased name.",
                                       "Total estate must be positive.", "Total estate must be positive."}));

    // Viewing without the compute right: no case, so neither heirs nor a computation.
    RevokeAll();
    // The screen was opened with more rights than it has now, so the refusal has to come from the
    // click on the button and not from opening the form.
    Grant({mdlVCFaraid::kViewKey});
    msgs.Clear();
    Estate(QStringLiteral("AHMED"), QStringLiteral("1000"));
    // The refused case left none active, so adding an heir stops at the first check.
    Heir(QStringLiteral("SON"));
    EXPECT_EQ(msgs.texts, (QStringList{"Access Denied: This needs the right \"Compute Faraid Distribution\" (VCFARAID_CALC). "
                                       "No role holds it yet.",
                                       "Create case first."}));
    EXPECT_EQ(Cases(), 0);
    EXPECT_EQ(HeirRows(), 0);
}

TEST_F(FaraidFormTest, ACaseTakesHeirsAndShowsTheirShares)
{
    // Amounts may be typed with or without grouping commas. 100,000 less 5,000 for the funeral and
    // 15,000 of debts leaves 80,000; less the 26,666.67 allowed for the wasiyya, 53,333.33 is left
    // to share.
    Estate(QStringLiteral("AHMED"), QStringLiteral("100,000"), QStringLiteral("5,000"), QStringLiteral("15000"),
           QStringLiteral("40,000"));
    const int id = LastCase();
    EXPECT_EQ(msgs.texts, QStringList{"Case created. Now add heirs."});
    // The wasiyya asked is held to a third of the 80,000 the funeral and debts leave, and shown so.
    EXPECT_EQ(Label("lblNet"), "Net Distributable: BDT 53,333.33 (wasiyya of 40,000.00 held to one third: 26,666.67)");
    EXPECT_EQ(Control<QLineEdit>("txtWasiyya")->text(), "26,666.67");
    EXPECT_EQ(Label("lblCase"), QStringLiteral("Case #%1 - AHMED | Net: BDT 53,333.33").arg(id));

    Heir(QStringLiteral("SON"));                               // no name: the relation's
    msgs.Clear();
    Heir(QStringLiteral("DAUGHTER"), QStringLiteral("FATIMA"), QStringLiteral("2.5")); // never rounded to two
    EXPECT_EQ(msgs.texts, QStringList{"A whole number is needed here (2.5 was typed)."});
    // Still the son alone: the refused count added no row.
    EXPECT_EQ(HeirRows(), 1);
    Heir(QStringLiteral("DAUGHTER"), QStringLiteral("FATIMA"), QStringLiteral("2"));
    // A count of 0 is taken as 1, as the third row of the count column shows.
    Heir(QStringLiteral("HUSBAND"), QStringLiteral("OMAR"), QStringLiteral("0"));
    EXPECT_EQ(Control<QLineEdit>("txtHeirCount")->text(), "1");
    EXPECT_TRUE(Control<QLineEdit>("txtHeirName")->text().isEmpty());
    msgs.Clear();
    // One call over the limit: 40000 is more than 32767, so no fourth row appears in the columns
    // checked below.
    Heir(QStringLiteral("SON"), QStringLiteral("ALI"), QStringLiteral("40000"));
    EXPECT_EQ(msgs.texts, QStringList{"Add Heir Error: The count cannot be more than 32767."});
    EXPECT_EQ(Control<QLineEdit>("txtHeirName")->text(), "ALI"); // kept for another try
    EXPECT_EQ(ColumnTexts(1), (QStringList{"SON", "FATIMA", "OMAR"}));
    EXPECT_EQ(ColumnTexts(2), (QStringList{"1", "2", "1"}));
    // Adding heirs works out nothing; the shares stay pending until the compute button is pressed.
    EXPECT_EQ(ColumnTexts(4), (QStringList{"PENDING", "PENDING", "PENDING"}));

    msgs.Clear();
    Click("cmdCompute");
    EXPECT_EQ(msgs.texts, QStringList{"Distribution computed. See grid below."});
    // The husband's quarter is 13,333.33, which leaves 40,000 in four parts of 10,000: two for the
    // son and one for each of the two daughters. The FATIMA row stands for two people, so its
    // 20,000.00 is their joint amount.
    EXPECT_EQ(ColumnTexts(3), (QStringList{"Residuary 2:1 (sons:daughters)", "Residuary 2:1 (with sons)", "1/4"}));
    // Husband 1/4 of 53,333.3333; the sons and daughters share the rest one to one.
    EXPECT_EQ(ColumnTexts(5), (QStringList{"20,000.00", "20,000.00", "13,333.33"}));
}

TEST_F(FaraidFormTest, AnUnallocatedResidueIsToldWithTheComputation)
{
    // Without children the husband takes 1/2 of 120,000, which is 60,000, and the mother 1/3,
    // which is 40,000. The remaining 1/6, 20,000, has no taker and must be named in the message.
    Estate(QStringLiteral("AHMED"), QStringLiteral("120000"));
    Heir(QStringLiteral("HUSBAND"));
    Heir(QStringLiteral("MOTHER"));
    msgs.Clear();
    Click("cmdCompute");
    EXPECT_EQ(msgs.texts, QStringList{"Distribution computed. See grid below.\n\nUnallocated residue: BDT 20,000.00 "
                                      "(no residuary heir takes it). Please refer to a scholar."});
    EXPECT_EQ(ColumnTexts(5), (QStringList{"60,000.00", "40,000.00"}));
}

} // namespace faraid_form_test
