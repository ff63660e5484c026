/*
 * Runs the service for sacrificial animals against the database: registering an animal, allocating
 * its shares, collecting what a share still owes, handing out meat and closing the animal. An
 * animal comes first, because shares and meat portions refer to its id, and each allocation raises
 * the animal's counter until the last share turns it to CONFIRMED. The tests read the stored rows
 * back instead of trusting return values alone. The last two make statements fail and let two
 * connections compete for the same shares.
 */
#include "CalculatorFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCUluhiya.h"
#include <thread>

namespace uluhiya_service_test {

class UluhiyaServiceTest : public CalculatorTest {
public:
    // The default cost of 70000 divides evenly by the seven shares of a cow, giving 10000 a share.
    // A failed registration is reported here, but the id is still returned and the test goes on.
    int Animal(const QString& type, const char* cost = "70000")
    {
        mdlVCUluhiya::Animal animal;
        animal.eventYear = 2026;
        animal.hijriYear = 1447;
        animal.eventDate = QDate(2026, 5, 27);
        animal.animalType = type;
        animal.animalCode = QStringLiteral("TAG-1");
        animal.totalCost = M(cost);
        QString message;
        const int id = mdlVCUluhiya::RegisterAnimal(animal, &message);
        EXPECT_GT(id, 0) << message.toStdString();
        return id;
    }
    // By default nothing is paid and no family is named. The result is the new share's id, or 0
    // with the reason in message.
    static int Take(int animal, qint64 shares, QString* message, const char* paid = "0", int familyId = 0)
    {
        mdlVCUluhiya::Share share;
        share.uluhiyaId = animal;
        share.familyId = familyId;
        share.partyName = QStringLiteral("ALI");
        share.sharesTaken = shares;
        share.amountPaid = M(paid);
        return mdlVCUluhiya::AllocateShare(share, message);
    }
    // Puts three stored fields into one text such as "5/7 PENDING", so a single comparison covers
    // the shares given, the shares in all and the status.
    static QString Counters(int animal)
    {
        return Field("tbl_VC_Uluhiya", "UluhiyaID", animal, "SharesAllocated") + QLatin1Char('/')
            + Field("tbl_VC_Uluhiya", "UluhiyaID", animal, "TotalShares") + QLatin1Char(' ')
            + Field("tbl_VC_Uluhiya", "UluhiyaID", animal, "Status");
    }
    static int Meat(int animal, const char* kg, QString* message)
    {
        // The values are matched to the members of the struct by position, so a change in their
        // order there must be followed here.
        return mdlVCUluhiya::DistributeMeat({animal, 0, QStringLiteral("POOR HOUSE"), QStringLiteral("POOR"), M(kg), {}},
                                            message);
    }
};

TEST_F(UluhiyaServiceTest, AnAnimalCarriesTheSharesOfItsTypeAtItsSharePrice)
{
    struct Case {
        QString type;
        const char* cost;
        QString stored;
        int shares;
        const char* price;
    };
    // The type is stored in capitals but not trimmed: " COW" with its blank is not the cow of
    // seven shares and gets one share at full cost, as the unlisted Horse does. The price is the
    // cost divided by the shares to four decimals: 100000 / 7 = 14285.71428..., stored as
    // 14285.7143.
    const Case cases[] = {
        {QStringLiteral("cow"), "100000", QStringLiteral("COW"), 7, "14285.7143"},
        {QStringLiteral("Buffalo"), "85000", QStringLiteral("BUFFALO"), 7, "12142.8571"},
        {QStringLiteral("CAMEL"), "70000", QStringLiteral("CAMEL"), 7, "10000.0000"},
        {QStringLiteral("GOAT"), "25000", QStringLiteral("GOAT"), 1, "25000.0000"},
        {QStringLiteral("Horse"), "9000", QStringLiteral("HORSE"), 1, "9000.0000"},
        {QStringLiteral(" COW"), "7000", QStringLiteral(" COW"), 1, "7000.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        const int id = Animal(c.type, c.cost);
        EXPECT_EQ(Field("tbl_VC_Uluhiya", "UluhiyaID", id, "AnimalType"), c.stored);
        EXPECT_EQ(Counters(id), QStringLiteral("0/%1 PENDING").arg(c.shares));
        EXPECT_EQ(Currency::FromString(Field("tbl_VC_Uluhiya", "UluhiyaID", id, "SharePrice")).ToString(4), c.price);
    }
    // One audit row for each of the six animals registered above.
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Uluhiya"), QStringLiteral("INSERT")), 6);
}

TEST_F(UluhiyaServiceTest, SharesAreAllocatedUpToTheAnimalsTotal)
{
    const int cow = Animal(QStringLiteral("COW"));
    QString message;
    const int family = AddFamily(QStringLiteral("T001"), AddArea(QStringLiteral("NORTH")));
    // Five of the seven shares go to a family with nothing paid, which leaves two and keeps the
    // animal PENDING.
    const int first = Take(cow, 5, &message, "0", family);
    ASSERT_GT(first, 0) << message.toStdString();
    EXPECT_EQ(Counters(cow), "5/7 PENDING");
    // A request for more than is left is refused as a whole; it is not cut down to the two shares
    // available.
    EXPECT_EQ(Take(cow, 3, &message), 0);
    EXPECT_EQ(message, "Only 2 shares available.");
    // The last two shares confirm the animal although hardly anything is paid: the status follows
    // the shares given, not the money. One cent is enough to make a share PARTIAL.
    const int second = Take(cow, 2, &message, "0.01");
    ASSERT_GT(second, 0) << message.toStdString();
    EXPECT_EQ(Counters(cow), "7/7 CONFIRMED");
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", first, "PaymentStatus"), "PENDING");
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", second, "PaymentStatus"), "PARTIAL");
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", first, "FamilyID"), QString::number(family));
    // A family id of 0 is stored as null, not as 0, and so is the member id that was never set.
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", second, "FamilyID"), "<null>");
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", second, "MemberID"), "<null>");

    // The sign is tested before the availability: 0 and -2 get their own message although the
    // animal is already full. 5,000,000,000 does not fit into 32 bits and must still be refused as
    // a number of shares, not wrapped into another one.
    const std::pair<qint64, const char*> refused[] = {{1, "Only 0 shares available."},
                                                       {0, "Shares must be positive."},
                                                       {-2, "Shares must be positive."},
                                                       {5'000'000'000LL, "Only 0 shares available."}};
    for (const auto& [shares, text] : refused) {
        EXPECT_EQ(Take(cow, shares, &message), 0);
        EXPECT_EQ(message, text);
    }
    // Another tenant's animal has nothing to give.
    const int foreign = Insert("INSERT INTO tbl_VC_Uluhiya (TenantID, AnimalType, TotalShares, SharesAllocated) "
                               "VALUES (?, 'COW', 7, 0)",
                               {otherTenant}, "UluhiyaID");
    EXPECT_EQ(Take(foreign, 1, &message), 0);
    EXPECT_EQ(message, "Only 0 shares available.");
    // Only the two successful allocations are stored; none of the refusals left a row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_UluhiyaShare"), 2);

    // A completed goat whose share is then taken is confirmed again.
    const int goat = Animal(QStringLiteral("GOAT"));
    // An animal can be completed with no share taken, as the 0/1 shows.
    ASSERT_TRUE(mdlVCUluhiya::MarkAnimalComplete(goat, &message)) << message.toStdString();
    EXPECT_EQ(Counters(goat), "0/1 COMPLETED");
    EXPECT_GT(Take(goat, 1, &message), 0);
    EXPECT_EQ(Counters(goat), "1/1 CONFIRMED");
    // The amount and the count are part of the audit text, so only the first allocation of five
    // unpaid shares matches.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_VC_UluhiyaShare' AND Description = "
                    "'[VC Uluhiya Share] 5 share(s) to ALI | Paid: 0.00'"),
              1);
}

// A share paid in part owes the rest, shown and collectable; no more than its price is taken.
TEST_F(UluhiyaServiceTest, AShareCostsItsPriceAndWhatItStillOwesIsCollected)
{
    // A goat has a single share, so the share's price is the whole cost of 9,000.00.
    const int goat = Animal(QStringLiteral("GOAT"), "9000");
    QString message;
    // One cent above the price is refused, and nothing is allocated: the share is still free for
    // the allocation below.
    EXPECT_EQ(Take(goat, 1, &message, "9000.01"), 0);
    EXPECT_EQ(message, "The amount paid (9,000.01) is more than the price of the shares (9,000.00).");
    // The share is filled in by hand because Take has no parameter for the date, which the receipt
    // must carry.
    mdlVCUluhiya::Share share;
    share.uluhiyaId = goat;
    share.partyName = QStringLiteral("ALI");
    share.sharesTaken = 1;
    share.amountPaid = M("5000");
    share.date = QDate(2026, 5, 20);
    const int id = mdlVCUluhiya::AllocateShare(share, &message);
    ASSERT_GT(id, 0) << message.toStdString();
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", id, "PaymentStatus"), "PARTIAL");
    // The share row points at the receipt of the payment made on allocation. Its date is the
    // share's own and not today; the first ten characters leave out any time of day.
    const int first = Field("tbl_VC_UluhiyaShare", "ShareID", id, "ReceiptID").toInt();
    EXPECT_EQ(Field("tbl_Receipt", "ReceiptID", first, "ReceiptDate").left(10), "2026-05-20");
    QList<mdlVCUluhiya::ShareRow> rows;
    ASSERT_TRUE(mdlVCUluhiya::LoadShares(goat, &rows));
    ASSERT_EQ(rows.size(), 1);
    // 9,000 due less 5,000 paid leaves a balance of 4,000.
    EXPECT_EQ(rows.first().due, M("9000"));
    EXPECT_EQ(rows.first().balance, M("4000"));
    EXPECT_EQ(rows.first().status, "PARTIAL");

    // The first amount is one cent above the balance, the other is the largest that is not
    // positive. The exact balance of 4,000 is accepted further down.
    const std::pair<const char*, const char*> refused[] = {{"4000.01", "The share owes only 4,000.00."},
                                                           {"0", "Amount must be greater than zero."}};
    for (const auto& [amount, text] : refused) {
        EXPECT_EQ(mdlVCUluhiya::CollectSharePayment({.shareId = id, .amount = M(amount)}, &message), 0);
        EXPECT_EQ(message, text);
    }
    // An id far beyond the only goat share stands for one that does not exist.
    EXPECT_EQ(mdlVCUluhiya::CollectSharePayment({.shareId = id + 1000, .amount = M("1")}, &message), 0);
    EXPECT_EQ(message, "Share not found.");

    const int rest = mdlVCUluhiya::CollectSharePayment({.shareId = id, .amount = M("4000"), .date = QDate(2026, 5, 25)},
                                                       &message);
    ASSERT_GT(rest, 0) << message.toStdString();
    EXPECT_EQ(Field("tbl_Receipt", "ReceiptID", rest, "ReceiptDate").left(10), "2026-05-25");
    // The later receipt is tied to the share by its ReferenceID and carries its own date.
    EXPECT_EQ(Field("tbl_Receipt", "ReceiptID", rest, "ReferenceID").toInt(), id);
    // The rows are loaded again because the list still holds the figures from before the payment.
    ASSERT_TRUE(mdlVCUluhiya::LoadShares(goat, &rows));
    EXPECT_EQ(rows.first().balance, Currency());
    EXPECT_EQ(rows.first().status, "PAID");
    // The status is also stored on the share, and it has to agree with the one LoadShares reports.
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", id, "PaymentStatus"), "PAID");
    // Credits less debits on the income account must come to 5,000 + 4,000 = 9,000, which shows
    // that both payments were posted, and posted once.
    EXPECT_EQ(Currency::FromVariant(ExecScalar("SELECT COALESCE(SUM(l.Credit), 0) - COALESCE(SUM(l.Debit), 0) "
                                               "FROM tbl_Ledger l JOIN tbl_AccountHead h ON h.AccountHeadID = "
                                               "l.AccountHeadID WHERE h.AccountName = 'Qurban Share Income'")),
              M("9000"));
    // With nothing owed the refusal says so, instead of naming a balance of 0.00.
    EXPECT_EQ(mdlVCUluhiya::CollectSharePayment({.shareId = id, .amount = M("1")}, &message), 0);
    EXPECT_EQ(message, "This share is paid in full.");

    // A cow's share is paid in full at its price to the cent.
    const int cow = Animal(QStringLiteral("COW"), "100000");
    // The price is 14285.7143 but money is paid in cents. Were the two compared unrounded, 0.0043
    // would stay owed and the share could never become PAID.
    EXPECT_GT(Take(cow, 1, &message, "14285.71"), 0) << message.toStdString();
    ASSERT_TRUE(mdlVCUluhiya::LoadShares(cow, &rows));
    EXPECT_EQ(rows.first().status, "PAID");
}

TEST_F(UluhiyaServiceTest, MeatPortionsAreStoredToTheGram)
{
    const int cow = Animal(QStringLiteral("COW"));
    QString message;
    const int portion = Meat(cow, "2.5", &message);
    ASSERT_GT(portion, 0) << message.toStdString();
    // The stored number is read through Currency and written with three decimals, so the
    // comparison does not depend on how many zeros the database returns.
    EXPECT_EQ(Currency::FromString(Field("tbl_VC_UluhiyaDistribution", "DistID", portion, "PortionKg")).ToString(3),
              "2.500");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Description = '[VC Uluhiya Meat] 2.5kg to POOR HOUSE "
                    "(POOR)'"),
              1);
    // 0.0004 kg is above zero but rounds to 0.000 at the gram, so it is refused like 0. The upper
    // limit itself, 100,000, is already too much.
    const std::pair<const char*, const char*> refused[] = {{"0", "Portion must be positive."},
                                                           {"-1", "Portion must be positive."},
                                                           {"0.0004", "Portion must be positive."},
                                                           {"100000", "Portion (kg) must be below 100,000."}};
    for (const auto& [kg, text] : refused) {
        EXPECT_EQ(Meat(cow, kg, &message), 0);
        EXPECT_EQ(message, text);
    }
    // No status is given, so the PENDING checked below comes from the table's default and shows
    // that the refused completion changed nothing.
    const int foreign = Insert("INSERT INTO tbl_VC_Uluhiya (TenantID, AnimalType) VALUES (?, 'GOAT')", {otherTenant},
                               "UluhiyaID");
    EXPECT_EQ(Meat(foreign, "1", &message), 0);
    EXPECT_EQ(message, "The animal no longer exists.");
    EXPECT_FALSE(mdlVCUluhiya::MarkAnimalComplete(foreign, &message));
    EXPECT_EQ(Field("tbl_VC_Uluhiya", "UluhiyaID", foreign, "Status"), "PENDING");
    // Only the first portion is stored; the refused ones and the one for the other tenant's animal
    // are not.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_UluhiyaDistribution"), 1);
}

TEST_F(UluhiyaServiceTest, TheServicesTestTheirRights)
{
    // The animal is registered before the rights are taken away, as registering needs one of them.
    const int cow = Animal(QStringLiteral("COW"));
    RevokeAll();
    // The right to view stays, which shows that it does not open any of the four changes below.
    Grant({mdlVCUluhiya::kViewKey});
    QString message;
    EXPECT_EQ(mdlVCUluhiya::RegisterAnimal({2026, 1447, {}, QStringLiteral("COW"), QStringLiteral("T"), {}, M("7"),
                                            {}, {}, {}},
                                           &message),
              0);
    EXPECT_EQ(message, "Access Denied: This needs the right \"Register Uluhiya Animal\" (VCULUHIYA_REGISTER). "
                       "No role holds it yet.");
    EXPECT_EQ(Take(cow, 1, &message), 0);
    EXPECT_EQ(message, "Access Denied: This needs the right \"Allocate Uluhiya Share\" (VCULUHIYA_SHARE). "
                       "No role holds it yet.");
    EXPECT_EQ(Meat(cow, "1", &message), 0);
    EXPECT_EQ(message, "Access Denied: This needs the right \"Record Meat Distribution\" (VCULUHIYA_DIST). "
                       "No role holds it yet.");
    // Completing an animal has no right of its own: it asks for the one that registering needs.
    EXPECT_FALSE(mdlVCUluhiya::MarkAnimalComplete(cow, &message));
    EXPECT_EQ(message, "Access Denied: This needs the right \"Register Uluhiya Animal\" (VCULUHIYA_REGISTER). "
                       "No role holds it yet.");
    // The refused allocation and completion left the counters and the status as they were.
    EXPECT_EQ(Counters(cow), "0/7 PENDING");
}

TEST_F(UluhiyaServiceTest, AFailureAtAnyStatementOfAnAllocationLeavesNothing)
{
    const int cow = Animal(QStringLiteral("COW"));
    QString message;
    // The action must be repeatable, as it runs again after a failure. Six shares make a leftover
    // visible: if a failed attempt kept them, only one would remain and the next attempt would be
    // refused. The bound makes sure that more than two statements were tried.
    EXPECT_GT(FailEachStatementInTurn([&] { return Take(cow, 6, &message) > 0; }), 2);
    EXPECT_EQ(Counters(cow), "6/7 PENDING");
    // The seventh share takes the path that also confirms the animal, so that change is covered by
    // the failures too.
    EXPECT_GT(FailEachStatementInTurn([&] { return Take(cow, 1, &message) > 0; }), 2);
    EXPECT_EQ(Counters(cow), "7/7 CONFIRMED");
    EXPECT_GT(FailEachStatementInTurn([&] { return Meat(cow, "3", &message) > 0; }), 2);
    // Two allocations succeeded, so two rows exist; a row left by a failed attempt would raise the
    // count.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_UluhiyaShare"), 2);
}

TEST_F(UluhiyaServiceTest, ConcurrentAllocationsNeverTakeMoreThanTheAnimalCarries)
{
    constexpr int kAnimals = 4;
    QList<int> animals;
    for (int i = 0; i < kAnimals; ++i)
        animals << Animal(QStringLiteral("COW"));
    // Each thread writes only to its own Client, so the counts need no lock.
    struct Client {
        int taken = 0;
        int refused = 0;
        QString error;
    };
    // The tenant, branch and user are handed over explicitly with the connection, in the form of
    // the service that does not use the shared one.
    const mdlAuditLog::Author author{tenant, branch, user};
    auto allocate = [&](Client* client) {
        // Each thread opens a connection of its own; from gConn it takes only the settings.
        db::Connection conn;
        if (!conn.Open(gConn.Settings(), &client->error))
            return;
        for (const int animal : animals)
            for (int i = 0; i < 7; ++i) {
                // Both clients ask for seven single shares of each cow in the same order, so they
                // meet on the same row: 14 requests for 7 shares.
                mdlVCUluhiya::Share share;
                share.uluhiyaId = animal;
                share.partyName = QStringLiteral("CLIENT");
                share.sharesTaken = 1;
                QString message;
                if (mdlVCUluhiya::AllocateShare(conn, author, share, &message) > 0)
                    ++client->taken;
                else if (message.startsWith(QLatin1String("Only ")))
                    ++client->refused;
                else
                    client->error = message;
            }
    };
    Client first, second;
    std::thread a(allocate, &first), b(allocate, &second);
    // The results may be read only after both threads have ended.
    a.join();
    b.join();
    EXPECT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    EXPECT_TRUE(second.error.isEmpty()) << second.error.toStdString();
    // Of the 2 x 28 requests exactly 28 must succeed and 28 be refused, no matter how they divide
    // between the clients.
    EXPECT_EQ(first.taken + second.taken, 7 * kAnimals);
    EXPECT_EQ(first.refused + second.refused, 7 * kAnimals);
    for (const int animal : animals) {
        // The counter on the animal and the number of share rows are checked separately: a lost
        // update could leave the counter at 7 with more rows behind it.
        EXPECT_EQ(Counters(animal), "7/7 CONFIRMED");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_UluhiyaShare WHERE UluhiyaID = ?", {animal}), 7);
    }
}

} // namespace uluhiya_service_test
