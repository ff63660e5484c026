#include "frmProductPriceSettingsManager.h"
#include "inventory/mdlProductPriceSettings.h"
#include "widgets/FormRegistry.h"

namespace {

VORN_REGISTER_FORM(frmProductPriceSettingsManager);

// Cells: name, code, category, cost, sale, margin, auto sell, auto cost.
QString PriceSettingsDetail(const QStringList& cells)
{
    return QStringLiteral(" (code: %1, margin %2%)").arg(cells.value(1), cells.value(5));
}

} // namespace

frmProductPriceSettingsManager::frmProductPriceSettingsManager(QWidget* parent)
    : frmProductRuleManager(
          {"frmProductPriceSettingsManager", QStringLiteral("Product Price Settings Manager"),
           QStringLiteral("PRODUCT PRICE SETTINGS MANAGER"),
           QStringLiteral("Search a product, click in the list, then 'Edit Settings' to open the auto-update rules."),
           QStringLiteral("Edit Settings..."), QStringLiteral("frmProductPriceSettings"),
           mdlProductPriceSettings::Filters(), mdlProductPriceSettings::ListSettings, PriceSettingsDetail},
          parent)
{
}
