/*
 * Edits a list of adjustment reasons through one small editor. PickRow copies a clicked row into
 * the fields and remembers its id in mReasonID, which UpdateReason and DeleteReason need and
 * AddReason ignores. The three writes go through mdlAdjustReason and end in AfterWrite, which
 * either shows the message or reloads the list and empties the editor. An mReasonID of 0 means
 * that no reason is picked.
 */
#include "frmAdjustReason.h"
#include "core/base/MsgBox.h"
#include "inventory/mdlAdjustReason.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QGridLayout>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmAdjustReason);

using namespace NamedControls;

} // namespace

frmAdjustReason::frmAdjustReason(QWidget* parent)
    : GuardedForm(QStringLiteral("frmAdjustReason"), QStringLiteral("Stock Adjustment Reasons"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("STOCK ADJUSTMENT REASONS"),
                                       QStringLiteral("Master list of reasons used on Stock Adjustment / Stock Take forms."),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    layout->addWidget(BuildEditor(fraMain));
    lvReasons = MakeReportList(fraMain, "lvReasons",
                               {{QStringLiteral("Code"), 1500}, {QStringLiteral("Name"), 5000},
                                {QStringLiteral("Direction"), 1200}});
    layout->addWidget(lvReasons, 1);
    AddCloseRow(layout, fraMain);
    connect(lvReasons, &QTreeWidget::itemClicked, this, &frmAdjustReason::PickRow);
    CloseOnEscape();

    // A refused user gets no data: the constructor ends before LoadReasons. The widgets are
    // already built by then, so the members are set either way.
    if (!Admit(QStringLiteral("PRODUCT_EDIT")))
        return;
    LoadReasons();
}

QWidget* frmAdjustReason::BuildEditor(QWidget* parent)
{
    auto* fraEdit = MakeNamed<QGroupBox>(parent, "fraEdit", QStringLiteral("Add / Edit Reason"));
    txtCode = MakeTextBox(fraEdit, "txtCode");
    txtName = MakeTextBox(fraEdit, "txtName");
    // BOTH stands first because ClearReasonEditor returns to index 0, which makes it the default
    // for a new reason.
    cboDirection = MakeChoice(fraEdit, "cboDirection", {QStringLiteral("BOTH"), QStringLiteral("IN"), QStringLiteral("OUT")});
    auto* cmdAdd = MakeButton(fraEdit, "cmdAdd", QStringLiteral("Add"), true);
    auto* cmdClear = MakeButton(fraEdit, "cmdClear", QStringLiteral("Clear"));
    auto* cmdUpdate = MakeButton(fraEdit, "cmdUpdate", QStringLiteral("Update"));
    auto* cmdDelete = MakeButton(fraEdit, "cmdDelete", QStringLiteral("Delete"));
    auto* grid = new QGridLayout(fraEdit);
    grid->addWidget(MakeLabel(fraEdit, "lblCode", QStringLiteral("Code:")), 0, 0);
    grid->addWidget(txtCode, 0, 1);
    grid->addWidget(MakeLabel(fraEdit, "lblName", QStringLiteral("Name:")), 1, 0);
    grid->addWidget(txtName, 1, 1, 1, 3);
    grid->addWidget(MakeLabel(fraEdit, "lblDirection", QStringLiteral("Direction:")), 2, 0);
    grid->addWidget(cboDirection, 2, 1);
    grid->addWidget(cmdAdd, 0, 4);
    grid->addWidget(cmdClear, 0, 5);
    grid->addWidget(cmdUpdate, 1, 4);
    grid->addWidget(cmdDelete, 2, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    connect(cmdAdd, &QPushButton::clicked, this, &frmAdjustReason::AddReason);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmAdjustReason::UpdateReason);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAdjustReason::DeleteReason);
    connect(cmdClear, &QPushButton::clicked, this, &frmAdjustReason::ClearReasonEditor);
    return fraEdit;
}

// Rows that were read are listed even if the read then reports failure; the error box comes last,
// over the filled list.
void frmAdjustReason::LoadReasons()
{
    lvReasons->clear();
    QList<mdlAdjustReason::Reason> reasons;
    QString error;
    const bool read = mdlAdjustReason::ListReasons(&reasons, &error);
    for (const mdlAdjustReason::Reason& r : reasons) {
        auto* item = new QTreeWidgetItem(QStringList{r.code, r.name, r.direction});
        // The id is hidden in column 0 for PickRow, which has no other way to tell which record a
        // row stands for.
        item->setData(0, Qt::UserRole, r.reasonID);
        lvReasons->addTopLevelItem(item);
    }
    if (!read)
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

void frmAdjustReason::PickRow()
{
    const QTreeWidgetItem* item = lvReasons->currentItem();
    if (!item)
        return;
    mReasonID = item->data(0, Qt::UserRole).toInt();
    txtCode->setText(item->text(0));
    txtName->setText(item->text(1));
    // Only an exact match moves the direction box.
    const int index = cboDirection->findText(item->text(2), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A direction outside the three choices leaves the box on its earlier value, so a following
    // Update sends that value and not the one in the list.
    if (index >= 0)
        cboDirection->setCurrentIndex(index);
}

void frmAdjustReason::AddReason()
{
    QString message;
    // The id is sent as 0 even while a row is picked, so Add after picking a row submits the
    // fields as a new reason. AfterWrite takes message by reference and therefore sees the text
    // the write put there, whichever argument is evaluated first; a by-value parameter could be
    // copied too early.
    AfterWrite(mdlAdjustReason::AddReason({0, txtCode->text(), txtName->text(), cboDirection->currentText()}, &message),
               message);
}

void frmAdjustReason::UpdateReason()
{
    if (mReasonID == 0) {
        FormPrompts::Inform(QStringLiteral("Select a reason first."));
        return;
    }
    QString message;
    AfterWrite(mdlAdjustReason::UpdateReason({mReasonID, txtCode->text(), txtName->text(), cboDirection->currentText()},
                                             &message),
               message);
}

void frmAdjustReason::DeleteReason()
{
    // The id is tested first, so without a picked reason the question is not asked and the click
    // does nothing.
    if (mReasonID == 0 || !FormPrompts::Ask({}, QStringLiteral("Delete this reason?")))
        return;
    QString message;
    AfterWrite(mdlAdjustReason::DeleteReason(mReasonID, &message), message);
}

void frmAdjustReason::AfterWrite(bool written, const QString& message)
{
    // After a refusal the fields and mReasonID stay untouched, so the user can correct the entry
    // and try again.
    if (!written) {
        FormPrompts::Tell(message);
        return;
    }
    LoadReasons();
    ClearReasonEditor();
}

void frmAdjustReason::ClearReasonEditor()
{
    // Forgetting the id matters as much as emptying the fields: otherwise Update or Delete would
    // still act on the reason picked before.
    mReasonID = 0;
    txtCode->clear();
    txtName->clear();
    cboDirection->setCurrentIndex(0);
}
