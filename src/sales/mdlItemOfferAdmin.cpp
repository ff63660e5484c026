#include "sales/mdlItemOfferAdmin.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "inventory/mdlProductEditing.h"
#include "pricing/mdlProductPricing.h"
#include "services/mdlPermission.h"

namespace mdlItemOfferAdmin {

namespace {

const mdlSalesRuleStore::RuleTable kItemOffers{"tbl_ItemOffer", "OfferID", "PRODUCT_EDIT", "CreatedBy"};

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
    mdlSalesRuleStore::Values values;
    values.Add("OfferName", name);
    values.Add("ScopeType", offer.scopeType);
    values.Add("ScopeValue", offer.scopeValue.trimmed());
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

QString ScopeHint(const QString& scopeType)
{
    const QString scope = scopeType.trimmed().toUpper();
    if (scope == QLatin1String("ALL"))
        return QStringLiteral("(no value needed)");
    if (scope == QLatin1String("PRODUCT"))
        return QStringLiteral("(pick a product)");
    if (scope == QLatin1String("CATEGORY"))
        return QStringLiteral("(pick or type category name)");
    if (scope == QLatin1String("SUPPLIER"))
        return QStringLiteral("(pick a supplier)");
    return {};
}

QList<mdlListRows::Column> Columns()
{
    return {{QStringLiteral("Offer Name"), false, 2800}, {QStringLiteral("Scope"), false, 1400},
            {QStringLiteral("Scope Value"), false, 1800}, {QStringLiteral("Min Qty"), true, 1100},
            {QStringLiteral("Min Line Total"), true, 1500}, {QStringLiteral("Disc Type"), false, 1200},
            {QStringLiteral("Value"), true, 1100},        {QStringLiteral("Priority"), true, 1000}};
}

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
    for (db::Recordset& r = *rs; !r.Eof(); r.MoveNext())
        rows->append({r.Int(QStringLiteral("OfferID")),
                      {r.Text(QStringLiteral("OfferName")), r.Text(QStringLiteral("ScopeType")),
                       r.Text(QStringLiteral("ScopeValue")), mdlListRows::GroupedUpToTwo(r.Money(QStringLiteral("MinQty"))),
                       mdlListRows::Money(r.Money(QStringLiteral("MinLineTotal"))), r.Text(QStringLiteral("DiscountType")),
                       mdlListRows::Money(r.Money(QStringLiteral("DiscountValue"))),
                       QString::number(r.Int(QStringLiteral("Priority")))}});
    return true;
}

std::optional<Offer> Load(int offerId)
{
    const auto rs = mdlSalesRuleStore::LoadRow(kItemOffers, offerId);
    if (!rs)
        return std::nullopt;
    return Offer{rs->Text(QStringLiteral("OfferName")),
                 rs->Text(QStringLiteral("ScopeType"), QStringLiteral("ALL")),
                 rs->Text(QStringLiteral("ScopeValue")),
                 mdlListRows::Plain(rs->Money(QStringLiteral("MinQty"))),
                 mdlListRows::Plain(rs->Money(QStringLiteral("MinLineTotal"))),
                 rs->Text(QStringLiteral("DiscountType")),
                 mdlListRows::Plain(rs->Money(QStringLiteral("DiscountValue"))),
                 QString::number(rs->IsNull(QStringLiteral("Priority")) ? 1 : rs->Int(QStringLiteral("Priority"))),
                 mdlProductEditing::StoredDay(*rs, QStringLiteral("ValidFrom")),
                 mdlProductEditing::StoredDay(*rs, QStringLiteral("ValidTo"))};
}

int Add(const Offer& offer, QString* message)
{
    const auto values = ItemOfferValues(offer, message);
    return values && MaySetOffers(message) ? mdlSalesRuleStore::Insert(kItemOffers, *values,
                                              QStringLiteral("Item offer added: ") + offer.name.trimmed(), message)
                  : 0;
}

bool Update(int offerId, const Offer& offer, QString* message)
{
    const auto values = ItemOfferValues(offer, message);
    return values && MaySetOffers(message)
        && mdlSalesRuleStore::Update(kItemOffers, offerId, *values,
                                     QStringLiteral("Item offer updated: ") + offer.name.trimmed(), message);
}

bool Delete(int offerId, QString* message)
{
    return mdlSalesRuleStore::Deactivate(kItemOffers, offerId, QStringLiteral("Item offer deleted"), message);
}

} // namespace mdlItemOfferAdmin
