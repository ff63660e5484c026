/*
 * Supplies the shared rule manager with the margin texts, filters, list query and editor form
 * name; the searching and editing run in the base class.
 */
#include "frmProductMarginManager.h"
#include "inventory/mdlProductMargin.h"
#include "widgets/FormRegistry.h"
#include "widgets/Workspace.h"

namespace {

VORN_REGISTER_FORM(frmProductMarginManager);

// Registered while static objects are initialised, so the operation exists without an instance of
// the form. Its argument is ignored.
const FormRegistry::OperationRegistrar kOpenProductMarginManager("OpenProductMarginManager", [](const QString&) {
    OpenWorkspaceForm(QStringLiteral("frmProductMarginManager"));
    return true;
});

// Cells: name, code, cost, sale, mode, value, basis.
QString MarginDetail(const QStringList& cells)
{
    // value gives an empty string for a missing cell, where indexing would be out of range.
    return QStringLiteral(" (mode: %1, value: %2)").arg(cells.value(4), cells.value(5));
}

} // namespace

frmProductMarginManager::frmProductMarginManager(QWidget* parent)
    : frmProductRuleManager(
          {"frmProductMarginManager", QStringLiteral("Product Margin Manager"), QStringLiteral("PRODUCT MARGIN MANAGER"),
           QStringLiteral("Search a product, see current margin settings, click 'Set Margin...' to edit."),
           QStringLiteral("Set Margin..."), QStringLiteral("frmProductMargin"), mdlProductMargin::Filters(),
           mdlProductMargin::ListRules, MarginDetail},
          parent)
{
}
