#include "frmStock.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlInventoryPolicy.h"
#include "inventory/mdlStockLevels.h"
#include "services/mdlPermission.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/TextRowsModel.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QKeyEvent>
#include <QTreeView>

namespace {

VORN_REGISTER_FORM(frmStock);

using namespace NamedControls;

const QColor kBelowReorder(192, 0, 0);
const QString kTransferTitle = QStringLiteral("Stock Transfer");

// A typed whole number, nearest with an exact half to the even one; nothing for a blank
// or non-numeric answer.
std::optional<qint64> WholeAnswer(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Currency> value = TypedAmount::Whole(text);
    if (!value)
        return std::nullopt;
    return value->Round(0).Raw() / 10000;
}

// A row as the list shows it: all red at or below its reorder level.
TextRowsModel::Row ShownRow(const mdlStockLevels::Row& r)
{
    TextRowsModel::Row shown{r.productID,
                             {r.code, r.name, r.category, r.unit, r.onHandText, mdlInventoryPolicy::QuantityText(r.reserved),
                              mdlInventoryPolicy::QuantityText(r.available),
                              mdlInventoryPolicy::QuantityText(r.reorderLevel), r.cost.Format(), r.value.Format()}};
    if (r.belowReorder)
        for (int column = 0; column < shown.texts.size(); ++column)
            shown.colours.append({column, kBelowReorder});
    return shown;
}

} // namespace

frmStock::frmStock(QWidget* parent) : GuardedForm(QStringLiteral("frmStock"), QStringLiteral(" STOCK LEVELS"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("STOCK LEVELS"),
                                       QStringLiteral("Real-time stock by branch, with reorder alerts & valuation"),
                                       {QColor(153, 102, 0), Qt::white, QColor(255, 224, 176)}));
    layout->addWidget(BuildFilter(fraMain));
    constexpr Qt::Alignment right = Qt::AlignRight;
    lvStock = TextRows::MakeView(fraMain, "lvStock",
                                 {{QStringLiteral("Code"), 1200},
                                  {QStringLiteral("Product Name"), 3500},
                                  {QStringLiteral("Category"), 1500},
                                  {QStringLiteral("UOM"), 700},
                                  {QStringLiteral("On Hand"), 900, right},
                                  {QStringLiteral("Reserved"), 900, right},
                                  {QStringLiteral("Available"), 900, right},
                                  {QStringLiteral("Reorder"), 900, right},
                                  {QStringLiteral("Cost"), 1100, right},
                                  {QStringLiteral("Value"), 1300, right}});
    layout->addWidget(lvStock, 1);
    layout->addWidget(BuildFooter(fraMain));
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    if (!Admit(QStringLiteral("STOCK_VIEW")))
        return;
    QString error;
    ComboHelpers::FillCombo(cboBranch, mdlComboData::Branches(), QStringLiteral("-- All Branches --"), &error);
    LoadStock();
}

QWidget* frmStock::BuildFilter(QWidget* parent)
{
    auto* strip = new QWidget(parent);
    txtSearch = MakeTextBox(strip, "txtSearch");
    cboBranch = MakeNamed<QComboBox>(strip, "cboBranch");
    chkLowStock = MakeNamed<QCheckBox>(strip, "chkLowStock", QStringLiteral("Below Reorder Only"));
    auto* cmdRefresh = MakeButton(strip, "cmdRefresh", QStringLiteral("&Refresh (F5)"));
    auto* row = new QHBoxLayout(strip);
    AddLabelledField(row, strip, "lblSearchHdr", QStringLiteral("Search:"), txtSearch, 2);
    AddLabelledField(row, strip, "lblBranchHdr", QStringLiteral("Branch:"), cboBranch, 1);
    row->addWidget(chkLowStock);
    row->addWidget(cmdRefresh);
    FormLook::InstallFocusHighlight(txtSearch);
    FormLook::InstallFocusHighlight(cboBranch);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmStock::LoadStock);
    return strip;
}

QWidget* frmStock::BuildFooter(QWidget* parent)
{
    auto* footer = new QWidget(parent);
    lblTotalProducts = MakeLabel(footer, "lblTotalProducts", QStringLiteral("Products: 0"), 0, true);
    lblTotalValue = MakeLabel(footer, "lblTotalValue", QStringLiteral("Stock Value: 0.00"), 0, true);
    lblLowStockCount = MakeLabel(footer, "lblLowStockCount", QStringLiteral("Below Reorder: 0"), 0, true);
    HeaderBand::Colour(lblLowStockCount, kBelowReorder);
    auto* totals = new QHBoxLayout;
    for (QLabel* label : {lblTotalProducts, lblTotalValue, lblLowStockCount})
        totals->addWidget(label, 1);
    auto* buttons = new QHBoxLayout;
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> action;
    } commands[] = {
        {"cmdStockIn", "Stock In", [this] { OpenAdjust(QStringLiteral("IN")); }},
        {"cmdStockOut", "Stock Out", [this] { OpenAdjust(QStringLiteral("OUT")); }},
        {"cmdAdjust", "Adjust", [this] { OpenAdjust(QStringLiteral("ADJUST")); }},
        {"cmdTransfer", "Transfer", [this] { Transfer(); }},
        {"cmdLedger", "Stock Ledger", [this] { OpenLedger(); }},
        {"cmdClose", "&Close (Esc)", [this] { close(); }},
    };
    for (const auto& command : commands) {
        auto* button = MakeButton(footer, command.name, QString::fromLatin1(command.caption));
        connect(button, &QPushButton::clicked, this, command.action);
        buttons->addWidget(button);
    }
    buttons->insertStretch(5, 1);
    auto* layout = new QVBoxLayout(footer);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    return footer;
}

void frmStock::LoadStock()
{
    TextRows::ModelOf(lvStock)->SetRows({});
    FigureBoxes::ClearFigures(this, {lblTotalProducts, lblTotalValue, lblLowStockCount});
    mdlStockLevels::Filter filter{ComboHelpers::GetComboID(cboBranch), txtSearch->text(), chkLowStock->isChecked()};
    RowsOnDemand<mdlStockLevels::Row> rows;
    mdlStockLevels::Totals totals;
    QString error;
    if (!mdlStockLevels::LoadStockLevels(filter, &rows, &error, &totals)) {
        MsgBox(QStringLiteral("LoadStock Error: ") + error);
        return;
    }
    TextRows::ModelOf(lvStock)->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(rows, ShownRow));
    lblTotalProducts->setText(QStringLiteral("Products: %1").arg(rows.size()));
    lblTotalValue->setText(QStringLiteral("Stock Value: ") + totals.value.Format());
    lblLowStockCount->setText(QStringLiteral("Below Reorder: %1").arg(totals.belowReorder));
}

int frmStock::SelectedProduct() const
{
    if (const int product = TextRows::SelectedId(lvStock); product > 0)
        return product;
    FormPrompts::Warn(QStringLiteral("Select a product first"));
    return 0;
}

void frmStock::OpenAdjust(const QString& mode)
{
    const int product = SelectedProduct();
    FormRegistry::ShowDialog(QStringLiteral("frmStockAdjust"), this, [&](QWidget* dialog) {
        QMetaObject::invokeMethod(dialog, "LoadMode", Q_ARG(QString, mode), Q_ARG(int, product));
    });
    LoadStock();
}

void frmStock::Transfer()
{
    const int product = SelectedProduct();
    if (product == 0)
        return;
    if (!mdlPermission::IsActionAllowed(QStringLiteral("STOCK_TRANSFER"))) {
        FormPrompts::Warn(QStringLiteral("No permission to transfer stock"));
        return;
    }
    if (const QString refusal = mdlInventory::DirectTransferRefusal(); !refusal.isEmpty()) {
        FormPrompts::Warn(refusal);
        return;
    }
    const Currency available = mdlInventory::GetAvailableQuantity(product, 0);
    FormPrompts::Inform(QStringLiteral("Current stock at this branch: ") + mdlInventoryPolicy::QuantityText(available));
    const std::optional<qint64> destination = WholeAnswer(InputBox(QStringLiteral("Enter destination Branch ID:"), kTransferTitle));
    if (!destination)
        return;
    QString branchName;
    QString refusal;
    if (!mdlStockLevels::CheckDestination(static_cast<int>(*destination), &branchName, &refusal)) {
        FormPrompts::Warn(refusal);
        return;
    }
    const std::optional<qint64> quantity = WholeAnswer(
        InputBox(QStringLiteral("Transfer quantity to ") + branchName + QLatin1Char(':'), kTransferTitle, QStringLiteral("1")));
    if (!quantity || *quantity <= 0)
        return;
    if (!mdlStockLevels::CheckTransferQuantity(Currency::FromUnits(*quantity), available, &refusal)) {
        FormPrompts::Warn(refusal);
        return;
    }
    const QString narration = InputBox(QStringLiteral("Narration (optional):"), kTransferTitle);
    if (!mdlInventory::TransferStock(product, Currency::FromUnits(*quantity), 0, static_cast<int>(*destination), narration))
        return;
    FormPrompts::Inform(QStringLiteral("%1 units transferred to %2").arg(*quantity).arg(branchName));
    LoadStock();
}

void frmStock::OpenLedger()
{
    const int product = SelectedProduct();
    if (product == 0)
        return;
    FormRegistry::State(QStringLiteral("frmProductLedger")).insert(QStringLiteral("ProductID"), product);
    OpenWorkspaceForm(QStringLiteral("frmProductLedger"));
}

bool frmStock::OnKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        LoadStock();
        return true;
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!txtSearch->hasFocus())
            return false;
        LoadStock();
        return true;
    default:
        return false;
    }
}
