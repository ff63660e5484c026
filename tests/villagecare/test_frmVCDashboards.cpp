/*
 * Drives the village care dashboards and the party list through the workspace, from the menu row
 * to the text in the tiles and lists. A test seeds rows for the fixture's tenant, grants one view
 * key, opens the screen and compares what the widgets show. Seeding and granting come before
 * opening, because a screen reads its data as it opens and again on REFRESH or a changed choice.
 * The party list tests share one set of gifts and reliefs made in SetUp, so their expected totals
 * all follow from those rows.
 */
#include "VCDashboardFixture.h"
#include "ScreenChecks.h"
#include "villagecare/mdlVCPartyList.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <tuple>

namespace vc_dashboard_screens_test {

// Adds readers that turn widgets into plain strings, so that a whole screen can be compared in one
// expectation and a failure prints the full difference.
class VCDashboardScreenTest : public VCDashboardTest {
public:
    // A label that is not found reads as an empty string, so a wrong name fails the comparison
    // instead of crashing the test.
    QString Label(const char* name) const
    {
        auto* label = Control<QLabel>(name);
        return label ? label->text() : QString();
    }
    // Builds the names from the number, so Tiles(3) reads lblT1Val, lblT2Val and lblT3Val in that
    // order. The expected list must keep the same order.
    QStringList Tiles(int count) const
    {
        QStringList texts;
        for (int n = 1; n <= count; ++n)
            texts << Label(QStringLiteral("lblT%1Val").arg(n).toLatin1().constData());
        return texts;
    }
    // Reads top level items only, one string per column. A list that is not found gives no rows,
    // just as an empty one does.
    QList<QStringList> Rows(const char* list) const
    {
        QList<QStringList> rows;
        auto* tree = Control<QTreeWidget>(list);
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < tree->columnCount(); ++c)
                cells << tree->topLevelItem(i)->text(c);
            rows << cells;
        }
        return rows;
    }
    // The screen of the menu row opened with its key, tidy, with a window caption; then
    // refused with the refusal naming the key once it is taken away.
    void ExpectGuarded(const char* menuKey, const QString& key, const QString& title)
    {
        // An assertion that fails here leaves this helper but not the calling test, so the
        // remaining screens are still tried.
        Grant({key});
        ASSERT_NE(OpenMenuRow(menuKey), nullptr) << menuKey;
        EXPECT_EQ(form->windowTitle(), title);
        ExpectTidyLayout(form);
        EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(QLatin1Char('|')).toStdString();
        // The open form is closed before the keys are revoked, so the second attempt has to pass
        // the check from the start. Messages are cleared as well, so that the refusal is the one
        // text left to judge.
        CloseWorkspaceForm();
        RevokeAll();
        msgs.Clear();
        EXPECT_EQ(OpenMenuRow(menuKey), nullptr);
        EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString();
        msgs.Clear();
    }
    // Counts backwards from today: Day(0) is today and Day(91) lies 91 days ago. The text has the
    // same form as the dates shown in the lists.
    static QString Day(int back) { return QDate::currentDate().addDays(-back).toString(QStringLiteral("yyyy-MM-dd")); }
};

TEST_F(VCDashboardScreenTest, EachScreenOpensFromItsMenuRowAndNeedsItsKey)
{
    ExpectGuarded("VC_DASHBOARD", QStringLiteral("VCDASHBOARD_VIEW"), QStringLiteral(" VILLAGE CARE - DASHBOARD"));
    ExpectGuarded("VC_PARTYDASHBOARD", QStringLiteral("VCPARTYDASHBOARD_VIEW"),
                  QStringLiteral(" VILLAGE CARE - PARTY DASHBOARD"));
    ExpectGuarded("VC_PARTYLIST", QStringLiteral("VCPARTYLIST_VIEW"), QStringLiteral(" VILLAGE CARE - PARTY LIST"));
    ExpectGuarded("VC_PARTYDASHBOARD_GENERAL", QStringLiteral("PARTYDASHBOARD_VIEW"), QStringLiteral(" PARTY DASHBOARD"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_ActionKey WHERE ActionKey = 'PARTYDASHBOARD_VIEW'"), 1);
}

TEST_F(VCDashboardScreenTest, TheDashboardShowsWholeUnitsAgeingAndLists)
{
    const int family = Family(QStringLiteral("T1"));
    const int campaign = Campaign(QStringLiteral("ROOF"), QStringLiteral("ACTIVE"), "0");
    Donate({.amount = "1234.56", .date = Day(0), .name = QStringLiteral("ALI"), .campaignId = campaign});
    // These dues fall into different ageing buckets: 10 charged today is current, 20 from
    // yesterday falls in the first overdue bucket, and 40 from 91 days ago is just past the 90 day
    // limit. The 80 carries a final true, which keeps it out of the buckets and out of tile five,
    // hence 10 + 20 + 40 = 70.
    ChargeDue(family, "10", "0", Day(0));
    ChargeDue(family, "20", "0", Day(1));
    ChargeDue(family, "40", "0", Day(91));
    ChargeDue(family, "80", "0", Day(5), QStringLiteral("PENDING"), true);
    Exec("INSERT INTO tbl_VC_Alert (TenantID, Severity, IsResolved) VALUES (?, 'INFO', 0), (?, 'CRITICAL', 1)",
         {tenant, tenant});
    Grant({QStringLiteral("VCDASHBOARD_VIEW")});
    ASSERT_NE(OpenMenuRow("VC_DASHBOARD"), nullptr);

    // Tiles round to whole units, so 1234.56 reads 1,235 here while the lists below keep 1,234.56.
    EXPECT_EQ(Tiles(10), (QStringList{"1", "1", "1,235", "0", "70", "0", "0", "1,235", "0", "1"}));
    QStringList aging;
    for (const char* name : {"lblAgingCurrent", "lblAging30", "lblAging60", "lblAging90", "lblAgingOver"})
        aging << Label(name);
    EXPECT_EQ(aging, (QStringList{"10", "20", "0", "0", "40"}));
    // With a target of 0 there is nothing to take a percentage of, so the fourth column shows a
    // dash.
    EXPECT_EQ(Rows("lvwTopCampaigns"), (QList<QStringList>{{"ROOF", "0.00", "1,234.56", "-", "ACTIVE", "open"}}));
    EXPECT_EQ(Rows("lvwRecent"), (QList<QStringList>{{Day(0), "DONATION", "ALI", "1,234.56", "ROOF"}}));

    // REFRESH reads again.
    ChargeDue(family, "1000", "0", {});
    // The new due has no date and counts as current: 10 + 1,000 gives 1,010 in the bucket, and 70
    // + 1,000 gives 1,070 in tile five.
    Click("cmdRefresh");
    EXPECT_EQ(Label("lblAgingCurrent"), "1,010");
    EXPECT_EQ(Label("lblT5Val"), "1,070");
}

TEST_F(VCDashboardScreenTest, ThePartyDashboardShowsTilesBreakdownAndLists)
{
    const int family = Family(QStringLiteral("T1"));
    // One family both gives and receives, so it must turn up among donors, beneficiaries and the
    // overlap. The anonymous gift counts in the sums, yet its name must not reach the donor list.
    Donate({.amount = "750", .date = Day(0), .familyId = family});
    Donate({.amount = "250", .date = Day(0), .name = QStringLiteral("HIDDEN"), .anonymous = true});
    Relief(family, "60", Day(1));
    Grant({QStringLiteral("VCPARTYDASHBOARD_VIEW")});
    ASSERT_NE(OpenMenuRow("VC_PARTYDASHBOARD"), nullptr);

    EXPECT_EQ(Label("lblFormCaption"), "VILLAGE CARE - PARTY DASHBOARD");
    EXPECT_EQ(Tiles(6), (QStringList{"1", "1", "1", "1", "500", "250"}));
    // The two gifts make 1,000 together, so 750 is 75.0% and 250 is 25.0%.
    EXPECT_EQ(Label("lblBreakdown"), "Identified: 750 (75.0%)    |    Anonymous: 250 (25.0%)");
    EXPECT_EQ(Rows("lvwDonors"), (QList<QStringList>{{"T1 FAMILY T1", "", "1", "750.00", Day(0)}}));
    EXPECT_EQ(Rows("lvwBeneficiaries"), (QList<QStringList>{{"T1", "FAMILY T1", "1", "60.00", Day(1)}}));
    EXPECT_EQ(Rows("lvwOverlap"), (QList<QStringList>{{"T1", "FAMILY T1", "750.00", "60.00"}}));
}

TEST_F(VCDashboardScreenTest, TheGeneralDashboardShowsTheTenantsParties)
{
    // The tuples deduce const char* for their literals, so all three have one type and can stand
    // in the same braced list. GONE is inserted inactive by the name comparison in the last value.
    for (const auto& [name, customer, supplier, phone] :
         {std::tuple{"BOTH WAYS", 1, 1, "0771"}, std::tuple{"BUYER", 1, 0, ""}, std::tuple{"GONE", 1, 0, ""}})
        Exec("INSERT INTO tbl_Party (TenantID, PartyName, Phone, IsCustomer, IsSupplier, IsActive) VALUES (?, ?, ?, ?, ?, ?)",
             {tenant, QString::fromLatin1(name), QString::fromLatin1(phone), customer, supplier,
              QString::fromLatin1(name) == QLatin1String("GONE") ? 0 : 1});
    Grant({QStringLiteral("PARTYDASHBOARD_VIEW")});
    ASSERT_NE(OpenMenuRow("VC_PARTYDASHBOARD_GENERAL"), nullptr);
    EXPECT_EQ(Label("lblFormCaption"), "PARTY DASHBOARD");
    // GONE is left out: two parties remain, both are customers, and BOTH WAYS is the one supplier.
    EXPECT_EQ(Tiles(5), (QStringList{"2", "2", "1", "0", "0"}));
    // BUYER is the party without a phone. Inactive here means no recent activity, which is true of
    // both remaining parties, and has nothing to do with the IsActive column.
    EXPECT_EQ(Label("lblQuality"),
              "Data quality: 1 party(ies) missing contact info | 2 inactive (no activity in 90 days)");
    EXPECT_TRUE(Rows("lvwReceivables").isEmpty());
    EXPECT_TRUE(Rows("lvwActivity").isEmpty());
}

// Opens the party list on a fixed set of givers and receivers spread over two years. Changing one
// amount or date in SetUp changes the expected order and totals in several tests.
class VCPartyListScreenTest : public VCDashboardScreenTest {
public:
    void SetUp() override
    {
        // The base set-up runs first, since the helpers below write to the tenant it prepares.
        VCDashboardScreenTest::SetUp();
        const int year = QDate::currentDate().year();
        thisYear = QStringLiteral("%1-02-01").arg(year);
        lastYear = QStringLiteral("%1-02-01").arg(year - 1);
        giver = Family(QStringLiteral("G1"), QStringLiteral("ACTIVE"), false, QStringLiteral("0711 555"));
        receiver = Family(QStringLiteral("R1"));
        both = Family(QStringLiteral("B1"));
        // The final true marks X1 off from the other families. It still shows among donors and
        // among beneficiaries with its 10, but the list of those who do both leaves it out.
        gone = Family(QStringLiteral("X1"), QStringLiteral("ACTIVE"), true);
        const int campaign = Campaign(QStringLiteral("ROOF"), QStringLiteral("ACTIVE"));
        // G1 totals 100 + 50 = 150. The anonymous 50 counts because it is tied to the family,
        // while the cancelled 30 does not.
        Donate({.amount = "100", .date = thisYear, .familyId = giver, .campaignId = campaign});
        Donate({.amount = "50", .date = lastYear, .familyId = giver, .anonymous = true});
        Donate({.amount = "30", .date = thisYear, .familyId = giver, .cancelled = true});
        Relief(receiver, "200", thisYear);
        Relief(receiver, "80", lastYear, QStringLiteral("CANCELLED"));
        Donate({.amount = "40", .date = lastYear, .familyId = both});
        Relief(both, "60", thisYear);
        Donate({.amount = "10", .date = thisYear, .familyId = gone});
        Relief(gone, "10", thisYear);
        // Two donors share the name ZAIN and differ by phone, so they must stay two rows of 500
        // and 5.
        Donate({.amount = "500", .date = thisYear, .name = QStringLiteral("ZAIN"), .phone = QStringLiteral("0779")});
        Donate({.amount = "5", .date = lastYear, .name = QStringLiteral("ZAIN"), .phone = QStringLiteral("0770")});
        Donate({.amount = "7", .date = thisYear, .name = QStringLiteral("100% CLUB")});
        // Neither of these two 9s may produce a row: one is anonymous without a family, the other
        // has a name of blanks.
        Donate({.amount = "9", .date = thisYear, .name = QStringLiteral("HIDDEN"), .anonymous = true});
        Donate({.amount = "9", .date = thisYear, .name = QStringLiteral("   ")});
        Grant({QStringLiteral("VCPARTYLIST_VIEW")});
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // rely on an open form.
        ASSERT_NE(OpenMenuRow("VC_PARTYLIST"), nullptr);
        listName = "lvwData";
    }
    QString Footer() const { return Label("lblFooter"); }
    // Makes the row holding the text in the given column current, which is what the detail button
    // acts on.
    void Select(const QString& text, int column)
    {
        QTreeWidgetItem* row = Row(text, column);
        ASSERT_NE(row, nullptr) << text.toStdString();
        List()->setCurrentItem(row);
    }

    QString thisYear, lastYear;
    int giver = 0, receiver = 0, both = 0, gone = 0;
};

TEST_F(VCPartyListScreenTest, ModesYearsAndSearch)
{
    auto* years = Control<QComboBox>("cmbYear");
    const int year = QDate::currentDate().year();
    QStringList entries;
    for (int i = 0; i < years->count(); ++i)
        entries << years->itemText(i);
    EXPECT_EQ(entries, (QStringList{"ALL", QString::number(year), QString::number(year - 1), QString::number(year - 2),
                                    QString::number(year - 3), QString::number(year - 4), QString::number(year - 5)}));
    EXPECT_FALSE(years->isEditable());

    // Families first, each block by total.
    EXPECT_EQ(ColumnTexts(0), (QStringList{"G1 FAMILY G1", "B1 FAMILY B1", "X1 FAMILY X1", "ZAIN", "100% CLUB", "ZAIN"}));
    EXPECT_EQ(List()->topLevelItem(0)->text(4), "150.00");
    EXPECT_EQ(List()->topLevelItem(0)->text(6), "Family");
    EXPECT_EQ(List()->topLevelItem(3)->text(6), "External");
    EXPECT_EQ(Footer(), "6 row(s) shown.");

    // Choosing a year reloads without REFRESH. B1 and the second ZAIN gave last year only and drop
    // out, and G1 falls from 150 to 100.
    Choose("cmbYear", QString::number(year));
    EXPECT_EQ(ColumnTexts(0), (QStringList{"G1 FAMILY G1", "X1 FAMILY X1", "ZAIN", "100% CLUB"}));
    EXPECT_EQ(List()->topLevelItem(0)->text(4), "100.00");

    struct Case {
        QString search;
        QStringList donors;
    };
    Choose("cmbYear", QStringLiteral("ALL"));
    // Wildcards are taken literally: % finds just the name that contains it, and _ finds nobody
    // instead of everybody. Phones are searched too, case is ignored, and blanks mean no filter.
    for (const Case& c : {Case{QStringLiteral("%"), {"100% CLUB"}}, Case{QStringLiteral("_"), {}},
                          Case{QStringLiteral("0711"), {"G1 FAMILY G1"}}, Case{QStringLiteral("zain"), {"ZAIN", "ZAIN"}},
                          Case{QStringLiteral("   "), {"G1 FAMILY G1", "B1 FAMILY B1", "X1 FAMILY X1", "ZAIN",
                                                       "100% CLUB", "ZAIN"}}}) {
        Type("txtSearch", c.search);
        Click("cmdRefresh");
        EXPECT_EQ(ColumnTexts(0), c.donors) << c.search.toStdString();
    }
    // The box is emptied so that the next modes are not narrowed by the last search.
    Type("txtSearch", {});

    Click("optBeneficiaries");
    EXPECT_EQ(List()->headerItem()->text(4), "Total Received");
    EXPECT_EQ(ColumnTexts(0), (QStringList{"R1", "B1", "X1"}));
    EXPECT_EQ(List()->topLevelItem(0)->text(4), "200.00");

    Click("optBoth");
    EXPECT_EQ(List()->columnCount(), 6);
    // B1 gave 40 and received 60, so the balance is 40 - 60 = -20.
    EXPECT_EQ(Rows("lvwData"), (QList<QStringList>{{"B1", "FAMILY B1", "", "40.00", "60.00", "-20.00"}}));
    Choose("cmbYear", QString::number(year)); // gave last year, received this year
    EXPECT_EQ(Footer(), "0 row(s) shown.");
}

TEST_F(VCPartyListScreenTest, DrillThroughShowsTheChosenPartysHistory)
{
    Click("cmdViewDetail");
    EXPECT_EQ(msgs.texts, QStringList{"Pick a row first."});

    Select(QStringLiteral("G1 FAMILY G1"), 0);
    Click("cmdViewDetail");
    // Newest comes first, and the cancelled 30 is absent here as it is from the total.
    EXPECT_EQ(Rows("lvwDetail"), (QList<QStringList>{{thisYear, "DONATION", "ROOF", "100.00", "", "NOTE"},
                                                     {lastYear, "DONATION", "", "50.00", "", "NOTE"}}));
    // Picked by phone, since the name alone would fit two rows. The history then holds the 500 and
    // not the 5 of the other ZAIN.
    Select(QStringLiteral("0779"), 1);
    Click("cmdViewDetail");
    EXPECT_EQ(Rows("lvwDetail"), (QList<QStringList>{{thisYear, "DONATION", "", "500.00", "", "NOTE"}}));

    Click("optBeneficiaries");
    EXPECT_TRUE(Rows("lvwDetail").isEmpty()); // every refresh empties the history
    Select(QStringLiteral("B1"), 0);
    Click("cmdViewDetail");
    // The history joins both directions whatever the mode, so the donation appears although
    // beneficiaries are listed.
    EXPECT_EQ(Rows("lvwDetail"), (QList<QStringList>{{thisYear, "RELIEF", "", "60.00", "PAY-3", "GIVEN"},
                                                     {lastYear, "DONATION", "", "40.00", "", "NOTE"}}));
}

TEST_F(VCPartyListScreenTest, AnotherTenantsPartyHasNoHistoryHere)
{
    const int foreign = AddFamily(QStringLiteral("F1"), AddArea(QStringLiteral("FAR"), otherTenant), otherTenant);
    Donate({.amount = "50", .date = thisYear, .familyId = foreign}, otherTenant);
    // Same name and phone as a donor of this tenant, so the key below fits both. One row, not two,
    // shows that the tenant narrows the search.
    Donate({.amount = "50", .date = thisYear, .name = QStringLiteral("ZAIN"), .phone = QStringLiteral("0779")}, otherTenant);
    EXPECT_TRUE(mdlVCPartyList::LoadHistory(QStringLiteral("FAMILY|%1").arg(foreign)).isEmpty());
    EXPECT_EQ(mdlVCPartyList::LoadHistory(QStringLiteral("EXTERNAL|ZAIN|0779")).size(), 1);
    // A family key whose id is not a number yields an empty history.
    EXPECT_TRUE(mdlVCPartyList::LoadHistory(QStringLiteral("FAMILY|x")).isEmpty());
    for (const auto mode :
         {mdlVCPartyList::Mode::Donors, mdlVCPartyList::Mode::Beneficiaries, mdlVCPartyList::Mode::Both})
        for (const auto& row : mdlVCPartyList::LoadPartyRows(mode, {}, 0))
            EXPECT_NE(row.key, QStringLiteral("FAMILY|%1").arg(foreign));
}

} // namespace vc_dashboard_screens_test
