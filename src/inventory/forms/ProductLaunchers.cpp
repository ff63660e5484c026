/*
 * Registers the product menu's operations by name at program start and runs them when called. Two
 * tables pair each operation with a form: those in kEditors go through LaunchEditor, which asks
 * for a product first, while those in kWorkspaceManagers open in the workspace straight away. Both
 * paths return false only for a form that is not registered.
 */
#include "ProductLaunchers.h"
#include "ProductPick.h"
#include "widgets/FormRegistry.h"
#include "widgets/Workspace.h"

namespace ProductLaunchers {

namespace {

struct EditorLauncher {
    const char* operation;
    const char* form;
};

const EditorLauncher kEditors[] = {
    {"LaunchVariants", "frmProductVariant"},   {"LaunchUOM", "frmProductUOM"},
    {"LaunchCustPrice", "frmProductPricing"},  {"LaunchFreeIssue", "frmProductFreeIssue"},
    {"LaunchSubstitute", "frmProductSubstitute"}, {"LaunchProductPolicy", "frmProductPolicy"},
};

const EditorLauncher kWorkspaceManagers[] = {
    {"OpenProductMarginManager", "frmProductMarginManager"},
    {"OpenProductLoyaltyManager", "frmProductLoyalty"},
};

bool RegisterAll()
{
    for (const EditorLauncher& l : kEditors)
        FormRegistry::RegisterOperation(QString::fromLatin1(l.operation),
                                        [form = QString::fromLatin1(l.form)](const QString&) { return LaunchEditor(form); });
    for (const EditorLauncher& l : kWorkspaceManagers)
        FormRegistry::RegisterOperation(QString::fromLatin1(l.operation), [form = QString::fromLatin1(l.form)](const QString&) {
            if (!FormRegistry::IsRegistered(form))
                return false;
            OpenWorkspaceForm(form);
            return true;
        });
    return true;
}

// Exists for its initialiser: start-up runs RegisterAll through it, and nothing reads the value.
const bool kProductLaunchersRegistered = RegisterAll();

} // namespace

bool LaunchEditor(const QString& formName)
{
    if (!FormRegistry::IsRegistered(formName))
        return false;
    QString displayText;
    const int productId = ProductPick::PickProductForLauncher(&displayText);
    // A cancelled pick counts as handled; false would tell the caller that the form is missing.
    if (productId <= 0)
        return true;
    FormRegistry::ShowDialog(formName, WorkspaceHost(), [&](QWidget* editor) {
        editor->setProperty("mProductID", productId);
        editor->setProperty("mProductName", displayText);
    });
    return true;
}

} // namespace ProductLaunchers
