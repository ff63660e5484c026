/*
 * Checks typed item offers, stores them in tbl_ItemOffer and turns stored rows back into text for
 * listing and editing. Add and Update share one path: ItemOfferValues validates the text and
 * builds the column values, MaySetOffers checks the right, and mdlSalesRuleStore writes. A PRODUCT
 * scope is kept as the product's id but typed and shown as its code, so ScopeProduct translates on
 * the way in and ScopeCodes on the way out. List and Load read a missing scope as ALL and a
 * missing priority as 1.
 */
#include "sales/mdlItemOfferAdmin.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProduct.h"
#include "inventory/mdlProductEditing.h"
#include "pricing/mdlProductPricing.h"
#include "services/mdlPermission.h"
#include <QHash>

namespace mdlItemOfferAdmin {

namespace {

// The one description of the table passed to LoadRow, Insert, Update and Deactivate, so loading
// and writing agree on the table and its key column.
const mdlSalesRuleStore::RuleTable kItemOffers{"tbl_ItemOffer", "OfferID", "PRODUCT_EDIT", "CreatedBy"};

// Decides whether a scope value is a product id, for saving, listing and loading alike. These must
// agree, or an id would be shown raw or a code stored where an id belongs.
bool IsProductScope(const QString& scopeType)
{
    return scopeType.trimmed().toUpper() == QLatin1String("PRODUCT");
}

// The tenant's product a typed scope value names: by its code or barcode, else by its whole
// name; the offer keeps its id, which its rule matches.
std::optional<int> ScopeProduct(const QString& typed, QString* message)
{
    const QString value = typed.trimmed();
    if (value.isEmpty()) {
        *message = QStringLiteral("Pick a product, or type its code, name or barcode.");
        return std::nullopt;
    }
    // A code or barcode match wins over a name, so a text that is one product's code and another's
    // name picks the first. When nothing is found the name is tried.
    if (auto byCode = mdlProduct::GetProductByCode(value); byCode && !byCode->Eof())
        return byCode->Int(QStringLiteral("ProductID"));
    // Two rows are enough to tell a unique name from a shared one. Case is ignored, and a product
    // whose IsActive is null counts as active.
    auto byName = gConn.Query(QStringLiteral("SELECT ProductID FROM tbl_Product WHERE TenantID = ? "
                                             "AND UPPER(ProductName) = UPPER(?) AND COALESCE(IsActive, 1) = 1 "
                                             "ORDER BY ProductID LIMIT 2"),
                              {gTenantID, value}, message);
    if (!byName)
        return std::nullopt;
    const int id = byName->Eof() ? 0 : byName->Int(QStringLiteral("ProductID"));
    // Stepping to the second row must come before asking for the end: only then does Eof() mean
    // the name was unique. The id test comes first, so an empty result isn't stepped. With two
    // products named "Tea", id is above 0 but a row remains, and the message asks for the code.
    if (id > 0 && (byName->MoveNext(), byName->Eof()))
        return id;
    *message = id > 0 ? QStringLiteral("Several products are named \"%1\": type its code.").arg(value)
                      : QStringLiteral("No product has the code, name or barcode \"%1\".").arg(value);
    return std::nullopt;
}

// The codes of the tenant's products kept as PRODUCT scopes, by their stored ids.
QHash<QString, QString> ScopeCodes(const QStringList& ids)
{
    QHash<QString, QString> codes;
    QVariantList params{gTenantID};
    QStringList marks;
    // Each accepted id adds one value and one placeholder together, which keeps their counts equal
    // after the leading tenant. Text that isn't a positive number is passed over and gets no code.
    for (const QString& id : ids) {
        bool numeric = false;
        const int value = id.trimmed().toInt(&numeric);
        if (numeric && value > 0) {
            params << value;
            marks << QStringLiteral("?");
        }
    }
    // Without this return the statement would end in "IN ()", which isn't valid in standard SQL.
    if (marks.isEmpty())
        return codes;
    auto rs = gConn.Query(QStringLiteral("SELECT ProductID, ProductCode FROM tbl_Product WHERE TenantID = ? "
                                         "AND ProductID IN (%1)")
                              .arg(marks.join(QLatin1Char(','))),
                          params);
    // Keys are the ids printed afresh, such as "42", so callers trim the stored value before
    // looking it up. On a failed read the hash stays empty and callers fall back to the stored
    // value.
    for (; rs && !rs->Eof(); rs->MoveNext())
        codes.insert(QString::number(rs->Int(QStringLiteral("ProductID"))), rs->Text(QStringLiteral("ProductCode")));
    return codes;
}

// Turns the typed fields into column values, or returns nothing when a check fails. The text
// checks run first and are judged together at Ok(), so the product lookup runs only for an offer
// whose other fields passed.
std::optional<mdlSalesRuleStore::Values> ItemOfferValues(const Offer& offer, QString* message)
{
    const QString name = offer.name.trimmed();
    mdlSalesRuleStore::Reader read(message);
    read.Required(name, QStringLiteral("Enter an offer name."));
    read.Required(offer.discountValue, QStringLiteral("Disc value must be numeric."));
    const Currency discount = read.Number(offer.discountValue,
                                          mdlSalesRuleStore::Discount(offer.discountType, QStringLiteral("Disc value")));
    const Currency minQty = read.Number(offer.minQty, mdlSalesRuleStore::NonNegative(QStringLiteral("Min Qty")));
    const Currency minLineTotal =
        read.Number(offer.minLineTotal, mdlSalesRuleStore::NonNegative(QStringLiteral("Min Line Total")));
    const int priority = read.Whole(offer.priority, mdlSalesRuleStore::Priority(1));
    if (!read.Ok())
        return std::nullopt;
    QString scopeValue = offer.scopeValue.trimmed();
    if (IsProductScope(offer.scopeType)) {
        const std::optional<int> product = ScopeProduct(scopeValue, message);
        if (!product)
            return std::nullopt;
        // The typed text is replaced by the id: a code "A-7" belonging to product 42 is stored as
        // "42", so a later change of the code doesn't detach the offer. Other scopes keep their
        // trimmed text.
        scopeValue = QString::number(*product);
    }
    mdlSalesRuleStore::Values values;
    values.Add("OfferName", name);
    values.Add("ScopeType", offer.scopeType);
    values.Add("ScopeValue", scopeValue);
    values.Add("MinQty", QVariant::fromValue(minQty));
    values.Add("MinLineTotal", QVariant::fromValue(minLineTotal));
    values.Add("DiscountType", offer.discountType);
    values.Add("DiscountValue", QVariant::fromValue(discount));
    values.Add("Priority", priority);
    values.Add("ValidFrom", mdlProductEditing::DayOrNull(offer.validFrom));
    values.Add("ValidTo", mdlProductEditing::DayOrNull(offer.validTo));
    return values;
}

// An offer is money given to buyers, agreed as a quotation is, by the manager who approves one.
bool MaySetOffers(QString* message)
{
    return mdlPermission::CheckRight(mdlProductPricing::kPriceRight, QStringLiteral("An item offer"), message);
}

} // namespace

QStringList ScopeTypes()
{
    return {QStringLiteral("ALL"), QStringLiteral("PRODUCT"), QStringLiteral("CATEGORY"), QStringLiteral("SUPPLIER")};
}

QStringList DiscountTypes()
{
    return {QStringLiteral("PERCENT"), QStringLiteral("FIXED")};
}

// Ignores case and outer spaces; a type outside the four gets an empty hint.
QString ScopeHint(const QString& scopeType)
{
    const QString scope = scopeType.trimmed().toUpper();
    if (scope == QLatin1String("ALL"))
        return QStringLiteral("(no value needed)");
    if (scope == QLatin1String("PRODUCT"))
        return QStringLiteral("(pick, or type a code, name or barcode)");
    if (scope == QLatin1String("CATEGORY"))
        return QStringLiteral("(pick or type category name)");
    if (scope == QLatin1String("SUPPLIER"))
        return QStringLiteral("(pick a supplier)");
    return {};
}

// The order must match the cells List builds for each row, since these are paired by position; the
// flag is true for the number columns.
QList<mdlListRows::Column> Columns()
{
    return {{QStringLiteral("Offer Name"), false, 2800}, {QStringLiteral("Scope"), false, 1400},
            {QStringLiteral("Scope Value"), false, 1800}, {QStringLiteral("Min Qty"), true, 1100},
            {QStringLiteral("Min Line Total"), true, 1500}, {QStringLiteral("Disc Type"), false, 1200},
            {QStringLiteral("Value"), true, 1100},        {QStringLiteral("Priority"), true, 1000}};
}

// Reads the offers in two passes: the first gathers the product ids so their codes come from a
// single query, the second builds the rows. `rows` is cleared before the read, so a failure leaves
// it empty instead of showing old offers.
bool List(QList<mdlSalesRuleStore::ListRow>* rows, QString* error)
{
    rows->clear();
    auto rs = gConn.Query(
        QStringLiteral("SELECT OfferID, OfferName, COALESCE(ScopeType, 'ALL') AS ScopeType, ScopeValue, MinQty, "
                       "MinLineTotal, DiscountType, DiscountValue, COALESCE(Priority, 1) AS Priority FROM tbl_ItemOffer "
                       "WHERE TenantID = ? AND COALESCE(IsActive, 1) = 1 "
                       "ORDER BY COALESCE(Priority, 1) DESC, OfferName, OfferID"),
        {gTenantID}, error);
    if (!rs)
        return false;
    QStringList productIds;
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext())
        if (IsProductScope(r.Text(QStringLiteral("ScopeType"))))
            productIds << r.Text(QStringLiteral("ScopeValue"));
    // A product is listed by its code, as it is typed; the stored id means nothing to the owner.
    const QHash<QString, QString> codes = ScopeCodes(productIds);
    // The first pass leaves the recordset at its end, so without this the second loop would add no
    // rows.
    rs->MoveFirst();
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext()) {
        const QString value = r.Text(QStringLiteral("ScopeValue"));
        // A product whose code wasn't found is listed by its stored value, so the offer still
        // appears.
        const QString shown = IsProductScope(r.Text(QStringLiteral("ScopeType"))) ? codes.value(value.trimmed(), value) : value;
        rows->append({r.Int(QStringLiteral("OfferID")),
                      {r.Text(QStringLiteral("OfferName")), r.Text(QStringLiteral("ScopeType")),
                       shown, mdlListRows::GroupedUpToTwo(r.Money(QStringLiteral("MinQty"))),
                       mdlListRows::Money(r.Money(QStringLiteral("MinLineTotal"))), r.Text(QStringLiteral("DiscountType")),
                       mdlListRows::Money(r.Money(QStringLiteral("DiscountValue"))),
                       QString::number(r.Int(QStringLiteral("Priority")))}});
    }
    return true;
}

// Fills the offer by position, so the order here must follow the fields of Offer. A PRODUCT id
// comes back as its code, the form ScopeProduct accepts: id 42 loads as "A-7", and saving it looks
// the code up again.
std::optional<Offer> Load(int offerId)
{
    const auto rs = mdlSalesRuleStore::LoadRow(kItemOffers, offerId);
    if (!rs)
        return std::nullopt;
    const QString scopeType = rs->Text(QStringLiteral("ScopeType"), QStringLiteral("ALL"));
    const QString scopeValue = rs->Text(QStringLiteral("ScopeValue"));
    return Offer{rs->Text(QStringLiteral("OfferName")),
                 scopeType,
                 IsProductScope(scopeType) ? ScopeCodes({scopeValue}).value(scopeValue.trimmed(), scopeValue) : scopeValue,
                 mdlListRows::Plain(rs->Money(QStringLiteral("MinQty"))),
                 mdlListRows::Plain(rs->Money(QStringLiteral("MinLineTotal"))),
                 rs->Text(QStringLiteral("DiscountType")),
                 mdlListRows::Plain(rs->Money(QStringLiteral("DiscountValue"))),
                 QString::number(rs->IsNull(QStringLiteral("Priority")) ? 1 : rs->Int(QStringLiteral("Priority"))),
                 mdlProductEditing::StoredDay(*rs, QStringLiteral("ValidFrom")),
                 mdlProductEditing::StoredDay(*rs, QStringLiteral("ValidTo"))};
}

// The fields are checked before the right, so a wrong entry is reported first. Returns 0 without
// reaching Insert when either check fails.
int Add(const Offer& offer, QString* message)
{
    const auto values = ItemOfferValues(offer, message);
    return values && MaySetOffers(message) ? mdlSalesRuleStore::Insert(kItemOffers, *values,
                                              QStringLiteral("Item offer added: ") + offer.name.trimmed(), message)
                  : 0;
}

// The checks run in the same order as in Add, and && stops at the first failure, so the row stays
// untouched unless both pass.
bool Update(int offerId, const Offer& offer, QString* message)
{
    const auto values = ItemOfferValues(offer, message);
    return values && MaySetOffers(message)
        && mdlSalesRuleStore::Update(kItemOffers, offerId, *values,
                                     QStringLiteral("Item offer updated: ") + offer.name.trimmed(), message);
}

// Goes through Deactivate with the same table description; List shows offers whose IsActive is 1
// or null.
bool Delete(int offerId, QString* message)
{
    return mdlSalesRuleStore::Deactivate(kItemOffers, offerId, QStringLiteral("Item offer deleted"), message);
}

} // namespace mdlItemOfferAdmin
