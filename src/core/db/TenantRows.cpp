#include "core/db/TenantRows.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"

namespace db {

namespace {

struct RowSource {
    QString sql;         // one row for the id (first ?) of the tenant (second ?)
    QString partyColumn; // empty: the row names no party
};

RowSource Own(const char* table, const char* key, const char* partyColumn = "")
{
    return {QStringLiteral("SELECT 1 FROM %1 r WHERE r.%2 = ? AND r.TenantID = ?")
                .arg(QLatin1String(table), QLatin1String(key)),
            QLatin1String(partyColumn)};
}

// A row of the tenant's or one all tenants share (no tenant).
RowSource OwnOrShared(const char* table, const char* key)
{
    return {QStringLiteral("SELECT 1 FROM %1 r WHERE r.%2 = ? AND (r.TenantID = ? OR r.TenantID IS NULL)")
                .arg(QLatin1String(table), QLatin1String(key)),
            {}};
}

RowSource Through(const char* table, const char* key, const char* parent, const char* parentKey)
{
    return {QStringLiteral("SELECT 1 FROM %1 r JOIN %3 o ON o.%4 = r.%4 WHERE r.%2 = ? AND o.TenantID = ?")
                .arg(QLatin1String(table), QLatin1String(key), QLatin1String(parent), QLatin1String(parentKey)),
            {}};
}

RowSource SourceOf(TenantRow table)
{
    switch (table) {
    case TenantRow::Product: return Own("tbl_Product", "ProductID");
    case TenantRow::Branch: return Own("tbl_Branch", "BranchID");
    case TenantRow::Party: return Own("tbl_Party", "PartyID", "PartyID");
    case TenantRow::AccountHead: return Own("tbl_AccountHead", "AccountHeadID");
    case TenantRow::PartyRole: return Own("tbl_PartyRole", "PartyRoleID");
    case TenantRow::PosTerminal: return Own("tbl_POSTerminal", "TerminalID");
    case TenantRow::PurchaseOrderLine:
        return Through("tbl_PurchaseOrderLine", "POLineID", "tbl_PurchaseOrder", "PurchaseOrderID");
    case TenantRow::GoodsReceipt: return Own("tbl_GoodsReceiptNote", "GRNID");
    case TenantRow::RecurringJournal: return Own("tbl_RecurringJournal", "RecurringID");
    case TenantRow::ProfitPartner: return Own("tbl_ProfitPartner", "PartnerID");
    case TenantRow::VCFamily: return Own("tbl_VC_Family", "FamilyID");
    case TenantRow::VCMember: return Through("tbl_VC_Member", "MemberID", "tbl_VC_Family", "FamilyID");
    case TenantRow::Airline: return OwnOrShared("tbl_Airline", "AirlineID");
    case TenantRow::TicketLine: return Own("tbl_TicketItem", "ItemID");
    case TenantRow::Hotel: return Own("tbl_Hotel", "HotelID");
    case TenantRow::VehicleType: return Own("tbl_VehicleType", "VehicleTypeID");
    case TenantRow::ServiceType: return Own("tbl_ServiceType", "ServiceTypeID");
    case TenantRow::PaymentMethod: return Own("tbl_PaymentMethod", "PaymentMethodID");
    case TenantRow::VCArea: return Own("tbl_VC_Area", "AreaID");
    case TenantRow::VCStreet: return Own("tbl_VC_Street", "StreetID");
    case TenantRow::User: return Own("tbl_User", "UserID");
    }
    return {};
}

} // namespace

bool IsTenantRow(Connection& conn, int tenantId, TenantRow table, int id, int partyId, QString* error)
{
    if (id <= 0 || tenantId <= 0)
        return false;
    RowSource source = SourceOf(table);
    QVariantList params{id, tenantId};
    if (partyId > 0 && !source.partyColumn.isEmpty()) {
        source.sql += QStringLiteral(" AND r.%1 = ?").arg(source.partyColumn);
        params << partyId;
    }
    const std::optional<Recordset> rs = conn.Query(source.sql, params, error);
    return rs && !rs->Eof();
}

bool IsTenantRow(TenantRow table, int id, QString* error)
{
    return IsTenantRow(gConn, gTenantID, table, id, gLoginScope == QLatin1String("PARTY") ? gPartyID : 0, error);
}

namespace {

// A read that failed is told as what it was (a lost connection, another user saving), never
// as a row that is not there.
QString RowRefusal(TenantRow table, const QString& readError, QString* error)
{
    if (error && !readError.isEmpty())
        *error = readError;
    return readError.isEmpty() ? TenantRowNotFound(table) : readError;
}

} // namespace

QString ForeignRowRefusal(Connection& conn, int tenantId, std::initializer_list<RowId> rows, QString* error)
{
    QString readError;
    for (const RowId& row : rows)
        if (!(row.optional && row.id <= 0) && !IsTenantRow(conn, tenantId, row.table, row.id, 0, &readError))
            return RowRefusal(row.table, readError, error);
    return {};
}

QString ForeignRowRefusal(std::initializer_list<RowId> rows, QString* error)
{
    QString readError;
    for (const RowId& row : rows)
        if (!(row.optional && row.id <= 0) && !IsTenantRow(row.table, row.id, &readError))
            return RowRefusal(row.table, readError, error);
    return {};
}

QString ForeignRowRefusal(TenantRow table, int id, const QString& notFound, QString* error)
{
    QString readError;
    if (IsTenantRow(table, id, &readError))
        return {};
    RowRefusal(table, readError, error);
    return readError.isEmpty() ? notFound : readError;
}

QString TenantRowNotFound(TenantRow table)
{
    switch (table) {
    case TenantRow::Product: return QStringLiteral("Product not found");
    case TenantRow::Branch: return QStringLiteral("Branch not found");
    case TenantRow::Party: return QStringLiteral("Party not found");
    case TenantRow::AccountHead: return QStringLiteral("Account head not found");
    case TenantRow::PartyRole: return QStringLiteral("Party role not found");
    case TenantRow::PosTerminal: return QStringLiteral("Terminal not found");
    case TenantRow::PurchaseOrderLine: return QStringLiteral("Purchase order line not found");
    case TenantRow::GoodsReceipt: return QStringLiteral("GRN not found");
    case TenantRow::RecurringJournal: return QStringLiteral("Recurring journal not found");
    case TenantRow::ProfitPartner: return QStringLiteral("Partner not found");
    case TenantRow::VCFamily: return QStringLiteral("Family not found.");
    case TenantRow::VCMember: return QStringLiteral("Member not found.");
    case TenantRow::Airline: return QStringLiteral("Airline not found");
    case TenantRow::TicketLine: return QStringLiteral("Ticket line not found");
    case TenantRow::Hotel: return QStringLiteral("Hotel not found");
    case TenantRow::VehicleType: return QStringLiteral("Vehicle type not found");
    case TenantRow::ServiceType: return QStringLiteral("Service type not found");
    case TenantRow::PaymentMethod: return QStringLiteral("Payment method not found");
    case TenantRow::VCArea: return QStringLiteral("Area not found.");
    case TenantRow::VCStreet: return QStringLiteral("Street not found.");
    case TenantRow::User: return QStringLiteral("User not found");
    }
    return {};
}

} // namespace db
