/*
 * Reads and writes the tenant's barcodes for the barcode screen. Both list queries and the
 * single-row load share one column list, so ReadRow turns any of their rows into a BarcodeRow. A
 * save passes through SaveBarcode, which tests the right and tidies the input, and then Write,
 * which checks product and value and stores the row in one transaction. Refusals and database
 * errors alike leave through Refuse, which fills the message and yields false.
 */
#include "inventory/mdlBarcodeRegister.h"
#include "inventory/mdlBarcodeHolder.h"
#include "inventory/mdlCatalogDeactivate.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QDate>

namespace mdlBarcodeRegister {

namespace {

// Both halves of the search's UNION ALL use this list, so their columns stay in the same order; a
// column added here reaches every query, and ReadRow finds it by name.
const QString kBarcodeColumns = QStringLiteral(
    "SELECT b.BarcodeID, b.ProductID, p.ProductCode, p.ProductName, b.BarcodeValue, b.BarcodeType, b.IsActive, "
    "b.CreatedDate ");
const QString kSelect = kBarcodeColumns
    + QStringLiteral("FROM tbl_Barcode b LEFT JOIN tbl_Product p ON p.ProductID = b.ProductID AND p.TenantID = b.TenantID "
                     "WHERE b.TenantID = ?");
// A search tests each value once and each product's code and name once, rather than the
// product's texts again for every barcode it has: the barcodes whose value holds the text,
// then those of the products that hold it whose value does not.
const QString kBarcodeSearch = kSelect
    + QStringLiteral(" AND b.BarcodeValue LIKE ? ESCAPE '\\' UNION ALL ") + kBarcodeColumns
    + QStringLiteral("FROM tbl_Product p JOIN tbl_Barcode b ON b.ProductID = p.ProductID AND b.TenantID = p.TenantID "
                     "WHERE p.TenantID = ? AND (p.ProductCode LIKE ? ESCAPE '\\' OR p.ProductName LIKE ? ESCAPE '\\') "
                     "AND (b.BarcodeValue IS NULL OR b.BarcodeValue NOT LIKE ? ESCAPE '\\')");

// Works on the recordset's current row and does not move it, so the caller must have ruled out the
// end of the data first.
BarcodeRow ReadRow(const db::Recordset& rs)
{
    BarcodeRow r;
    r.barcodeID = rs.Int(QStringLiteral("BarcodeID"));
    r.productID = rs.Int(QStringLiteral("ProductID"));
    r.productCode = rs.Text(QStringLiteral("ProductCode"));
    r.productName = rs.Text(QStringLiteral("ProductName"));
    r.value = rs.Text(QStringLiteral("BarcodeValue"));
    r.type = rs.Text(QStringLiteral("BarcodeType"), QStringLiteral("EAN13"));
    r.active = rs.Value(QStringLiteral("IsActive")).isNull() || rs.Bool(QStringLiteral("IsActive"));
    // Keeps the date part only: "2025-03-05 14:20:00" becomes "2025-03-05". A row without a
    // created date shows today's.
    const QString created = rs.Text(QStringLiteral("CreatedDate")).left(10);
    r.created = created.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : created;
    return r;
}

bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// An empty `error` falls back to the connection's last error, which is how a failed commit gets
// its text.
bool SaveError(const QString& error, QString* message)
{
    return Refuse(QStringLiteral("Save error: ") + (error.isEmpty() ? gConn.LastError() : error), message);
}

// The product and duplicate checks sit inside the transaction that writes the row. `barcodeID` is
// set for the caller on insert and on update.
bool Write(const BarcodeEntry& e, int* barcodeID, QString* message)
{
    QString error;
    db::Transaction tx(gConn);
    const auto product = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                                     {e.productID, gTenantID}, &error);
    // Skipped when the product read failed, so an empty `taken` stands for a failure of either
    // read. The test below must therefore come before `product` and `taken` are dereferenced.
    const std::optional<bool> taken =
        product ? mdlBarcodeHolder::Taken(e.value, {.barcodeID = e.barcodeID}, &error) : std::nullopt;
    if (!tx.Active() || !taken)
        return SaveError(error, message);
    if (product->Eof())
        return Refuse(QStringLiteral("Pick a product first."), message);
    // Applies to an entry saved as inactive too, since the lookup is not told about `active`.
    if (*taken)
        return Refuse(QStringLiteral("Barcode '%1' already exists.").arg(e.value), message);
    const int active = e.active ? 1 : 0;
    if (e.barcodeID <= 0) {
        *barcodeID = static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, BarcodeType, IsActive, "
                           "CreatedDate) VALUES (?, ?, ?, ?, ?, ?)"),
            {gTenantID, e.productID, e.value, e.type, active, db::NowText()}, QStringLiteral("BarcodeID"), &error));
        if (*barcodeID <= 0)
            return SaveError(error, message);
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Barcode"), QStringLiteral("INSERT"), 0, *barcodeID,
                                   QStringLiteral("Barcode added: ") + e.value);
    } else {
        int changed = 0;
        if (!gConn.Execute(QStringLiteral("UPDATE tbl_Barcode SET ProductID = ?, BarcodeValue = ?, BarcodeType = ?, "
                                          "IsActive = ? WHERE BarcodeID = ? AND TenantID = ?"),
                           {e.productID, e.value, e.type, active, e.barcodeID, gTenantID}, &error, &changed))
            return SaveError(error, message);
        // No row of this tenant has the id, so the save is reported as failed before an audit row
        // is written.
        if (changed == 0)
            return SaveError(QStringLiteral("The barcode no longer exists."), message);
        *barcodeID = e.barcodeID;
        mdlAuditLog::WriteAuditLog(QStringLiteral("tbl_Barcode"), QStringLiteral("UPDATE"), e.barcodeID, e.barcodeID,
                                   QStringLiteral("Barcode saved: ") + e.value);
    }
    return tx.Commit() || SaveError({}, message);
}

} // namespace

bool ListBarcodes(const QString& search, QList<BarcodeRow>* rows, QString* error)
{
    const QString text = search.trimmed();
    const QString pattern = db::ContainsPattern(text);
    // The six search values follow the placeholders: tenant and value for the first half, then
    // tenant, code, name and the excluded value for the second. The sort names there carry no
    // table alias, because aliases are not visible outside the halves of a union.
    const auto rs = text.isEmpty()
        ? gConn.Query(kSelect + QStringLiteral(" ORDER BY p.ProductName, b.BarcodeValue"), {gTenantID}, error)
        : gConn.Query(kBarcodeSearch + QStringLiteral(" ORDER BY ProductName, BarcodeValue"),
                      {gTenantID, pattern, gTenantID, pattern, pattern, pattern}, error);
    if (!rs)
        return false;
    // Cleared only after a successful read, so a failed one leaves the caller's list as it was.
    rows->clear();
    rows->reserve(rs->RecordCount());
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rows->append(ReadRow(r));
    return true;
}

// A failed read and a missing barcode both come back as nothing, and no error text is passed on.
std::optional<BarcodeRow> LoadBarcode(int barcodeID)
{
    const auto rs = gConn.Query(kSelect + QStringLiteral(" AND b.BarcodeID = ?"), {gTenantID, barcodeID});
    if (!rs || rs->Eof())
        return std::nullopt;
    return ReadRow(*rs);
}

bool SaveBarcode(const BarcodeEntry& entry, int* barcodeID, QString* message)
{
    if (!mdlPermission::CheckAction(QStringLiteral("BARCODE_ADD"), message))
        return false;
    // Trimming and the default type go into a copy; the caller's entry stays as typed.
    BarcodeEntry e = entry;
    e.value = e.value.trimmed();
    if (e.productID <= 0)
        return Refuse(QStringLiteral("Pick a product first."), message);
    if (e.value.isEmpty())
        return Refuse(QStringLiteral("Barcode value is required."), message);
    if (e.type.trimmed().isEmpty())
        e.type = QStringLiteral("EAN13");
    return Write(e, barcodeID, message);
}

// The right is handed on by name with the table and key, not tested here as in SaveBarcode.
bool DeactivateBarcode(int barcodeID, QString* message)
{
    return mdlCatalogDeactivate::Deactivate(QStringLiteral("tbl_Barcode"), QStringLiteral("BarcodeID"), barcodeID,
                                            QStringLiteral("BARCODE_DELETE"), QStringLiteral("Barcode made inactive"),
                                            message);
}

} // namespace mdlBarcodeRegister
