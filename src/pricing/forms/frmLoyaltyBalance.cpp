/*
 * Shows one customer's loyalty points, tier, currency value and history, and lets a permitted user
 * adjust the points by hand. The customer's id is not a member: it is kept in the form's state in
 * FormRegistry, and HeldCustomer reads it from there whenever it is needed. An id already in that
 * state when the form is built is shown at once; otherwise PickCustomer puts one there. Picking,
 * F5, the Refresh button and a manual adjustment all end in Refresh, which reads both balance and
 * history again.
 */
#include "frmLoyaltyBalance.h"
#include "core/base/MsgBox.h"
#include "pricing/mdlLoyaltyBalance.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmLoyaltyBalance);

using namespace NamedControls;

const QString kBalanceForm = QStringLiteral("frmLoyaltyBalance");
// PickCustomer writes and HeldCustomer reads under this key, and both must use the same one or the
// picked customer would not be found.
const QString kBalanceCustomer = QStringLiteral("CustomerID");

QLabel* BalanceLabel(QWidget* parent, const char* name, const QString& text, int pointSize, const QColor& colour)
{
    QLabel* label = MakeLabel(parent, name, text, pointSize, true);
    HeaderBand::Colour(label, colour);
    return label;
}

} // namespace

frmLoyaltyBalance::frmLoyaltyBalance(QWidget* parent)
    : GuardedForm(kBalanceForm, QStringLiteral("Loyalty Balance"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("LOYALTY BALANCE & HISTORY"),
                                       QStringLiteral("Search a customer, see balance, tier and transaction history."),
                                       {QColor(51, 102, 0), Qt::white, QColor(192, 255, 192)}));
    layout->addWidget(BuildSearchRow(fraMain));
    layout->addWidget(BuildBalanceFrame(fraMain));
    lvHistory = MakeReportList(fraMain, "lvHistory",
                               {{QStringLiteral("Date"), 1500}, {QStringLiteral("Type"), 1300},
                                {QStringLiteral("Points"), 1100}, {QStringLiteral("Ref"), 1800},
                                {QStringLiteral("Notes"), 4500}, {QStringLiteral("Expires"), 1300}});
    layout->addWidget(lvHistory, 1);
    AddCloseRow(layout, fraMain);
    CloseOnEscape();
    // Only F5 is claimed, by returning true; for other keys the handler returns false.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        Refresh();
        return true;
    });

    // The sales menu's row opens it (SALESINVOICE_VIEW): the till shows a cashier her customer's points itself.
    if (!Admit(QStringLiteral("SALESINVOICE_VIEW")))
        return;
    // The state holds just the id, so the name for the box has to be looked up here. PickCustomer
    // gets the name together with the id.
    if (HeldCustomer() > 0) {
        txtCustomer->setText(mdlLoyaltyBalance::CustomerName(HeldCustomer()));
        Refresh();
    }
    txtCustomer->setFocus();
}

QWidget* frmLoyaltyBalance::BuildSearchRow(QWidget* parent)
{
    auto* fraSearch = MakeNamed<QFrame>(parent, "fraSearch");
    HeaderBand::Fill(fraSearch, QColor(255, 247, 240));
    txtCustomer = MakeTextBox(fraSearch, "txtCustomer");
    auto* cmdPick = MakeButton(fraSearch, "cmdPick", QStringLiteral("Pick Customer..."));
    auto* cmdRefresh = MakeButton(fraSearch, "cmdRefresh", QStringLiteral("Refresh (F5)"));
    auto* cmdAdjust = MakeButton(fraSearch, "cmdAdjust", QStringLiteral("Manual Adjust"));
    auto* row = new QHBoxLayout(fraSearch);
    AddLabelledField(row, fraSearch, "lblCustLbl", QStringLiteral("Customer:"), txtCustomer, 1);
    row->addWidget(cmdPick);
    row->addWidget(cmdRefresh);
    row->addWidget(cmdAdjust);
    connect(cmdPick, &QPushButton::clicked, this, &frmLoyaltyBalance::PickCustomer);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmLoyaltyBalance::Refresh);
    connect(cmdAdjust, &QPushButton::clicked, this, &frmLoyaltyBalance::AdjustPoints);
    return fraSearch;
}

QWidget* frmLoyaltyBalance::BuildBalanceFrame(QWidget* parent)
{
    auto* fraBalance = MakeNamed<QGroupBox>(parent, "fraBalance", QStringLiteral("Balance"));
    HeaderBand::Fill(fraBalance, QColor(230, 251, 255));
    lblPoints = BalanceLabel(fraBalance, "lblPoints", QStringLiteral("Points: 0"), 14, QColor(0, 51, 102));
    lblTier = BalanceLabel(fraBalance, "lblTier", QStringLiteral("Tier: -"), 12, QColor(118, 82, 26));
    lblValue = BalanceLabel(fraBalance, "lblValue", QStringLiteral("Currency value: 0.00"), 12, QColor(51, 102, 0));
    auto* row = new QHBoxLayout(fraBalance);
    row->addWidget(lblPoints, 1);
    row->addWidget(lblTier, 1);
    row->addWidget(lblValue, 1);
    return fraBalance;
}

// A missing entry converts to 0, which is why callers take zero or less to mean that no customer
// is held.
int frmLoyaltyBalance::HeldCustomer() const
{
    return FormRegistry::State(kBalanceForm).value(kBalanceCustomer).toInt();
}

void frmLoyaltyBalance::PickCustomer()
{
    QString name;
    const int id = SearchPickers::PickParty(QStringLiteral("CUSTOMER"), &name);
    // Without a valid id the method ends here, and the customer held before stays on screen.
    if (id <= 0)
        return;
    // The id must be stored before Refresh is called, since Refresh takes no argument and reads it
    // from the state.
    FormRegistry::State(kBalanceForm).insert(kBalanceCustomer, id);
    txtCustomer->setText(name);
    Refresh();
}

void frmLoyaltyBalance::Refresh()
{
    ShowLoyaltyBalance();
    LoadLoyaltyHistory();
}

void frmLoyaltyBalance::ShowLoyaltyBalance()
{
    // With no customer held, the labels keep the texts they already show.
    if (HeldCustomer() <= 0)
        return;
    const mdlLoyaltyBalance::BalanceTexts balance = mdlLoyaltyBalance::ReadBalance(HeldCustomer());
    lblPoints->setText(balance.points);
    lblTier->setText(balance.tier);
    lblValue->setText(balance.value);
}

void frmLoyaltyBalance::LoadLoyaltyHistory()
{
    // Emptied before reading, so no rows of the previous customer remain.
    lvHistory->clear();
    for (const mdlLoyaltyBalance::HistoryRow& r : mdlLoyaltyBalance::ReadHistory(HeldCustomer())) {
        auto* item = new QTreeWidgetItem(QStringList{r.date, r.type, r.points, r.ref, r.notes, r.expires});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // The points arrive as display text, so their direction comes separately in sign: green
        // for above zero, red for below, and the list's normal colour for zero.
        if (r.sign != 0)
            item->setForeground(2, r.sign > 0 ? QColor(51, 102, 0) : QColor(178, 26, 26));
        lvHistory->addTopLevelItem(item);
    }
}

void frmLoyaltyBalance::AdjustPoints()
{
    // The id is taken once and used through all the prompts, so the write goes to the customer
    // held when the adjustment began.
    const int customer = HeldCustomer();
    if (customer <= 0) {
        FormPrompts::Inform(QStringLiteral("Pick a customer first."));
        return;
    }
    // Opening the form needs only SALESINVOICE_VIEW; changing points asks for the stronger
    // PARTY_EDIT before anything is typed.
    if (!FormPrompts::Allowed(QStringLiteral("PARTY_EDIT")))
        return;
    const QString typed = InputBox(QStringLiteral("Enter points to adjust (negative to remove)\nExample: 50  or  -25"),
                                   QStringLiteral("Manual Adjustment"), QStringLiteral("0"))
                              .trimmed();
    if (typed.isEmpty())
        return;
    QString message;
    // An empty optional means the text could not be accepted and message says why. This keeps bad
    // input apart from a real 0, which is the box's preset and ends quietly below.
    const std::optional<int> points = mdlLoyaltyBalance::ReadAdjustment(typed, &message);
    if (!points) {
        FormPrompts::Warn(message);
        return;
    }
    if (*points == 0)
        return;
    const QString note = InputBox(QStringLiteral("Reason / note:"), QStringLiteral("Manual Adjustment"));
    // The signed number goes into the question as it is, so typing -25 asks to adjust the points
    // by -25.
    if (!FormPrompts::Ask({}, QStringLiteral("Adjust the points of %1 by %2?").arg(txtCustomer->text()).arg(*points)))
        return;
    if (!mdlLoyaltyBalance::Adjust(customer, *points, note, &message))
        FormPrompts::Warn(message);
    // Runs after a refused adjustment too, so the form shows the stored balance either way.
    Refresh();
}
