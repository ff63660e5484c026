#include "mdlSeedNumberSeries.h"
#include "SeedTable.h"
#include "core/db/mdlDB.h"
#include "mdlSeedInventory.h"

namespace mdlSeedNumberSeries {

namespace {

struct SeriesRow {
    const char* docType;
    const char* prefix;
    int padding;
};

// The numbering service puts "-" between prefix, year and counter itself, so the
// prefixes carry none (QT-2025-00001, not QT--2025-00001). No two kinds share a prefix
// (the ticket invoices number as INV-).
constexpr SeriesRow kSeries[] = {
    {"QUOTATION", "QT", 5},
    {"SALESORDER", "SO", 5},
    {"SALESINVOICE", "SINV", 5},
    {"CREDITNOTE", "CN", 5},
    {"PURCHASEORDER", "PO", 5},
    {"GRN", "GRN", 5},
    {"SUPPLIERINVOICE", "SI", 5},
    {"PURCHASERETURN", "PR", 5},
    {"POSSALE", "POS", 6},
    {"STOCKTAKE", "ST", 5},
    {"STOCKTRANSFER", "TRF", 5},
    {"STOCKADJUSTMENT", "ADJ", 5},
};

// Any series of the same document type within `owner` (active or not) keeps its place.
bool InsertSeries(const QVariantMap& owner)
{
    QList<QVariantList> rows;
    for (const SeriesRow& s : kSeries)
        rows << QVariantList{QString::fromLatin1(s.docType), QString::fromLatin1(s.prefix), 0,
                             s.padding, 1, 1};
    return SeedTable::InsertMissing(QStringLiteral("tbl_NumberSeries"),
                                    {QStringLiteral("DocType"), QStringLiteral("Prefix"),
                                     QStringLiteral("LastNumber"), QStringLiteral("Padding"),
                                     QStringLiteral("UseYear"), QStringLiteral("IsActive")},
                                    1, rows, owner)
        >= 0;
}

} // namespace

bool SeedInventoryNumberSeries(int tenantID)
{
    // Numbers are drawn from the series of the tenant's own branch, so each branch
    // gets one of every document type.
    const std::optional<db::Recordset> branches = gConn.Query(
        QStringLiteral("SELECT BranchID FROM tbl_Branch WHERE TenantID = ? ORDER BY BranchID"), {tenantID});
    if (!branches)
        return false;
    bool ok = true;
    for (db::Recordset rs = *branches; !rs.Eof(); rs.MoveNext())
        ok = InsertSeries({{QStringLiteral("TenantID"), tenantID},
                           {QStringLiteral("BranchID"), rs.Int(QStringLiteral("BranchID"))}})
            && ok;
    return ok;
}

bool SeedV523NumberSeries()
{
    // The system-wide rows of tenant 0 have no branch; one in any branch blocks its type.
    const bool systemOk = InsertSeries({{QStringLiteral("TenantID"), 0}});
    return mdlSeedInventory::ForEachActiveTenant(SeedInventoryNumberSeries) && systemOk;
}

} // namespace mdlSeedNumberSeries
