#include "frmSubCategorySearch.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"
#include <QLabel>

namespace {
VORN_REGISTER_FORM(frmSubCategorySearch);
}

frmSubCategorySearch::frmSubCategorySearch(QWidget* parent)
    : frmCatalogSearch("frmSubCategorySearch", Kind::SubCategory, QStringLiteral("Search Sub-Category"),
                       {{QStringLiteral("Code"), 1200}, {QStringLiteral("Sub-Category"), 3500},
                        {QStringLiteral("Parent Category"), 1900}},
                       {6975, 5580}, parent)
{
    lblParent->show();
}

void frmSubCategorySearch::LoadForParent(int categoryID)
{
    m_parentCategoryID = categoryID;
}

void frmSubCategorySearch::showEvent(QShowEvent* event)
{
    lblParent->setText(m_parentCategoryID <= 0
                           ? QStringLiteral("(no parent selected - showing all sub-categories)")
                           : QStringLiteral("Parent: ") + mdlCatalogPick::CategoryName(m_parentCategoryID));
    frmCatalogSearch::showEvent(event);
}

QString frmSubCategorySearch::QuickAddRefusal() const
{
    return m_parentCategoryID <= 0 ? QStringLiteral("Please select a parent category first.") : QString();
}

bool frmSubCategorySearch::Prompt(QString* name, QString* code)
{
    Q_UNUSED(code);
    *name = InputBox(QStringLiteral("Enter new sub-category name:"), QStringLiteral("Add Sub-Category"), SearchText())
                .trimmed();
    return !name->isEmpty();
}
