/*
 * Lists, loads, saves and deactivates the tenant's price codes. Saving trims the texts, checks the
 * right, then within one transaction locks, looks for another active code with the same text and
 * writes through mdlAuditedWrite. An id of 0 or less means a new code throughout, and success is
 * reported only after the commit. Inactive codes stay readable and do not block their text for
 * others.
 */
#include "mdlPriceCodeMaster.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductEditing.h"
#include "ledger/mdlAuditedWrite.h"

namespace mdlPriceCodeMaster {

namespace {

using mdlProductEditing::DayOrNull;
using mdlProductEditing::Failed;

const QString kTable = QStringLiteral("tbl_PriceCode");
const QString kSaveError = QStringLiteral("Save error: ");
// Ends inside the WHERE clause so that callers can append a condition or an order; gTenantID must
// therefore be the first parameter.
const QString kSelect = QStringLiteral("SELECT PriceCodeID, Code, Description, Price, ValidFrom, ValidTo, IsActive "
                                       "FROM tbl_PriceCode WHERE TenantID = ? ");

// The values fill PriceCode by position, so their order must follow its fields. A null IsActive
// counts as active, as it does in the query of Taken.
PriceCode ReadCode(const db::Recordset& r)
{
    return {r.Int(QStringLiteral("PriceCodeID")),
            r.Text(QStringLiteral("Code")),
            r.Text(QStringLiteral("Description")),
            r.Money(QStringLiteral("Price")),
            mdlProductEditing::StoredDay(r, QStringLiteral("ValidFrom")),
            mdlProductEditing::StoredDay(r, QStringLiteral("ValidTo")),
            r.IsNull(QStringLiteral("IsActive")) || r.Bool(QStringLiteral("IsActive"))};
}

// Returns false in every case, so a caller can set the message and leave in one statement.
bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// Another active code of the tenant has the text; nothing when that cannot be read.
std::optional<bool> Taken(const PriceCode& c, QString* error)
{
    // The code's own row is excluded, so saving it unchanged is no conflict; a new code's id
    // matches no stored row and excludes nothing.
    const auto rs = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_PriceCode WHERE TenantID = ? AND Code = ? "
                                               "AND COALESCE(IsActive, 1) = 1 AND PriceCodeID <> ?"),
                                {gTenantID, c.code, c.id}, error);
    if (!rs)
        return std::nullopt;
    return !rs->Eof();
}

// Inserts or updates by the id and returns the row's id, or 0 with the error when an update wrote
// nothing.
int Write(const PriceCode& c, QString* error)
{
    // The order matches the first six placeholders of both statements; the insert then adds three
    // values, the update the two of its WHERE clause.
    const QVariantList values{c.code, c.description, QVariant::fromValue(c.price), DayOrNull(c.validFrom),
                              DayOrNull(c.validTo), c.active ? 1 : 0};
    const QString description = QStringLiteral("Price code saved: ") + c.code;
    if (c.id <= 0)
        return mdlAuditedWrite::Insert(
            QStringLiteral("INSERT INTO tbl_PriceCode (Code, Description, Price, ValidFrom, ValidTo, IsActive, "
                           "TenantID, CreatedBy, CreatedDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values + QVariantList{gTenantID, gUserID, db::NowText()}, QStringLiteral("PriceCodeID"),
            {kTable, QStringLiteral("INSERT"), 0, 0, description}, error);
    const auto outcome = mdlAuditedWrite::WriteExisting(
        QStringLiteral("UPDATE tbl_PriceCode SET Code = ?, Description = ?, Price = ?, ValidFrom = ?, ValidTo = ?, "
                       "IsActive = ? WHERE PriceCodeID = ? AND TenantID = ?"),
        values + QVariantList{c.id, gTenantID}, {kTable, QStringLiteral("UPDATE"), c.id, c.id, description}, error);
    // A row that has disappeared is told apart from a database error and gets its own text.
    if (outcome == mdlAuditedWrite::Outcome::Gone)
        *error = QStringLiteral("The price code no longer exists.");
    return outcome == mdlAuditedWrite::Outcome::Written ? c.id : 0;
}

} // namespace

bool ListPriceCodes(QList<PriceCode>* codes, QString* error)
{
    // Cleared before the query, so a failed read leaves an empty list and not the old one.
    codes->clear();
    // Inactive codes are listed too and may share a text with an active one; the id settles their
    // order.
    const auto rs = gConn.Query(kSelect + QStringLiteral("ORDER BY Code, PriceCodeID"), {gTenantID}, error);
    if (!rs)
        return false;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        codes->append(ReadCode(r));
    return true;
}

// A missing row, a row of another tenant and a failed read all give nothing.
std::optional<PriceCode> LoadPriceCode(int id)
{
    const auto rs = gConn.Query(kSelect + QStringLiteral("AND PriceCodeID = ?"), {gTenantID, id});
    if (!rs || rs->Eof())
        return std::nullopt;
    return ReadCode(*rs);
}

bool SavePriceCode(const PriceCode& priceCode, int* id, QString* message)
{
    PriceCode c = priceCode;
    // Trimmed before the checks, so " A1 " conflicts with a stored "A1" and a code of blanks
    // counts as empty.
    c.code = c.code.trimmed();
    c.description = c.description.trimmed();
    if (c.code.isEmpty())
        return Refuse(QStringLiteral("Code is required."), message);
    if (!mdlProductEditing::MayWrite(c.id <= 0, message))
        return false;
    db::Transaction tx(gConn);
    QString error;
    // The lock comes before the search for duplicates; otherwise two saves of the same new code
    // could both find it free.
    const bool locked = tx.Active() && mdlProductEditing::LockTenantRow(&error);
    // An inactive code skips the search. The search runs again when such a code is saved as
    // active, since its text may have been taken meanwhile.
    const std::optional<bool> taken = locked && c.active ? Taken(c, &error) : std::optional<bool>(false);
    if (!locked || !taken)
        return Failed(kSaveError, error, message);
    if (*taken)
        return Refuse(QStringLiteral("Code '%1' already exists.").arg(c.code), message);
    *id = Write(c, &error);
    // The id is valid only when this returns true: it is already set when the commit fails, and
    // untouched when the save is refused earlier.
    return (*id > 0 && tx.Commit()) || Failed(kSaveError, error, message);
}

bool DeactivatePriceCode(int id, QString* message)
{
    // The placeholder in the condition is filled from the list; the id that follows is passed
    // separately.
    return mdlProductEditing::Deactivate(kTable, QStringLiteral("PriceCodeID = ?"), {id}, id,
                                         QStringLiteral("Price code made inactive"), message);
}

} // namespace mdlPriceCodeMaster
