#include "frmSubCategory.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QComboBox>
#include <QLabel>

namespace {
VORN_REGISTER_FORM(frmSubCategory);
}

frmSubCategory::frmSubCategory(QWidget* parent)
    : frmCatalogMaster(QStringLiteral("frmSubCategory"), Kind::SubCategory,
                       {QStringLiteral("SUB-CATEGORY MASTER"), QStringLiteral("lvSubCats"),
                        QStringLiteral("Mark sub-category as inactive?"),
                        QStringLiteral("Double-click a row to edit. Press Del to mark inactive.")},
                       parent)
{
    cboParentCat = AddComboBox("cboParentCat", QStringLiteral("Parent Cat *"));
    AddCodeAndName(QStringLiteral("Code"));
    AddDescriptionAndOrder();
    auto* lblFilterCat = new QLabel(QStringLiteral("Category:"));
    lblFilterCat->setObjectName(QStringLiteral("lblFilterCat"));
    cboFilterCat = new QComboBox;
    cboFilterCat->setObjectName(QStringLiteral("cboFilterCat"));
    FinishShape({{QStringLiteral("ID"), 700},
                 {QStringLiteral("Parent Cat"), 2200},
                 {QStringLiteral("Code"), 1100},
                 {QStringLiteral("Name"), 2500},
                 {QStringLiteral("Order"), 700},
                 {QStringLiteral("Active"), 700}});
    AddSearchWidget(lblFilterCat);
    AddSearchWidget(cboFilterCat);
    connect(cboFilterCat, &QComboBox::activated, this, [this] { LoadList(); });
}

void frmSubCategory::FillChoices()
{
    mdlComboData::Items categories;
    QString error;
    mdlCatalogMaster::ActiveCategories(&categories, &error);
    cboFilterCat->clear();
    cboFilterCat->addItem(QStringLiteral("(All)"), 0);
    cboParentCat->clear();
    for (const mdlComboData::Item& c : categories) {
        cboFilterCat->addItem(c.text, c.id);
        cboParentCat->addItem(c.text, c.id);
    }
}

RegisterForm::Row frmSubCategory::RowOf(const MasterRecord& r) const
{
    return {QString::number(r.id), r.parentName, r.code, r.name, QString::number(r.displayOrder), ActiveText(r.active)};
}

void frmSubCategory::ShowMaster(const MasterRecord& r)
{
    frmCatalogMaster::ShowMaster(r);
    // A parent the choices leave out (inactive or gone) is shown as what it is.
    if (!ComboHelpers::SelectComboByID(cboParentCat, r.parentID)) {
        const QString shown = r.parentName.isEmpty() ? QStringLiteral("(missing category %1)").arg(r.parentID)
                                                     : r.parentName + QStringLiteral(" (inactive)");
        cboParentCat->addItem(shown, r.parentID);
        cboParentCat->setCurrentIndex(cboParentCat->count() - 1);
    }
}

frmCatalogMaster::MasterRecord frmSubCategory::EntryRecord() const
{
    MasterRecord r = frmCatalogMaster::EntryRecord();
    r.parentID = cboParentCat->currentIndex() >= 0 ? cboParentCat->currentData().toInt() : 0;
    return r;
}

void frmSubCategory::ClearFields()
{
    frmCatalogMaster::ClearFields();
    cboParentCat->setCurrentIndex(cboParentCat->count() > 0 ? 0 : -1);
}

QWidget* frmSubCategory::FieldOf(const QString& refusal) const
{
    return refusal == QLatin1String("Please select a parent category") ? cboParentCat
                                                                        : frmCatalogMaster::FieldOf(refusal);
}

QWidget* frmSubCategory::EditStart() const
{
    return cboParentCat;
}

int frmSubCategory::CategoryFilter() const
{
    return cboFilterCat ? cboFilterCat->currentData().toInt() : 0;
}
