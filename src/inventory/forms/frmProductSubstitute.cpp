#include "frmProductSubstitute.h"
#include "core/base/MsgBox.h"
#include "inventory/forms/ProductPick.h"
#include "inventory/mdlListRows.h"
#include "inventory/mdlProductSubstitutes.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/GuardedForm.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmProductSubstitute);

using namespace NamedControls;

constexpr int kSubstituteIdRole = Qt::UserRole;
// Messages of the add that refuse the input rather than report a failure.
const QString kSubstituteAlreadyAdded = QStringLiteral("This substitute is already added.");

} // namespace

frmProductSubstitute::frmProductSubstitute(QWidget* parent)
    : frmProductEditor({"frmProductSubstitute", QStringLiteral("Product Substitutes"),
                        QStringLiteral("PRODUCT SUBSTITUTES"),
                        QStringLiteral("Set up alternative products to suggest when this product is out of stock."),
                        QStringLiteral("INVENTORY"), false, false},
                       parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(Twips::ToPx(9600), Twips::ToPx(7200));
    Page()->addWidget(BuildAddFrame());
    lvData = GuardedForm::MakeReportList(this, "lvData",
                                         {{QStringLiteral("Priority"), 800}, {QStringLiteral("Code"), 1300},
                                          {QStringLiteral("Product Name"), 3500}, {QStringLiteral("Price"), 1300},
                                          {QStringLiteral("On Hand"), 1100}, {QStringLiteral("Notes"), 1500}});
    for (int column : {3, 4})
        lvData->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    Page()->addWidget(lvData, 1);
    auto* cmdRemove = MakeButton(this, "cmdRemove", QStringLiteral("Remove Selected"));
    auto* cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRemove);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    Page()->addLayout(buttons);
    connect(cmdRemove, &QPushButton::clicked, this, &frmProductSubstitute::RemoveSelected);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* frmProductSubstitute::BuildAddFrame()
{
    auto* fraAdd = MakeNamed<QFrame>(this, "fraAdd");
    HeaderBand::Fill(fraAdd, QColor(255, 247, 240));
    txtSubName = MakeTextBox(fraAdd, "txtSubName");
    txtSubName->setReadOnly(true);
    auto* cmdPickProduct = MakeButton(fraAdd, "cmdPickProduct", QStringLiteral("..."));
    txtPriority = MakeTextBox(fraAdd, "txtPriority");
    txtPriority->setAlignment(Qt::AlignRight);
    txtPriority->setText(QStringLiteral("1"));
    txtPriority->setMaximumWidth(Twips::ToPx(800));
    txtNotes = MakeTextBox(fraAdd, "txtNotes");
    auto* cmdAdd = MakeButton(fraAdd, "cmdAdd", QStringLiteral("Add"), true);
    auto* row = new QHBoxLayout(fraAdd);
    row->addWidget(MakeLabel(fraAdd, "lblPickHint", QStringLiteral("Substitute:")));
    row->addWidget(txtSubName, 3);
    row->addWidget(cmdPickProduct);
    row->addWidget(MakeLabel(fraAdd, "lblPri", QStringLiteral("Pri:")));
    row->addWidget(txtPriority);
    row->addWidget(txtNotes, 2);
    row->addWidget(cmdAdd);
    connect(cmdPickProduct, &QPushButton::clicked, this, &frmProductSubstitute::PickSubstitute);
    connect(cmdAdd, &QPushButton::clicked, this, &frmProductSubstitute::AddSubstitute);
    return fraAdd;
}

void frmProductSubstitute::LoadList()
{
    lvData->clear();
    if (mProductID <= 0)
        return;
    QList<mdlProductSubstitutes::Substitute> rows;
    QString error;
    const bool read = mdlProductSubstitutes::ListSubstitutes(mProductID, &rows, &error);
    for (const mdlProductSubstitutes::Substitute& s : rows) {
        auto* item = new QTreeWidgetItem(QStringList{QString::number(s.priority), s.code, s.name,
                                                     mdlListRows::Money(s.salesPrice),
                                                     mdlListRows::GroupedUpToTwo(s.onHand), s.notes});
        for (int column : {3, 4})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, kSubstituteIdRole, s.id);
        lvData->addTopLevelItem(item);
    }
    if (!read)
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

void frmProductSubstitute::PickSubstitute()
{
    QString display;
    const int productId = ProductPick::PickProductForLauncher(&display);
    if (productId <= 0)
        return;
    mSubProductID = productId;
    txtSubName->setText(display);
}

void frmProductSubstitute::AddSubstitute()
{
    QString message;
    if (!mdlProductSubstitutes::AddSubstitute(mProductID, mSubProductID, txtPriority->text(), txtNotes->text(),
                                              &message)) {
        if (message == kSubstituteAlreadyAdded)
            FormPrompts::Inform(message);
        else
            FormPrompts::Tell(message);
        return;
    }
    txtSubName->clear();
    txtNotes->clear();
    txtPriority->setText(QStringLiteral("1"));
    mSubProductID = 0;
    LoadList();
}

void frmProductSubstitute::RemoveSelected()
{
    const QTreeWidgetItem* item = lvData->currentItem();
    if (!item) {
        FormPrompts::Inform(QStringLiteral("Select a row first."));
        return;
    }
    if (!FormPrompts::Ask({}, QStringLiteral("Remove this substitute?")))
        return;
    QString message;
    if (!mdlProductSubstitutes::RemoveSubstitute(item->data(0, kSubstituteIdRole).toInt(), &message))
        FormPrompts::Tell(message);
    LoadList();
}
