/*
 * Sets up the shared search dialog for categories and asks for a new one's name, with the text
 * already searched for as the suggestion.
 */
#include "frmCategorySearch.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmCategorySearch);
}

frmCategorySearch::frmCategorySearch(QWidget* parent)
    : frmCatalogSearch("frmCategorySearch", Kind::Category, QStringLiteral("Search Category"),
                       {{QStringLiteral("Code"), 1200}, {QStringLiteral("Category Name"), 4500},
                        {QStringLiteral("Sub-Cats"), 900}},
                       {7560, 5715}, parent)
{
}

bool frmCategorySearch::Prompt(QString* name, QString* code)
{
    // The prompt takes a name only, so the caller's code stays untouched.
    Q_UNUSED(code);
    *name = InputBox(QStringLiteral("Enter new category name:"), QStringLiteral("Add Category"), SearchText()).trimmed();
    // A cancelled box and one holding only spaces both end as an empty name, and so as false.
    return !name->isEmpty();
}
