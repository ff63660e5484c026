// The keyboard of frmSalesInvoice, the customer strip, the quantity break on leaving the
// quantity box and the salesman of a single line.
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "frmSalesInvoice.h"
#include "pricing/mdlLoyalty.h"
#include "inventory/mdlMarginInfo.h"
#include "pricing/mdlPriceResolution.h"
#include "sales/mdlSaleHints.h"
#include "services/mdlPermission.h"
#include "widgets/FormLook.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/SearchPickers.h"
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The letters of the free-line codes besides the digits of a percentage.
int FilterDiscountKey(int key, const QString& text)
{
    if (key == 'F' || key == 'R' || key == 'E' || key == 'I')
        return key;
    return InputHelpers::FilterNumericKey(key, text);
}

} // namespace

void frmSalesInvoice::InstallKeys()
{
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });
    InputHelpers::InstallKeyRule(txtLineQty, InputHelpers::FilterNumericKey);
    InputHelpers::InstallKeyRule(txtLinePrice, InputHelpers::FilterNumericKey);
    InputHelpers::InstallKeyRule(txtLineTax, InputHelpers::FilterNumericKey);
    InputHelpers::InstallKeyRule(txtLineDisc, FilterDiscountKey);
    // The entry boxes highlight themselves.
    FormLook::InstallFocusHighlight(cboInvoiceType);
    FormLook::InstallFocusHighlight(cboSalesman);
    InputHelpers::InstallFocusHandler(txtLineQty, [this](bool focused) {
        if (!focused)
            ApplyQuantityBreak();
    });
    connect(lvLines, &QTreeWidget::itemDoubleClicked, this, &frmSalesInvoice::SetLineSalesman);
    // The product box looks its code up on Enter itself; buttons and the list keep theirs.
    for (QWidget* box : QList<QWidget*>{txtInvoiceNo, dtpInvoiceDate, dtpDueDate, cboInvoiceType, txtCustomerName,
                                        txtPONumber, cboSalesman, txtNotes, txtLineQty, txtLinePrice, txtLineDisc,
                                        txtLineTax})
        InputHelpers::InstallKeyHandler(box, [this, box](QKeyEvent* e) { return InputHelpers::IsEnter(e) && HandleEnter(box); });
}

bool frmSalesInvoice::HandleKey(QKeyEvent* event)
{
    QWidget* focused = focusWidget();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_F8: RedeemLoyalty(); return true;
    case Qt::Key_F6:
    case Qt::Key_F12: OpenLineOptions(); return true;
    case Qt::Key_F4: AddLine(); return true;
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("SALES"));
        return true;
    case Qt::Key_F2:
        // In the customer and product boxes F2 only opens their picker.
        if (focused == txtCustomerName)
            SelectCustomer();
        else if (focused == txtLineProduct)
            PickLineProduct();
        else
            ResetDocument();
        return true;
    case Qt::Key_S:
        if (!ctrl)
            return false;
        SaveDocument(); // from any box, as on every document screen; F4 adds the line
        return true;
    case Qt::Key_Delete:
        if (focused != lvLines)
            return false;
        RemoveLine();
        return true;
    default: return false;
    }
}

// Enter in a box moves on; in an empty customer box it opens the customer picker.
bool frmSalesInvoice::HandleEnter(QWidget* box)
{
    if (box == txtCustomerName && txtCustomerName->text().trimmed().isEmpty()) {
        SelectCustomer();
        return true;
    }
    box->setFocus();
    InputHelpers::FocusNextControl(this);
    return true;
}

void frmSalesInvoice::ApplyQuantityBreak()
{
    Currency quantity;
    if (mLineProductID <= 0 || !Currency::Parse(txtLineQty->text(), quantity) || quantity <= Currency())
        return;
    // The one price resolution, for the whole quantity, as the till's line takes it; a price typed over
    // the resolved one (or a bad one, for the line's check to refuse) stays.
    const std::optional<Currency> price = TypedAmount::Leading(txtLinePrice->text());
    if (!price || *price != mLineResolvedPrice)
        return;
    QString source;
    const Currency resolved = mdlPriceResolution::ResolvePrice(mLineProductID, quantity, mCustomerID, &source);
    if (resolved <= Currency() || resolved == *price)
        return;
    mLineResolvedPrice = resolved;
    txtLinePrice->setText(resolved.ToString(2));
    lblRuleInfo->setText(QStringLiteral("Price rule: ") + mdlMarginInfo::GetPriceSourceCaption(source));
    if (source == mdlPriceResolution::kSourceQtyBreak)
        lblStatus->setText(QStringLiteral("Qty break: special price applied"));
}

void frmSalesInvoice::ShowCustomerInfo()
{
    if (mCustomerID <= 0 || !mdlPermission::IsActionAllowed(QStringLiteral("PARTY_VIEW"))) {
        lblCustomerInfo->clear();
        lblCustomerInfo->setVisible(false);
        return;
    }
    const Currency outstanding = mdlSaleHints::GetCustomerOutstanding(mCustomerID);
    QString text = QStringLiteral("Outstanding: ") + outstanding.Format();
    if (mdlLoyalty::IsLoyaltyEnabled())
        text += QStringLiteral("   |   Loyalty pts: ") + QString::number(mdlLoyalty::GetLoyaltyPoints(mCustomerID));
    lblCustomerInfo->setText(text);
    lblCustomerInfo->setVisible(true);
    QPalette palette = lblCustomerInfo->palette();
    palette.setColor(QPalette::WindowText, outstanding > Currency() ? QColor(34, 34, 178) : QColor(51, 102, 0));
    lblCustomerInfo->setPalette(palette);
}

void frmSalesInvoice::SetLineSalesman()
{
    const int row = lvLines->indexOfTopLevelItem(lvLines->currentItem());
    if (row < 0 || row >= mLines.size()) {
        FormPrompts::Inform(QStringLiteral("Select a line first."));
        return;
    }
    if (!mdlPermission::IsActionAllowed(QStringLiteral("SALESINVOICE_EDIT"))) {
        FormPrompts::Warn(QStringLiteral("No permission"));
        return;
    }
    QString name;
    const int id = SearchPickers::PickParty(QString(), &name);
    if (id < 1)
        return;
    mLines[row].salesmanId = id;
    mLines[row].salesmanName = name;
    RecalcTotals();
    lvLines->setCurrentItem(lvLines->topLevelItem(row));
}
