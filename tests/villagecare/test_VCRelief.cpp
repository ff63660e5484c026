/*
 * Relief campaigns are saved, renamed and closed here, and cash or goods are given out to families
 * under them. Saving a campaign also makes an expense head and a party; a cash distribution then
 * becomes a payment to that party, which debits the head, while goods are recorded in units
 * without a payment. Questions put to the user are answered by the test and collected in asked, so
 * what was asked can be checked as well as what was posted. Refusals and injected faults are
 * judged by comparing Snapshot before and after.
 */
#include "FaultSweep.h"
#include "VCCollectionFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCRelief.h"
#include "villagecare/mdlVCReliefDistribution.h"
#include <QRegularExpression>
#include <functional>

namespace vc_relief_test {

using namespace mdlVCRelief;
using namespace mdlVCReliefDistribution;

// Builds campaigns and distributions that are valid as they stand, so a test changes just the
// field it is about. Its own set-up makes a family but no campaign; the distribution fixture
// further down adds one.
class VCReliefTest : public VCCollectionTest {
public:
    void SetUp() override
    {
        VCCollectionTest::SetUp();
        // The payment rights are needed beside the relief ones because giving cash makes a payment
        // and cancelling a distribution cancels it.
        Grant({"VCRELIEFCAMP_VIEW", "VCRELIEFCAMP_ADD", "VCRELIEFCAMP_EDIT", "VCRELIEFCAMP_MANAGE", "VCDISTRIB_RECORD",
               "VCDISTRIB_CANCEL", "PAYMENT_ADD", "PAYMENT_CANCEL"});
        family = Family(QStringLiteral("T1"), area);
    }

    // An unsaved campaign without a per-family cap or an end date; tests that need a cap set
    // maxPerFamily themselves.
    Campaign Draft(const QString& name, const QString& code = {}) const
    {
        Campaign c;
        c.name = name;
        c.code = code;
        c.reliefType = QStringLiteral("RAMADAN");
        c.budget = Money("10000");
        c.startDate = QDate(2025, 3, 1);
        return c;
    }
    int NewCampaign(const Campaign& c, QString* message = nullptr)
    {
        SaveResult result;
        QString ignored;
        // The save reports its reason through a pointer, so a caller that does not care gets a
        // throwaway string.
        SaveReliefCampaign(c, &result, message ? message : &ignored);
        // A refused save is seen as id 0, which the refusal cases rely on.
        return result.campaignId;
    }
    CashDistribution Cash(int campaignId, const char* amount) const
    {
        CashDistribution c;
        // Filled by position: campaign, family, date, the receiver's name, then no member and no
        // remarks. The 0 ends up as a NULL ReceivedByMemberID, which the payment test checks.
        c.to = {campaignId, family, QDate(2025, 3, 10), QStringLiteral("ALI"), 0, QString()};
        c.methodId = cash;
        c.amount = Money(amount);
        return c;
    }
    int Give(const CashDistribution& c, bool answer = true, QString* message = nullptr)
    {
        QString ignored;
        // The one answer is given to whatever is asked, so false stops at the first question and
        // true goes through all of them.
        return PostDistribution(c, Answer(answer), message ? message : &ignored);
    }
    // Goods take no Answer because posting them asks nothing. They are dated a day after the cash,
    // which puts them first in the grid.
    int GiveGoods(int campaignId, const char* units, QString* message = nullptr)
    {
        GoodsDistribution g;
        g.to = {campaignId, family, QDate(2025, 3, 11), QStringLiteral("ALI"), 0, QString()};
        g.units = Money(units);
        g.description = QStringLiteral("RICE BAGS");
        QString ignored;
        return PostDistributionGoods(g, message ? message : &ignored);
    }
    static QString Totals(const ReliefTotal& t) { return FormatTotal(t); }
    static QString Snapshot()
    {
        // Counts show added or lost rows, the statuses and cancel marks show changes in place, and
        // the number series sum shows a document number used up by an attempt that failed.
        return SnapshotOf({"SELECT COUNT(*) FROM tbl_Payment", "SELECT COUNT(*) FROM tbl_PaymentDetail",
                           "SELECT COUNT(*) FROM tbl_Ledger", "SELECT COUNT(*) FROM tbl_AuditLog",
                           "SELECT COUNT(*) FROM tbl_AccountHead", "SELECT COUNT(*) FROM tbl_AccountGroup",
                           "SELECT COUNT(*) FROM tbl_Party", "SELECT COUNT(*) FROM tbl_VC_ReliefCampaign",
                           "SELECT Status, COALESCE(CancelReason, '') FROM tbl_VC_ReliefDistribution",
                           "SELECT IsCancelled FROM tbl_Payment ORDER BY PaymentID",
                           "SELECT COALESCE(SUM(LastNumber), 0) FROM tbl_NumberSeries"});
    }
    int family = 0;
};

TEST_F(VCReliefTest, ACampaignGetsItsOwnExpenseHeadAndPartyInOneSave)
{
    // The spaces around the code are deliberate: the account code expected below is REL-FL1, so
    // they must be trimmed.
    const int flood = NewCampaign(Draft(QStringLiteral("Flood Relief"), QStringLiteral(" FL1 ")));
    ASSERT_GT(flood, 0);
    const int head = Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", flood, "ExpenseAccountID").toInt();
    const int party = Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", flood, "SystemPartyID").toInt();
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "AccountName"), "Relief: Flood Relief");
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "AccountCode"), "REL-FL1");
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "OpeningType"), "DR");
    // The head has to sit in a group of type EXPENSE, or the relief paid out would be reported
    // somewhere else.
    EXPECT_EQ(ExecScalar("SELECT g.GroupType FROM tbl_AccountGroup g JOIN tbl_AccountHead h "
                         "ON h.AccountGroupID = g.AccountGroupID WHERE h.AccountHeadID = ?",
                         {head})
                  .toString(),
              "EXPENSE");
    EXPECT_EQ(Field("tbl_Party", "PartyID", party, "PartyName"), "Relief Beneficiaries: Flood Relief");
    // This link carries the posting: the payment is made to the party, and the party's account
    // head is the one debited.
    EXPECT_EQ(Field("tbl_Party", "PartyID", party, "AccountHeadID").toInt(), head);
    EXPECT_EQ(Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", flood, "Status"), "ACTIVE");

    // Refusals write nothing; a blank code is dated.
    const QString before = Snapshot();
    // Spaces alone count as no name, and FLOOD RELIEF clashes with Flood Relief because names are
    // compared without regard to case.
    const struct {
        QString name;
        const char* refusal;
    } refused[] = {{QStringLiteral("   "), "Relief campaign name is required."},
                   {QStringLiteral("FLOOD RELIEF"), "A relief campaign with this name already exists."}};
    for (const auto& r : refused) {
        QString message;
        EXPECT_EQ(NewCampaign(Draft(r.name), &message), 0);
        EXPECT_EQ(message, QString::fromLatin1(r.refusal));
    }
    EXPECT_EQ(Snapshot(), before);
    const int eid = NewCampaign(Draft(QStringLiteral("Eid Gifts")));
    const int eidHead = Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", eid, "ExpenseAccountID").toInt();
    // REL- is followed by twelve digits in place of a code. Only the shape is checked, since the
    // digits change from run to run.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^REL-\\d{12}$"))
                    .match(Field("tbl_AccountHead", "AccountHeadID", eidHead, "AccountCode"))
                    .hasMatch());
}

TEST_F(VCReliefTest, RenamingCarriesHeadAndPartyAndAResaveMakesWhatIsMissing)
{
    Campaign c = Draft(QStringLiteral("Flood Relief"), QStringLiteral("FL"));
    // With the id filled in, the next save of c updates this campaign instead of adding another.
    c.campaignId = NewCampaign(c);
    const int head = Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", c.campaignId, "ExpenseAccountID").toInt();
    const int party = Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", c.campaignId, "SystemPartyID").toInt();
    c.name = QStringLiteral("Flood Relief 2025");
    SaveResult result;
    QString message;
    ASSERT_TRUE(SaveReliefCampaign(c, &result, &message)) << message.toStdString();
    // Both were there already, so the save renames them in place and must say that it made
    // nothing.
    EXPECT_FALSE(result.anchorsMade);
    EXPECT_EQ(Field("tbl_AccountHead", "AccountHeadID", head, "AccountName"), "Relief: Flood Relief 2025");
    EXPECT_EQ(Field("tbl_Party", "PartyID", party, "PartyName"), "Relief Beneficiaries: Flood Relief 2025");

    // A head or party named like a new campaign but held by another is never shared.
    Exec("UPDATE tbl_AccountHead SET AccountName = 'Relief: Storm' WHERE AccountHeadID = ?", {head});
    const int storm = NewCampaign(Draft(QStringLiteral("Storm")));
    EXPECT_NE(Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", storm, "ExpenseAccountID").toInt(), head);

    // A campaign left without its party gets one on its next save.
    Exec("UPDATE tbl_VC_ReliefCampaign SET SystemPartyID = 0 WHERE ReliefCampaignID = ?", {c.campaignId});
    // The old party is renamed too, so it cannot be found again by its name and the save has to
    // make a new one.
    Exec("UPDATE tbl_Party SET PartyName = 'RENAMED' WHERE PartyID = ?", {party});
    ASSERT_TRUE(SaveReliefCampaign(c, &result, &message));
    EXPECT_TRUE(result.anchorsMade);
    const int newParty = Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", c.campaignId, "SystemPartyID").toInt();
    EXPECT_GT(newParty, 0);
    EXPECT_NE(newParty, party);
    // The replacement party is tied to the head the campaign already had, so earlier and later
    // payments stay under one expense head.
    EXPECT_EQ(Field("tbl_Party", "PartyID", newParty, "AccountHeadID").toInt(), head);
}

TEST_F(VCReliefTest, ACampaignSaveFailingAtAnyStatementLeavesNothing)
{
    // The save writes a group, head, party, campaign and audit row, and a failure between any two
    // of them must undo the ones before. The lambda turns the returned id into the success flag
    // the sweep looks at.
    FailEachStatementInTurn([&] { return NewCampaign(Draft(QStringLiteral("Flood Relief"))) > 0; }, &Snapshot);
}

TEST_F(VCReliefTest, ClosingTakesOnlyClosedOrCancelledInAnyCase)
{
    const int id = NewCampaign(Draft(QStringLiteral("Flood Relief")));
    QString message;
    // A campaign cannot be put back to ACTIVE this way, even with a reason given.
    EXPECT_FALSE(CloseReliefCampaign(id, QStringLiteral("ACTIVE"), QStringLiteral("x"), &message));
    EXPECT_EQ(message, "Invalid target status.");
    // Lower case is accepted and stored as CLOSED, and no reason is required.
    ASSERT_TRUE(CloseReliefCampaign(id, QStringLiteral("closed"), QString(), &message));
    EXPECT_EQ(Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", id, "Status"), "CLOSED");
    // The audit text keeps the status as it was typed, and the empty reason leaves nothing after
    // the bar.
    EXPECT_EQ(ExecScalar("SELECT Description FROM tbl_AuditLog WHERE TableName = 'tbl_VC_ReliefCampaign' "
                         "AND Action = 'STATUS'")
                  .toString(),
              "Status -> closed | ");
    QList<ListRow> rows;
    // "all" and an empty filter both list everything, and "closed" must match the stored CLOSED,
    // so each of the three finds the one campaign.
    const QStringList filters{QStringLiteral("all"), QString(), QStringLiteral("closed")};
    for (const QString& filter : filters) {
        ASSERT_TRUE(LoadReliefCampaigns(filter, &rows, &message));
        ASSERT_EQ(rows.size(), 1) << filter.toStdString();
        // Closing does not fill in an end date; the draft had none and the list still shows none.
        EXPECT_FALSE(rows[0].endDate.isValid());
    }
    ASSERT_TRUE(LoadReliefCampaigns(QStringLiteral("ACTIVE"), &rows, &message));
    EXPECT_TRUE(rows.isEmpty());
    mdlComboData::Items items;
    ASSERT_TRUE(LoadReliefCampaignsCombo(&items, &message));
    // A closed campaign is no longer offered for choosing, and the two calls below show that it is
    // also refused when its id is passed directly.
    EXPECT_TRUE(items.isEmpty());
    EXPECT_EQ(Give(Cash(id, "10"), true, &message), 0);
    EXPECT_EQ(message, "Campaign is not active (status: CLOSED).");
    EXPECT_EQ(GiveGoods(id, "5", &message), 0);
    // The goods refusal leaves out the status that the cash refusal names; both texts are compared
    // in full.
    EXPECT_EQ(message, "Campaign is not active.");
}

// Adds an active campaign with a cap of 1,000 for each family, and keeps the expense head that its
// payments must debit.
class VCReliefDistributionTest : public VCReliefTest {
public:
    void SetUp() override
    {
        VCReliefTest::SetUp();
        Campaign c = Draft(QStringLiteral("Flood Relief"));
        c.maxPerFamily = Money("1000");
        campaign = NewCampaign(c);
        // Read after the save, because it is the save that makes the head.
        head = Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", campaign, "ExpenseAccountID").toInt();
    }
    int campaign = 0;
    int head = 0;
};

TEST_F(VCReliefDistributionTest, CashIsAPaymentToTheCampaignPartyDebitingItsExpenseHead)
{
    // The name is fixed because it becomes part of the payment's remarks, compared in full below.
    Exec("UPDATE tbl_VC_Family SET FamilyName = 'KHAN' WHERE FamilyID = ?", {family});
    CashDistribution c = Cash(campaign, "600");
    // Remarks of spaces count as none, so the payment's text ends after the amount.
    c.to.remarks = QStringLiteral("  ");
    c.reference = QStringLiteral("CHQ-9");
    QString message;
    const int payment = Give(c, true, &message);
    ASSERT_GT(payment, 0) << message.toStdString();
    // 600 is under the cap of 1,000 and the family has received nothing yet, so there is no reason
    // to ask.
    EXPECT_TRUE(asked.isEmpty());
    // Sorting by debit, largest first, puts the expense side before the cash side, so the two rows
    // can be compared as a list.
    auto ledger = gConn.Query(QStringLiteral("SELECT AccountHeadID, Debit, Credit FROM tbl_Ledger WHERE RefType = "
                                             "'PAYMENT' AND RefID = ? ORDER BY Debit DESC"),
                              {payment});
    QStringList rows;
    for (; ledger && !ledger->Eof(); ledger->MoveNext())
        rows << QStringLiteral("%1|%2|%3")
                    .arg(ledger->Int(QStringLiteral("AccountHeadID")))
                    .arg(ledger->Money(QStringLiteral("Debit")).ToString(2),
                         ledger->Money(QStringLiteral("Credit")).ToString(2));
    EXPECT_EQ(rows, QStringList({QStringLiteral("%1|600.00|0.00").arg(head), QStringLiteral("%1|0.00|600.00").arg(cashHead)}));
    EXPECT_EQ(Field("tbl_Payment", "PaymentID", payment, "ReferenceType"), "VC_RELIEF");
    EXPECT_EQ(Field("tbl_Payment", "PaymentID", payment, "ReferenceID").toInt(), campaign);
    EXPECT_EQ(Field("tbl_Payment", "PaymentID", payment, "Remarks"),
              "[VC Relief] Flood Relief | Beneficiary Token T1 - KHAN | Amount 600.00");
    EXPECT_EQ(ExecScalar("SELECT ReferenceNo FROM tbl_PaymentDetail WHERE PaymentID = ?", {payment}).toString(), "CHQ-9");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_ReliefDistribution WHERE PaymentID = ? AND Status = 'DISBURSED' "
                    "AND ReceivedByMemberID IS NULL",
                    {payment}),
              1);

    // Cap 1,000: reaching it exactly asks only about the earlier relief; going past asks both.
    const struct {
        const char* amount;
        bool answer;
        QStringList titles;
        bool posted;
    } next[] = {
        {"400.01", false, {QStringLiteral("Exceeds Per-Family Cap")}, false},
        {"400", false, {QStringLiteral("Already Received")}, false},
        {"400.01", true, {QStringLiteral("Exceeds Per-Family Cap"), QStringLiteral("Already Received")}, true},
    };
    for (const auto& n : next) {
        // Cleared for each case, so after the loop asked holds the two questions of the last one,
        // which the checks below read.
        asked.clear();
        const QString before = Snapshot();
        const int id = Give(Cash(campaign, n.amount), n.answer, &message);
        QStringList titles;
        // A question is recorded as "title: text", and the part before the first colon is enough
        // to tell which one was asked.
        for (const QString& a : asked)
            titles << a.section(QStringLiteral(": "), 0, 0);
        EXPECT_EQ(titles, n.titles) << n.amount;
        EXPECT_EQ(id > 0, n.posted) << n.amount;
        // A question answered with No must leave as little behind as a refusal, down to the number
        // series.
        if (!n.posted) {
            EXPECT_EQ(Snapshot(), before);
        }
    }
    // The question quotes the total the family would reach, not the amount being given.
    EXPECT_TRUE(asked[0].contains(QStringLiteral("to 1,000.01 which exceeds the cap of 1,000.00.")));
    EXPECT_TRUE(asked[1].contains(QStringLiteral("already received 600.00 from this campaign.")));
}

TEST_F(VCReliefDistributionTest, RefusalsWriteNothing)
{
    const int relocated = Family(QStringLiteral("T2"), area, "0", false, QStringLiteral("RELOCATED"));
    // Inserted by hand, since a campaign saved in the normal way is ACTIVE at once and would never
    // be refused as a draft.
    Exec("INSERT INTO tbl_VC_ReliefCampaign (TenantID, ReliefName, Status, SystemPartyID) VALUES (?, 'Draft', 'DRAFT', 1)",
         {tenant});
    const int draft = ExecScalar("SELECT ReliefCampaignID FROM tbl_VC_ReliefCampaign WHERE ReliefName = 'Draft'").toInt();
    // A family of another tenant must be answered with the same "Family not found." as one that
    // does not exist.
    const int foreign = AddFamily(QStringLiteral("X1"), AddArea(QStringLiteral("FAR"), otherTenant), otherTenant);
    const QString before = Snapshot();
    // Each case spoils one field of a distribution that would otherwise post, so the message can
    // only come from that field.
    const struct {
        std::function<void(CashDistribution&)> change;
        const char* refusal;
    } cases[] = {
        {[](CashDistribution& c) { c.to.campaignId = 0; }, "Select a relief campaign."},
        {[](CashDistribution& c) { c.to.familyId = 0; }, "Select a recipient family."},
        {[](CashDistribution& c) { c.amount = Currency(); }, "Amount must be positive."},
        {[](CashDistribution& c) { c.methodId = 0; }, "Select a payment method."},
        {[](CashDistribution& c) { c.to.campaignId = 999999; }, "Campaign not found."},
        {[&](CashDistribution& c) { c.to.campaignId = draft; }, "Campaign is not active (status: DRAFT)."},
        {[&](CashDistribution& c) { c.to.familyId = foreign; }, "Family not found."},
        {[&](CashDistribution& c) { c.to.familyId = relocated; }, "This family is not eligible (status: RELOCATED)."},
    };
    for (const auto& r : cases) {
        CashDistribution c = Cash(campaign, "100");
        r.change(c);
        QString message;
        EXPECT_EQ(Give(c, true, &message), 0);
        EXPECT_EQ(message, QString::fromLatin1(r.refusal));
    }
    GoodsDistribution g;
    g.to = {campaign, family, QDate(2025, 3, 1), QStringLiteral("ALI"), 0, QString()};
    QString message;
    // The units are checked before the description: both are missing here, and the message is
    // about the units.
    EXPECT_EQ(PostDistributionGoods(g, &message), 0);
    EXPECT_EQ(message, "Enter units / quantity in the Amount field.");
    g.units = Money("2");
    EXPECT_EQ(PostDistributionGoods(g, &message), 0);
    EXPECT_EQ(message, "Enter a Goods description.");
    EXPECT_EQ(Snapshot(), before);

    // Without the eligibility rule the relocated family receives.
    Exec("UPDATE tbl_VC_ReliefCampaign SET RequireEligibility = 0 WHERE ReliefCampaignID = ?", {campaign});
    CashDistribution c = Cash(campaign, "100");
    c.to.familyId = relocated;
    // The same family was refused among the cases above, so the campaign's own setting is what
    // lets it through.
    EXPECT_GT(Give(c), 0);
}

TEST_F(VCReliefDistributionTest, MoneyAndUnitsAreKeptApartAndCancellingReversesThePayment)
{
    // Exactly the cap in one payment is allowed; the cap is passed only by going above it.
    const int payment = Give(Cash(campaign, "1000"));
    ASSERT_GT(payment, 0);
    ASSERT_GT(GiveGoods(campaign, "5"), 0);
    // Money and units are added up separately and shown side by side, as goods have no money value
    // here.
    EXPECT_EQ(Totals(GetFamilyReliefTotal(campaign, family)), "1,000.00 + 5 units");
    EXPECT_EQ(ExecScalar("SELECT Description FROM tbl_AuditLog WHERE TableName = 'tbl_VC_ReliefDistribution' "
                         "AND Description LIKE 'Goods%'")
                  .toString(),
              "Goods distribution | T1 | 5 RICE BAGS");
    // Goods do not count against the cap: exactly the cap is reached with no cap question.
    asked.clear();
    // 1,000.00 + 0.01 is over the cap by the smallest amount possible, which shows that the cash
    // given earlier is counted in full.
    const int second = Give(Cash(campaign, "0.01"), false);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Exceeds Per-Family Cap")));

    const int row = ExecScalar("SELECT DistributionID FROM tbl_VC_ReliefDistribution WHERE PaymentID = ?", {payment}).toInt();
    QString message;
    // The reason is required even though the answer would be Yes, and spaces do not count as one.
    EXPECT_FALSE(CancelDistribution(row, QStringLiteral("  "), Answer(true), &message));
    EXPECT_EQ(message, "A cancellation reason is required.");
    const QString before = Snapshot();
    asked.clear();
    EXPECT_FALSE(CancelDistribution(row, QStringLiteral("wrong family"), Answer(false), &message));
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(asked.size(), 1);
    // The question has to name the payment that will be cancelled along with the distribution.
    EXPECT_TRUE(asked[0].contains(QStringLiteral("(#%1)").arg(payment)));
    ASSERT_TRUE(CancelDistribution(row, QStringLiteral("wrong family"), Answer(true), &message)) << message.toStdString();
    EXPECT_EQ(Field("tbl_Payment", "PaymentID", payment, "IsCancelled").toInt(), 1);
    // The payment keeps its row and is marked cancelled, but its ledger rows are removed, so the
    // expense head no longer carries the 1,000.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'PAYMENT' AND RefID = ?", {payment}), 0);
    // The cash drops out of the total while the five units of goods stay.
    EXPECT_EQ(Totals(GetReliefDistributedTotal(campaign)), "0.00 + 5 units");

    QList<GridRow> grid;
    // Zero for both ids sets no limit, so both distributions are listed, the cancelled one
    // included.
    ASSERT_TRUE(LoadDistributionsGrid(0, 0, &grid, &message));
    ASSERT_EQ(grid.size(), 2);
    EXPECT_EQ(grid[0].paymentNo, ""); // the goods row, newer
    EXPECT_EQ(grid[1].status, "CANCELLED");
}

TEST_F(VCReliefDistributionTest, APaymentCancelledElsewhereNoLongerCounts)
{
    const int payment = Give(Cash(campaign, "300"));
    ASSERT_GT(payment, 0);
    // Only the payment is marked; the distribution still says DISBURSED. The total must therefore
    // look at the payment as well as at the distribution's own status.
    Exec("UPDATE tbl_Payment SET IsCancelled = 1 WHERE PaymentID = ?", {payment});
    // With no goods given, the text is the money alone, without a units part.
    EXPECT_EQ(Totals(GetReliefDistributedTotal(campaign)), "0.00");
    // Its distribution is then cancelled without a question about the payment.
    const int row = ExecScalar("SELECT DistributionID FROM tbl_VC_ReliefDistribution WHERE PaymentID = ?", {payment}).toInt();
    asked.clear();
    QString message;
    EXPECT_TRUE(CancelDistribution(row, QStringLiteral("void"), Answer(true), &message)) << message.toStdString();
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(VCReliefDistributionTest, AFaultAtAnyStatementOfACashDistributionOrCancelLeavesNothing)
{
    msgs.answers.clear();
    // Giving cash writes the payment, its detail, the ledger and the distribution together. After
    // a failed attempt nothing may remain, not even a used number, or the next attempt would start
    // from a different state.
    FailEachStatementInTurn([&] { return Give(Cash(campaign, "250")) > 0; }, &Snapshot);
    // The sweep ends with an attempt that goes through, and the distribution it leaves is the one
    // cancelled next.
    const int row = ExecScalar("SELECT MAX(DistributionID) FROM tbl_VC_ReliefDistribution").toInt();
    QString message;
    // Cancelling has several writes too: the distribution's status and reason, the payment's mark
    // and the ledger rows. A fault between them must not leave one side cancelled and the other
    // standing.
    FailEachStatementInTurn([&] { return CancelDistribution(row, QStringLiteral("void"), Answer(true), &message); },
                            &Snapshot);
}

TEST_F(VCReliefDistributionTest, AMissingLedgerAccountFailsTheWholeDistribution)
{
    // Without a head on the party there is no account to debit. The campaign still looks complete,
    // so the failure comes from the posting and not from the checks on the input.
    Exec("UPDATE tbl_Party SET AccountHeadID = NULL WHERE PartyID = ?",
         {Field("tbl_VC_ReliefCampaign", "ReliefCampaignID", campaign, "SystemPartyID").toInt()});
    // Taken after the link is removed, so the comparison covers just the failed attempt: no
    // payment, distribution or number may be left from it.
    const QString before = Snapshot();
    EXPECT_EQ(Give(Cash(campaign, "100")), 0);
    EXPECT_EQ(Snapshot(), before);
}

} // namespace vc_relief_test
