#include "frmProductVariant.h"
#include "widgets/BoxAmounts.h"
#include "core/base/MsgBox.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/GuardedForm.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QGroupBox>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmProductVariant);

using namespace NamedControls;


constexpr int kVariantIndexRole = Qt::UserRole;

} // namespace

frmProductVariant::frmProductVariant(QWidget* parent)
    : frmProductEditor({"frmProductVariant", QStringLiteral("Product Variants"), QStringLiteral("PRODUCT VARIANTS"), {},
                        QStringLiteral("INVENTORY"), true, true},
                       parent)
{
    resize(900, 600);
    lvVariants = GuardedForm::MakeReportList(
        this, "lvVariants",
        {{QStringLiteral("Code"), 1200}, {QStringLiteral("Name"), 2500}, {QStringLiteral("Size"), 1100},
         {QStringLiteral("Color"), 1200}, {QStringLiteral("Other"), 1500}, {QStringLiteral("Barcode"), 1500},
         {QStringLiteral("Price Ovr"), 1100}, {QStringLiteral("Cost Ovr"), 1100}});
    for (int column : {6, 7})
        lvVariants->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    Page()->addWidget(lvVariants, 1);
    Page()->addWidget(BuildEditor());
    connect(lvVariants, &QTreeWidget::itemDoubleClicked, this, &frmProductVariant::LoadRow);
}

QWidget* frmProductVariant::BuildEditor()
{
    auto* fraEdit = MakeNamed<QGroupBox>(this, "fraEdit", QStringLiteral("Add / Edit Variant"));
    txtCode = MakeTextBox(fraEdit, "txtCode");
    txtName = MakeTextBox(fraEdit, "txtName");
    txtSize = MakeTextBox(fraEdit, "txtSize");
    txtColor = MakeTextBox(fraEdit, "txtColor");
    txtOther = MakeTextBox(fraEdit, "txtOther");
    txtBarcode = MakeTextBox(fraEdit, "txtBarcode");
    txtPriceOverride = MakeTextBox(fraEdit, "txtPriceOverride");
    txtCostOverride = MakeTextBox(fraEdit, "txtCostOverride");
    for (QLineEdit* box : {txtPriceOverride, txtCostOverride})
        box->setAlignment(Qt::AlignRight);
    auto* cmdSave = MakeButton(fraEdit, "cmdSave", QStringLiteral("Save (F4)"), true);
    auto* cmdClear = MakeButton(fraEdit, "cmdClear", QStringLiteral("Clear"));
    auto* cmdClose = MakeButton(fraEdit, "cmdClose", QStringLiteral("Close (Esc)"));
    LayOutFieldGrid(fraEdit,
                    {{"Code *:", txtCode}, {"Name:", txtName}, {"Size:", txtSize}, {"Color:", txtColor},
                     {"Other:", txtOther}, {"Barcode:", txtBarcode}, {"Price Override:", txtPriceOverride},
                     {"Cost Override:", txtCostOverride}},
                    {cmdSave, cmdClear, cmdClose}, 1, 1);
    connect(cmdSave, &QPushButton::clicked, this, &frmProductVariant::SaveVariant);
    connect(cmdClear, &QPushButton::clicked, this, &frmProductVariant::ClearEditor);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    return fraEdit;
}

void frmProductVariant::LoadList()
{
    lvVariants->clear();
    QString error;
    if (!mdlProductVariantEditor::ListVariants(mProductID, &m_variants, &error))
        return; // a failed read leaves the list empty
    for (int i = 0; i < m_variants.size(); ++i) {
        const mdlProductVariantEditor::Variant& v = m_variants.at(i);
        auto* item = new QTreeWidgetItem(QStringList{v.code, v.name, v.size, v.color, v.other, v.barcode,
                                                     mdlProductVariantEditor::ListedOverride(v.priceOverride),
                                                     mdlProductVariantEditor::ListedOverride(v.costOverride)});
        for (int column : {6, 7})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, kVariantIndexRole, i);
        lvVariants->addTopLevelItem(item);
    }
}

bool frmProductVariant::HandleKey(QKeyEvent* event)
{
    return HandleEntryKeys(event, lvVariants, [this] { SaveVariant(); }, [this] { RemoveSelected(); });
}

void frmProductVariant::ProductChanged()
{
    mEditID = 0;
}

void frmProductVariant::LoadRow()
{
    const QTreeWidgetItem* item = lvVariants->currentItem();
    if (!item)
        return;
    // The stored values: an empty override stays empty, a stored 0 shows as 0.
    const mdlProductVariantEditor::Variant& v = m_variants.at(item->data(0, kVariantIndexRole).toInt());
    mEditID = v.id;
    txtCode->setText(v.code);
    txtName->setText(v.name);
    txtSize->setText(v.size);
    txtColor->setText(v.color);
    txtOther->setText(v.other);
    txtBarcode->setText(v.barcode);
    txtPriceOverride->setText(mdlProductVariantEditor::OverrideText(v.priceOverride));
    txtCostOverride->setText(mdlProductVariantEditor::OverrideText(v.costOverride));
    txtCode->setFocus();
}

void frmProductVariant::SaveVariant()
{
    BoxAmounts amounts;
    amounts(txtPriceOverride);
    amounts(txtCostOverride);
    if (amounts.Refused())
        return;
    const mdlProductVariantEditor::Variant variant{mEditID,
                          txtCode->text(),
                          txtName->text(),
                          txtSize->text(),
                          txtColor->text(),
                          txtOther->text(),
                          txtBarcode->text(),
                          mdlProductVariantEditor::ReadOverride(txtPriceOverride->text()),
                          mdlProductVariantEditor::ReadOverride(txtCostOverride->text())};
    int id = 0;
    QString message;
    if (!mdlProductVariantEditor::SaveVariant(mProductID, variant, &id, &message)) {
        if (variant.code.trimmed().isEmpty()) {
            FormPrompts::Warn(message);
            txtCode->setFocus();
        } else {
            MsgBox(message, MsgButtons::OK, MsgIcon::Critical);
        }
        return;
    }
    ClearEditor();
    LoadList();
}

void frmProductVariant::ClearEditor()
{
    mEditID = 0;
    for (QLineEdit* box : {txtCode, txtName, txtSize, txtColor, txtOther, txtBarcode, txtPriceOverride, txtCostOverride})
        box->clear();
    txtCode->setFocus();
}

void frmProductVariant::RemoveSelected()
{
    const QTreeWidgetItem* item = lvVariants->currentItem();
    if (!item || !FormPrompts::Ask({}, QStringLiteral("Remove this variant?")))
        return;
    QString message;
    if (!mdlProductVariantEditor::RemoveVariant(m_variants.at(item->data(0, kVariantIndexRole).toInt()).id, &message))
        FormPrompts::Tell(message);
    LoadList();
}
