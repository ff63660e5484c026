/*
 * Keeps the list of alternatives for a product in tbl_ProductSubstitute, where a row with an empty
 * IsActive counts as active. AddSubstitute refuses bad input first, then locks, looks for a
 * duplicate and inserts inside one transaction, which is committed only when the insert returned
 * an id. Removal is handed to mdlProductEditing::Deactivate.
 */
#include "inventory/mdlProductSubstitutes.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductEditing.h"
#include "ledger/mdlAuditedWrite.h"
#include <limits>

namespace mdlProductSubstitutes {

namespace {

using mdlProductEditing::Failed;

const QString kTable = QStringLiteral("tbl_ProductSubstitute");
const QString kAddError = QStringLiteral("Add error: ");

// Returns false so that a caller can set the message and leave in one statement.
bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// Nothing when the number does not fit the column.
std::optional<int> ReadPriority(const QString& typed)
{
    const std::optional<Currency> number = mdlProductEditing::ReadNumber(typed);
    if (!number)
        return 1;
    // Round(0) leaves whole units, and Raw counts ten-thousandths, so the division gives the plain
    // number: "2.5" becomes 2 and "3.5" becomes 4.
    const qint64 whole = number->Round(0).Raw() / 10000;
    // The range is tested while the value is still 64 bits wide; after the cast an overflow could
    // no longer be seen.
    if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(whole);
}

} // namespace

bool ListSubstitutes(int productId, QList<Substitute>* rows, QString* error)
{
    // Cleared before the query, so a failed read leaves no rows of an earlier product behind.
    rows->clear();
    // An empty priority sorts as 1 and is also listed as 1; equal priorities follow the order of
    // their ids. A substitute without stock rows gets 0 on hand through the COALESCE.
    const auto rs = gConn.Query(
        QStringLiteral("SELECT s.SubstituteID, s.Priority, s.Notes, p.ProductCode, p.ProductName, p.SalesPrice, "
                       "(SELECT COALESCE(SUM(k.QuantityOnHand), 0) FROM tbl_Stock k WHERE k.ProductID = p.ProductID "
                       "AND k.TenantID = p.TenantID AND COALESCE(k.IsActive, 1) = 1) AS OnHand "
                       "FROM tbl_ProductSubstitute s JOIN tbl_Product p ON p.ProductID = s.SubstituteProductID "
                       "AND p.TenantID = s.TenantID WHERE s.TenantID = ? AND s.ProductID = ? "
                       "AND COALESCE(s.IsActive, 1) = 1 ORDER BY COALESCE(s.Priority, 1), s.SubstituteID"),
        {gTenantID, productId}, error);
    if (!rs)
        return false;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rows->append({r.Int(QStringLiteral("SubstituteID")), r.Int(QStringLiteral("Priority"), 1),
                      r.Text(QStringLiteral("ProductCode")), r.Text(QStringLiteral("ProductName")),
                      r.Money(QStringLiteral("SalesPrice")), r.Money(QStringLiteral("OnHand")),
                      r.Text(QStringLiteral("Notes"))});
    return true;
}

bool AddSubstitute(int productId, int substituteProductId, const QString& priority, const QString& notes,
                   QString* message)
{
    if (productId <= 0)
        return Refuse(QStringLiteral("Load a product first."), message);
    if (substituteProductId <= 0)
        return Refuse(QStringLiteral("Pick a substitute product."), message);
    if (substituteProductId == productId)
        return Refuse(QStringLiteral("Substitute cannot be the same as the product."), message);
    // True asks for the right to add, as SaveUnit in the unit editor does for a code that is not
    // known yet.
    if (!mdlProductEditing::MayWrite(true, message))
        return false;
    const std::optional<int> order = ReadPriority(priority);
    if (!order)
        return Failed(kAddError, QStringLiteral("The priority is out of range."), message);
    // Both ids come from the caller, so each is checked against the tenant before a row links
    // them.
    if (!mdlProductEditing::IsTenantProduct(productId) || !mdlProductEditing::IsTenantProduct(substituteProductId))
        return Failed(kAddError, QStringLiteral("The product no longer exists."), message);
    db::Transaction tx(gConn);
    QString error;
    // The lock comes before the duplicate test; otherwise two adds at the same time could both
    // find nothing and both insert. If the transaction or the lock fails, the query is skipped and
    // the empty result leads to the same error as a failed query.
    const auto taken = tx.Active() && mdlProductEditing::LockTenantRow(&error) ? gConn.Query(QStringLiteral("SELECT 1 FROM tbl_ProductSubstitute WHERE TenantID = ? "
                                                                "AND ProductID = ? AND SubstituteProductID = ? "
                                                                "AND COALESCE(IsActive, 1) = 1"),
                                                 {gTenantID, productId, substituteProductId}, &error)
                                   : std::nullopt;
    if (!taken)
        return Failed(kAddError, error, message);
    // Only active rows count, so a substitute that was removed can be added again, as a new row.
    if (!taken->Eof())
        return Refuse(QStringLiteral("This substitute is already added."), message);
    const int id = mdlAuditedWrite::Insert(
        QStringLiteral("INSERT INTO tbl_ProductSubstitute (TenantID, ProductID, SubstituteProductID, Priority, Notes, "
                       "IsActive, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, 1, ?, ?)"),
        {gTenantID, productId, substituteProductId, *order, notes.trimmed(), gUserID, db::NowText()},
        QStringLiteral("SubstituteID"),
        {kTable, QStringLiteral("INSERT"), 0, 0,
         QStringLiteral("Substitute %1 added to product %2").arg(substituteProductId).arg(productId)},
        &error);
    return (id > 0 && tx.Commit()) || Failed(kAddError, error, message);
}

bool RemoveSubstitute(int substituteId, QString* message)
{
    return mdlProductEditing::Deactivate(kTable, QStringLiteral("SubstituteID = ?"), {substituteId}, substituteId,
                                         QStringLiteral("Substitute removed"), message);
}

} // namespace mdlProductSubstitutes
