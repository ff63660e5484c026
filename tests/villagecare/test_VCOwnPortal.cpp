/*
 * Tests what a donor or aid-receiving family sees and may do when it signs in to the portal with a
 * login of its own. The fixture posts gifts, a charge, a collection and relief through the same
 * posting calls the program uses, then creates two family logins. Each test signs in as one of
 * them and reads the dashboard, ledger, statement and payment history, which take no family
 * argument and so depend on the signed-in session. Because all donors post to one pooled party and
 * all relief to another, the expected figures differ from the pooled totals and would expose a
 * leak between families.
 */
#include "VCDonationFixture.h"
#include "admin/mdlPartyUser.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "portal/mdlPartyAuth.h"
#include "selfservice/mdlPartyLedger.h"
#include "selfservice/mdlPartyRequest.h"
#include "selfservice/mdlPortalDashboard.h"
#include "selfservice/mdlPortalPayment.h"
#include "services/mdlPermission.h"
#include "villagecare/mdlVCRelief.h"
#include "villagecare/mdlVCReliefDistribution.h"
#include <QRegularExpression>

namespace {

// A society whose donations and relief post to the pooled parties of their campaigns, two
// donor families, a widow's family with a charge and its collection, and another family
// given relief; then logins of the donor and the widow of their own.
class VCOwnPortalTest : public VCDonationTest {
protected:
    // Builds the whole scene in dependency order: permissions, families, a campaign for the gifts,
    // the gifts, the widow's charge and collection, the relief campaign and its payments, and last
    // the logins. Fatal assertions stop the setup at the first refused posting, since later
    // figures would mean nothing without it.
    void SetUp() override
    {
        VCDonationTest::SetUp();
        Grant({"VCRELIEFCAMP_VIEW", "VCRELIEFCAMP_ADD", "VCRELIEFCAMP_EDIT", "VCDISTRIB_RECORD", "PAYMENT_ADD",
               "PARTYUSER_MANAGE"});
        amina = Family(QStringLiteral("T1"), area);
        karim = Family(QStringLiteral("T2"), area);
        widow = Family(QStringLiteral("T3"), area);
        neighbour = Family(QStringLiteral("T4"), area);
        const int fund = NewCampaign(QStringLiteral("GENERAL FUND"));
        ASSERT_GT(fund, 0);
        const QDate today = QDate::currentDate();
        // Amina gives 25,000 + 10,000 = 35,000 this year and karim 7,000, so the campaign holds
        // 42,000 for the year. The 2,000 dated 31 December of last year must stay out of yearly
        // figures but still appear in the full history. Only the first element names its tuple
        // type; the braces after it are converted to that type.
        for (const auto& [family, amount, date] : {std::tuple{amina, "25000", today}, {amina, "10000", today},
                                                   {amina, "2000", QDate(today.year() - 1, 12, 31)},
                                                   {karim, "7000", today}}) {
            mdlVCDonationPosting::Donation gift = Gift(fund, amount);
            gift.familyId = family;
            gift.donorName = mdlVCDonationPosting::FamilyDonorName(family);
            gift.date = date;
            QString message;
            ASSERT_GT(Donate(gift, &message), 0) << message.toStdString();
        }
        // The charge, its collection and the relief on one day: a statement of any part of the year has them.
        Charge(widow, today.year(), today.month(), "1000", "0", QStringLiteral("PENDING"), today.toString(Qt::ISODate));
        QString message;
        // Collecting 400 of the 1,000 charged leaves the widow owing 600, the balance the tests
        // look for.
        ASSERT_GT(Post(widow, "400", &message, today), 0) << message.toStdString();

        mdlVCRelief::Campaign winter;
        winter.name = QStringLiteral("WINTER RELIEF");
        winter.reliefType = QStringLiteral("GENERAL");
        winter.budget = Money("10000");
        // Starting the campaign on 1 January puts today's payments within it, whatever day the
        // test runs.
        winter.startDate = QDate(today.year(), 1, 1);
        winter.requireEligibility = false;
        mdlVCRelief::SaveResult saved;
        ASSERT_TRUE(mdlVCRelief::SaveReliefCampaign(winter, &saved, &message)) << message.toStdString();
        // The neighbour's 4,000 comes from the same campaign as the widow's 2,500, so it would
        // show up in her rows if they were picked by campaign or pooled party instead of by
        // family.
        for (const auto& [family, amount] : {std::pair{widow, "2500"}, {neighbour, "4000"}}) {
            mdlVCReliefDistribution::CashDistribution cash;
            cash.to = {saved.campaignId, family, today, QStringLiteral("HEAD"), 0, QString()};
            // The local variable hides the fixture's member of the same name, so this-> is needed
            // to reach the payment method id.
            cash.methodId = this->cash;
            cash.amount = Money(amount);
            ASSERT_GT(mdlVCReliefDistribution::PostDistribution(cash, Answer(true), &message), 0) << message.toStdString();
        }
        // Only amina and the widow get logins; karim and the neighbour exist to supply rows that
        // must stay hidden. The password has to match the one SignInAs uses.
        ASSERT_GT(mdlPartyUser::CreateFamilyLogin(amina, QStringLiteral("amina@mail"), QStringLiteral("Secret 1"), &message), 0)
            << message.toStdString();
        ASSERT_GT(mdlPartyUser::CreateFamilyLogin(widow, QStringLiteral("widow@mail"), QStringLiteral("Secret 1"), &message), 0)
            << message.toStdString();
    }

    // Replaces the staff session with the family's, so calls made afterwards run with the login's
    // rights. It returns the outcome as well as recording a failure, so that a test can assert on
    // it and stop.
    bool SignInAs(const QString& username)
    {
        QString message;
        const bool in = mdlPartyAuth::PartyLogin(QStringLiteral("ADMIN1"), username, QStringLiteral("Secret 1"), &message);
        EXPECT_TRUE(in) << message.toStdString();
        return in;
    }

    // "description|debit|credit|balance" of the login's rows, newest first.
    static QStringList Rows()
    {
        QList<mdlPartyLedger::LedgerRow> rows;
        QString error;
        EXPECT_TRUE(mdlPartyLedger::NewestRows(0, &rows, &error)) << error.toStdString();
        QStringList out;
        for (const mdlPartyLedger::LedgerRow& r : rows)
            out << r.description + QLatin1Char('|') + r.debit.Format() + QLatin1Char('|') + r.credit.Format()
                       + QLatin1Char('|') + r.balance.Format();
        return out;
    }

    // Family ids, zero until SetUp fills them.
    int amina = 0;
    int karim = 0;
    int widow = 0;
    int neighbour = 0;
};

} // namespace

TEST_F(VCOwnPortalTest, ADonorsLoginSeesItsOwnGiftsAndItsOwnTotal)
{
    ASSERT_TRUE(SignInAs(QStringLiteral("amina@mail")));
    // A family login carries no party id of its own, so the portal must find its rows some other
    // way than by gPartyID.
    EXPECT_EQ(gPartyID, 0);
    EXPECT_EQ(mdlPortalDashboard::PartyTypeText(), "Family");
    const mdlPortalDashboard::Cards cards = mdlPortalDashboard::LoadCards(QDate::currentDate());
    EXPECT_EQ(cards.receiptsThisYear.Format(), "35,000.00"); // not the campaign's 42,000 of this year
    EXPECT_EQ(cards.balance.Format(), "0.00");               // a gift is no payment on account
    // The count has no year limit: last year's 2,000 gift is the third transaction.
    EXPECT_EQ(cards.transactions, 3);
    ASSERT_TRUE(cards.lastPayment);
    EXPECT_EQ(cards.lastPayment->date, QDate::currentDate());

    const QStringList rows = Rows();
    EXPECT_EQ(rows.size(), 3);
    // A gift states its amount only in the description. Debit, credit and balance stay zero in all
    // three rows, which is why the balance card reads 0.00 after 37,000 given.
    EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^Donation [0-9,.]+: GENERAL FUND\\|0.00\\|0.00\\|0.00$"))).size(), 3);
    // The filter looks for substrings, and none of these amounts is contained in another, so one
    // hit each means one row per gift.
    for (const char* amount : {"25,000.00", "10,000.00", "2,000.00"})
        EXPECT_EQ(rows.filter(QString::fromLatin1(amount)).size(), 1) << amount;
    EXPECT_TRUE(rows.filter(QStringLiteral("7,000.00")).isEmpty()) << rows.join(u'\n').toStdString();

    // Recent payments: its own three receipts, no other donor's.
    const QList<mdlPortalPayment::HistoryRow> history = mdlPortalPayment::History();
    QStringList totals;
    for (const mdlPortalPayment::HistoryRow& h : history)
        totals << h.amount.Format();
    // The amounts sort as text, not as numbers: "10," comes before "2,", and "2," before "25"
    // because the comma precedes the digit.
    totals.sort();
    EXPECT_EQ(totals, (QStringList{"10,000.00", "2,000.00", "25,000.00"}));
}

TEST_F(VCOwnPortalTest, AWidowsLoginSeesItsReliefAsReliefAndOwesOnlyItsCharges)
{
    ASSERT_TRUE(SignInAs(QStringLiteral("widow@mail")));
    const mdlPortalDashboard::Cards cards = mdlPortalDashboard::LoadCards(QDate::currentDate());
    EXPECT_EQ(cards.balance.Format(), "600.00"); // the charge less what was collected, no relief in it
    // Only the 400 collected counts as a receipt; the 2,500 of relief is money paid out to her and
    // is left out.
    EXPECT_EQ(cards.receiptsThisYear.Format(), "400.00");

    const QStringList rows = Rows();
    // The relief row repeats the balance of 600 reached after the collection, which shows that it
    // is listed without moving the running balance.
    EXPECT_EQ(rows.filter(QStringLiteral("Relief received 2,500.00: WINTER RELIEF|0.00|0.00|600.00")).size(), 1)
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.filter(QStringLiteral("4,000.00")).isEmpty()) << rows.join(u'\n').toStdString();
    // The month carries no leading zero, so March 2026 reads 3/2026.
    const QString period = QStringLiteral("%1/%2").arg(QDate::currentDate().month()).arg(QDate::currentDate().year());
    EXPECT_EQ(rows.filter(QStringLiteral("Monthly charge ") + period + QStringLiteral("|1,000.00|0.00|1,000.00")).size(), 1);
    EXPECT_EQ(rows.filter(QStringLiteral("Collection ") + period + QStringLiteral("|0.00|400.00|600.00")).size(), 1);

    mdlPartyLedger::Statement statement;
    QString error;
    // Nothing was posted for her before this year, so the opening is zero and the closing is 1,000
    // - 400 = 600. The three rows are the charge, the collection and the relief.
    ASSERT_TRUE(mdlPartyLedger::LoadStatement(QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(), &statement,
                                              &error))
        << error.toStdString();
    EXPECT_EQ(statement.opening.Format(), "0.00");
    EXPECT_EQ(statement.closing.Format(), "600.00");
    EXPECT_EQ(statement.rows.size(), 3);
}

TEST_F(VCOwnPortalTest, AFamilysLoginReachesNoOnesRowsButItsOwn)
{
    // Given as a family of another tenant, the family id is refused by the shared guard.
    const int elsewhere = AddFamily(QStringLiteral("X1"), AddArea(QStringLiteral("FAR"), otherTenant), otherTenant);
    QString message;
    EXPECT_EQ(mdlPartyUser::CreateFamilyLogin(elsewhere, QStringLiteral("stranger"), QStringLiteral("Secret 1"), &message), 0);
    EXPECT_EQ(message, "Family not found.");
    // A zero id gets the same answer as another tenant's family, so the message doesn't tell
    // whether such a family exists.
    EXPECT_EQ(mdlPartyUser::CreateFamilyLogin(0, QStringLiteral("nobody"), QStringLiteral("Secret 1"), &message), 0);
    EXPECT_EQ(message, "Family not found.");

    // The staff list names the family of each login.
    QStringList names;
    for (const mdlPartyUser::PartyLoginRow& row : mdlPartyUser::ListLogins())
        names << row.partyName;
    // The two matches are the logins made in SetUp; the refused attempts above have added none.
    EXPECT_EQ(names.filter(QStringLiteral("Family T")).size(), 2) << names.join(u'|').toStdString();

    ASSERT_TRUE(SignInAs(QStringLiteral("widow@mail")));
    // Its dashboard, statement and transactions, and nothing that would act on a party.
    for (const char* key : {"PARTY_DASHBOARD_VIEW", "PARTY_STATEMENT_VIEW", "PARTY_TRANSACTIONS_VIEW"})
        EXPECT_TRUE(mdlPermission::IsActionAllowed(QString::fromLatin1(key))) << key;
    for (const char* key : {"PARTY_PAYMENT_MAKE", "PARTY_REQUEST_CREATE", "PARTY_PROFILE_EDIT"})
        EXPECT_FALSE(mdlPermission::IsActionAllowed(QString::fromLatin1(key))) << key;
    // Counted before the two refused payments and again after them, to show that neither leaves a
    // transaction row behind.
    const int requestsBefore = Count("SELECT COUNT(*) FROM tbl_PaymentTransaction");
    EXPECT_FALSE(mdlPortalPayment::SubmitRequest({Money("100"), QStringLiteral("CASH"), {}, QDate::currentDate(), {}},
                                                 &message));
    EXPECT_EQ(message, "Access Denied");
    QString receipt;
    EXPECT_EQ(mdlPortalPayment::PayNow({Money("100"), QStringLiteral("CASH"), {}, QDate::currentDate(), {}}, &receipt,
                                       &message),
              mdlPortalPayment::Paid::Refused);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PaymentTransaction"), requestsBefore);
    QString error;
    EXPECT_EQ(mdlPartyRequest::Submit({QStringLiteral("VC"), QStringLiteral("GENERAL"), QStringLiteral("NORMAL"),
                                       QStringLiteral("HELP"), {}, {}},
                                      &error),
              0);

    // A switched-off login opens nothing at once.
    const int widowLogin = gUserID;
    SignInTenant();
    Grant({"PARTYUSER_MANAGE"});
    // The call flips the state. The login was active, as the sign-in above proved, so a single
    // call switches it off.
    ASSERT_TRUE(mdlPartyUser::ToggleActive(widowLogin, &message)) << message.toStdString();
    QString refusal;
    EXPECT_FALSE(mdlPartyAuth::PartyLogin(QStringLiteral("ADMIN1"), QStringLiteral("widow@mail"),
                                          QStringLiteral("Secret 1"), &refusal));
}
