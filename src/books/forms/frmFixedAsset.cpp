/*
 * Shows an entry frame above a register list and turns the user's commands into calls on
 * mdlFixedAsset, which does the reading and posting. The register is the form's working state:
 * Dispose and ViewSchedule take the asset's id, name and status from the text of the selected row,
 * not from a separate model. A command that changes assets asks or checks first, then calls the
 * service, reports the outcome and reloads the list. A refusal or failure on the way returns early
 * and leaves the form as it was.
 */
#include "frmFixedAsset.h"
#include "DayPrompt.h"
#include "widgets/BoxAmounts.h"
#include "books/mdlDepreciation.h"
#include "books/mdlFixedAsset.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "schema/mdlSeedBookKeys.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

VORN_REGISTER_FORM(frmFixedAsset);

// Positions of the cells in a row of lvwAssets, matching the headers in MakeRegisterFrame and the
// cells in LoadAssetList. The commands read ColId, ColName and ColStatus back by these values, so
// moving a column means changing all three places together.
enum AssetColumn { ColId, ColCode, ColName, ColCategory, ColPurchaseDate, ColCost, ColMethod, ColAccum, ColNbv, ColStatus };

// Starting texts of the salvage, life and rate boxes. ClearEntry writes them when the form is
// built and again after an asset is added.
const QString kDefaultSalvage = QStringLiteral("0");
const QString kDefaultLife = QStringLiteral("5");
const QString kDefaultRate = QStringLiteral("20");

} // namespace

frmFixedAsset::frmFixedAsset(QWidget* parent) : GuardedForm(QStringLiteral("frmFixedAsset"), QStringLiteral(" FIXED ASSETS"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(MakeEntryFrame(fraMain));
    main->addWidget(MakeRegisterFrame(fraMain), 1);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });

    // The frames exist by now whatever the answer. When Admit returns false the caption is not set
    // and no assets are read.
    if (!Admit(QStringLiteral("FIXED_ASSET_VIEW")))
        return;
    Caption()->setText(QStringLiteral("FIXED ASSETS REGISTER"));
    LoadAssetList();
}

QWidget* frmFixedAsset::MakeEntryFrame(QWidget* parent)
{
    using namespace NamedControls;
    auto* frame = MakeNamed<QGroupBox>(parent, "fraAdd", QStringLiteral("  ADD ASSET"));
    txtCode = MakeTextBox(frame, "txtCode");
    txtName = MakeTextBox(frame, "txtName");
    txtCategory = MakeTextBox(frame, "txtCategory");
    dtpPurchase = MakeDatePicker(frame, "dtpPurchase", QDate::currentDate());
    txtCost = MakeTextBox(frame, "txtCost");
    txtSalvage = MakeTextBox(frame, "txtSalvage");
    txtLife = MakeTextBox(frame, "txtLife");
    // The choices are the depreciation module's own constants, so AddAsset can hand on the chosen
    // text unchanged as the method.
    cmbMethod = MakeChoice(frame, "cmbMethod", {mdlDepreciation::kStraight, mdlDepreciation::kReducing});
    txtDepRate = MakeTextBox(frame, "txtDepRate");
    auto* cmdAdd = MakeButton(frame, "cmdAdd", QStringLiteral("ADD ASSET"), true);
    // Has to follow the creation of the text boxes, because it writes into them through the member
    // pointers.
    ClearEntry();

    // Three rows of three labelled fields; the button closes the last row.
    const struct {
        const char* label;
        QWidget* field;
    } fields[] = {{"Code:", txtCode},        {"Name:", txtName},       {"Category:", txtCategory},
                  {"Purchase Date:", dtpPurchase}, {"Cost:", txtCost}, {"Salvage:", txtSalvage},
                  {"Life (yrs):", txtLife},  {"Method:", cmbMethod},   {"Rate % (RB only):", txtDepRate}};
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < static_cast<int>(std::size(fields)); ++i) {
        // Each field takes two grid columns, label then box. Method has index 7: row 7 / 3 = 2 and
        // column (7 % 3) * 2 = 2, so its label sits in column 2 and its combo in column 3.
        const int row = i / 3;
        const int column = (i % 3) * 2;
        grid->addWidget(new QLabel(QString::fromLatin1(fields[i].label), frame), row, column);
        grid->addWidget(fields[i].field, row, column + 1);
        FormLook::InstallFocusHighlight(fields[i].field);
    }
    // Three pairs fill columns 0 to 5, so column 6 is the first free one in the last row, row 2. A
    // tenth field would start a row 3 and leave the button beside the wrong one.
    grid->addWidget(cmdAdd, 2, 6);
    // The columns that hold the inputs share the spare width; the label columns keep their natural
    // size.
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);

    // The cost is filtered while it is typed. Salvage and rate have no such filter and are checked
    // when AddAsset runs.
    InputHelpers::InstallKeyRule(txtCost, InputHelpers::FilterDecimalKey);
    InputHelpers::InstallKeyHandler(txtCost, [this](QKeyEvent* e) { return InputHelpers::RequireNumericOnEnter(this, txtCost, e); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmFixedAsset::AddAsset);
    return frame;
}

QWidget* frmFixedAsset::MakeRegisterFrame(QWidget* parent)
{
    auto* frame = NamedControls::MakeNamed<QGroupBox>(parent, "fraRegister", QStringLiteral("  ASSET REGISTER"));
    lvwAssets = MakeReportList(frame, "lvwAssets",
                               {{QStringLiteral("ID"), 0},
                                {QStringLiteral("Code"), 900},
                                {QStringLiteral("Name"), 2500},
                                {QStringLiteral("Category"), 1300},
                                {QStringLiteral("Purchase Date"), 1200},
                                {QStringLiteral("Cost"), 1300},
                                {QStringLiteral("Method"), 900},
                                {QStringLiteral("Accum Dep"), 1300},
                                {QStringLiteral("NBV"), 1300},
                                {QStringLiteral("Status"), 1100}});

    auto* buttons = new QHBoxLayout;
    // Ties each button's object name and caption to the method it runs. A further command needs
    // one more row here and a method that takes no arguments and returns nothing.
    const struct {
        const char* name;
        QString caption;
        void (frmFixedAsset::*action)();
    } commands[] = {{"cmdPostDepreciation", QStringLiteral("POST MONTHLY DEPRECIATION"), &frmFixedAsset::PostDepreciation},
                    {"cmdDispose", QStringLiteral("DISPOSE SELECTED"), &frmFixedAsset::Dispose},
                    {"cmdViewSchedule", QStringLiteral("VIEW SCHEDULE"), &frmFixedAsset::ViewSchedule}};
    for (const auto& c : commands) {
        auto* button = NamedControls::MakeButton(frame, c.name, c.caption, true);
        connect(button, &QPushButton::clicked, this, c.action);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lvwAssets, 1);
    layout->addLayout(buttons);
    return frame;
}

// Returns true when the key has been dealt with. Escape closes the form; for other keys the answer
// of UpperCaseKeyPress is passed on.
bool frmFixedAsset::OnPreviewKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return InputHelpers::UpperCaseKeyPress(this, event);
}

// Empties the boxes that differ from asset to asset and puts the defaults back in the rest. The
// purchase date and the method are not touched, so they carry over to the next entry.
void frmFixedAsset::ClearEntry()
{
    for (QLineEdit* box : {txtCode, txtName, txtCategory, txtCost})
        box->clear();
    txtSalvage->setText(kDefaultSalvage);
    txtLife->setText(kDefaultLife);
    txtDepRate->setText(kDefaultRate);
}

void frmFixedAsset::LoadAssetList()
{
    QList<mdlFixedAsset::AssetRow> rows;
    QString error;
    // The read comes before the clear, so a failed read leaves the rows of the previous load on
    // screen.
    if (!mdlFixedAsset::LoadAssets(&rows, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    lvwAssets->clear();
    const QDate today = QDate::currentDate();
    for (const mdlFixedAsset::AssetRow& row : rows) {
        const QDate purchased = row.purchaseDate.isValid() ? row.purchaseDate : today;
        auto* item = new QTreeWidgetItem({QString::number(row.id), row.code, row.name, row.category,
                                          purchased.toString(QStringLiteral("dd/MM/yyyy")), row.cost.Format(), row.method,
                                          row.accumulated.Format(), row.NetBookValue().Format(), row.status});
        for (int column : {ColCost, ColAccum, ColNbv})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        lvwAssets->addTopLevelItem(item);
    }
    // The widths are a floor: a wider font still shows whole headers and cells.
    for (int column = ColCode; column < lvwAssets->columnCount(); ++column) {
        // The width has to be taken before the resize overwrites it. A column 90 wide whose
        // contents need 70 goes back to 90, while one that needs 120 stays at 120. As the floor is
        // the current width, a reload can widen a column but not narrow it.
        const int floor = lvwAssets->columnWidth(column);
        lvwAssets->resizeColumnToContents(column);
        lvwAssets->setColumnWidth(column, std::max(floor, lvwAssets->columnWidth(column)));
    }
}

void frmFixedAsset::AddAsset()
{
    BoxAmounts typed;
    // Cost and salvage are sums of money and go through Money; the rate is a percentage and goes
    // through the plain call. Refused is asked once, after the three boxes have been read.
    typed.Money(txtCost);
    typed.Money(txtSalvage);
    typed(txtDepRate);
    if (typed.Refused())
        return;
    // The entry carries the texts as typed, and ReadEntry turns them into values. The designated
    // initialisers must stay in the order in which Entry declares its members.
    const mdlFixedAsset::Entry entry{.code = txtCode->text(),
                                     .name = txtName->text(),
                                     .category = txtCategory->text(),
                                     .purchaseDate = dtpPurchase->date(),
                                     .cost = txtCost->text(),
                                     .salvage = txtSalvage->text(),
                                     .life = txtLife->text(),
                                     .method = cmbMethod->currentText(),
                                     .rate = txtDepRate->text()};
    const std::optional<mdlFixedAsset::NewAsset> asset = mdlFixedAsset::ReadEntry(entry);
    // The empty optional is tested first, since the second half dereferences it. An id of zero or
    // less also means that nothing was added; the boxes then keep their texts for another try.
    if (!asset || mdlFixedAsset::AddAsset(*asset) <= 0)
        return;
    MsgBox(QStringLiteral("Asset added. Purchase posted: DR Asset / CR Cash.\nAdjust via Journal Voucher if paid by bank/loan."),
           MsgButtons::OK, MsgIcon::Information);
    ClearEntry();
    LoadAssetList();
}

void frmFixedAsset::PostDepreciation()
{
    // The right is checked before the question, so a user without it is not asked to confirm a run
    // that cannot go ahead.
    if (!mdlFixedAsset::CheckRight(mdlSeedBookKeys::kDepreciationRun))
        return;
    if (MsgBox(QStringLiteral("Post monthly depreciation for all ACTIVE assets for current month?\n"
                              "Posts: DR Depreciation Expense / CR Accumulated Depreciation"),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    mdlFixedAsset::RunCounts counts;
    // Today's date tells the service which month to post. The counts are shown only after a
    // successful run.
    if (!mdlFixedAsset::PostMonthlyDepreciation(QDate::currentDate(), &counts))
        return;
    QString text = QStringLiteral("Depreciation posted.\nPosted: %1\nSkipped (already posted/fully depreciated): %2")
                       .arg(counts.posted)
                       .arg(counts.skipped);
    // The extra line appears only when some assets were passed over, so an ordinary run shows two
    // counts.
    if (counts.passedOver > 0)
        text += QStringLiteral("\nPassed over (no depreciation accounts): %1").arg(counts.passedOver);
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
    // The run changes accumulated depreciation and net book value, both of which are columns of
    // the register.
    LoadAssetList();
}

QTreeWidgetItem* frmFixedAsset::SelectedAsset() const
{
    // value(0) gives nullptr for an empty selection, where at(0) would be out of range.
    QTreeWidgetItem* item = lvwAssets->selectedItems().value(0);
    if (!item)
        MsgBox(QStringLiteral("Select an asset"), MsgButtons::OK, MsgIcon::Exclamation);
    return item;
}

// Goes through a chain of gates: selection, status, right, amount, day and a last confirmation.
// Nothing is posted until DisposeAsset is reached, so leaving at an earlier step changes nothing.
void frmFixedAsset::Dispose()
{
    QTreeWidgetItem* item = SelectedAsset();
    if (!item)
        return;
    const QString name = item->text(ColName);
    // Compares the status shown in the row, which is as recent as the last load of the list.
    if (item->text(ColStatus) == mdlFixedAsset::kDisposed) {
        MsgBox(QStringLiteral("Already disposed"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    if (!mdlFixedAsset::CheckRight(mdlSeedBookKeys::kAssetDispose))
        return;
    // The prompt starts at 0, so accepting it as it stands means a disposal without cash. An empty
    // reply ends the command.
    const QString reply = InputBox(QStringLiteral("Disposal amount (cash received) for: ") + name,
                                   QStringLiteral("Dispose Asset"), QStringLiteral("0"));
    if (reply.isEmpty())
        return;
    BoxAmounts amounts;
    // The amount may be used only once Refused has returned false. The test below asks in that
    // order, so CheckDisposalAmount does not see a refused value.
    const Currency amount = amounts.Money(reply);
    if (amounts.Refused() || !mdlFixedAsset::CheckDisposalAmount(amount))
        return;
    const std::optional<QDate> day =
        DayPrompt::AskDay(QStringLiteral("Day of the disposal (dd/MM/yyyy):"), QStringLiteral("Dispose Asset"));
    if (!day)
        return;
    // Both values go into one arg call, which fills the two places in a single pass. With chained
    // calls, a %2 inside the asset's name would be taken for the placeholder of the amount.
    if (MsgBox(QStringLiteral("Dispose asset '%1' for %2?\n\nPosts: DR Cash + DR Accum Dep / CR Asset + (Gain or Loss)")
                   .arg(name, amount.Format()),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    // Filled in by DisposeAsset and shown only when that call succeeds.
    Currency gainOrLoss;
    if (!mdlFixedAsset::DisposeAsset(item->text(ColId).toInt(), amount, *day, &gainOrLoss))
        return;
    MsgBox(QStringLiteral("Asset disposed. Gain/Loss: ") + gainOrLoss.Format(), MsgButtons::OK, MsgIcon::Information);
    LoadAssetList();
}

void frmFixedAsset::ViewSchedule()
{
    QTreeWidgetItem* item = SelectedAsset();
    if (!item)
        return;
    QList<mdlFixedAsset::ScheduleRow> rows;
    QString error;
    if (!mdlFixedAsset::LoadSchedule(item->text(ColId).toInt(), &rows, &error)) {
        MsgBox(QStringLiteral("View error: ") + error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    MsgBox(mdlFixedAsset::ScheduleText(item->text(ColName), rows), MsgButtons::OK, MsgIcon::Information,
           QStringLiteral("Depreciation Schedule"));
}
