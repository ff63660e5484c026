/*
 * Lists, loads, saves and deactivates categories, sub-categories and units through one set of
 * functions steered by Kind. Info holds the names that differ, and SelectSql and ReadRecord belong
 * together as statement and reader. SaveMaster takes a record through the permission check,
 * Trimmed, Refusal and Write in that order. Write changes the master and the texts copied onto
 * products in one transaction. Conversion factors are kept as text and worked out as whole
 * millionths.
 */
#include "inventory/mdlCatalogMaster.h"
#include "inventory/mdlCatalogDeactivate.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "core/db/mdlDB.h"
#include "core/db/SqlText.h"
#include "services/mdlAuditLog.h"
#include "services/mdlPermission.h"
#include <QRegularExpression>
#include <limits>

namespace mdlCatalogMaster {

namespace {

// FactorText divides by 1000000, which is ten to this power; the two must change together.
constexpr int kFactorDecimals = 6;

// What the three masters differ in, where the statements share their shape.
struct KindInfo {
    QString table;
    QString idColumn;
    QString codeColumn;
    QString nameColumn;
    QString productText;   // the text the product keeps of its master
    QString productId;     // the product's link to it
    QString word;          // for the audit description
};

// These names are joined into SQL text, so they have to stay constants of the program and not come
// from input. The statics outlive every call, so the returned reference may be kept.
const KindInfo& Info(Kind kind)
{
    static const KindInfo category{"tbl_Category", "CategoryID", "CategoryCode", "CategoryName",
                                   "Category",     "CategoryID", "Category"};
    static const KindInfo subCategory{"tbl_SubCategory", "SubCategoryID", "SubCategoryCode", "SubCategoryName",
                                      "SubCategory",     "SubCategoryID", "Sub-category"};
    static const KindInfo unit{"tbl_Unit", "UnitID", "UnitCode", "UnitName", "UnitOfMeasure", "UnitID", "Unit"};
    return kind == Kind::Category ? category : kind == Kind::SubCategory ? subCategory : unit;
}

QString Pattern(const QString& search) { return db::ContainsPattern(search.trimmed()); }

MasterRecord ReadRecord(Kind kind, const db::Recordset& rs)
{
    const KindInfo& info = Info(kind);
    MasterRecord r;
    r.id = rs.Int(info.idColumn);
    r.code = rs.Text(info.codeColumn);
    r.name = rs.Text(info.nameColumn);
    // NULL counts as active, the same rule as COALESCE(IsActive, 1) in the statements.
    r.active = rs.Value(QStringLiteral("IsActive")).isNull() || rs.Bool(QStringLiteral("IsActive"));
    if (kind == Kind::Unit) {
        r.symbol = rs.Text(QStringLiteral("UnitSymbol"));
        r.unitType = rs.Text(QStringLiteral("UnitType"));
        r.factor = StoredFactor(rs.Value(QStringLiteral("ConversionFactor")));
        // The unit statement selects neither Description nor DisplayOrder, so reading stops here.
        return r;
    }
    r.description = rs.Text(QStringLiteral("Description"));
    r.displayOrder = rs.Int(QStringLiteral("DisplayOrder"));
    if (kind == Kind::SubCategory) {
        r.parentID = rs.Int(QStringLiteral("CategoryID"));
        r.parentName = rs.Text(QStringLiteral("ParentName"));
        r.parentActive = rs.Int(QStringLiteral("ParentActive")) == 1;
    }
    return r;
}

// Each statement ends in its tenant condition, so callers add further ones with AND and bind
// gTenantID first. The sub-category statement joins two tables, which is why callers prefix its
// columns with s.
QString SelectSql(Kind kind)
{
    switch (kind) {
    case Kind::Category:
        return QStringLiteral("SELECT CategoryID, CategoryCode, CategoryName, Description, DisplayOrder, IsActive "
                              "FROM tbl_Category WHERE TenantID = ?");
    case Kind::SubCategory:
        // The LEFT JOIN keeps a sub-category whose parent is not found; its ParentActive is then
        // 0, the same as for an inactive parent.
        return QStringLiteral("SELECT s.SubCategoryID, s.CategoryID, s.SubCategoryCode, s.SubCategoryName, "
                              "s.Description, s.DisplayOrder, s.IsActive, c.CategoryName AS ParentName, "
                              "CASE WHEN c.CategoryID IS NOT NULL AND COALESCE(c.IsActive, 1) = 1 THEN 1 ELSE 0 END "
                              "AS ParentActive FROM tbl_SubCategory s LEFT JOIN tbl_Category c "
                              "ON c.CategoryID = s.CategoryID AND c.TenantID = s.TenantID WHERE s.TenantID = ?");
    case Kind::Unit:
        break;
    }
    return QStringLiteral("SELECT UnitID, UnitCode, UnitName, UnitSymbol, UnitType, ConversionFactor, IsActive "
                          "FROM tbl_Unit WHERE TenantID = ?");
}

bool Refuse(const QString& text, QString* message)
{
    *message = text;
    return false;
}

// `error` can still be empty here, as when the transaction did not start, so the connection's own
// last error is used instead.
bool Failed(QString* message, const QString& error)
{
    return Refuse(QStringLiteral("Save error: ") + (error.isEmpty() ? gConn.LastError() : error), message);
}

// The refusal of the record's input; empty when it may be saved.
QString Refusal(Kind kind, const MasterRecord& r)
{
    // The first failing rule gives the message. The texts are expected trimmed, so a name of
    // blanks counts as empty. Only a unit must have a code.
    if (kind == Kind::SubCategory && r.parentID <= 0)
        return QStringLiteral("Please select a parent category");
    if (kind == Kind::Unit && r.code.isEmpty())
        return QStringLiteral("Code is required");
    if (r.name.isEmpty())
        return QStringLiteral("Name is required");
    if (kind == Kind::Unit && !ReadFactor(r.factor))
        return FactorRefusal();
    return {};
}

MasterRecord Trimmed(Kind kind, MasterRecord r)
{
    // The pointers reach into the copy taken by value, so the caller's record is unchanged.
    for (QString* text : {&r.code, &r.name, &r.description, &r.symbol, &r.unitType, &r.factor})
        *text = text->trimmed();
    // A readable factor is stored in its shortest form, 0.50 as 0.5; an unreadable one is kept as
    // typed for Refusal to turn down.
    if (kind == Kind::Unit)
        r.factor = ReadFactor(r.factor).value_or(r.factor);
    return r;
}

int Insert(Kind kind, const MasterRecord& r, QString* error)
{
    QString sql;
    QVariantList params;
    switch (kind) {
    case Kind::Category:
        sql = QStringLiteral("INSERT INTO tbl_Category (TenantID, CategoryCode, CategoryName, Description, "
                             "DisplayOrder, IsActive, CreatedBy) VALUES (?, ?, ?, ?, ?, ?, ?)");
        params = {gTenantID, r.code, r.name, r.description, r.displayOrder, r.active ? 1 : 0, gUserID};
        break;
    case Kind::SubCategory:
        sql = QStringLiteral("INSERT INTO tbl_SubCategory (TenantID, CategoryID, SubCategoryCode, SubCategoryName, "
                             "Description, DisplayOrder, IsActive, CreatedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        params = {gTenantID, r.parentID, r.code, r.name, r.description, r.displayOrder, r.active ? 1 : 0, gUserID};
        break;
    case Kind::Unit:
        sql = QStringLiteral("INSERT INTO tbl_Unit (TenantID, UnitCode, UnitName, UnitSymbol, UnitType, "
                             "ConversionFactor, IsActive, CreatedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        params = {gTenantID, r.code, r.name, r.symbol, r.unitType, r.factor, r.active ? 1 : 0, gUserID};
        break;
    }
    return static_cast<int>(gConn.InsertReturningId(sql, params, Info(kind).idColumn, error));
}

bool Update(Kind kind, const MasterRecord& r, QString* error)
{
    QString sql;
    QVariantList params;
    switch (kind) {
    case Kind::Category:
        sql = QStringLiteral("UPDATE tbl_Category SET CategoryCode = ?, CategoryName = ?, Description = ?, "
                             "DisplayOrder = ?, IsActive = ? WHERE CategoryID = ? AND TenantID = ?");
        params = {r.code, r.name, r.description, r.displayOrder, r.active ? 1 : 0, r.id, gTenantID};
        break;
    case Kind::SubCategory:
        sql = QStringLiteral("UPDATE tbl_SubCategory SET CategoryID = ?, SubCategoryCode = ?, SubCategoryName = ?, "
                             "Description = ?, DisplayOrder = ?, IsActive = ? WHERE SubCategoryID = ? AND TenantID = ?");
        params = {r.parentID, r.code, r.name, r.description, r.displayOrder, r.active ? 1 : 0, r.id, gTenantID};
        break;
    case Kind::Unit:
        sql = QStringLiteral("UPDATE tbl_Unit SET UnitCode = ?, UnitName = ?, UnitSymbol = ?, UnitType = ?, "
                             "ConversionFactor = ?, IsActive = ? WHERE UnitID = ? AND TenantID = ?");
        params = {r.code, r.name, r.symbol, r.unitType, r.factor, r.active ? 1 : 0, r.id, gTenantID};
        break;
    }
    int changed = 0;
    if (!gConn.Execute(sql, params, error, &changed))
        return false;
    // A statement that ran but matched no row is a failure too, and gets its text here.
    if (changed == 0)
        *error = QStringLiteral("The record no longer exists.");
    return changed > 0;
}

// The products linked to the master, and the unlinked ones that name it by its old
// text, take the new text. A sub-category's unlinked products count only under its parent.
bool RenameProductTexts(Kind kind, const MasterRecord& before, const MasterRecord& after, QString* error)
{
    const KindInfo& info = Info(kind);
    const QString scope = kind == Kind::SubCategory ? QStringLiteral(" AND CategoryID = ?") : QString();
    // A unit is named on products by its code or by its name.
    QList<std::pair<QString, QString>> renames{{before.name, after.name}};
    if (kind == Kind::Unit)
        renames.prepend({before.code, after.code});
    for (const auto& [oldText, newText] : renames) {
        // An unchanged text needs no statement: a unit going from KG to KGM with its name kept
        // runs only the first pair.
        if (oldText == newText)
            continue;
        // For a unit the condition reads TenantID = ? AND (UnitID = ? OR (COALESCE(UnitID, 0) =
        // 0)) AND UnitOfMeasure = ?. For a sub-category, %3 adds the category condition right
        // after the compared 0. The last condition holds for linked products too, so one that
        // carries a different text keeps it.
        const QString sql = QStringLiteral("UPDATE tbl_Product SET %1 = ? WHERE TenantID = ? AND (%2 = ? OR "
                                           "(COALESCE(%2, 0) = 0%3)) AND %1 = ?")
                                .arg(info.productText, info.productId, scope);
        // The values follow the placeholders: new text, tenant, id, the parent for a sub-category,
        // old text. The parent is the one from before the save, since the category stored on the
        // products is not changed here.
        QVariantList ordered{newText, gTenantID, after.id};
        if (kind == Kind::SubCategory)
            ordered << before.parentID;
        ordered << oldText;
        if (!gConn.Execute(sql, ordered, error))
            return false;
    }
    return true;
}

bool Write(Kind kind, const MasterRecord& r, int* newId, QString* error)
{
    db::Transaction tx(gConn);
    if (!tx.Active())
        return false;
    const KindInfo& info = Info(kind);
    if (r.id <= 0) {
        *newId = Insert(kind, r, error);
        if (*newId <= 0)
            return false;
        mdlAuditLog::WriteAuditLog(info.table, QStringLiteral("INSERT"), 0, *newId,
                                   info.word + QStringLiteral(" added: ") + r.name);
        return tx.Commit();
    }
    // Read before Update, because the rename needs the old texts and the old parent.
    const std::optional<MasterRecord> before = LoadMaster(kind, r.id);
    if (!before) {
        *error = QStringLiteral("The record no longer exists.");
        return false;
    }
    if (!Update(kind, r, error) || !RenameProductTexts(kind, *before, r, error))
        return false;
    *newId = r.id;
    mdlAuditLog::WriteAuditLog(info.table, QStringLiteral("UPDATE"), r.id, r.id,
                               info.word + QStringLiteral(" saved: ") + r.name);
    return tx.Commit();
}

} // namespace

bool ListMasters(Kind kind, const QString& search, int categoryFilter, QList<MasterRecord>* rows, QString* error)
{
    const QString prefix = kind == Kind::SubCategory ? QStringLiteral("s.") : QString();
    const KindInfo& info = Info(kind);
    QString sql = SelectSql(kind);
    QVariantList params{gTenantID};
    // The filter counts for sub-categories only; 0 or below means all parents.
    if (kind == Kind::SubCategory && categoryFilter > 0) {
        sql += QStringLiteral(" AND s.CategoryID = ?");
        params << categoryFilter;
    }
    if (!search.trimmed().isEmpty()) {
        QStringList columns{prefix + info.nameColumn, prefix + info.codeColumn};
        if (kind == Kind::Unit)
            columns << QStringLiteral("UnitSymbol");
        sql += QStringLiteral(" AND ") + db::AnyColumnLike(columns);
        // One value is bound for each column searched, so the count follows the list above.
        for (int i = 0; i < columns.size(); ++i)
            params << Pattern(search);
    }
    // A missing display order sorts as 0; units have none and go by name.
    switch (kind) {
    case Kind::Category:
        sql += QStringLiteral(" ORDER BY COALESCE(DisplayOrder, 0), CategoryName");
        break;
    case Kind::SubCategory:
        sql += QStringLiteral(" ORDER BY c.CategoryName, COALESCE(s.DisplayOrder, 0), s.SubCategoryName");
        break;
    case Kind::Unit:
        sql += QStringLiteral(" ORDER BY UnitName");
        break;
    }
    const std::optional<db::Recordset> rs = gConn.Query(sql, params, error);
    if (!rs)
        return false;
    // Cleared only after the query succeeded, so a failure leaves the caller's list as it was.
    rows->clear();
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext())
        rows->append(ReadRecord(kind, r));
    return true;
}

// A failed statement and an id that is not the tenant's both give nothing, with no error text to
// tell them apart.
std::optional<MasterRecord> LoadMaster(Kind kind, int id)
{
    const QString prefix = kind == Kind::SubCategory ? QStringLiteral("s.") : QString();
    const std::optional<db::Recordset> rs =
        gConn.Query(SelectSql(kind) + QStringLiteral(" AND %1%2 = ?").arg(prefix, Info(kind).idColumn), {gTenantID, id});
    if (!rs || rs->Eof())
        return std::nullopt;
    return ReadRecord(kind, *rs);
}

mdlComboData::Source ActiveCategorySource()
{
    return {QStringLiteral("tbl_Category"),
            QStringLiteral("CategoryID"),
            QStringLiteral("CategoryName"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1, true}}};
}

// The label is the code, not the name as with categories; Refusal makes a unit's code mandatory.
mdlComboData::Source ActiveUnitSource()
{
    return {QStringLiteral("tbl_Unit"),
            QStringLiteral("UnitID"),
            QStringLiteral("UnitCode"),
            {{QStringLiteral("TenantID"), gTenantID}, {QStringLiteral("IsActive"), 1, true}}};
}

bool ActiveCategories(mdlComboData::Items* items, QString* error)
{
    return mdlComboData::ReadItems(ActiveCategorySource(), items, error);
}

std::optional<int> ReadSortOrder(const QString& typed)
{
    const std::optional<qint64> whole = TypedAmount::LeadingWhole(typed);
    // The range is checked in 64 bits before narrowing: 3000000000 gives nothing instead of a
    // wrapped number.
    if (!whole || *whole > std::numeric_limits<int>::max() || *whole < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(*whole);
}

std::optional<QString> ReadFactor(const QString& typed)
{
    // Takes 12, 12.5 and .5, also a number ending in its point, and refuses signs, exponents and
    // commas. At most twelve digits before the point keep the millionths below 10 to the power 18,
    // which fits a qint64.
    static const QRegularExpression number(QStringLiteral("^\\d{1,12}(\\.\\d*)?$|^\\.\\d+$"));
    const QString text = typed.trimmed();
    if (!number.match(text).hasMatch())
        return std::nullopt;
    const std::optional<qint64> scaled = TypedAmount::LeadingScaled(text, kFactorDecimals);
    // Zero in forms such as 0.000 passes the pattern and is stopped here.
    if (!scaled || *scaled <= 0)
        return std::nullopt;
    return FactorText(*scaled);
}

QString FactorText(qint64 millionths)
{
    QString number = QStringLiteral("%1.%2")
                          .arg(millionths / 1000000)
                          .arg(millionths % 1000000, kFactorDecimals, 10, QLatin1Char('0'));
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return number;
}

// NULL reads as a factor of 1. Text that cannot be read gives 0, which ReadFactor refuses, so such
// a unit is listed but cannot be saved until a factor is entered.
QString StoredFactor(const QVariant& stored)
{
    if (stored.isNull())
        return QStringLiteral("1");
    return FactorText(TypedAmount::LeadingScaled(stored.toString(), kFactorDecimals).value_or(0));
}

QString FactorRefusal() { return QStringLiteral("Factor must be a number greater than 0"); }

bool SaveMaster(Kind kind, const MasterRecord& record, int* newId, QString* message)
{
    // The id alone decides between adding and changing, and with it the right asked for; Write
    // makes the same test.
    const bool adding = record.id <= 0;
    if (!mdlPermission::CheckAction(adding ? QStringLiteral("PRODUCT_ADD") : QStringLiteral("PRODUCT_EDIT"), message))
        return false;
    // Trimming comes first so that Refusal judges exactly what Write will store.
    const MasterRecord trimmed = Trimmed(kind, record);
    if (const QString refusal = Refusal(kind, trimmed); !refusal.isEmpty())
        return Refuse(refusal, message);
    QString error;
    // `newId` is to be read only after true, since a failed insert can leave a value in it.
    return Write(kind, trimmed, newId, &error) || Failed(message, error);
}

// Products and sub-categories that point to the master are not touched; a sub-category of an
// inactive category then loads with parentActive false.
bool DeactivateMaster(Kind kind, int id, QString* message)
{
    const KindInfo& info = Info(kind);
    return mdlCatalogDeactivate::Deactivate(info.table, info.idColumn, id, QStringLiteral("PRODUCT_DELETE"),
                                            info.word + QStringLiteral(" made inactive"), message);
}

} // namespace mdlCatalogMaster
