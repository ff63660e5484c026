#include "frmPOSRefund.h"
#include "core/base/MsgBox.h"
#include "widgets/BoxAmounts.h"
#include "inventory/mdlInventoryPolicy.h"
#include "pos/mdlPOSRefundPayout.h"
#include "pos/mdlPOSReportPrint.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPOSRefund);

using namespace NamedControls;

// A typed answer above 0; nothing for a blank answer, or after telling why it was refused.
std::optional<Currency> Positive(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    BoxAmounts amounts(TypedAmount::Separators::Kept, TypedAmount::Sign::AboveZero);
    const Currency amount = amounts(text);
    if (amounts.Refused(QStringLiteral("Enter a number above 0, such as 2 or 1.50.")))
        return std::nullopt;
    return amount;
}

} // namespace

frmPOSRefund::frmPOSRefund(QWidget* parent)
    : frmPOSDialog(QStringLiteral("frmPOSRefund"), QStringLiteral("POS Refund"), QStringLiteral("POS_REFUND"), parent)
{
    QVBoxLayout* page = StartPage(QStringLiteral("POS REFUND"),
                                  QStringLiteral("Scan receipt to refund specific lines, OR add products directly for "
                                                 "blind refund."));
    auto* fraMode = MakeNamed<QGroupBox>(this, "fraMode", QStringLiteral("Mode"));
    auto* mode = new QGridLayout(fraMode);
    optLinked = MakeNamed<QRadioButton>(fraMode, "optLinked", QStringLiteral("Linked: scan original receipt"));
    optBlind = MakeNamed<QRadioButton>(fraMode, "optBlind", QStringLiteral("Blind: no receipt"));
    optLinked->setChecked(true);
    txtReceiptNo = MakeEntryBox(fraMode, "txtReceiptNo");
    cmdLoadReceipt = MakeButton(fraMode, "cmdLoadReceipt", QStringLiteral("Load"));
    cmdAddBlindLine = MakeButton(fraMode, "cmdAddBlindLine", QStringLiteral("Add Product (blind)"));
    mode->addWidget(optLinked, 0, 0);
    mode->addWidget(txtReceiptNo, 0, 1);
    mode->addWidget(cmdLoadReceipt, 0, 2);
    mode->addWidget(optBlind, 1, 0);
    mode->addWidget(cmdAddBlindLine, 1, 2);
    page->addWidget(fraMode);

    lvRefundLines = MakeReportList(this, "lvRefundLines",
                                   {{"Code", 1300}, {"Product Name", 4200}, {"Qty", 1000}, {"Unit Price", 1300},
                                    {"Line Total", 1500}, {"Source", 1200}},
                                   {2, 3, 4});
    page->addWidget(lvRefundLines, 1);

    auto* fraTotal = MakeNamed<QGroupBox>(this, "fraTotal", QStringLiteral("Refund Total"));
    auto* totals = new QGridLayout(fraTotal);
    lblTotalVal = MakeLabel(fraTotal, "lblTotalVal", QStringLiteral("0.00"), 12, true);
    txtReason = MakeEntryBox(fraTotal, "txtReason");
    totals->addWidget(MakeLabel(fraTotal, "lblTotalLbl", QStringLiteral("Total Refund:")), 0, 0);
    totals->addWidget(lblTotalVal, 0, 1);
    totals->addWidget(MakeLabel(fraTotal, "lblReasonLbl", QStringLiteral("Reason:")), 1, 0);
    totals->addWidget(txtReason, 1, 1);
    // A card sale goes back to its card; cash out of the drawer is the manager's choice.
    chkCashBack = MakeNamed<QCheckBox>(fraTotal, "chkCashBack", QStringLiteral("Pay a card sale back in cash (manager)"));
    totals->addWidget(chkCashBack, 2, 1);
    page->addWidget(fraTotal);

    auto* cmdProcess = MakeButton(this, "cmdProcess", QStringLiteral("PROCESS REFUND (F5)"), true);
    cmdProcess->setDefault(true);
    auto* cmdRemoveLine = MakeButton(this, "cmdRemoveLine", QStringLiteral("Remove Selected"));
    auto* cmdLineQty = MakeButton(this, "cmdLineQty", QStringLiteral("Refund Qty..."));
    auto* cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRemoveLine);
    buttons->addWidget(cmdLineQty);
    buttons->addStretch(1);
    buttons->addWidget(cmdProcess);
    buttons->addWidget(cmdClose);
    page->addLayout(buttons);
    resize(820, 600);
    ApplyMode();

    BindKey(Qt::Key_F5, cmdProcess);
    connect(optLinked, &QRadioButton::clicked, this, [this] { ApplyMode(); });
    connect(optBlind, &QRadioButton::clicked, this, [this] { ApplyMode(); });
    connect(cmdLoadReceipt, &QPushButton::clicked, this, [this] { LoadReceipt(); });
    connect(cmdAddBlindLine, &QPushButton::clicked, this, [this] { AddBlindLine(); });
    connect(cmdRemoveLine, &QPushButton::clicked, this, [this] { RemoveLine(); });
    connect(cmdLineQty, &QPushButton::clicked, this, [this] { ChangeQuantity(); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { ProcessRefund(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPOSRefund::ApplyMode()
{
    const bool linked = optLinked->isChecked();
    txtReceiptNo->setEnabled(linked);
    cmdLoadReceipt->setEnabled(linked);
    cmdAddBlindLine->setEnabled(!linked);
    lvRefundLines->clear();
    m_lines.clear();
    m_totals.clear();
    m_sold.clear();
    m_receiptID = 0;
    RefreshTotal();
}

void frmPOSRefund::AddRow(const mdlPOSRefund::RefundLine& line, const QString& code, const QString& name,
                          const Currency& unitPrice, const Currency& total, const QString& source,
                          const mdlPOSRefund::ReceiptLine& sold)
{
    // A line sold by the strip or the box is refunded in them, at their price.
    const ShownQuantity shown = ShownQuantity::Of(sold.unit, line.quantity, unitPrice);
    auto* row = new QTreeWidgetItem(lvRefundLines, {code, name, shown.Text(), shown.price.Format(), total.Format(), source});
    for (int c = 2; c <= 4; ++c)
        row->setTextAlignment(c, Qt::AlignRight);
    m_lines.append(line);
    m_totals.append(total);
    m_sold.append(sold);
}

void frmPOSRefund::LoadReceipt()
{
    int saleID = 0;
    QList<mdlPOSRefund::ReceiptLine> lines;
    QString error;
    if (!mdlPOSRefund::LoadReceipt(txtReceiptNo->text(), &saleID, &lines, &error)) {
        Warn(error);
        return;
    }
    ApplyMode();
    m_receiptID = saleID;
    for (const mdlPOSRefund::ReceiptLine& l : lines)
        if (l.left > Currency())
            AddRow({l.lineID, l.productID, l.left, {}}, l.code, l.name, l.UnitPaid(),
                   l.ValueOf(l.left), QStringLiteral("Receipt"), l);
    RefreshTotal();
    MsgBox(QString::number(m_lines.size()) + QStringLiteral(" lines loaded. Remove any you don't want to refund."),
           MsgButtons::OK, MsgIcon::Information);
}

void frmPOSRefund::AddBlindLine()
{
    QString code, name;
    Currency price;
    double taxRate = 0;
    const int product = SearchPickers::PickProduct(&code, &name, &price, &taxRate);
    if (product < 1)
        return;
    const std::optional<Currency> quantity = Positive(InputBox(QStringLiteral("Quantity to refund:"),
                                                               QStringLiteral("Blind Refund"), QStringLiteral("1")));
    if (!quantity)
        return;
    const std::optional<Currency> unitPrice = Positive(InputBox(QStringLiteral("Unit price for refund:"),
                                                                QStringLiteral("Blind Refund"), QStringLiteral("0.00")));
    if (!unitPrice)
        return;
    AddRow({0, product, *quantity, *unitPrice}, code, name, *unitPrice, unitPrice->MulDiv(quantity->Raw(), 10000),
           QStringLiteral("Blind"));
    RefreshTotal();
}

void frmPOSRefund::RemoveLine()
{
    QTreeWidgetItem* row = lvRefundLines->currentItem();
    if (!row)
        return;
    const int index = lvRefundLines->indexOfTopLevelItem(row);
    m_lines.removeAt(index);
    m_totals.removeAt(index);
    m_sold.removeAt(index);
    delete row;
    RefreshTotal();
}

// Part of a receipt's line: 1 of 3 croissants.
void frmPOSRefund::ChangeQuantity()
{
    QTreeWidgetItem* row = lvRefundLines->currentItem();
    const int index = row ? lvRefundLines->indexOfTopLevelItem(row) : -1;
    if (index < 0 || m_sold.value(index).lineID <= 0) {
        Warn(QStringLiteral("Select a line of the receipt first."));
        return;
    }
    const mdlPOSRefund::ReceiptLine& sold = m_sold.at(index);
    // Asked in the unit the line was sold in while what is left makes whole ones of it.
    const ShownQuantity left = ShownQuantity::Of(sold.unit, sold.left, sold.UnitPaid());
    const Currency asked = Currency::FromRaw(m_lines[index].quantity.Raw() / left.factor);
    const QString answer = InputBox(QStringLiteral("Quantity to refund (at most ") + left.Text() + QStringLiteral("):"),
                                    QStringLiteral("Refund Quantity"), mdlInventoryPolicy::QuantityText(asked));
    if (answer.trimmed().isEmpty())
        return;
    const std::optional<Currency> typed = Positive(answer);
    if (!typed)
        return;
    const Currency quantity = left.Base(*typed);
    if (quantity > sold.left) {
        Warn(QStringLiteral("Enter a quantity above 0 and at most ") + left.Text() + QStringLiteral("."));
        return;
    }
    m_lines[index].quantity = quantity;
    m_totals[index] = sold.ValueOf(quantity);
    const ShownQuantity shown = ShownQuantity::Of(sold.unit, quantity, sold.UnitPaid());
    row->setText(2, shown.Text());
    row->setText(3, shown.price.Format());
    row->setText(4, m_totals[index].Format());
    RefreshTotal();
}

void frmPOSRefund::RefreshTotal()
{
    Currency total;
    for (const Currency& t : m_totals)
        total += t;
    lblTotalVal->setText(total.Format());
}

void frmPOSRefund::ProcessRefund()
{
    if (m_lines.isEmpty()) {
        Warn(QStringLiteral("Nothing to refund."));
        return;
    }
    if (txtReason->text().trimmed().isEmpty()) {
        Warn(QStringLiteral("Enter refund reason."));
        txtReason->setFocus();
        return;
    }
    QString error;
    // The question names what leaves the drawer, goes back to a card and comes back as points.
    const std::optional<mdlPOSRefundPayout::Payout> payout =
        mdlPOSRefundPayout::Plan(m_receiptID, m_lines, chkCashBack->isChecked(), &error);
    if (!payout) {
        Fail(QStringLiteral("Refund failed: ") + error);
        return;
    }
    if (MsgBox(mdlPOSRefundPayout::Question(*payout), MsgButtons::YesNo, MsgIcon::Exclamation) != MsgResult::Yes)
        return;
    mdlPOSRefund::RefundApproval approval;
    int refund = mdlPOSRefund::CreateRefundTransaction(mTerminalID, m_receiptID, m_lines, txtReason->text(), &error,
                                                       &approval, chkCashBack->isChecked());
    // A cashier's refund, a blind one or one beyond the drawer goes ahead on a manager's name and password.
    while (refund <= 0 && approval.needed && !m_attempts.Exhausted()) {
        Warn(error);
        const QString manager = InputBox(QStringLiteral("Manager user name:"), QStringLiteral("Manager Approval"));
        if (manager.trimmed().isEmpty())
            return;
        approval.password = PasswordBox(QStringLiteral("Manager password:"), QStringLiteral("Manager Approval"));
        approval.approverUserID = m_attempts.Check(manager, approval.password, approval.keys);
        if (approval.approverUserID <= 0) {
            Warn(m_attempts.Exhausted() ? mdlPOSApproval::kExhausted : mdlPOSApproval::kRefused);
            continue;
        }
        refund = mdlPOSRefund::CreateRefundTransaction(mTerminalID, m_receiptID, m_lines, txtReason->text(), &error,
                                                       &approval, chkCashBack->isChecked());
    }
    if (refund <= 0) {
        Fail(QStringLiteral("Refund failed: ") + error);
        return;
    }
    const std::optional<mdlPOSRefundPayout::Payout> paid = mdlPOSRefundPayout::OfRefund(refund, &error);
    MsgBox(mdlPOSRefundPayout::Result(refund, paid.value_or(*payout)), MsgButtons::OK, MsgIcon::Information);
    mdlPOSReportPrint::PrintSlip(refund);
    accept();
}
