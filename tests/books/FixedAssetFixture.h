#pragma once
// Shared by the fixed asset tests: the ledger fixture's tenant allowed the register and
// its write keys, assets added through the register's own add, and what it wrote.
#include "LedgerFixture.h"
#include "books/mdlFixedAsset.h"
#include "core/db/mdlDB.h"
#include "schema/mdlSeedBookKeys.h"

class FixedAssetTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        Grant({QStringLiteral("FIXED_ASSET_VIEW"), mdlSeedBookKeys::kAssetPurchase, mdlSeedBookKeys::kAssetDispose,
               mdlSeedBookKeys::kDepreciationRun});
    }

public:
    struct Typed {
        const char* name = "DELIVERY VAN";
        const char* cost = "12000";
        const char* salvage = "0";
        const char* life = "5";
        const char* method = "STRAIGHT";
        const char* rate = "20";
        const char* code = "";
    };
    static int Add(const Typed& t, const QDate& purchased = QDate(2024, 3, 1))
    {
        const std::optional<mdlFixedAsset::NewAsset> asset = mdlFixedAsset::ReadEntry({.code = QString::fromLatin1(t.code),
                                                                 .name = QString::fromLatin1(t.name),
                                                                 .category = QStringLiteral("VEHICLES"),
                                                                 .purchaseDate = purchased,
                                                                 .cost = QString::fromLatin1(t.cost),
                                                                 .salvage = QString::fromLatin1(t.salvage),
                                                                 .life = QString::fromLatin1(t.life),
                                                                 .method = QString::fromLatin1(t.method),
                                                                 .rate = QString::fromLatin1(t.rate)});
        return asset ? mdlFixedAsset::AddAsset(*asset) : 0;
    }

    static Currency Money(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
    static QVariant Field(int assetId, const char* column)
    {
        return ExecScalar(QStringLiteral("SELECT %1 FROM tbl_FixedAsset WHERE AssetID = ?").arg(QLatin1String(column)),
                          {assetId});
    }
    static Currency Accumulated(int assetId)
    {
        return Currency::FromVariant(Field(assetId, "AccumulatedDepreciation"));
    }
    // The signed-in tenant's head of that code; 0 when none.
    int HeadOf(const QString& code) const
    {
        return ExecScalar("SELECT MIN(AccountHeadID) FROM tbl_AccountHead WHERE TenantID = ? AND AccountCode = ?",
                          {tenant, code})
            .toInt();
    }
    // The main type and group type of the head's group: "FIXED ASSETS/ASSET".
    QString GroupOf(const QString& code) const
    {
        auto rs = gConn.Query("SELECT g.MainType, g.GroupType FROM tbl_AccountHead h JOIN tbl_AccountGroup g "
                              "ON g.AccountGroupID = h.AccountGroupID WHERE h.TenantID = ? AND h.AccountCode = ?",
                              {tenant, code});
        return rs && !rs->Eof() ? rs->Text("MainType") + QLatin1Char('/') + rs->Text("GroupType") : QString();
    }
    // The signed-in tenant's rows of a table.
    int Rows(const char* table) const
    {
        return ExecScalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TenantID = ?").arg(QLatin1String(table)), {tenant})
            .toInt();
    }
    // Accumulated depreciation as the run would have left it, written straight to the row.
    static void SetAccumulated(int assetId, const char* amount)
    {
        Exec("UPDATE tbl_FixedAsset SET AccumulatedDepreciation = ? WHERE AssetID = ?",
             {QVariant::fromValue(Money(amount)), assetId});
    }
};
