#include "frmUnit.h"
#include "widgets/FormRegistry.h"
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmUnit);

// The list shows a factor with at most four decimals ("0.####").
QString ListedFactor(const QString& factor)
{
    QString text = QString::number(factor.toDouble(), 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
} // namespace

frmUnit::frmUnit(QWidget* parent)
    : frmCatalogMaster(QStringLiteral("frmUnit"), Kind::Unit,
                       {QStringLiteral("UNIT OF MEASURE MASTER"), QStringLiteral("lvUnits"),
                        QStringLiteral("Mark unit as inactive?"),
                        QStringLiteral("Code is required (e.g. EACH, KG, LITRE). Type examples: WEIGHT, VOLUME, COUNT.")},
                       parent)
{
    AddCodeAndName(QStringLiteral("Code *"));
    txtSymbol = AddTextBox("txtSymbol", QStringLiteral("Symbol"));
    txtUnitType = AddTextBox("txtUnitType", QStringLiteral("Type"));
    txtFactor = AddTextBox("txtFactor", QStringLiteral("Factor"));
    FinishShape({{QStringLiteral("ID"), 700},
                 {QStringLiteral("Code"), 1100},
                 {QStringLiteral("Name"), 2400},
                 {QStringLiteral("Symbol"), 900},
                 {QStringLiteral("Type"), 1200},
                 {QStringLiteral("Factor"), 1000},
                 {QStringLiteral("Active"), 700}});
}

RegisterForm::Row frmUnit::RowOf(const MasterRecord& r) const
{
    return {QString::number(r.id), r.code, r.name, r.symbol, r.unitType, ListedFactor(r.factor), ActiveText(r.active)};
}

void frmUnit::ShowMaster(const MasterRecord& r)
{
    frmCatalogMaster::ShowMaster(r);
    txtSymbol->setText(r.symbol);
    txtUnitType->setText(r.unitType);
    txtFactor->setText(r.factor);
}

frmCatalogMaster::MasterRecord frmUnit::EntryRecord() const
{
    MasterRecord r = frmCatalogMaster::EntryRecord();
    r.symbol = txtSymbol->text();
    r.unitType = txtUnitType->text();
    r.factor = txtFactor->text();
    return r;
}

void frmUnit::ClearFields()
{
    frmCatalogMaster::ClearFields();
    txtSymbol->clear();
    txtUnitType->clear();
    txtFactor->setText(QStringLiteral("1"));
}

QWidget* frmUnit::FieldOf(const QString& refusal) const
{
    return refusal == mdlCatalogMaster::FactorRefusal() ? txtFactor : frmCatalogMaster::FieldOf(refusal);
}
