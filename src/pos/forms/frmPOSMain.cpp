/*
 * Runs the till screen: it settles the terminal and shift, turns scans and picks into cart lines,
 * and passes payments and other commands to functions that take the form. The lines live in the
 * global mdlPOS::gPOSCart, not in the list; the rows follow the cart's order, so a row's index is
 * also its line's index. After a change to the lines, RefreshCartList rebuilds the rows and
 * RefreshTotals recomputes the figures. Terminal, shift, customer and redemption are kept in
 * m_state, which StartUp fills in before the screen is used.
 */
#include "frmPOSMain.h"
#include "frmPOSMainCommands.h"
#include "frmPOSRights.h"
#include "frmPOSMainTenders.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "frmPOSOpenDrawer.h"
#include "frmPOSProductPicker.h"
#include "pos/mdlCartRules.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSCounter.h"
#include "pos/mdlPOSShift.h"
#include "pos/mdlPOSTerminal.h"
#include "pos/mdlPOSTerminalRegister.h"
#include "pos/mdlTillStation.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Workspace.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPOSMain);

using namespace NamedControls;
using mdlPOS::gPOSCart;

const QString kWalkIn = QStringLiteral("Walk-in Customer");

// Places a button in a grid filled row by row: with 4 columns, index 5 lands in row 1, column 1,
// both counted from 0.
QPushButton* Button(QWidget* parent, QGridLayout* grid, int index, int columns, const char* name, const QString& caption)
{
    QPushButton* b = MakeButton(parent, name, caption, true);
    b->setMinimumHeight(34);
    grid->addWidget(b, index / columns, index % columns);
    return b;
}

// One row of the totals grid: the caption in column 0 and the amount, right-aligned, in column 1.
// The amount's label is returned because RefreshTotals rewrites it.
QLabel* Figure(QGridLayout* grid, QWidget* parent, int row, const char* head, const QString& caption, const char* value,
               int pointSize)
{
    grid->addWidget(MakeLabel(parent, head, caption, pointSize, true), row, 0);
    QLabel* v = MakeLabel(parent, value, QStringLiteral("0.00"), pointSize, true);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(v, row, 1);
    return v;
}

// A label hidden while it has nothing to say.
void ShowText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

frmPOSMain::frmPOSMain(QWidget* parent) : GuardedForm(QStringLiteral("frmPOSMain"), QStringLiteral(" POINT OF SALE"), parent)
{
    // The controls come first, since the steps after Admit already write to them: RefreshTotals
    // fills the amounts, and StartUp the terminal and operator texts.
    QGroupBox* fraMain = MakeMainFrame();
    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(HeaderBand::Make(fraMain, QStringLiteral("POINT OF SALE"),
                                     QStringLiteral("Touch terminal: scan items, accept payments, hold & resume bills"),
                                     {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)}));
    auto* body = new QHBoxLayout;
    body->addWidget(BuildLeftPanel(fraMain), 3);
    body->addWidget(BuildRightPanel(fraMain), 2);
    page->addLayout(body, 1);
    // Esc asks first, so the shared preview that closes at once is not used.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnKey(e) || InputHelpers::UpperCaseKeyPress(this, e); });

    // Without the right to sell, the constructor ends here: no terminal is chosen and the side
    // panel is not hidden.
    if (!Admit(QStringLiteral("POSSALE_ADD")))
        return;
    SetSidePanelVisible(false);
    // The cart is global and can outlive a form, so it is emptied before the first figures are
    // worked out.
    mdlPOS::ClearCart();
    mdlCartRules::Read(); // the screen starts with the rules as they stand
    RefreshTotals();
    if (!StartUp())
        Refuse();
}

// The cart and the side panel do not belong to this form, so both are put back however it ended,
// including when Admit or StartUp turned it away.
frmPOSMain::~frmPOSMain()
{
    mdlPOS::ClearCart();
    SetSidePanelVisible(true);
}

QWidget* frmPOSMain::BuildLeftPanel(QWidget* parent)
{
    auto* fraLeftPanel = MakeNamed<QGroupBox>(parent, "fraLeftPanel");
    auto* left = new QVBoxLayout(fraLeftPanel);
    auto* fraScan = MakeNamed<QGroupBox>(fraLeftPanel, "fraScan");
    auto* scan = new QHBoxLayout(fraScan);
    txtScan = MakeEntryBox(fraScan, "txtScan");
    txtScan->setFont(FormLook::UiFont(14, true));
    QPushButton* cmdAddItem = MakeButton(fraScan, "cmdAddItem", QStringLiteral("ADD"), true);
    QPushButton* cmdProductSearch = MakeButton(fraScan, "cmdProductSearch", QStringLiteral("Search (F12)"));
    scan->addWidget(MakeLabel(fraScan, "lblScanHdr", QStringLiteral("Scan/Code:"), 0, true));
    scan->addWidget(txtScan, 1);
    scan->addWidget(cmdAddItem);
    scan->addWidget(cmdProductSearch);
    left->addWidget(fraScan);

    lvCart = MakeReportList(fraLeftPanel, "lvCart",
                            {{QStringLiteral("#"), 500}, {QStringLiteral("Code"), 1200}, {QStringLiteral("Item"), 3000},
                             {QStringLiteral("Qty"), 700}, {QStringLiteral("Price"), 1200},
                             {QStringLiteral("Disc %"), 800}, {QStringLiteral("Total"), 1500}});
    for (int c = 3; c <= 6; ++c)
        lvCart->headerItem()->setTextAlignment(c, Qt::AlignRight);
    left->addWidget(lvCart, 1);

    auto* fraCartButtons = MakeNamed<QGroupBox>(fraLeftPanel, "fraCartButtons");
    auto* grid = new QGridLayout(fraCartButtons);
    int i = 0;
    // Each call takes the next grid cell, so the order of the lines below is the layout: four
    // buttons in the first row, three in the second.
    auto add = [&](const char* name, const QString& caption) { return Button(fraCartButtons, grid, i++, 4, name, caption); };
    connect(add("cmdQtyUp", QStringLiteral("Qty +")), &QPushButton::clicked, this, [this] { ChangeQuantity(1); });
    connect(add("cmdQtyDown", QStringLiteral("Qty -")), &QPushButton::clicked, this, [this] { ChangeQuantity(-1); });
    connect(add("cmdDiscount", QStringLiteral("Discount %")), &QPushButton::clicked, this, [this] { ApplyDiscount(); });
    connect(add("cmdRemoveItem", QStringLiteral("Remove")), &QPushButton::clicked, this, [this] { RemoveItem(); });
    connect(add("cmdClearCart", QStringLiteral("Clear Cart")), &QPushButton::clicked, this, [this] { ClearCartCommand(); });
    connect(add("cmdHoldBill", QStringLiteral("Hold Bill")), &QPushButton::clicked, this,
            [this] { frmPOSMainCommands::HoldBill(this); });
    connect(add("cmdResumeBill", QStringLiteral("Resume")), &QPushButton::clicked, this,
            [this] { frmPOSMainCommands::ResumeBill(this); });
    left->addWidget(fraCartButtons);

    connect(cmdAddItem, &QPushButton::clicked, this, [this] { ScanAndAdd(); });
    connect(cmdProductSearch, &QPushButton::clicked, this, [this] { SearchProduct(); });
    // Enter in the scan box acts as ADD, so a scanner that ends its code with Enter adds items
    // without a click. Returning true marks the key as handled.
    InputHelpers::InstallKeyHandler(txtScan, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        ScanAndAdd();
        return true;
    });
    return fraLeftPanel;
}

QWidget* frmPOSMain::BuildRightPanel(QWidget* parent)
{
    auto* fraRightPanel = MakeNamed<QGroupBox>(parent, "fraRightPanel");
    auto* right = new QVBoxLayout(fraRightPanel);
    auto* fraPaymentButtons = MakeNamed<QGroupBox>(fraRightPanel, "fraPaymentButtons");
    auto* grid = new QGridLayout(fraPaymentButtons);
    int i = 0;
    // A command done, the scanner's next code goes to the scan box, not to the button clicked.
    auto add = [&](const char* name, const QString& caption, auto command) {
        // The command is captured by value because the connection outlives this helper's call.
        connect(Button(fraPaymentButtons, grid, i++, 3, name, caption), &QPushButton::clicked, this, [this, command] {
            command(this);
            FocusScan();
        });
    };
    add("cmdCash", QStringLiteral("CASH (F5)"), &frmPOSMainTenders::Cash);
    add("cmdCard", QStringLiteral("CARD (F6)"), &frmPOSMainTenders::Card);
    add("cmdMobile", QStringLiteral("MOBILE (F7)"), &frmPOSMainTenders::Mobile);
    add("cmdMixed", QStringLiteral("MIXED (F8)"), &frmPOSMainTenders::Mixed);
    add("cmdCustomer", QStringLiteral("Customer..."), &frmPOSMainTenders::PickCustomer);
    add("cmdSalesmanPOS", QStringLiteral("Salesman..."), &frmPOSMainTenders::PickSalesman);
    add("cmdLoyaltyRedeem", QStringLiteral("Redeem Pts"), &frmPOSMainTenders::Redeem);
    add("cmdOpenDrawer", QStringLiteral("Open Drawer"), &frmPOSMainCommands::OpenDrawer);
    add("cmdCashFlow", QStringLiteral("Cash Flow"), &frmPOSMainCommands::CashFlow);
    add("cmdXReport", QStringLiteral("X-Report"), &frmPOSMainCommands::XReport);
    add("cmdRefund", QStringLiteral("REFUND"), &frmPOSMainCommands::Refund);
    add("cmdZReport", QStringLiteral("Z-Report / Close Day"), &frmPOSMainCommands::ZReport);
    right->addWidget(fraPaymentButtons);
    lblSalesmanPOS = MakeLabel(fraRightPanel, "lblSalesmanPOS");
    right->addWidget(lblSalesmanPOS);

    auto* totals = new QGridLayout;
    lblSubTotalValue = Figure(totals, fraRightPanel, 0, "lblSubTotalHdr", QStringLiteral("Sub-Total:"), "lblSubTotalValue", 0);
    lblDiscValue = Figure(totals, fraRightPanel, 1, "lblDiscHdr", QStringLiteral("Discount:"), "lblDiscValue", 0);
    lblTaxValue = Figure(totals, fraRightPanel, 2, "lblTaxHdr", QStringLiteral("Tax:"), "lblTaxValue", 0);
    lblTotalValue = Figure(totals, fraRightPanel, 3, "lblTotalHdr", QStringLiteral("TOTAL:"), "lblTotalValue", 18);
    right->addLayout(totals);
    lblPOSMargin = MakeLabel(fraRightPanel, "lblPOSMargin");
    lblPOSEngineNote = MakeLabel(fraRightPanel, "lblPOSEngineNote");
    lblCustomer = MakeLabel(fraRightPanel, "lblCustomer", QStringLiteral("  ") + kWalkIn, 0, true);
    lblProductStrip = MakeLabel(fraRightPanel, "lblProductStrip");
    for (QLabel* l : {lblPOSEngineNote, lblCustomer, lblProductStrip})
        l->setWordWrap(true);
    lblTerminalInfo = MakeLabel(fraRightPanel, "lblTerminalInfo", QStringLiteral("Terminal: -"));
    lblOperator = MakeLabel(fraRightPanel, "lblOperator", QStringLiteral("Operator: -"));
    lblItemCount = MakeLabel(fraRightPanel, "lblItemCount", QStringLiteral("Items: 0"));
    for (QLabel* l : {lblPOSMargin, lblPOSEngineNote, lblCustomer, lblProductStrip, lblTerminalInfo, lblOperator, lblItemCount})
        right->addWidget(l);
    right->addStretch(1);
    // These four start hidden; ShowText reveals each one when there is text for it and hides it
    // again when the text is empty.
    for (QLabel* l : {lblSalesmanPOS, lblPOSMargin, lblPOSEngineNote, lblProductStrip})
        l->hide();
    return fraRightPanel;
}

// The workstation's terminal, the customer and the shift; false when the screen must close.
bool frmPOSMain::StartUp()
{
    if (!ChooseTerminal())
        return false;
    // Asked for a kept terminal too, since another cashier's shift may hold it by now.
    if (const QString held = mdlTillStation::HeldByOther(m_state.terminalID); !held.isEmpty()) {
        MsgBox(held, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    // The id is 0 when the branch has no terminals; OpeningPrompt then explains and refuses. The
    // same question covers a terminal that exists but is not OPEN.
    if (m_state.terminalID == 0 || mdlPOSTerminalRegister::TerminalStatus(m_state.terminalID) != QLatin1String("OPEN")) {
        if (MsgBox(QStringLiteral("No active terminal found. Open a terminal?"), MsgButtons::YesNo, MsgIcon::Question)
            != MsgResult::Yes)
            return false;
        // No sale is taken without a terminal.
        if (!OpeningPrompt())
            return false;
    }
    // The screen starts with a walk-in: customer 0 is written to both m_state and the global, so
    // the two agree from the first line on.
    m_state.customerID = 0;
    mdlPOS::gPOSCustomerID = 0;
    m_state.customerName = kWalkIn;
    RefreshCustomerLabel();
    // Unlike the customer, the salesman is taken over from the global, so one chosen earlier is
    // shown again.
    const int salesman = mdlPOS::gPOSSalesmanID;
    ShowSalesman(salesman > 0 ? mdlPOSCounter::PartyName(salesman) : QString());
    lblTerminalInfo->setText(QStringLiteral("Terminal: ") + mdlPOSTerminal::TerminalNo(m_state.terminalID));
    lblOperator->setText(QStringLiteral("Operator: ") + gUsername);
    // The shift comes last because it is looked up by terminal. Its result decides whether the
    // constructor keeps the screen or refuses it.
    return EnsureShift();
}

// The terminal kept for this workstation; with several in the branch and none kept yet, the
// cashier names hers once. False when she named none.
bool frmPOSMain::ChooseTerminal()
{
    m_state.terminalID = mdlTillStation::KeptTerminal();
    const QList<mdlTillStation::Terminal> terminals = mdlTillStation::BranchTerminals();
    // A branch without terminals also counts as success here, with none set; StartUp deals with
    // that next.
    if (m_state.terminalID > 0 || terminals.isEmpty())
        return true;
    // Offered first: a closed terminal, else one no other cashier's shift holds.
    QStringList numbers;
    QString closed;
    QString free;
    for (const mdlTillStation::Terminal& t : terminals) {
        numbers << t.number;
        if (closed.isEmpty() && t.status != QLatin1String("OPEN"))
            closed = t.number;
        if (free.isEmpty() && mdlTillStation::HeldByOther(t.id).isEmpty())
            free = t.number;
    }
    // Say T1 is OPEN and held by another cashier, T2 is OPEN and not held, and T3 is closed:
    // closed becomes T3 and free becomes T2, so T3 is offered. Without T3 the offer would be T2,
    // and with T1 alone it falls back to the first number, T1.
    const QString suggested = !closed.isEmpty() ? closed : free;
    const QString answer = InputBox(QStringLiteral("Which terminal is this workstation? (")
                                        + numbers.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                    QStringLiteral("Choose Terminal"), suggested.isEmpty() ? numbers.first() : suggested)
                               .trimmed();
    // An empty answer names no terminal, so StartUp stops and the screen is refused without a
    // further message.
    if (answer.isEmpty())
        return false;
    for (const mdlTillStation::Terminal& t : terminals)
        if (t.number.compare(answer, Qt::CaseInsensitive) == 0) {
            // Another cashier's till is not kept for this one.
            QString error = mdlTillStation::HeldByOther(t.id);
            // KeepTerminal runs only when nobody else holds the till. It gets the same error
            // string, so one box serves both refusals, and m_state takes the terminal only after
            // it has been kept.
            if (!error.isEmpty() || !mdlTillStation::KeepTerminal(t.id, &error)) {
                MsgBox(error, MsgButtons::OK, MsgIcon::Exclamation);
                return false;
            }
            m_state.terminalID = t.id;
            return true;
        }
    MsgBox(QStringLiteral("Terminal not found: ") + answer, MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

// Opens the terminal with a typed float, or leaves the float to the drawer count. True means that
// StartUp may go on to EnsureShift, not that the terminal is already open.
bool frmPOSMain::OpeningPrompt()
{
    if (!PermittedAtCounter(QStringLiteral("POSTERMINAL_OPEN")))
        return false;
    const int terminal = m_state.terminalID;
    if (terminal == 0) {
        MsgBox(QStringLiteral("No terminal configured. A manager sets up this till under Point of Sale > Terminal Management."),
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    // The drawer's count that opens the shift opens the day with it: the float is asked once.
    if (mdlPOSShift::GetRequireOpeningCashCount())
        return true;
    const QString answer = InputBox(QStringLiteral("Enter opening cash balance:"), QStringLiteral("Open Terminal"),
                                    QStringLiteral("0"));
    // A blank answer backs out quietly; text that cannot be read as an amount gets a message.
    // Either way the terminal is not opened and StartUp fails.
    if (answer.trimmed().isEmpty())
        return false;
    const std::optional<Currency> amount = TypedAmount::Whole(answer);
    if (!amount) {
        MsgBox(QStringLiteral("Invalid amount."), MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    if (!mdlPOSTerminal::OpenTerminal(terminal, *amount))
        return false;
    MsgBox(QStringLiteral("Terminal opened successfully"), MsgButtons::OK, MsgIcon::Information);
    return true;
}

// Finds the terminal's open shift and, where an opening cash count is required and no shift is
// open, has the cashier make that count. Without the requirement the screen opens even when
// shiftID is 0.
bool frmPOSMain::EnsureShift()
{
    m_state.shiftID = mdlPOSShift::GetOpenShiftID(m_state.terminalID);
    if (!mdlPOSShift::GetRequireOpeningCashCount() || m_state.shiftID > 0)
        return true;
    bool confirmed = false;
    if (PermittedAtCounter(QStringLiteral("POSTERMINAL_OPEN"))) {
        // The dialog is given its terminal before exec and leaves its answer in mResultConfirmed.
        // It lives on the stack, so the answer is copied out before the block ends.
        frmPOSOpenDrawer dialog(this);
        dialog.mTerminalID = m_state.terminalID;
        dialog.exec();
        confirmed = dialog.mResultConfirmed;
    }
    if (!confirmed)
        MsgBox(QStringLiteral("Shift not opened. POS cannot accept sales."), MsgButtons::OK, MsgIcon::Exclamation);
    // Looked up again because the first lookup found no shift and the dialog may have opened one
    // since. What is returned is the cashier's confirmation, not whether this id is set.
    m_state.shiftID = mdlPOSShift::GetOpenShiftID(m_state.terminalID);
    return confirmed;
}

// Tries the payment and bill keys from the table first, then the keys with rules of their own.
// Returning true uses the key up; false lets it go on to upper-casing and to the focused control.
bool frmPOSMain::OnKey(QKeyEvent* e)
{
    using Command = void (*)(frmPOSMain*);
    static const QList<std::pair<int, Command>> keys = {
        {Qt::Key_F5, &frmPOSMainTenders::Cash},           {Qt::Key_F6, &frmPOSMainTenders::Card},
        {Qt::Key_F7, &frmPOSMainTenders::Mobile},         {Qt::Key_F8, &frmPOSMainTenders::Mixed},
        {Qt::Key_F9, &frmPOSMainCommands::HoldBill}, {Qt::Key_F10, &frmPOSMainCommands::ResumeBill},
    };
    for (const auto& [key, command] : keys)
        if (e->key() == key) {
            command(this);
            return true;
        }
    switch (e->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("POS"));
        return true;
    case Qt::Key_F12:
        SearchProduct();
        return true;
    case Qt::Key_Delete:
        // Only the cart's own Delete removes a line; in the scan box it deletes text.
        if (lvCart->hasFocus()) {
            RemoveItem();
            return true;
        }
        return false;
    case Qt::Key_Escape:
        // Esc is used up whatever the answer, so after No the screen simply stays. Yes goes
        // through closeEvent, which asks once more when the cart still has lines.
        if (MsgBox(QStringLiteral("Close POS?"), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes)
            close();
        return true;
    default:
        return false;
    }
}

void frmPOSMain::ScanAndAdd()
{
    const QString code = txtScan->text().trimmed();
    // Enter or ADD on an empty box is no error; the cursor just returns to the box.
    if (code.isEmpty()) {
        FocusScan();
        return;
    }
    const mdlPOSCounter::ScanResult scan = mdlPOSCounter::ScanCode(code);
    // A product id of 0 is a refusal. With keepText the code stays selected, so the next scan or
    // typing replaces it; otherwise control falls through to the clear below.
    if (scan.productID == 0) {
        MsgBox(scan.refusal, MsgButtons::OK, MsgIcon::Exclamation);
        if (scan.keepText) {
            txtScan->setFocus();
            txtScan->selectAll();
            return;
        }
    } else {
        if (!scan.strip.isEmpty())
            ShowText(lblProductStrip, scan.strip);
        // The rows are rebuilt only when AddToCart reports success; the scan box is cleared either
        // way, ready for the next code.
        if (mdlPOS::AddToCart(scan.productID, scan.units, {}, scan.unit))
            RefreshCartList();
    }
    txtScan->clear();
    FocusScan();
}

void frmPOSMain::SearchProduct()
{
    QString code;
    QString name;
    Currency price;
    double tax = 0;
    const int product = frmPOSProductPicker_Show(&code, &name, &price, &tax, this);
    // The picker fills in price and tax and returns the product's id. 0 or less means nothing was
    // picked, and the cart is left alone.
    if (product > 0)
        AddPickedProduct(product, price, tax);
}

// A picked product always takes a line of its own, at the picked price unless the
// customer has one.
void frmPOSMain::AddPickedProduct(int productID, const Currency& price, double taxRate)
{
    // A picked product does not pass through ScanCode, so it is checked here before it reaches the
    // cart.
    const QString refusal = mdlPOSCounter::PickRefusal(productID);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    mdlPOS::AppendPickedLine(productID, price, taxRate, m_state.customerID);
    RefreshCartList();
    FocusScan();
}

// The row's position serves as the index into gPOSCart because RefreshCartList adds one row per
// line, in order; -1 means no selection. The const_cast is there because indexOfTopLevelItem takes
// a non-const pointer, and the row itself is not changed.
int frmPOSMain::SelectedIndex() const
{
    const QTreeWidgetItem* row = lvCart->currentItem();
    return row ? lvCart->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row)) : -1;
}

void frmPOSMain::ChangeQuantity(int step)
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    mdlPOS::StepCartLineQty(index, step);
    RefreshCartList();
    // The rebuild deletes the old rows and the selection with them, so the line is selected again
    // and repeated clicks work on the same one. The bound matters if the list got shorter: with
    // index 2 and only two rows left, no row is selected.
    if (index < lvCart->topLevelItemCount())
        lvCart->setCurrentItem(lvCart->topLevelItem(index));
}

void frmPOSMain::RemoveItem()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // Nothing is asked first, unlike Clear Cart. The rebuild numbers the remaining lines afresh
    // from 1.
    mdlPOS::RemoveCartLine(index);
    RefreshCartList();
}

void frmPOSMain::ApplyDiscount()
{
    const int index = SelectedIndex();
    if (index < 0) {
        MsgBox(QStringLiteral("Select an item first"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The line's present discount is offered as the default, which is why the index had to be
    // checked before this point.
    const QString answer = InputBox(QStringLiteral("Enter discount %:"), QStringLiteral("Discount"),
                                    QString::number(gPOSCart[index].DiscountPercent, 'f', 1));
    if (answer.trimmed().isEmpty())
        return;
    const std::optional<Currency> percent = TypedAmount::Whole(answer, TypedAmount::Sign::ZeroOrAbove);
    // The empty case is tested first because the comparison dereferences percent. Exactly 100
    // passes; anything above it is refused.
    if (!percent || *percent > Currency::FromUnits(100)) {
        MsgBox(QStringLiteral("Enter a discount from 0 to 100 %."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // A cashier without the discount right gives it on a manager's name and password, at her till.
    mdlPOSApproval::Approval approval;
    mdlPOSApproval::Attempts attempts;
    QString error;
    // The first try goes without an approver. If it is refused and approval.needed is set, a
    // manager's name and password are checked and the discount is tried again with the id in
    // approval. The loop ends when the discount is accepted, when approval would not help, when
    // the attempts are used up or when the cashier gives up; only acceptance leads to the refresh.
    while (!mdlPOS::SetCartLineDiscount(index, percent->ToDouble(), &approval, &error)) {
        if (!approval.needed || attempts.Exhausted()
            || MsgBox(error + QStringLiteral("\r\nAsk a manager to approve?"), MsgButtons::YesNo, MsgIcon::Question,
                      QStringLiteral("Manager Approval"))
                != MsgResult::Yes)
            return;
        const QString manager = InputBox(QStringLiteral("Manager user name:"), QStringLiteral("Manager Approval"));
        if (manager.trimmed().isEmpty())
            return;
        approval.password = PasswordBox(QStringLiteral("Manager password:"), QStringLiteral("Manager Approval"));
        approval.approverUserID = attempts.Check(manager, approval.password, approval.keys);
        // An id of 0 or less is a failed check. The box says whether the attempts are used up, and
        // the loop then asks again or stops.
        if (approval.approverUserID <= 0)
            MsgBox(attempts.Exhausted() ? mdlPOSApproval::kExhausted : mdlPOSApproval::kRefused, MsgButtons::OK,
                   MsgIcon::Exclamation);
    }
    RefreshCartList();
}

void frmPOSMain::ClearCartCommand()
{
    // An empty cart returns at once, without a question.
    if (gPOSCart.isEmpty()
        || MsgBox(QStringLiteral("Clear all items?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    mdlPOS::ClearCart();
    // The redemption goes with the cart; left in place, its value would still be taken off the
    // total in RefreshTotals.
    m_state.DropRedemption();
    RefreshCartList();
}

void frmPOSMain::RefreshCartList()
{
    // The rows are built anew from the cart, so pointers to old rows and the current selection do
    // not survive this call.
    lvCart->clear();
    int number = 0;
    for (const POSCartLine& l : gPOSCart) {
        // A strip or a box shows as one, at its price: "3 BOX" at 100.00.
        const ShownQuantity shown = ShownQuantity::Of(l.Unit, Currency::FromUnits(l.Quantity), l.UnitPrice);
        auto* row = new QTreeWidgetItem(lvCart, {QString::number(++number), l.ProductCode, l.ProductName, shown.Text(),
                                                 shown.price.Format(),
                                                 QString::number(l.DiscountPercent, 'f', 1), l.LineAmount.Format()});
        // Columns 3 to 6 are quantity, price, discount and total, the same ones whose headers
        // BuildLeftPanel aligns to the right.
        for (int c = 3; c <= 6; ++c)
            row->setTextAlignment(c, Qt::AlignRight);
    }
    // The totals follow from the lines, so a caller that changes the cart needs only this one
    // refresh.
    RefreshTotals();
}

void frmPOSMain::RefreshTotals()
{
    const mdlPOSCounter::CartFigures f = mdlPOSCounter::ComputeCartFigures(m_state.customerID);
    ShowNote(f.note.isEmpty() ? QString() : QStringLiteral("Applied: ") + f.note);
    lblSubTotalValue->setText(f.subTotal.Format());
    lblDiscValue->setText(f.discount.Format());
    lblTaxValue->setText(f.tax.Format());
    // The redeemed value comes off the total alone: a Shown() of 100.00 with 5.00 redeemed
    // displays 95.00, while sub-total, discount and tax stay as computed.
    lblTotalValue->setText((f.Shown() - m_state.redeemValue).Format());
    // This counts cart lines, not units: a single line of 3 boxes reads "Items: 1".
    lblItemCount->setText(QStringLiteral("Items: %1").arg(gPOSCart.size()));
    ShowText(lblPOSMargin, mdlPOSCounter::MarginText());
}

void frmPOSMain::RefreshCustomerLabel()
{
    // The name is looked up only when a customer is set without one, then kept in m_state so that
    // later refreshes need no lookup. To force a new lookup after changing customerID,
    // customerName has to be emptied as well.
    if (m_state.customerName.isEmpty() && m_state.customerID > 0)
        m_state.customerName = mdlPOSCounter::PartyName(m_state.customerID);
    lblCustomer->setText(mdlPOSCounter::CustomerText(m_state.customerID, m_state.customerName));
}

void frmPOSMain::ShowSalesman(const QString& name)
{
    // An empty name hides the label; any other is indented by two spaces.
    ShowText(lblSalesmanPOS, name.isEmpty() ? QString() : QStringLiteral("  ") + name);
}

void frmPOSMain::ShowNote(const QString& note)
{
    ShowText(lblPOSEngineNote, note);
}

void frmPOSMain::FocusScan()
{
    txtScan->setFocus();
}

// Drops the terminal before closing, so code that runs during the close finds none set. The close
// still passes through closeEvent and its question about a filled cart.
void frmPOSMain::CloseAfterShift()
{
    m_state.terminalID = 0;
    close();
}

void frmPOSMain::closeEvent(QCloseEvent* event)
{
    // An empty cart closes without a question. Otherwise only Yes discards the lines; any other
    // answer ignores the event, which keeps both the window and the cart.
    if (!gPOSCart.isEmpty()) {
        if (MsgBox(QStringLiteral("Cart has %1 items. Discard?").arg(gPOSCart.size()), MsgButtons::YesNo,
                   MsgIcon::Question)
            != MsgResult::Yes) {
            event->ignore();
            return;
        }
        mdlPOS::ClearCart();
    }
    // The base class sees the event only once closing is agreed.
    GuardedForm::closeEvent(event);
}
