/*
 * Drives the inheritance computation through the database: a case is created with a net amount,
 * heirs are added, the shares are computed, and the stored rows, case status, message and audit
 * text are compared with hand-worked values. A table of cases covers the share rules, while
 * separate tests cover refusals, the bequest cap, recomputing, failures partway, heir counts,
 * removal and access. A new heir row starts as PENDING and a new case as DRAFT; a successful
 * computation fills the rows and sets COMPUTED. Rows are compared in the order in which the heirs
 * were added.
 */
#include "FaraidFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCFaraid.h"

namespace faraid_service_test {

using Heir = FaraidTest::StoredHeir;

// A fixed fraction of the net. An excluded heir has an empty type instead and an heir not yet
// computed has PENDING, so a stored row tells the three states apart.
const QString kFard = QStringLiteral("FARD");
// Takes what the fixed shares leave, a male counting as two heads. With 240000 and a wife's 30000
// gone, a son's son and a son's daughter divide 210000 in three parts: 140000 and 70000.
const QString kRes = QStringLiteral("RESIDUARY");
// Used for a father or paternal grandfather who also takes what is left. Beside a daughter the
// text is "1/6 + residual"; without descendants the fraction is empty, so the expected text starts
// with a space. Beside a son, or when an awl leaves no residue, he is plain FARD.
const QString kFardRes = QStringLiteral("FARD+RESIDUARY");

// One entry is both input and expectation: relation and count are fed in, and fraction, type and
// amount must come back. The amounts and the residual have to add up to the net, as in 60000 for
// the husband, 40000 for the mother and 20000 left over out of 120000.
struct DistributionCase {
    const char* name;
    QString net;
    // The amount belongs to the whole row, not to each head. Son rows of 1 and 3 with two single
    // daughters make 4 x 2 + 2 = 10 parts, so out of 100000 the rows of sons get 20000 and 60000
    // and each daughter 10000.
    QList<Heir> expected; // the entries in order, with the shares they must end with
    // Zero when an heir takes the residue or when the fixed shares use up the net; above zero when
    // they fall short and nobody takes the rest.
    QString residual;     // what must stay unallocated
};

// Worked by hand from the share rules, the awl and the two-to-one residue.
const QList<DistributionCase> kDistributions = {
    {"husband, son, daughter", "120000",
     {{"HUSBAND", 1, "1/4", kFard, "30000.0000"},
      {"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "60000.0000"},
      {"DAUGHTER", 1, "Residuary 2:1 (with sons)", kRes, "30000.0000"}},
     "0.0000"},
    // The mother beside a spouse and the father takes a third of what the spouse leaves.
    {"two wives in one row, mother, father", "120000",
     {{"WIFE", 2, "1/4 (shared among 2)", kFard, "30000.0000"},
      {"MOTHER", 1, "1/4 (1/3 of the rest)", kFard, "30000.0000"},
      {"FATHER", 1, " + residual", kFardRes, "60000.0000"}},
     "0.0000"},
    {"husband, father, mother", "120000",
     {{"HUSBAND", 1, "1/2", kFard, "60000.0000"},
      {"FATHER", 1, " + residual", kFardRes, "40000.0000"},
      {"MOTHER", 1, "1/6 (1/3 of the rest)", kFard, "20000.0000"}},
     "0.0000"},
    {"beside the grandfather the mother keeps her third", "120000",
     {{"HUSBAND", 1, "1/2", kFard, "60000.0000"},
      {"PAT_GRANDFATHER", 1, " + residual", kFardRes, "20000.0000"},
      {"MOTHER", 1, "1/3", kFard, "40000.0000"}},
     "0.0000"},
    {"wife, paternal grandmother, son", "240000",
     {{"WIFE", 1, "1/8 (shared among 1)", kFard, "30000.0000"},
      {"PAT_GRANDMOTHER", 1, "1/6", kFard, "40000.0000"},
      {"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "170000.0000"}},
     "0.0000"},
    {"two grandmothers share a sixth", "120000",
     {{"PAT_GRANDMOTHER", 1, "1/12 (half of the grandmothers' 1/6)", kFard, "10000.0000"},
      {"MAT_GRANDMOTHER", 1, "1/12 (half of the grandmothers' 1/6)", kFard, "10000.0000"},
      {"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "100000.0000"}},
     "0.0000"},
    {"the mother excludes both grandmothers", "120000",
     {{"MOTHER", 1, "1/6", kFard, "20000.0000"},
      {"PAT_GRANDMOTHER", 1, "", "", "0.0000"},
      {"MAT_GRANDMOTHER", 1, "", "", "0.0000"},
      {"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "100000.0000"}},
     "0.0000"},
    {"wife, son's son, son's daughter", "240000",
     {{"WIFE", 1, "1/8 (shared among 1)", kFard, "30000.0000"},
      {"SONS_SON", 1, "Residuary 2:1 (son's sons:son's daughters)", kRes, "140000.0000"},
      {"SONS_DAUGHTER", 1, "Residuary 2:1 (with son's sons)", kRes, "70000.0000"}},
     "0.0000"},
    {"a son excludes his son's children", "120000",
     {{"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "120000.0000"},
      {"SONS_SON", 1, "", "", "0.0000"},
      {"SONS_DAUGHTER", 1, "", "", "0.0000"}},
     "0.0000"},
    {"a daughter, two son's daughters completing two thirds, father", "120000",
     {{"DAUGHTER", 1, "1/2", kFard, "60000.0000"},
      {"SONS_DAUGHTER", 2, "1/6 (completing 2/3) (shared among 2)", kFard, "20000.0000"},
      {"FATHER", 1, "1/6 + residual", kFardRes, "40000.0000"}},
     "0.0000"},
    {"a son's daughter alone takes a half", "120000",
     {{"HUSBAND", 1, "1/4", kFard, "30000.0000"}, {"SONS_DAUGHTER", 1, "1/2", kFard, "60000.0000"}},
     "30000.0000"},
    {"two daughters exclude a son's daughter", "90000",
     {{"DAUGHTER", 2, "2/3 (shared among 2)", kFard, "60000.0000"}, {"SONS_DAUGHTER", 1, "", "", "0.0000"}},
     "30000.0000"},
    {"beside two daughters a son's son brings his sister in", "90000",
     {{"DAUGHTER", 2, "2/3 (shared among 2)", kFard, "60000.0000"},
      {"SONS_DAUGHTER", 1, "Residuary 2:1 (with son's sons)", kRes, "10000.0000"},
      {"SONS_SON", 1, "Residuary 2:1 (son's sons:son's daughters)", kRes, "20000.0000"}},
     "0.0000"},
    {"a son's son excludes the full brother", "120000",
     {{"DAUGHTER", 1, "1/2", kFard, "60000.0000"},
      {"SONS_SON", 1, "Residuary 2:1 (son's sons:son's daughters)", kRes, "60000.0000"},
      {"FULL_BROTHER", 1, "", "", "0.0000"}},
     "0.0000"},
    {"husband, father, daughter", "120000",
     {{"HUSBAND", 1, "1/4", kFard, "30000.0000"},
      {"FATHER", 1, "1/6 + residual", kFardRes, "30000.0000"},
      {"DAUGHTER", 1, "1/2", kFard, "60000.0000"}},
     "0.0000"},
    // Two sisters with no brother take two thirds: the shares come to 8/6, an awl of 8.
    {"awl: husband, mother, two full sisters", "80000",
     {{"HUSBAND", 1, "1/2 -> 3/8 (awl)", kFard, "30000.0000"},
      {"MOTHER", 1, "1/6 -> 1/8 (awl)", kFard, "10000.0000"},
      {"FULL_SISTER", 2, "2/3 -> 1/2 (awl) (shared among 2)", kFard, "40000.0000"}},
     "0.0000"},
    {"husband and one full sister take a half each", "120000",
     {{"HUSBAND", 1, "1/2", kFard, "60000.0000"}, {"FULL_SISTER", 1, "1/2", kFard, "60000.0000"}},
     "0.0000"},
    {"awl: husband, mother, one full sister", "120000",
     {{"HUSBAND", 1, "1/2 -> 3/8 (awl)", kFard, "45000.0000"},
      {"MOTHER", 1, "1/3 -> 1/4 (awl)", kFard, "30000.0000"},
      {"FULL_SISTER", 1, "1/2 -> 3/8 (awl)", kFard, "45000.0000"}},
     "0.0000"},
    {"wife and two full sisters leave a residue", "120000",
     {{"WIFE", 1, "1/4 (shared among 1)", kFard, "30000.0000"},
      {"FULL_SISTER", 2, "2/3 (shared among 2)", kFard, "80000.0000"}},
     "10000.0000"},
    {"a father excludes the full sisters", "120000",
     {{"HUSBAND", 1, "1/2", kFard, "60000.0000"},
      {"FATHER", 1, " + residual", kFardRes, "60000.0000"},
      {"FULL_SISTER", 2, "", "", "0.0000"}},
     "0.0000"},
    {"beside a daughter a full sister takes the residue", "120000",
     {{"DAUGHTER", 1, "1/2", kFard, "60000.0000"}, {"FULL_SISTER", 1, "Residuary 2:1", kRes, "60000.0000"}},
     "0.0000"},
    {"wife, mother, full brother, full sister", "120000",
     {{"WIFE", 1, "1/4 (shared among 1)", kFard, "30000.0000"},
      {"MOTHER", 1, "1/6", kFard, "20000.0000"},
      {"FULL_BROTHER", 1, "Residuary 2:1", kRes, "46666.6667"},
      {"FULL_SISTER", 1, "Residuary 2:1", kRes, "23333.3333"}},
     "0.0000"},
    {"awl: husband, mother, father, two daughters", "120000",
     {{"HUSBAND", 1, "1/4 -> 1/5 (awl)", kFard, "24000.0000"},
      {"MOTHER", 1, "1/6 -> 2/15 (awl)", kFard, "16000.0000"},
      {"FATHER", 1, "1/6 -> 2/15 (awl)", kFard, "16000.0000"},
      {"DAUGHTER", 2, "2/3 -> 8/15 (awl) (shared among 2)", kFard, "64000.0000"}},
     "0.0000"},
    {"awl: wife, mother, father, two daughters", "270000",
     {{"WIFE", 1, "1/8 -> 1/9 (awl) (shared among 1)", kFard, "30000.0000"},
      {"MOTHER", 1, "1/6 -> 4/27 (awl)", kFard, "40000.0000"},
      {"FATHER", 1, "1/6 -> 4/27 (awl)", kFard, "40000.0000"},
      {"DAUGHTER", 2, "2/3 -> 16/27 (awl) (shared among 2)", kFard, "160000.0000"}},
     "0.0000"},
    {"husband and mother leave a residue", "120000",
     {{"HUSBAND", 1, "1/2", kFard, "60000.0000"}, {"MOTHER", 1, "1/3", kFard, "40000.0000"}},
     "20000.0000"},
    {"a son excludes a full brother", "120000",
     {{"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "120000.0000"}, {"FULL_BROTHER", 1, "", "", "0.0000"}},
     "0.0000"},
    {"grandparents only", "120000",
     {{"PAT_GRANDFATHER", 1, " + residual", kFardRes, "100000.0000"}, {"MAT_GRANDMOTHER", 1, "1/6", kFard, "20000.0000"}},
     "0.0000"},
    {"a son and five daughter rows", "100000",
     {{"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "28571.4286"},
      {"DAUGHTER", 1, "Residuary 2:1 (with sons)", kRes, "14285.7143"},
      {"DAUGHTER", 1, "Residuary 2:1 (with sons)", kRes, "14285.7143"},
      {"DAUGHTER", 1, "Residuary 2:1 (with sons)", kRes, "14285.7143"},
      {"DAUGHTER", 1, "Residuary 2:1 (with sons)", kRes, "14285.7143"},
      {"DAUGHTER", 1, "Residuary 2:1 (with sons)", kRes, "14285.7142"}},
     "0.0000"},
    {"two son rows of one and three shared two to one", "100000",
     {{"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "20000.0000"},
      {"DAUGHTER", 1, "Residuary 2:1 (with sons)", kRes, "10000.0000"},
      {"SON", 3, "Residuary 2:1 (sons:daughters)", kRes, "60000.0000"},
      {"DAUGHTER", 1, "Residuary 2:1 (with sons)", kRes, "10000.0000"}},
     "0.0000"},
};

// Returns the newest audit text for one action on faraid cases. It does not filter by case, so it
// has to be called straight after the action under test, before another case writes an entry of
// the same kind.
QString LastAudit(const char* action)
{
    return ExecScalar(QStringLiteral("SELECT Description FROM tbl_AuditLog WHERE TableName = 'tbl_VC_Faraid' AND "
                                     "Action = ? ORDER BY LogID DESC"),
                      {QString::fromLatin1(action)})
        .toString();
}

using FaraidServiceTest = FaraidTest;

// In an awl the fixed shares exceed the whole and are scaled down in proportion. For a wife,
// mother, father and two daughters they come to 3/24 + 4/24 + 4/24 + 16/24 = 27/24, so the wife's
// 1/8 becomes 3/27 = 1/9, which is 30000 of 270000.
TEST_F(FaraidServiceTest, SharesTheNetExactlyByTheRulesAndTheAwl)
{
    for (const DistributionCase& c : kDistributions) {
        SCOPED_TRACE(c.name);
        const int id = NewCase(c.net);
        // Heirs go in exactly as listed, so the expected order is also the insertion order.
        // Several entries put a residuary heir before the fixed ones, which shows that the shares
        // do not depend on the order of entry.
        for (const Heir& heir : c.expected)
            AddHeir(id, heir.relation, heir.count);
        QString message;
        ASSERT_TRUE(mdlVCFaraid::CalculateFaraidDistribution(id, &message)) << message.toStdString();
        // Amounts are held to four decimals and must still add up to the net, so the last row of a
        // split absorbs the rounding. With 100000 in seven parts the son gets 28571.4286, four
        // daughters 14285.7143 each and the fifth 14285.7142.
        EXPECT_EQ(Heirs(id), c.expected);
        EXPECT_EQ(Status(id), "COMPUTED");
        const Currency residual = Currency::FromString(c.residual);
        // The allocated figure is derived from the net and the residual, not from the stored rows.
        // Both figures go through Format, because the audit text holds the display form and not
        // the four-decimal one.
        EXPECT_EQ(LastAudit("COMPUTE"), QStringLiteral("[VC Faraid] Computed | Allocated: %1 | Residual: %2")
                                            .arg((Currency::FromString(c.net) - residual).Format(), residual.Format()));
        // Comparing two booleans checks both directions: the referral to a scholar must appear
        // when something is left over and must be absent when nothing is.
        EXPECT_EQ(message.contains(QLatin1String("Unallocated residue: BDT ") + residual.Format()
                                   + QLatin1String(" (no residuary heir takes it). Please refer to a scholar.")),
                  residual > Currency());
        EXPECT_TRUE(message.startsWith(QLatin1String("Distribution computed. See grid below."))) << message.toStdString();
    }
}

// Never a wrong division: what the rules here do not decide is refused and nothing is written.
TEST_F(FaraidServiceTest, ACaseOutsideTheseRulesIsRefusedAsNeedingAScholar)
{
    // The first two entries show that the dispute over a grandfather with siblings stops the
    // computation whatever other heirs are present. The third is a contradiction among the heirs,
    // and the fourth has a relation without a rule, which is refused even though the son beside it
    // could be computed.
    const struct {
        QList<QPair<QString, int>> heirs;
        const char* refusal;
    } cases[] = {
        {{{"PAT_GRANDFATHER", 1}, {"FULL_BROTHER", 1}},
         "A paternal grandfather with full brothers or sisters is divided differently by the schools. This case "
         "needs a scholar; it was not computed."},
        {{{"HUSBAND", 1}, {"MOTHER", 1}, {"PAT_GRANDFATHER", 1}, {"FULL_SISTER", 1}},
         "A paternal grandfather with full brothers or sisters is divided differently by the schools. This case "
         "needs a scholar; it was not computed."},
        {{{"HUSBAND", 1}, {"WIFE", 1}}, "A case has a husband or wives, never both. Check the heirs."},
        {{{"UNCLE", 1}, {"SON", 1}},
         "The relation UNCLE is not among the rules built here. This case needs a scholar; it was not computed."},
    };
    for (const auto& c : cases) {
        const int id = NewCase();
        for (const auto& [relation, count] : c.heirs)
            AddHeir(id, relation, count);
        // Taken after the heirs are added and before the attempt, so equality afterwards shows
        // that no row was changed, not even those of heirs whose shares are undisputed.
        const QList<Heir> before = Heirs(id);
        QString message;
        EXPECT_FALSE(mdlVCFaraid::CalculateFaraidDistribution(id, &message));
        EXPECT_EQ(message, QString::fromLatin1(c.refusal));
        EXPECT_EQ(Heirs(id), before);
        EXPECT_EQ(Status(id), "DRAFT");
    }
    // A grandfather beside a son: the siblings are excluded, nothing in dispute.
    const int id = NewCase();
    for (const char* relation : {"PAT_GRANDFATHER", "SON", "FULL_BROTHER"})
        AddHeir(id, QString::fromLatin1(relation));
    QString message;
    EXPECT_TRUE(mdlVCFaraid::CalculateFaraidDistribution(id, &message)) << message.toStdString();
    EXPECT_EQ(Heirs(id), (QList<Heir>{{"PAT_GRANDFATHER", 1, "1/6", kFard, "20000.0000"},
                                      {"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "100000.0000"},
                                      {"FULL_BROTHER", 1, "", "", "0.0000"}}));
}

// The cap is a third of what remains after funeral expenses and debts, not of the whole estate.
// For 100000 - 5000 - 15000 = 80000 the limit is 26666.6667, so a bequest of 40000 is cut to that
// and 53333.3333 is left to share.
TEST_F(FaraidServiceTest, TheWasiyyaIsCappedAtAThirdAndNeverNegative)
{
    // Inputs are typed as a user would enter them, while the two expected values carry four
    // decimals to match ToString(4). The third case keeps a net of -4000, since debts beyond the
    // estate are recorded, but its bequest falls to zero. The fourth turns a negative bequest into
    // zero, so it cannot raise the net above 1000.
    struct Cap {
        const char* estate;
        const char* funeral;
        const char* debts;
        const char* wasiyya;
        const char* keptWasiyya;
        const char* net;
    };
    for (const Cap& cap : {Cap{"100000", "5000", "15000", "40000", "26666.6667", "53333.3333"},
                           Cap{"100000", "5000", "15000", "10000", "10000.0000", "70000.0000"},
                           Cap{"1000", "0", "5000", "500", "0.0000", "-4000.0000"},
                           Cap{"1000", "0", "0", "-300", "0.0000", "1000.0000"}}) {
        SCOPED_TRACE(cap.wasiyya);
        mdlVCFaraid::Estate estate;
        estate.deceasedName = QStringLiteral("AHMED");
        estate.totalEstate = Currency::FromString(QString::fromLatin1(cap.estate));
        estate.funeralExpenses = Currency::FromString(QString::fromLatin1(cap.funeral));
        estate.debts = Currency::FromString(QString::fromLatin1(cap.debts));
        estate.wasiyya = Currency::FromString(QString::fromLatin1(cap.wasiyya));
        QString message;
        const int id = mdlVCFaraid::CreateFaraidCase(estate, &message);
        ASSERT_GT(id, 0) << message.toStdString();
        // Reads the stored row back, because the cap is applied on the way into the table and
        // CreateFaraidCase returns just the new ID. The same row shows that tenant, branch and
        // creator come from the session: the Estate filled above has none of them set.
        auto rs = OpenRS(QStringLiteral("SELECT TenantID, BranchID, CreatedBy, Status, BequestsWasiyya, "
                                        "NetDistributable FROM tbl_VC_Faraid WHERE FaraidID = ?"),
                         {id});
        EXPECT_EQ(rs->Money(QStringLiteral("BequestsWasiyya")).ToString(4), cap.keptWasiyya);
        EXPECT_EQ(rs->Money(QStringLiteral("NetDistributable")).ToString(4), cap.net);
        EXPECT_EQ(rs->Text(QStringLiteral("Status")), "DRAFT");
        EXPECT_EQ(rs->Int(QStringLiteral("TenantID")), tenant);
        EXPECT_EQ(rs->Int(QStringLiteral("BranchID")), branch);
        EXPECT_EQ(rs->Int(QStringLiteral("CreatedBy")), user);
        EXPECT_EQ(LastAudit("INSERT"), QStringLiteral("[VC Faraid] Case created: AHMED | Net distributable: ")
                                           + Currency::FromString(QString::fromLatin1(cap.net)).Format());
    }
}

// Debts equal to the estate give a net of exactly 0, the edge of the refusal. Such a case can
// still be created and take heirs; it is the computation that declines, leaving the heir PENDING
// and the case DRAFT.
TEST_F(FaraidServiceTest, NoNetToShareWritesNothing)
{
    mdlVCFaraid::Estate estate;
    estate.deceasedName = QStringLiteral("AHMED");
    estate.totalEstate = Currency::FromUnits(1000);
    estate.debts = Currency::FromUnits(1000);
    QString message;
    const int id = mdlVCFaraid::CreateFaraidCase(estate, &message);
    AddHeir(id, QStringLiteral("SON"));
    EXPECT_FALSE(mdlVCFaraid::CalculateFaraidDistribution(id, &message));
    EXPECT_EQ(message, "Net distributable amount is zero or negative.");
    EXPECT_EQ(Heirs(id), (QList<Heir>{{"SON", 1, "", "PENDING", "0.0000"}}));
    EXPECT_EQ(Status(id), "DRAFT");
}

TEST_F(FaraidServiceTest, ComputingAgainGivesTheSameRowsAndTakesInLaterHeirs)
{
    const int id = NewCase();
    AddHeir(id, QStringLiteral("HUSBAND"));
    AddHeir(id, QStringLiteral("FATHER"));
    AddHeir(id, QStringLiteral("DAUGHTER"));
    QString message;
    ASSERT_TRUE(mdlVCFaraid::CalculateFaraidDistribution(id, &message));
    // Here the father holds 1/6 plus the residue: 20000 + 10000 = 30000, beside the husband's
    // 30000 and the daughter's 60000. The second run must work from the net again and not from
    // these stored amounts.
    const QList<Heir> first = Heirs(id);
    ASSERT_TRUE(mdlVCFaraid::CalculateFaraidDistribution(id, &message));
    EXPECT_EQ(Heirs(id), first); // the father's residue is not added twice

    AddHeir(id, QStringLiteral("son")); // stored upper-cased; the daughter turns residuary
    EXPECT_EQ(Heirs(id).last(), (Heir{"SON", 1, "", "PENDING", "0.0000"}));
    // Adding an heir leaves the status as it was, so a COMPUTED case can hold a PENDING row until
    // it is computed again. Removing an heir behaves differently and puts the case back to DRAFT.
    EXPECT_EQ(Status(id), "COMPUTED");
    ASSERT_TRUE(mdlVCFaraid::CalculateFaraidDistribution(id, &message));
    // The son changes more than his own row. The father drops to a plain 1/6, and the daughter
    // gives up her fixed half to share the remaining 70000 with her brother, one part to two:
    // 23333.3333 and 46666.6667.
    EXPECT_EQ(Heirs(id), (QList<Heir>{{"HUSBAND", 1, "1/4", kFard, "30000.0000"},
                                      {"FATHER", 1, "1/6", kFard, "20000.0000"},
                                      {"DAUGHTER", 1, "Residuary 2:1 (with sons)", kRes, "23333.3333"},
                                      {"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "46666.6667"}}));
}

// Makes each statement of the computation fail in turn and checks that the result is all or
// nothing: either the full set of shares is stored, or rows and status stay as they were before
// the call.
TEST_F(FaraidServiceTest, AFailureAtAnyStatementKeepsThePreviousResult)
{
    const int id = NewCase();
    AddHeir(id, QStringLiteral("HUSBAND"));
    AddHeir(id, QStringLiteral("SON"));
    AddHeir(id, QStringLiteral("DAUGHTER"));
    const QList<Heir> pending = Heirs(id);
    const QList<Heir> computed{{"HUSBAND", 1, "1/4", kFard, "30000.0000"},
                               {"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "60000.0000"},
                               {"DAUGHTER", 1, "Residuary 2:1 (with sons)", kRes, "30000.0000"}};
    int failures = 0;
    // The range runs past the last statement the computation issues, so the later rounds succeed.
    // Should the computation gain statements, the upper bound may have to grow for them to be
    // reached.
    for (int failing = 1; failing <= 10; ++failing) {
        SCOPED_TRACE(failing);
        // Puts the case back to its state before computing, since an earlier round may have
        // succeeded. The heir update has to write the same values a new heir starts with, or the
        // comparison with the pending rows fails for the wrong reason. Both updates run before the
        // failure is armed, so they are not counted.
        Exec("UPDATE tbl_VC_Faraid SET Status = 'DRAFT' WHERE FaraidID = ?", {id});
        Exec("UPDATE tbl_VC_FaraidHeir SET ShareFraction = '', ShareAmount = 0, ShareType = 'PENDING' "
             "WHERE FaraidID = ?",
             {id});
        gConn.FailNthStatement(failing);
        QString message;
        const bool kept = mdlVCFaraid::CalculateFaraidDistribution(id, &message);
        // Disarms the failure before the checks below, which run statements of their own.
        gConn.FailNthStatement(0);
        if (kept) {
            EXPECT_EQ(Heirs(id), computed); // only the audit row may go missing
            continue;
        }
        // Counted so that the test cannot pass with every round succeeding, which would mean that
        // no failure had reached the computation.
        ++failures;
        EXPECT_TRUE(message.startsWith(QLatin1String("CalculateFaraidDistribution Error: "))) << message.toStdString();
        EXPECT_EQ(Heirs(id), pending);
        EXPECT_EQ(Status(id), "DRAFT");
    }
    EXPECT_GE(failures, 6); // the two reads, three rows and the status
}

// A count below 1 is stored as 1, while one above 32767 is refused with an ID of 0 and adds no
// row. The two limits are treated differently on purpose in these checks: the low side is
// corrected silently, the high side is reported.
TEST_F(FaraidServiceTest, HeirCountsAreKeptWithinTheirRange)
{
    const int id = NewCase();
    QString message;
    for (const qint64 typed : {0LL, -3LL})
        EXPECT_GT(mdlVCFaraid::AddFaraidHeir(id, QStringLiteral("SON"), QStringLiteral("A"), 0, typed, &message), 0);
    EXPECT_EQ(mdlVCFaraid::AddFaraidHeir(id, QStringLiteral("SON"), QStringLiteral("B"), 0, 32768, &message), 0);
    EXPECT_EQ(message, "Add Heir Error: The count cannot be more than 32767.");
    EXPECT_EQ(Heirs(id), (QList<Heir>{{"SON", 1, "", "PENDING", "0.0000"}, {"SON", 1, "", "PENDING", "0.0000"}}));

    // A relation whose rows together go beyond a count is refused whole.
    AddHeir(id, QStringLiteral("SON"), 32767);
    const QList<Heir> before = Heirs(id);
    EXPECT_FALSE(mdlVCFaraid::CalculateFaraidDistribution(id, &message));
    EXPECT_EQ(message, "CalculateFaraidDistribution Error: More than 32767 heirs of the relation SON.");
    EXPECT_EQ(Heirs(id), before);
    EXPECT_EQ(Status(id), "DRAFT");
}

TEST_F(FaraidServiceTest, AHusbandAFatherAndAMotherAreEachOneHeir)
{
    const int id = NewCase();
    for (const char* relation : {"HUSBAND", "FATHER", "MOTHER"})
        AddHeir(id, QString::fromLatin1(relation));
    QString message;
    // The lower-case entry shows that the relation is matched after upper-casing; otherwise a
    // second mother could slip in under another spelling.
    const struct {
        const char* relation;
        qint64 count;
        const char* refusal;
    } cases[] = {
        {"mother", 1, "Add Heir Error: The mother is among the heirs already. There can be only one mother."},
        {"FATHER", 1, "Add Heir Error: The father is among the heirs already. There can be only one father."},
        {"HUSBAND", 1, "Add Heir Error: The husband is among the heirs already. There can be only one husband."},
    };
    const QList<Heir> before = Heirs(id);
    for (const auto& c : cases) {
        EXPECT_EQ(mdlVCFaraid::AddFaraidHeir(id, QString::fromLatin1(c.relation), {}, 0, c.count, &message), 0);
        EXPECT_EQ(message, QString::fromLatin1(c.refusal));
    }
    EXPECT_EQ(Heirs(id), before);
    // A fresh case has no mother yet, so this reaches the other refusal: a single row with a count
    // of 2. Its message differs because no earlier row is to blame.
    const int other = NewCase();
    EXPECT_EQ(mdlVCFaraid::AddFaraidHeir(other, QStringLiteral("MOTHER"), {}, 0, 2, &message), 0);
    EXPECT_EQ(message, "Add Heir Error: There can be only one mother.");
    // Wives and children may be several.
    EXPECT_GT(mdlVCFaraid::AddFaraidHeir(other, QStringLiteral("WIFE"), {}, 0, 2, &message), 0);
    EXPECT_GT(mdlVCFaraid::AddFaraidHeir(other, QStringLiteral("WIFE"), {}, 0, 1, &message), 0);
}

TEST_F(FaraidServiceTest, AnHeirRemovedIsLeftOutOfTheShares)
{
    const int id = NewCase();
    AddHeir(id, QStringLiteral("HUSBAND"));
    const int mistaken = AddHeir(id, QStringLiteral("MOTHER"));
    AddHeir(id, QStringLiteral("SON"));
    QString message;
    // With the mother present the shares are 30000, 20000 and 70000. Computing first matters,
    // because the removal then has real results to clear.
    ASSERT_TRUE(mdlVCFaraid::CalculateFaraidDistribution(id, &message)) << message.toStdString();
    ASSERT_TRUE(mdlVCFaraid::RemoveFaraidHeir(id, mistaken, &message)) << message.toStdString();
    EXPECT_EQ(Status(id), "DRAFT");
    // Removal resets the remaining rows too. Kept as they were, the husband's 30000 and the son's
    // 70000 would add up to 100000 and leave the mother's 20000 unassigned under a case that
    // looked computed.
    EXPECT_EQ(Heirs(id), (QList<Heir>{{"HUSBAND", 1, "", "PENDING", "0.0000"}, {"SON", 1, "", "PENDING", "0.0000"}}));
    ASSERT_TRUE(mdlVCFaraid::CalculateFaraidDistribution(id, &message)) << message.toStdString();
    EXPECT_EQ(Heirs(id), (QList<Heir>{{"HUSBAND", 1, "1/4", kFard, "30000.0000"},
                                      {"SON", 1, "Residuary 2:1 (sons:daughters)", kRes, "90000.0000"}}));

    // Gone, another case's or another tenant's heir: nothing is removed.
    const int other = NewCase();
    // This heir exists, but under the other case. The removal must match the case and the heir
    // together, and it gives the same message as for an heir already gone.
    const int othersHeir = AddHeir(other, QStringLiteral("SON"));
    EXPECT_FALSE(mdlVCFaraid::RemoveFaraidHeir(id, mistaken, &message));
    EXPECT_EQ(message, "Heir not found.");
    EXPECT_FALSE(mdlVCFaraid::RemoveFaraidHeir(id, othersHeir, &message));
    EXPECT_EQ(message, "Heir not found.");
    EXPECT_EQ(Heirs(other).size(), 1);
}

TEST_F(FaraidServiceTest, EveryCallNeedsTheComputeRightAndTheTenantsCase)
{
    const int own = NewCase();
    AddHeir(own, QStringLiteral("SON"));
    // Another tenant's case is treated as if it did not exist. Adding an heir asks for a case
    // first, computing finds no net to share, and loading succeeds with an empty list, so none of
    // the answers reveals that the case is there.
    const int foreign = ForeignCase(AddTenant("OTHER1"));
    QString message;
    EXPECT_EQ(mdlVCFaraid::AddFaraidHeir(foreign, QStringLiteral("SON"), QStringLiteral("X"), 0, 1, &message), 0);
    EXPECT_EQ(message, "Create case first.");
    EXPECT_FALSE(mdlVCFaraid::CalculateFaraidDistribution(foreign, &message));
    EXPECT_EQ(message, "Net distributable amount is zero or negative.");
    QList<mdlVCFaraid::HeirRow> rows;
    ASSERT_TRUE(mdlVCFaraid::LoadHeirs(foreign, &rows));
    EXPECT_TRUE(rows.isEmpty());
    // The fixture's own read does see the other tenant's row, which shows that the empty list
    // above comes from the tenant filter and not from missing data.
    EXPECT_EQ(Heirs(foreign), (QList<Heir>{{"SON", 1, "", "PENDING", "0.0000"}}));

    // Leaves the user with the view right alone, so the refusals below show that viewing does not
    // include creating, adding or computing.
    RevokeAll();
    Grant({mdlVCFaraid::kViewKey});
    const int cases = Count("SELECT COUNT(*) FROM tbl_VC_Faraid");
    mdlVCFaraid::Estate estate;
    estate.deceasedName = QStringLiteral("AHMED");
    estate.totalEstate = Currency::FromUnits(100);
    EXPECT_EQ(mdlVCFaraid::CreateFaraidCase(estate, &message), 0);
    EXPECT_EQ(message, "Access Denied: This needs the right \"Compute Faraid Distribution\" (VCFARAID_CALC). "
                       "No role holds it yet.");
    // Cleared between calls because the same text is expected each time; a call that set no
    // message would otherwise pass on the previous one.
    message.clear();
    EXPECT_EQ(mdlVCFaraid::AddFaraidHeir(own, QStringLiteral("SON"), QStringLiteral("X"), 0, 1, &message), 0);
    EXPECT_EQ(message, "Access Denied: This needs the right \"Compute Faraid Distribution\" (VCFARAID_CALC). "
                       "No role holds it yet.");
    message.clear();
    EXPECT_FALSE(mdlVCFaraid::CalculateFaraidDistribution(own, &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"Compute Faraid Distribution\" (VCFARAID_CALC). "
                       "No role holds it yet.");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Faraid"), cases);
    EXPECT_EQ(Heirs(own), (QList<Heir>{{"SON", 1, "", "PENDING", "0.0000"}}));
    EXPECT_EQ(Status(own), "DRAFT");
}

} // namespace faraid_service_test
