#pragma once
// The one test every service makes of an id it is handed: is it a row of the signed-in
// tenant? The screens offer only the tenant's rows, but a service trusts no caller, and
// on a shared server every workstation holds the same database login.
#include <QList>
#include <QString>
#include <QVariantList>
#include <initializer_list>

namespace db {

class Connection;

// The tables whose ids services take from their callers.
enum class TenantRow {
    Product,
    Branch,
    Party,
    AccountHead,
    PartyRole,
    PosTerminal,
    PurchaseOrderLine, // through its order
    GoodsReceipt,
    RecurringJournal,
    ProfitPartner,
    ProfitDistribution,
    VCFamily,
    VCMember, // through its family
    Airline, // or one all tenants share
    TicketLine,
    Hotel,
    VehicleType,
    ServiceType,
    PaymentMethod,
    VCArea,
    VCStreet,
    User,
    TicketInvoice,
    SupplierTicketPayment,
    TicketSettlement,
};

// True when `id` names a row of `tenantId` in the table; with a `partyId` above 0 a row
// that names a party must also be that party's. False for 0, no row, another tenant's
// row or a read that failed (`error` then filled, for callers that tell a failure apart).
bool IsTenantRow(Connection& conn, int tenantId, TenantRow table, int id, int partyId = 0, QString* error = nullptr);

// The same for the signed-in session: gConn and gTenantID, and in the portal's scope the
// signed-in party.
bool IsTenantRow(TenantRow table, int id, QString* error = nullptr);

// "Product not found" and the like: what a refusal of the table's id says.
QString TenantRowNotFound(TenantRow table);

struct RowId {
    TenantRow table;
    int id = 0;
    bool optional = false; // 0 or less stands for "none" and passes
};
// An id the caller may leave 0 (or less) for "none"; any other must be the tenant's.
constexpr RowId OptionalRow(TenantRow table, int id)
{
    return {table, id, true};
}
// The ids of one table, none optional: a document's products, its branches.
QList<RowId> RowsOf(TenantRow table, const QList<int>& ids);

// Empty when every id is the tenant's; else the refusal of the first that is not, or the
// failed read's error (also put in `error`) when one could not be read. One statement for
// the whole set, whatever its tables and ids. `refusedAt` receives the refused row's index.
QString ForeignRowRefusal(Connection& conn, int tenantId, const QList<RowId>& rows, QString* error = nullptr,
                          int* refusedAt = nullptr);
QString ForeignRowRefusal(Connection& conn, int tenantId, std::initializer_list<RowId> rows, QString* error = nullptr);
QString ForeignRowRefusal(const QList<RowId>& rows, QString* error = nullptr, int* refusedAt = nullptr); // the session
QString ForeignRowRefusal(std::initializer_list<RowId> rows, QString* error = nullptr);
// The same check for the session as a column of the caller's own read, so that it costs no
// statement of its own: `sql` counts the rows among `rows` that are the session's, and a count
// short of `expected` is refused in ForeignRowRefusal's words. Its values go onto `params`.
struct OwnRowsCount {
    QString sql;
    int expected = 0;
};
OwnRowsCount OwnRowsCountSql(const QList<RowId>& rows, QVariantList* params);
// The same for one id of the session whose refusal the caller words ("Customer not found").
QString ForeignRowRefusal(TenantRow table, int id, const QString& notFound, QString* error = nullptr);

} // namespace db
