#pragma once
// Inheritance cases of the signed-in tenant, made through the service, and their heir
// rows as stored.
#include "AdminFixture.h"
#include "core/db/Currency.h"
#include <QList>
#include <QString>

class FaraidTest : public AdminFormTest {
protected:
    void SetUp() override;

public:
    // A case whose whole estate is `net` (nothing deducted).
    int NewCase(const QString& net = QStringLiteral("120000"));
    // An heir entry; asserts it was stored.
    int AddHeir(int faraidId, const QString& relation, int count = 1);
    // A case of another tenant, written directly, with one heir.
    int ForeignCase(int otherTenant);

    struct StoredHeir {
        QString relation;
        int count = 0;
        QString fraction;
        QString type;
        QString amount; // four decimals, no separators
        bool operator==(const StoredHeir&) const = default;
    };
    static QList<StoredHeir> Heirs(int faraidId);
    static QString Status(int faraidId);
};

void PrintTo(const FaraidTest::StoredHeir& heir, std::ostream* os);
