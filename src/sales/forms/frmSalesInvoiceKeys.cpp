// The keyboard of frmSalesInvoice: it only dispatches to the screen's commands (header, line
// entry, stored document), which never call back into it.
#include "frmSalesInvoice.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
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

// Enter in a box moves on; in the customer box, empty or holding a name typed since the
// customer was chosen, it picks the one customer the text names or opens the picker with it.
bool frmSalesInvoice::HandleEnter(QWidget* box)
{
    if (box == txtCustomerName && (txtCustomerName->text().trimmed().isEmpty() || txtCustomerName->isModified())) {
        SelectCustomer(txtCustomerName->text());
        return true;
    }
    box->setFocus();
    InputHelpers::FocusNextControl(this);
    return true;
}

