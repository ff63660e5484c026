#include "frmProductUOM.h"
#include "core/base/MsgBox.h"
#include "inventory/mdlProductUOMEditor.h"
#include "widgets/BoxAmounts.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/GuardedForm.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmProductUOM);

using namespace NamedControls;
using UomUnit = mdlProductUOMEditor::Unit;

constexpr int kUomFactorRole = Qt::UserRole; // the stored factor, six decimals

QString UomFlag(bool set)
{
    return set ? QStringLiteral("Y") : QString();
}

} // namespace

frmProductUOM::frmProductUOM(QWidget* parent)
    : frmProductEditor({"frmProductUOM", QStringLiteral("Product UOMs"), QStringLiteral("PRODUCT UNITS OF MEASURE"), {},
                        QStringLiteral("INVENTORY"), true, true},
                       parent)
{
    resize(760, 560);
    lvUOMs = GuardedForm::MakeReportList(this, "lvUOMs",
                                         {{QStringLiteral("Code"), 1200}, {QStringLiteral("Name"), 2200},
                                          {QStringLiteral("Factor"), 1100}, {QStringLiteral("Base"), 700},
                                          {QStringLiteral("Purch"), 800}, {QStringLiteral("Sale"), 800},
                                          {QStringLiteral("Barcode"), 1700}});
    lvUOMs->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    Page()->addWidget(lvUOMs, 1);
    Page()->addWidget(BuildEditor());
    auto* lblHint = MakeLabel(this, "lblHint", QStringLiteral("F4 Save UOM   F5 Refresh   Del Remove   Esc Close"));
    Page()->addWidget(lblHint);
    connect(lvUOMs, &QTreeWidget::itemDoubleClicked, this, &frmProductUOM::LoadRow);
}

QWidget* frmProductUOM::BuildEditor()
{
    auto* fraEdit = MakeNamed<QGroupBox>(this, "fraEdit", QStringLiteral("Add / Edit UOM"));
    txtUOMCode = MakeTextBox(fraEdit, "txtUOMCode");
    txtUOMName = MakeTextBox(fraEdit, "txtUOMName");
    txtFactor = MakeTextBox(fraEdit, "txtFactor");
    txtFactor->setAlignment(Qt::AlignRight);
    txtFactor->setText(QStringLiteral("1"));
    InputHelpers::SelectAllOnFocus(txtFactor);
    txtBarcode = MakeTextBox(fraEdit, "txtBarcode");
    chkBase = MakeNamed<QCheckBox>(fraEdit, "chkBase", QStringLiteral("Base unit"));
    chkPurchaseDefault = MakeNamed<QCheckBox>(fraEdit, "chkPurchaseDefault", QStringLiteral("Default for Purchase"));
    chkSaleDefault = MakeNamed<QCheckBox>(fraEdit, "chkSaleDefault", QStringLiteral("Default for Sale"));
    auto* cmdAddOrUpdate = MakeButton(fraEdit, "cmdAddOrUpdate", QStringLiteral("Add / Update (F4)"), true);
    auto* cmdClear = MakeButton(fraEdit, "cmdClear", QStringLiteral("Clear"));
    auto* cmdClose = MakeButton(fraEdit, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* flags = new QHBoxLayout;
    for (QWidget* box : {static_cast<QWidget*>(chkBase), static_cast<QWidget*>(chkPurchaseDefault),
                         static_cast<QWidget*>(chkSaleDefault)})
        flags->addWidget(box);
    flags->addStretch(1);
    auto* grid = new QGridLayout(fraEdit);
    grid->addWidget(MakeLabel(fraEdit, "lblUOMCode", QStringLiteral("UOM Code *")), 0, 0);
    grid->addWidget(txtUOMCode, 0, 1);
    grid->addWidget(MakeLabel(fraEdit, "lblUOMName", QStringLiteral("Name")), 0, 2);
    grid->addWidget(txtUOMName, 0, 3);
    grid->addWidget(MakeLabel(fraEdit, "lblFactor", QStringLiteral("Factor *")), 1, 0);
    grid->addWidget(txtFactor, 1, 1);
    grid->addWidget(MakeLabel(fraEdit, "lblBarcode", QStringLiteral("Barcode")), 1, 2);
    grid->addWidget(txtBarcode, 1, 3);
    grid->addLayout(flags, 2, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAddOrUpdate);
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    connect(cmdAddOrUpdate, &QPushButton::clicked, this, &frmProductUOM::SaveUnit);
    connect(cmdClear, &QPushButton::clicked, this, &frmProductUOM::ClearEditor);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    return fraEdit;
}

void frmProductUOM::LoadList()
{
    lvUOMs->clear();
    QList<UomUnit> units;
    QString error;
    if (!mdlProductUOMEditor::ListUnits(mProductID, &units, &error))
        return; // a failed read leaves the list empty
    for (const UomUnit& u : units) {
        auto* item = new QTreeWidgetItem(QStringList{u.code, u.name, mdlProductUOMEditor::ListedFactor(u.factor),
                                                     UomFlag(u.isBase), UomFlag(u.isPurchaseDefault),
                                                     UomFlag(u.isSaleDefault), u.barcode});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, kUomFactorRole, u.factor);
        lvUOMs->addTopLevelItem(item);
    }
}

bool frmProductUOM::HandleKey(QKeyEvent* event)
{
    return HandleEntryKeys(event, lvUOMs, [this] { SaveUnit(); }, [this] { RemoveSelectedUOM(); });
}

void frmProductUOM::LoadRow()
{
    const QTreeWidgetItem* item = lvUOMs->currentItem();
    if (!item)
        return;
    // The stored factor, not the four decimals the list shows.
    txtUOMCode->setText(item->text(0));
    txtUOMName->setText(item->text(1));
    txtFactor->setText(item->data(0, kUomFactorRole).toString());
    chkBase->setChecked(item->text(3) == QLatin1String("Y"));
    chkPurchaseDefault->setChecked(item->text(4) == QLatin1String("Y"));
    chkSaleDefault->setChecked(item->text(5) == QLatin1String("Y"));
    txtBarcode->setText(item->text(6));
    txtUOMCode->setFocus();
}

void frmProductUOM::SaveUnit()
{
    BoxAmounts typed; // the factor's own range and decimals are the service's
    typed(txtFactor);
    if (typed.Refused())
        return;
    QString message;
    const UomUnit unit{txtUOMCode->text(), txtUOMName->text(), txtFactor->text(), chkBase->isChecked(),
                    chkPurchaseDefault->isChecked(), chkSaleDefault->isChecked(), txtBarcode->text()};
    if (!mdlProductUOMEditor::SaveUnit(mProductID, unit, &message)) {
        if (message == QLatin1String("Please enter UOM Code")) {
            FormPrompts::Warn(message);
            txtUOMCode->setFocus();
        } else if (message == QLatin1String("Factor must be > 0")) {
            FormPrompts::Warn(message);
            txtFactor->setFocus();
        } else {
            MsgBox(message, MsgButtons::OK, MsgIcon::Critical);
        }
        return;
    }
    LoadList();
    ClearEditor();
    txtUOMCode->setFocus();
}

void frmProductUOM::ClearEditor()
{
    txtUOMCode->clear();
    txtUOMName->clear();
    txtBarcode->clear();
    txtFactor->setText(QStringLiteral("1"));
    for (QCheckBox* box : {chkBase, chkPurchaseDefault, chkSaleDefault})
        box->setChecked(false);
}

void frmProductUOM::RemoveSelectedUOM()
{
    const QTreeWidgetItem* item = lvUOMs->currentItem();
    if (!item || !FormPrompts::Ask({}, QStringLiteral("Remove UOM '") + item->text(0) + QStringLiteral("' from this product?")))
        return;
    QString message;
    if (!mdlProductUOMEditor::RemoveUnit(mProductID, item->text(0), &message))
        FormPrompts::Tell(message);
    LoadList();
}
