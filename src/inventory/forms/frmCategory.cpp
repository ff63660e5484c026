/*
 * Describes the category list and its edit boxes to frmCatalogMaster, and turns each record into a
 * row of that list.
 */
#include "frmCategory.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmCategory);
}

frmCategory::frmCategory(QWidget* parent)
    : frmCatalogMaster(QStringLiteral("frmCategory"), Kind::Category,
                       {QStringLiteral("CATEGORY MASTER"), QStringLiteral("lvCats"),
                        QStringLiteral("Mark category as inactive?"),
                        QStringLiteral("Double-click a row to edit. Press Del to remove (sets inactive).")},
                       parent)
{
    AddCodeAndName(QStringLiteral("Code"));
    AddDescriptionAndOrder();
    // These six titles and RowOf's six cells are matched by position, so a column added, dropped
    // or moved here needs the same change there.
    FinishShape({{QStringLiteral("ID"), 700},
                 {QStringLiteral("Code"), 1200},
                 {QStringLiteral("Name"), 2800},
                 {QStringLiteral("Description"), 2200},
                 {QStringLiteral("Order"), 700},
                 {QStringLiteral("Active"), 800}});
}

// Numbers become plain text here, so an id of 12 and an order of 3 fill cells "12" and "3".
RegisterForm::Row frmCategory::RowOf(const MasterRecord& r) const
{
    return {QString::number(r.id), r.code, r.name, r.description, QString::number(r.displayOrder), ActiveText(r.active)};
}
