#include "core/db/TenantRows.h"
#include "core/base/Session.h"
#include "core/db/SqlText.h"
#include "core/db/mdlDB.h"
#include <QMap>
#include <set>
#include <vector>

namespace db {

namespace {

struct RowSource {
    QString from;        // the table as r, through its parent as o when it has no tenant of its own
    QString key;         // the id column of r
    QString owner;       // the alias whose TenantID tells
    bool shared = false; // a row of no tenant, all tenants', passes too
    QString partyColumn; // empty: the row names no party
};

RowSource Own(const char* table, const char* key, const char* partyColumn = "")
{
    return {QStringLiteral("%1 r").arg(QLatin1String(table)), QLatin1String(key), QStringLiteral("r"), false,
            QLatin1String(partyColumn)};
}

// A row of the tenant's or one all tenants share (no tenant).
RowSource OwnOrShared(const char* table, const char* key)
{
    RowSource source = Own(table, key);
    source.shared = true;
    return source;
}

RowSource Through(const char* table, const char* key, const char* parent, const char* parentKey)
{
    return {QStringLiteral("%1 r JOIN %2 o ON o.%3 = r.%3")
                .arg(QLatin1String(table), QLatin1String(parent), QLatin1String(parentKey)),
            QLatin1String(key), QStringLiteral("o"), false, {}};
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
    case TenantRow::ProfitDistribution: return Own("tbl_ProfitDistribution", "DistributionID");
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
    case TenantRow::TicketInvoice: return Own("tbl_TicketInvoice", "InvoiceID");
    case TenantRow::SupplierTicketPayment: return Own("tbl_SupplierTicketPayment", "PaymentID");
    case TenantRow::TicketSettlement: return Own("tbl_TicketSettlement", "SettlementID");
    }
    return {};
}

using TableId = std::pair<TenantRow, int>;

// The ids (above 0, each once) by their table.
QMap<TenantRow, QList<int>> ByTable(const QList<TableId>& ids)
{
    QMap<TenantRow, QList<int>> byTable;
    for (const TableId& id : ids)
        if (id.second > 0 && !byTable[id.first].contains(id.second))
            byTable[id.first] << id.second;
    return byTable;
}

// The statement of OwnRowsSql for a shape of ids (their tables and counts, with or without a
// party) and which of its tables take the party: built once per shape and thread, since the
// guard runs before every save and every stock movement and building the text cost about as
// much as the engine's read of a few rows.
struct OwnRowsShape {
    std::vector<std::pair<TenantRow, qsizetype>> tables;
    bool withParty = false;
    QString sql;
    std::vector<bool> takesParty;
};

OwnRowsShape OwnRowsTextFor(const QMap<TenantRow, QList<int>>& byTable, bool withParty)
{
    constexpr size_t kKept = 64;
    thread_local std::vector<OwnRowsShape> built;
    OwnRowsShape shape{{}, withParty, {}, {}};
    shape.tables.reserve(static_cast<size_t>(byTable.size()));
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it)
        shape.tables.emplace_back(it.key(), it->size());
    for (const OwnRowsShape& known : built)
        if (known.withParty == withParty && known.tables == shape.tables)
            return known;
    QStringList selects;
    for (const auto& [table, count] : shape.tables) {
        const RowSource source = SourceOf(table);
        QString select = QStringLiteral("SELECT %1 AS RowTable, r.%2 AS RowID FROM %3 WHERE r.%2 IN (%4) "
                                        "AND (%5.TenantID = ?%6)")
                             .arg(static_cast<int>(table))
                             .arg(source.key, source.from, ValueMarks(count), source.owner,
                                  source.shared ? QStringLiteral(" OR r.TenantID IS NULL") : QString());
        shape.takesParty.push_back(withParty && !source.partyColumn.isEmpty());
        if (shape.takesParty.back())
            select += QStringLiteral(" AND r.%1 = ?").arg(source.partyColumn);
        selects << select;
    }
    shape.sql = selects.join(QStringLiteral(" UNION ALL "));
    if (built.size() >= kKept)
        built.clear();
    built.push_back(shape);
    return shape;
}

// A SELECT per table of (table, id) for the ids that are rows of the tenant, and of the party
// where the table names one, joined by UNION ALL; its values go onto `params`.
QString OwnRowsSql(const QMap<TenantRow, QList<int>>& byTable, int tenantId, int partyId, QVariantList* params)
{
    const OwnRowsShape shape = OwnRowsTextFor(byTable, partyId > 0);
    size_t table = 0;
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it, ++table) {
        for (int id : *it)
            *params << id;
        *params << tenantId;
        if (shape.takesParty[table])
            *params << partyId;
    }
    return shape.sql;
}

// Which of the ids (above 0) are rows of the tenant, and of the party where the table names
// one: one statement. Nothing when the read failed.
std::optional<std::set<TableId>> TenantRowsAmong(Connection& conn, int tenantId, const QList<TableId>& ids, int partyId,
                                             QString* error)
{
    const QMap<TenantRow, QList<int>> byTable = ByTable(ids);
    std::set<TableId> found;
    if (byTable.isEmpty() || tenantId <= 0)
        return found;
    QVariantList params;
    const QString sql = OwnRowsSql(byTable, tenantId, partyId, &params);
    const std::optional<Recordset> rs = conn.Query(sql, params, error);
    if (!rs)
        return std::nullopt;
    for (Recordset r = *rs; !r.Eof(); r.MoveNext())
        found.insert({static_cast<TenantRow>(r.Value(0).toInt()), r.Value(1).toInt()});
    return found;
}

int SessionParty()
{
    return gLoginScope == QLatin1String("PARTY") ? gPartyID : 0;
}

} // namespace

bool IsTenantRow(Connection& conn, int tenantId, TenantRow table, int id, int partyId, QString* error)
{
    if (id <= 0 || tenantId <= 0)
        return false;
    const std::optional<std::set<TableId>> found = TenantRowsAmong(conn, tenantId, {{table, id}}, partyId, error);
    return found && found->count({table, id});
}

bool IsTenantRow(TenantRow table, int id, QString* error)
{
    return IsTenantRow(gConn, gTenantID, table, id, SessionParty(), error);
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

// The refusal of the first row, in the given order, that is not the tenant's.
QString FirstForeign(Connection& conn, int tenantId, int partyId, const QList<RowId>& rows, QString* error,
                     int* refusedAt = nullptr)
{
    QList<TableId> ids;
    QList<int> at;
    for (int i = 0; i < rows.size(); ++i)
        if (!(rows[i].optional && rows[i].id <= 0)) {
            ids << TableId{rows[i].table, rows[i].id};
            at << i;
        }
    if (ids.isEmpty())
        return {};
    QString readError;
    const std::optional<std::set<TableId>> found = TenantRowsAmong(conn, tenantId, ids, partyId, &readError);
    for (int i = 0; i < ids.size(); ++i)
        if (!found || ids[i].second <= 0 || tenantId <= 0 || !found->count(ids[i])) {
            if (refusedAt)
                *refusedAt = at[i];
            return RowRefusal(ids[i].first, readError, error);
        }
    return {};
}

} // namespace

OwnRowsCount OwnRowsCountSql(const QList<RowId>& rows, QVariantList* params)
{
    QList<TableId> ids;
    bool unmet = false; // an id that can be no row: the count can never reach what is expected
    for (const RowId& row : rows)
        if (!(row.optional && row.id <= 0)) {
            ids << TableId{row.table, row.id};
            unmet = unmet || row.id <= 0;
        }
    const QMap<TenantRow, QList<int>> byTable = ByTable(ids);
    int expected = unmet ? 1 : 0;
    for (const QList<int>& of : byTable)
        expected += static_cast<int>(of.size());
    if (byTable.isEmpty() || gTenantID <= 0)
        return {QStringLiteral("0"), expected};
    return {QStringLiteral("(SELECT COUNT(*) FROM (%1) own)").arg(OwnRowsSql(byTable, gTenantID, SessionParty(), params)),
            expected};
}

QList<RowId> RowsOf(TenantRow table, const QList<int>& ids)
{
    QList<RowId> rows;
    rows.reserve(ids.size());
    for (int id : ids)
        rows << RowId{table, id, false};
    return rows;
}

QString ForeignRowRefusal(Connection& conn, int tenantId, const QList<RowId>& rows, QString* error, int* refusedAt)
{
    return FirstForeign(conn, tenantId, 0, rows, error, refusedAt);
}

QString ForeignRowRefusal(Connection& conn, int tenantId, std::initializer_list<RowId> rows, QString* error)
{
    return FirstForeign(conn, tenantId, 0, QList<RowId>(rows), error);
}

QString ForeignRowRefusal(const QList<RowId>& rows, QString* error, int* refusedAt)
{
    return FirstForeign(gConn, gTenantID, SessionParty(), rows, error, refusedAt);
}

QString ForeignRowRefusal(std::initializer_list<RowId> rows, QString* error)
{
    return FirstForeign(gConn, gTenantID, SessionParty(), QList<RowId>(rows), error);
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
    case TenantRow::ProfitDistribution: return QStringLiteral("Distribution not found");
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
    case TenantRow::TicketInvoice: return QStringLiteral("Ticket invoice not found");
    case TenantRow::SupplierTicketPayment: return QStringLiteral("Supplier payment not found");
    case TenantRow::TicketSettlement: return QStringLiteral("Settlement not found");
    }
    return {};
}

} // namespace db
