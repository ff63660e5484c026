/*
 * Defines the tables for categories, sub-categories, units and stock transfers, and fills the
 * first three per tenant. Masters come from two sources, the texts already stored on products and
 * fixed default lists, and both go through the same FindOrAdd functions. Those keep three outcomes
 * apart: a positive ID, 0 for a refused text, and an empty optional for a failed statement. The
 * batch functions stop a tenant only on the last, while the public GetOrCreate functions fold it
 * into 0. The tables must exist before anything is migrated or seeded.
 */
#include "mdlInitDBMasters.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include <optional>

namespace mdlInitDBMasters {

namespace {

// Widths of the master texts; a text that does not fit is refused, not cut.
constexpr int kCodeSize = 50;
// These widths serve both the column definitions and the checks before an insert, so a change here
// moves the two together. A database column that already exists has to be as wide as well.
constexpr int kNameSize = 200;
constexpr int kUnitCodeSize = 20;
constexpr int kUnitNameSize = 100;
constexpr int kUnitSymbolSize = 20;
// Smaller than kCodeSize, so a derived code passes the width check and only a code given by the
// caller can be refused for its length.
constexpr int kDerivedCodeSize = 20;

constexpr const char* kDefaultCategories[] = {"General",  "Electronics", "Clothing",  "Food",
                                              "Beverage", "Stationery",  "Hardware",  "Cosmetics",
                                              "Pharmacy", "Other"};

struct DefaultUnit {
    const char* code;
    const char* name;
    const char* symbol;
};

constexpr DefaultUnit kDefaultUnits[] = {
    {"PCS", "Pieces", "pcs"}, {"BOX", "Box", "box"},     {"SET", "Set", "set"},
    {"PACK", "Pack", "pk"},   {"DOZEN", "Dozen", "dz"},  {"KG", "Kilogram", "kg"},
    {"GRAM", "Gram", "g"},    {"LITRE", "Litre", "L"},   {"ML", "Millilitre", "ml"},
    {"METRE", "Metre", "m"},  {"CM", "Centimetre", "cm"}, {"ROLL", "Roll", "roll"},
};

db::Index PlainIndex(const QString& name, const QStringList& columns)
{
    db::Index index;
    index.name = name;
    index.columns = columns;
    return index;
}

// First column of the first row as an ID: 0 for no row or NULL, nothing when the
// statement failed.
std::optional<int> ScalarId(const QString& sql, const QVariantList& params)
{
    const std::optional<db::Recordset> rs = gConn.Query(sql, params);
    if (!rs)
        return std::nullopt;
    // Zero is free to mean "no row" because the callers treat only positive values as IDs.
    return rs->Eof() ? 0 : NZ(rs->Value(0), 0).toInt();
}

// An insert that yields no positive ID counts as a failure, so 0 keeps its one meaning of a
// refused text in the functions that call this.
std::optional<int> InsertId(const QString& sql, const QVariantList& params, const QString& key)
{
    const qint64 id = gConn.InsertReturningId(sql, params, key);
    if (id <= 0)
        return std::nullopt;
    return static_cast<int>(id);
}

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// "Soft Drinks" -> "SOFTDRINKS", at most 20 characters.
QString DerivedCode(const QString& name)
{
    // The cut comes last, after the spaces are gone and the case is changed, so the limit holds
    // for the final text.
    return QString(name).remove(QLatin1Char(' ')).toUpper().left(kDerivedCodeSize);
}

// The get-or-create steps: the master's ID, 0 when none can be added (blank or too
// long a text), nothing when a statement failed.
std::optional<int> FindOrAddCategory(int tenantId, const QString& name, const QString& code)
{
    // Blank text is refused before any query. The name itself is not trimmed here, only tested, so
    // a caller that wants it trimmed does that first.
    if (IsBlank(name))
        return 0;
    // The search goes by name alone, whether the category is active or not. If "Food" exists with
    // another code, its ID is returned and the code passed in is ignored. Of several with the same
    // name the lowest ID wins.
    const std::optional<int> found = ScalarId(
        "SELECT CategoryID FROM tbl_Category WHERE TenantID = ? AND CategoryName = ? "
        "ORDER BY CategoryID LIMIT 1",
        {tenantId, name});
    // Both a failed search and a hit end here; only a clean "no row" goes on to the insert. Adding
    // after a failed search could create a duplicate.
    if (!found || *found > 0)
        return found;
    const QString useCode = code.isEmpty() ? DerivedCode(name) : code;
    if (name.size() > kNameSize || useCode.size() > kCodeSize)
        return 0;
    return InsertId("INSERT INTO tbl_Category (TenantID, CategoryCode, CategoryName, IsActive) "
                    "VALUES (?, ?, ?, 1)",
                    {tenantId, useCode, name}, "CategoryID");
}

std::optional<int> FindOrAddSubCategory(int tenantId, int categoryId, const QString& name,
                                        const QString& code)
{
    // A category ID of 0 is what a refused category yields, so the sub-category is then refused
    // too instead of being stored without a parent.
    if (IsBlank(name) || categoryId <= 0)
        return 0;
    // The parent is part of the search: "Other" under category 3 and "Other" under category 7 are
    // two separate rows.
    const std::optional<int> found = ScalarId(
        "SELECT SubCategoryID FROM tbl_SubCategory WHERE TenantID = ? AND CategoryID = ? "
        "AND SubCategoryName = ? ORDER BY SubCategoryID LIMIT 1",
        {tenantId, categoryId, name});
    if (!found || *found > 0)
        return found;
    const QString useCode = code.isEmpty() ? DerivedCode(name) : code;
    if (name.size() > kNameSize || useCode.size() > kCodeSize)
        return 0;
    return InsertId("INSERT INTO tbl_SubCategory (TenantID, CategoryID, SubCategoryCode, "
                    "SubCategoryName, IsActive) VALUES (?, ?, ?, ?, 1)",
                    {tenantId, categoryId, useCode, name}, "SubCategoryID");
}

std::optional<int> FindOrAddUnit(int tenantId, const QString& code, const QString& name,
                                 const QString& symbol)
{
    if (IsBlank(code) || IsBlank(name))
        return 0;
    // Either the code or the name is enough for a match. Asking for code "PCS" with name "Piece"
    // returns an existing "PCS" / "Pieces" unit instead of adding a second one.
    const std::optional<int> found = ScalarId(
        "SELECT UnitID FROM tbl_Unit WHERE TenantID = ? AND (UnitCode = ? OR UnitName = ?) "
        "ORDER BY UnitID LIMIT 1",
        {tenantId, code, name});
    if (!found || *found > 0)
        return found;
    // The symbol falls back to the code before the widths are checked, so the check sees the text
    // that would be stored.
    const QString useSymbol = symbol.isEmpty() ? code : symbol;
    if (code.size() > kUnitCodeSize || name.size() > kUnitNameSize
        || useSymbol.size() > kUnitSymbolSize)
        return 0;
    return InsertId("INSERT INTO tbl_Unit (TenantID, UnitCode, UnitName, UnitSymbol, "
                    "ConversionFactor, IsActive) VALUES (?, ?, ?, ?, 1, 1)",
                    {tenantId, code, name, useSymbol}, "UnitID");
}

// Runs a query of one tenant's rows and hands each row to `visit`; false on the
// first failure.
template <typename Visit>
bool ForEachRow(const QString& sql, int tenantId, Visit visit)
{
    // The tenant is the only parameter bound, so the SQL must contain exactly one placeholder.
    std::optional<db::Recordset> rs = gConn.Query(sql, {tenantId});
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext()) {
        // The visitor's false ends the loop at once and is passed on, which lets the caller chain
        // its steps with &&.
        if (!visit(*rs))
            return false;
    }
    return true;
}

// Links the tenant's products that have no master of one kind to the master
// (alias m) that `match` finds for them; one statement for all products.
bool LinkProducts(int tenantId, const QString& idColumn, const QString& masterTable,
                  const QString& match)
{
    // The same fragment is used for picking the master and for the EXISTS test, so the two cannot
    // disagree. `match` may refer to m and to tbl_Product of the outer update.
    const QString from = QStringLiteral("FROM %1 m WHERE m.TenantID = tbl_Product.TenantID AND %2")
                             .arg(masterTable, match);
    // Without the EXISTS a product that has no matching master would have its column overwritten
    // with NULL. A link already set is left alone by the COALESCE test, and MIN settles on the
    // lowest ID where several masters match.
    return gConn.Execute(QStringLiteral("UPDATE tbl_Product SET %1 = (SELECT MIN(m.%1) %2) "
                                        "WHERE TenantID = ? AND COALESCE(%1, 0) = 0 "
                                        "AND EXISTS (SELECT 1 %2)")
                             .arg(idColumn, from),
                         {tenantId});
}

// Masters for one tenant's product texts, then the links; all or nothing.
bool MigrateTenantProductCategories(int tenantId)
{
    db::Transaction tx(gConn);
    // The steps are chained with &&, so a failed one skips all that follow. Each kind needs its
    // masters before its links, and the sub-categories read the CategoryID that the first link
    // step has just written.
    const bool done =
        ForEachRow("SELECT DISTINCT Category FROM tbl_Product WHERE TenantID = ? "
                   "AND COALESCE(Category, '') <> '' AND COALESCE(CategoryID, 0) = 0",
                   tenantId,
                   [tenantId](const db::Recordset& rs) {
                       // has_value() is also true for 0. A category text of 201 characters is
                       // refused, but the other texts of the tenant still get their masters; only
                       // a failed statement stops the run.
                       return FindOrAddCategory(tenantId, rs.Text("Category").trimmed(), {})
                           .has_value();
                   })
        && LinkProducts(tenantId, "CategoryID", "tbl_Category",
                        "m.CategoryName = tbl_Product.Category")
        // Sub-categories only under a category, so after the category links.
        && ForEachRow("SELECT DISTINCT SubCategory, CategoryID FROM tbl_Product WHERE TenantID = ? "
                      "AND COALESCE(SubCategory, '') <> '' AND COALESCE(CategoryID, 0) > 0 "
                      "AND COALESCE(SubCategoryID, 0) = 0",
                      tenantId,
                      [tenantId](const db::Recordset& rs) {
                          // The row pairs the text with its category, so the same sub-category
                          // text under two categories is visited twice and gives two masters.
                          return FindOrAddSubCategory(tenantId, rs.Int("CategoryID"),
                                                      rs.Text("SubCategory").trimmed(), {})
                              .has_value();
                      })
        && LinkProducts(tenantId, "SubCategoryID", "tbl_SubCategory",
                        "m.CategoryID = tbl_Product.CategoryID "
                        "AND m.SubCategoryName = tbl_Product.SubCategory")
        // A unit text becomes the unit's code, name and symbol.
        && ForEachRow("SELECT DISTINCT UnitOfMeasure FROM tbl_Product WHERE TenantID = ? "
                      "AND COALESCE(UnitOfMeasure, '') <> '' AND COALESCE(UnitID, 0) = 0",
                      tenantId,
                      [tenantId](const db::Recordset& rs) {
                          // The text serves as code too, so the narrower limit of 20 characters
                          // for codes applies to it, not the 100 for names.
                          const QString unit = rs.Text("UnitOfMeasure").trimmed();
                          return FindOrAddUnit(tenantId, unit, unit, {}).has_value();
                      })
        && LinkProducts(tenantId, "UnitID", "tbl_Unit", "m.UnitName = tbl_Product.UnitOfMeasure");
    // The commit is reached only when every step succeeded, and its own failure is reported as
    // well.
    return done && tx.Commit();
}

bool SeedTenantCategoryDefaults(int tenantId)
{
    // Defaults that are already there are found and reused, so running this again adds no second
    // copy. Leaving early on a failure skips the commit.
    db::Transaction tx(gConn);
    for (const char* name : kDefaultCategories) {
        // The empty code makes FindOrAddCategory derive one, so "General" is stored with the code
        // "GENERAL".
        if (!FindOrAddCategory(tenantId, QString::fromLatin1(name), {}).has_value())
            return false;
    }
    for (const DefaultUnit& unit : kDefaultUnits) {
        if (!FindOrAddUnit(tenantId, QString::fromLatin1(unit.code), QString::fromLatin1(unit.name),
                           QString::fromLatin1(unit.symbol))
                 .has_value())
            return false;
    }
    return tx.Commit();
}

} // namespace

// The texts that the FindOrAdd functions check take their widths from the constants above, whereas
// Description and UnitType have literal widths because nothing here writes them. ConversionFactor
// defaults to 1, the same value FindOrAddUnit inserts.
QList<db::TableDef> CategoryTableDefs()
{
    using namespace db;
    return {
        {"tbl_Category",
         {Key("CategoryID"), Int("TenantID").NotNull(), Text("CategoryCode", kCodeSize),
          Text("CategoryName", kNameSize).NotNull(), Text("Description", 500),
          Int("DisplayOrder", "0"), Bit("IsActive", "1"), DateTime("CreatedDate", kDefaultNow),
          Int("CreatedBy"), DateTime("ModifiedDate"), Int("ModifiedBy")},
         {PlainIndex("IX_Category_Tenant", {"TenantID", "IsActive"})}},
        {"tbl_SubCategory",
         {Key("SubCategoryID"), Int("TenantID").NotNull(), Int("CategoryID").NotNull(),
          Text("SubCategoryCode", kCodeSize), Text("SubCategoryName", kNameSize).NotNull(),
          Text("Description", 500), Int("DisplayOrder", "0"), Bit("IsActive", "1"),
          DateTime("CreatedDate", kDefaultNow), Int("CreatedBy"), DateTime("ModifiedDate"),
          Int("ModifiedBy")},
         {PlainIndex("IX_SubCategory_Cat", {"CategoryID", "IsActive"})}},
        {"tbl_Unit",
         {Key("UnitID"), Int("TenantID").NotNull(), Text("UnitCode", kUnitCodeSize).NotNull(),
          Text("UnitName", kUnitNameSize).NotNull(), Text("UnitSymbol", kUnitSymbolSize),
          Int("BaseUnitID"), Dec("ConversionFactor", 18, 6, "1"), Text("UnitType", 50),
          Bit("IsActive", "1"), DateTime("CreatedDate", kDefaultNow), Int("CreatedBy"),
          DateTime("ModifiedDate"), Int("ModifiedBy")},
         {PlainIndex("IX_Unit_Tenant", {"TenantID", "IsActive"})}},
    };
}

// A line has no TenantID of its own and gets its tenant through TransferID. A new transfer starts
// as DRAFT, quoted inside the string because defaults are SQL text. ReceivedQuantity has no
// default, so a line not yet received can be told from one received with quantity 0.
QList<db::TableDef> StockTransferTableDefs()
{
    using namespace db;
    return {
        {"tbl_StockTransfer",
         {Key("TransferID"), Int("TenantID").NotNull(), Text("TransferNumber", 50),
          DateTime("TransferDate", kDefaultNow), Int("FromBranchID"), Int("ToBranchID"),
          Text("Reason", 500), Text("Status", 30, "'DRAFT'"), Int("ApprovedBy"),
          DateTime("ApprovedDate"), Int("PostedBy"), DateTime("PostedDate"), Int("CreatedBy"),
          DateTime("CreatedDate", kDefaultNow), DateTime("InTransitDate"), DateTime("ReceivedDate"),
          Int("ReceivedBy"), DateTime("CancelledDate"), Int("CancelledBy")},
         {}},
        {"tbl_StockTransferLine",
         {Key("TransferLineID"), Int("TransferID").NotNull(), Int("ProductID").NotNull(),
          Dec("Quantity", 18, 4, "0"), Text("Notes", 500), Text("BatchCode", 50),
          // The cost a shipped line left its source at, which it reaches the destination with.
          Money("UnitCost", "0"),
          // The expiry of the batch a shipped line carries, which the destination's batch row takes.
          DateTime("ExpiryDate"),
          // What a shipped line took out of its source to the cent, held in transit until received;
          // empty on lines shipped before transit was journalled.
          Money("ShippedValue"), Dec("ReceivedQuantity", 18, 4)},
         {}},
    };
}

void CreateCategoryTables() { db::EnsureTables(CategoryTableDefs()); }

void CreateStockTransferTables()
{
    db::EnsureTables(StockTransferTableDefs());
}

void MigrateProductCategories()
{
    // The tenants are taken from the products, not from tbl_Tenant, so a tenant without products
    // costs nothing.
    const std::optional<db::Recordset> tenants =
        gConn.Query("SELECT DISTINCT TenantID FROM tbl_Product WHERE TenantID IS NOT NULL");
    if (!tenants)
        return;
    // The loop walks a copy because the optional is const and MoveNext changes the recordset it is
    // called on.
    for (db::Recordset rs = *tenants; !rs.Eof(); rs.MoveNext()) {
        const int tenantId = rs.Int("TenantID");
        // The result is not used, so one tenant's failure does not hold up the others. Its
        // products still lack their IDs and are selected again at the next call.
        if (tenantId > 0)
            MigrateTenantProductCategories(tenantId);
    }
}

void SeedCategoryDefaults()
{
    // Only active tenants are seeded; one activated later gets its defaults the next time this
    // runs.
    const std::optional<db::Recordset> tenants =
        gConn.Query("SELECT TenantID FROM tbl_Tenant WHERE IsActive = 1");
    if (!tenants)
        return;
    // A tenant whose defaults fail is left for the next start-up; the others go on.
    for (db::Recordset rs = *tenants; !rs.Eof(); rs.MoveNext())
        SeedTenantCategoryDefaults(rs.Int("TenantID"));
}

// A result of 0 covers both a refused text and a failed statement, so it must not be stored as an
// ID. No transaction is opened here.
int GetOrCreateCategory(int tenantId, const QString& name, const QString& code)
{
    return FindOrAddCategory(tenantId, name, code).value_or(0);
}

// The result of GetOrCreateCategory can be passed straight in: if that was 0, this returns 0
// without a query.
int GetOrCreateSubCategory(int tenantId, int categoryId, const QString& name, const QString& code)
{
    return FindOrAddSubCategory(tenantId, categoryId, name, code).value_or(0);
}

// An existing unit is returned as it stands; the name and symbol passed in do not update it.
int GetOrCreateUnit(int tenantId, const QString& code, const QString& name, const QString& symbol)
{
    return FindOrAddUnit(tenantId, code, name, symbol).value_or(0);
}

} // namespace mdlInitDBMasters
