/*
 * Gives the product editors their common checks, conversions and the one soft delete they share.
 * Functions that can refuse return false and put a text for the user in `message`, which they
 * leave alone on success. Reads and writes are bound to the signed-in tenant through gTenantID.
 * Deactivate shows the usual path: MayWrite first, then the audited write, then Failed to word an
 * error.
 */
#include "inventory/mdlProductEditing.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlAuditedWrite.h"
#include "services/mdlPermission.h"

namespace mdlProductEditing {

bool MayWrite(bool adding, QString* message)
{
    using mdlPermission::Right;
    const QString key = adding ? QStringLiteral("PRODUCT_ADD") : QStringLiteral("PRODUCT_EDIT");
    if (mdlPermission::IsActionAllowed(key))
        return true;
    *message = mdlPermission::DeniedText(adding ? Right::Add : Right::Edit, key);
    return false;
}

bool IsTenantProduct(int productId)
{
    // Spares a read for an id that stands for no product; a failed read below also answers false.
    if (productId <= 0)
        return false;
    const auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                                {productId, gTenantID});
    return rs && !rs->Eof();
}

QString ProductDisplay(int productId)
{
    const auto rs = gConn.Query(
        QStringLiteral("SELECT ProductCode, ProductName FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
        {productId, gTenantID});
    if (!rs || rs->Eof())
        return {};
    return rs->Text(QStringLiteral("ProductCode")) + QStringLiteral(" - ") + rs->Text(QStringLiteral("ProductName"));
}

std::optional<Currency> ReadNumber(const QString& typed)
{
    // Blank and unreadable text both give nothing, so a caller that must tell them apart has to
    // test for blank itself.
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    return TypedAmount::Whole(typed);
}

QVariant DayOrNull(const QDate& day)
{
    // An empty QVariant is bound as SQL NULL.
    return day.isValid() ? QVariant(db::DateText(day)) : QVariant();
}

QDate StoredDay(const db::Recordset& rs, const QString& column)
{
    return rs.IsNull(column) ? QDate() : rs.Date(column);
}

QString DayOrDash(const QDate& day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("-");
}

// PostgreSQL keeps a FOR UPDATE lock until the transaction ends, so call this before the duplicate
// test and not between the test and the write.
bool LockTenantRow(QString* error)
{
    if (gConn.GetBackend() != db::Backend::PostgreSQL)
        return true;
    return gConn.Query(QStringLiteral("SELECT TenantID FROM tbl_Tenant WHERE TenantID = ? FOR UPDATE"), {gTenantID}, error)
        .has_value();
}

bool Deactivate(const QString& table, const QString& where, const QVariantList& params, int refId,
                const QString& description, QString* message)
{
    if (!MayWrite(false, message))
        return false;
    QString error;
    // `table` and `where` become part of the SQL text, so only values belong in `params`. The
    // tenant's placeholder stands first, hence its value is put ahead of them. The audit row says
    // DELETE although the record stays, with its flag at 0.
    return mdlAuditedWrite::Write(QStringLiteral("UPDATE %1 SET IsActive = 0 WHERE TenantID = ? AND %2").arg(table, where),
                                  QVariantList{gTenantID} + params,
                                  {table, QStringLiteral("DELETE"), refId, 0, description}, &error)
        || Failed(QStringLiteral("Remove error: "), error, message);
}

// The constant false lets a caller write `return Write(...) || Failed(...)`; Failed then runs only
// after a failure.
bool Failed(const QString& label, const QString& error, QString* message)
{
    *message = label + (error.isEmpty() ? gConn.LastError() : error);
    return false;
}

} // namespace mdlProductEditing
