/*
 * Shapes stored policy settings into display rows for one product, and guards the saving of an
 * edited setting. Values and decisions come from the mdlSellingPolicy functions, so the effective
 * column gives the same answer a sale line is checked with. Only the product's own row with its
 * dates and notes is read by SQL here, within gTenantID.
 */
#include "mdlProductPolicyView.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "mdlSellingPolicy.h"
#include "services/mdlPermission.h"

namespace mdlProductPolicyView {

const QString kSelectPolicy = QStringLiteral("Select a policy from the list first.");

namespace {

using namespace mdlSellingPolicy;

QString ValueText(const QVariant& value)
{
    // Null stands for a missing row as well as for a stored NULL, so both show as not set.
    if (value.isNull())
        return QStringLiteral("(not set)");
    return value.toBool() ? QStringLiteral("ALLOW") : QStringLiteral("BLOCK");
}

} // namespace

QList<PolicyRow> PolicyRows(int productId)
{
    if (productId < 1)
        return {};
    const std::pair<QString, const char*> policies[] = {{kZeroPrice, "Sell at price = 0"},
                                                        {kDecimalQty, "Decimal qty (e.g. 1.5)"},
                                                        {kOverSell, "Sell more than stock"},
                                                        {kUnderCost, "Sell below cost"}};
    QList<PolicyRow> rows;
    for (const auto& [key, description] : policies) {
        PolicyRow row{key, QString::fromLatin1(description)};
        row.global = ValueText(GetGlobalPolicyValue(key));
        row.product = ValueText(GetProductPolicyValue(productId, key));
        QString source;
        // The two stored values above ignore the validity dates; this decision applies them. A
        // tenant-wide BLOCK outside its dates still shows BLOCK as global, while a KG product
        // without its own row gets "ALLOW (DEFAULT)" for decimal quantities.
        row.allowed = IsPolicyAllowed(productId, key, &source);
        row.effective = (row.allowed ? QStringLiteral("ALLOW (") : QStringLiteral("BLOCK (")) + source
            + QLatin1Char(')');
        row.notes = ReadProductSetting(productId, key).notes;
        rows << row;
    }
    return rows;
}

ProductSetting ReadProductSetting(int productId, const QString& policyKey)
{
    ProductSetting setting;
    auto rs = OpenRS(QStringLiteral("SELECT IsAllowed, ValidFrom, ValidTo, Notes FROM tbl_ProductPolicy "
                                    "WHERE TenantID = ? AND ProductID = ? AND PolicyKey = ? "
                                    "ORDER BY ProductPolicyID LIMIT 1"),
                     {gTenantID, productId, policyKey});
    // A failed read looks the same as a missing row: found stays false and allowed stays null.
    if (!rs || rs->Eof())
        return setting;
    setting.found = true;
    // A NULL column leaves allowed null with found true, which keeps "use default" apart from an
    // explicit block.
    if (!rs->IsNull(QStringLiteral("IsAllowed")))
        setting.allowed = rs->Int(QStringLiteral("IsAllowed")) != 0;
    setting.validFrom = rs->Date(QStringLiteral("ValidFrom"));
    setting.validTo = rs->Date(QStringLiteral("ValidTo"));
    setting.notes = rs->Text(QStringLiteral("Notes"));
    return setting;
}

// The three refusals here fill `error`; a write that fails later leaves it untouched, so a caller
// must not expect text there after every false.
bool Save(int productId, const QString& policyKey, const ProductSetting& setting, QString* error)
{
    if (policyKey.isEmpty()) {
        *error = kSelectPolicy;
        return false;
    }
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_EDIT"))) {
        *error = QStringLiteral("You don't have permission to edit products");
        return false;
    }
    // SetProductPolicy stores whatever product id it is given, so ownership by the tenant has to
    // be settled before the call.
    if (ExecScalar(QStringLiteral("SELECT ProductID FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                   {productId, gTenantID})
            .isNull()) {
        *error = QStringLiteral("Product not found");
        return false;
    }
    // The engine shows its own message when the write fails.
    return SetProductPolicy(productId, policyKey, setting.allowed, setting.validFrom, setting.validTo,
                            setting.notes.trimmed());
}

} // namespace mdlProductPolicyView
