#include "CalculatorFixture.h"
#include "core/db/mdlDB.h"
#include "villagecare/mdlVCUluhiya.h"
#include <thread>

namespace uluhiya_service_test {

class UluhiyaServiceTest : public CalculatorTest {
public:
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
    static QString Counters(int animal)
    {
        return Field("tbl_VC_Uluhiya", "UluhiyaID", animal, "SharesAllocated") + QLatin1Char('/')
            + Field("tbl_VC_Uluhiya", "UluhiyaID", animal, "TotalShares") + QLatin1Char(' ')
            + Field("tbl_VC_Uluhiya", "UluhiyaID", animal, "Status");
    }
    static int Meat(int animal, const char* kg, QString* message)
    {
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
    EXPECT_EQ(AuditRows(QStringLiteral("tbl_VC_Uluhiya"), QStringLiteral("INSERT")), 6);
}

TEST_F(UluhiyaServiceTest, SharesAreAllocatedUpToTheAnimalsTotal)
{
    const int cow = Animal(QStringLiteral("COW"));
    QString message;
    const int family = AddFamily(QStringLiteral("T001"), AddArea(QStringLiteral("NORTH")));
    const int first = Take(cow, 5, &message, "0", family);
    ASSERT_GT(first, 0) << message.toStdString();
    EXPECT_EQ(Counters(cow), "5/7 PENDING");
    EXPECT_EQ(Take(cow, 3, &message), 0);
    EXPECT_EQ(message, "Only 2 shares available.");
    const int second = Take(cow, 2, &message, "0.01");
    ASSERT_GT(second, 0) << message.toStdString();
    EXPECT_EQ(Counters(cow), "7/7 CONFIRMED");
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", first, "PaymentStatus"), "PENDING");
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", second, "PaymentStatus"), "PAID");
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", first, "FamilyID"), QString::number(family));
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", second, "FamilyID"), "<null>");
    EXPECT_EQ(Field("tbl_VC_UluhiyaShare", "ShareID", second, "MemberID"), "<null>");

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
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_UluhiyaShare"), 2);

    // A completed goat whose share is then taken is confirmed again.
    const int goat = Animal(QStringLiteral("GOAT"));
    ASSERT_TRUE(mdlVCUluhiya::MarkAnimalComplete(goat, &message)) << message.toStdString();
    EXPECT_EQ(Counters(goat), "0/1 COMPLETED");
    EXPECT_GT(Take(goat, 1, &message), 0);
    EXPECT_EQ(Counters(goat), "1/1 CONFIRMED");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_VC_UluhiyaShare' AND Description = "
                    "'[VC Uluhiya Share] 5 share(s) to ALI | Paid: 0.00'"),
              1);
}

TEST_F(UluhiyaServiceTest, MeatPortionsAreStoredToTheGram)
{
    const int cow = Animal(QStringLiteral("COW"));
    QString message;
    const int portion = Meat(cow, "2.5", &message);
    ASSERT_GT(portion, 0) << message.toStdString();
    EXPECT_EQ(Currency::FromString(Field("tbl_VC_UluhiyaDistribution", "DistID", portion, "PortionKg")).ToString(3),
              "2.500");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE Description = '[VC Uluhiya Meat] 2.5kg to POOR HOUSE "
                    "(POOR)'"),
              1);
    const std::pair<const char*, const char*> refused[] = {{"0", "Portion must be positive."},
                                                           {"-1", "Portion must be positive."},
                                                           {"0.0004", "Portion must be positive."},
                                                           {"100000", "Portion (kg) must be below 100,000."}};
    for (const auto& [kg, text] : refused) {
        EXPECT_EQ(Meat(cow, kg, &message), 0);
        EXPECT_EQ(message, text);
    }
    const int foreign = Insert("INSERT INTO tbl_VC_Uluhiya (TenantID, AnimalType) VALUES (?, 'GOAT')", {otherTenant},
                               "UluhiyaID");
    EXPECT_EQ(Meat(foreign, "1", &message), 0);
    EXPECT_EQ(message, "The animal no longer exists.");
    EXPECT_FALSE(mdlVCUluhiya::MarkAnimalComplete(foreign, &message));
    EXPECT_EQ(Field("tbl_VC_Uluhiya", "UluhiyaID", foreign, "Status"), "PENDING");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_UluhiyaDistribution"), 1);
}

TEST_F(UluhiyaServiceTest, TheServicesTestTheirRights)
{
    const int cow = Animal(QStringLiteral("COW"));
    RevokeAll();
    Grant({mdlVCUluhiya::kViewKey});
    QString message;
    EXPECT_EQ(mdlVCUluhiya::RegisterAnimal({2026, 1447, {}, QStringLiteral("COW"), QStringLiteral("T"), {}, M("7"),
                                            {}, {}, {}},
                                           &message),
              0);
    EXPECT_EQ(message, "Access Denied.");
    EXPECT_EQ(Take(cow, 1, &message), 0);
    EXPECT_EQ(message, "Access Denied.");
    EXPECT_EQ(Meat(cow, "1", &message), 0);
    EXPECT_EQ(message, "Access Denied.");
    EXPECT_FALSE(mdlVCUluhiya::MarkAnimalComplete(cow, &message));
    EXPECT_EQ(message, "Access Denied.");
    EXPECT_EQ(Counters(cow), "0/7 PENDING");
}

TEST_F(UluhiyaServiceTest, AFailureAtAnyStatementOfAnAllocationLeavesNothing)
{
    const int cow = Animal(QStringLiteral("COW"));
    QString message;
    EXPECT_GT(FailEachStatementInTurn([&] { return Take(cow, 6, &message) > 0; }), 2);
    EXPECT_EQ(Counters(cow), "6/7 PENDING");
    EXPECT_GT(FailEachStatementInTurn([&] { return Take(cow, 1, &message) > 0; }), 2);
    EXPECT_EQ(Counters(cow), "7/7 CONFIRMED");
    EXPECT_GT(FailEachStatementInTurn([&] { return Meat(cow, "3", &message) > 0; }), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_UluhiyaShare"), 2);
}

TEST_F(UluhiyaServiceTest, ConcurrentAllocationsNeverTakeMoreThanTheAnimalCarries)
{
    constexpr int kAnimals = 4;
    QList<int> animals;
    for (int i = 0; i < kAnimals; ++i)
        animals << Animal(QStringLiteral("COW"));
    struct Client {
        int taken = 0;
        int refused = 0;
        QString error;
    };
    const mdlAuditLog::Author author{tenant, branch, user};
    auto allocate = [&](Client* client) {
        db::Connection conn;
        if (!conn.Open(gConn.Settings(), &client->error))
            return;
        for (const int animal : animals)
            for (int i = 0; i < 7; ++i) {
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
    a.join();
    b.join();
    EXPECT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    EXPECT_TRUE(second.error.isEmpty()) << second.error.toStdString();
    EXPECT_EQ(first.taken + second.taken, 7 * kAnimals);
    EXPECT_EQ(first.refused + second.refused, 7 * kAnimals);
    for (const int animal : animals) {
        EXPECT_EQ(Counters(animal), "7/7 CONFIRMED");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_UluhiyaShare WHERE UluhiyaID = ?", {animal}), 7);
    }
}

} // namespace uluhiya_service_test
