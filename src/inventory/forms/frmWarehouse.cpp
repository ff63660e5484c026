#include "frmWarehouse.h"
#include "core/base/MsgBox.h"
#include "inventory/forms/ProductListView.h"
#include "inventory/mdlWarehouse.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/LookOnlyNote.h"
#include "widgets/NamedControls.h"
#include "widgets/TextRowsModel.h"
#include "widgets/TypingPause.h"
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTreeView>

namespace {

VORN_REGISTER_FORM(frmWarehouse);

using namespace NamedControls;

} // namespace

frmWarehouse::frmWarehouse(QWidget* parent)
    : GuardedForm(QStringLiteral("frmWarehouse"), QStringLiteral("Warehouses"), parent), m_manages(mdlWarehouse::MayManage())
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("WAREHOUSES"),
                                       QStringLiteral("F3 New | Ctrl+S Save | F5 Refresh | Del Remove | Esc Close | F1 Help"),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    auto* searchRow = new QHBoxLayout;
    txtSearch = MakeEntryBox(fraMain, "txtSearch");
    AddLabelledField(searchRow, fraMain, "lblSearch", QStringLiteral("Search:"), txtSearch, 1);
    auto* cmdRefresh = MakeButton(fraMain, "cmdRefresh", QStringLiteral("Refresh (F5)"));
    auto* cmdNew = MakeButton(fraMain, "cmdNew", QStringLiteral("New (F3)"));
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close (Esc)"));
    for (QPushButton* b : {cmdRefresh, cmdNew, cmdClose})
        searchRow->addWidget(b);
    cmdNew->setVisible(m_manages);
    layout->addLayout(searchRow);
    auto* body = new QHBoxLayout;
    lvWarehouses = TextRows::MakeView(fraMain, "lvWarehouses", {});
    body->addWidget(lvWarehouses, 3);
    body->addWidget(BuildEditor(fraMain), 2);
    layout->addLayout(body, 1);
    layout->addWidget(MakeLabel(fraMain, "lblFooter",
                                QStringLiteral("Double-click a row to edit. Type: PRIMARY (main), TRANSIT, RETURN, DAMAGED.")));
    TypingPause::SearchWhenPaused(txtSearch, [this](const QString&) { LoadWarehouses(); });
    connect(cmdRefresh, &QPushButton::clicked, this, &frmWarehouse::LoadWarehouses);
    connect(cmdNew, &QPushButton::clicked, this, &frmWarehouse::ClearEntry);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lvWarehouses, &QTreeView::doubleClicked, this, &frmWarehouse::EditRow);
    PreviewKeys([this](QKeyEvent* e) { return HandleKey(e); });

    if (!Admit(QStringLiteral("WAREHOUSE_VIEW")))
        return;
    cboType->addItems(mdlWarehouse::Types());
    QString error;
    ComboHelpers::FillCombo(cboBranch, mdlWarehouse::BranchChoices(), {}, &error);
    ClearEntry();
    LoadWarehouses();
}

QWidget* frmWarehouse::BuildEditor(QWidget* parent)
{
    auto* fraEdit = MakeNamed<QGroupBox>(parent, "fraEdit", QStringLiteral("Add / Edit Warehouse"));
    txtCode = MakeEntryBox(fraEdit, "txtCode");
    txtName = MakeEntryBox(fraEdit, "txtName");
    cboBranch = MakeChoice(fraEdit, "cboBranch", {});
    cboType = MakeChoice(fraEdit, "cboType", {});
    txtAddress = MakeEntryBox(fraEdit, "txtAddress");
    chkActive = MakeNamed<QCheckBox>(fraEdit, "chkActive", QStringLiteral("Active"));
    auto* cmdSave = MakeButton(fraEdit, "cmdSave", QStringLiteral("Save (Ctrl+S)"), true);
    auto* cmdClear = MakeButton(fraEdit, "cmdClear", QStringLiteral("Clear"));
    for (QWidget* box : {static_cast<QWidget*>(cboBranch), static_cast<QWidget*>(cboType)})
        FormLook::InstallFocusHighlight(box);
    auto* grid = new QGridLayout(fraEdit);
    const struct {
        const char* label;
        const char* caption;
        QWidget* field;
    } fields[] = {{"lblCode", "Code:", txtCode},       {"lblName", "Name *:", txtName},
                  {"lblBranch", "Branch *:", cboBranch}, {"lblType", "Type:", cboType},
                  {"lblAddress", "Address:", txtAddress}};
    int row = 0;
    for (const auto& f : fields) {
        grid->addWidget(MakeLabel(fraEdit, f.label, QString::fromLatin1(f.caption)), row, 0);
        grid->addWidget(f.field, row++, 1, 1, 2);
    }
    grid->addWidget(chkActive, row++, 1);
    grid->addWidget(cmdSave, row, 1);
    grid->addWidget(cmdClear, row, 2);
    // A role that may not manage warehouses looks at one's record, told what a change needs.
    if (!m_manages) {
        cmdSave->hide();
        cmdClear->hide();
        grid->addWidget(LookOnlyNote::ForRight(fraEdit, mdlWarehouse::kManageRight), row, 0, 1, 3);
    }
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(1, 1);
    connect(cmdSave, &QPushButton::clicked, this, &frmWarehouse::SaveWarehouse);
    connect(cmdClear, &QPushButton::clicked, this, &frmWarehouse::ClearEntry);
    return fraEdit;
}

bool frmWarehouse::HandleKey(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool changes = e->key() == Qt::Key_F2 || e->key() == Qt::Key_F3 || e->key() == Qt::Key_F4
        || (ctrl && e->key() == Qt::Key_S);
    if (changes && !m_manages)
        return true;
    switch (e->key()) {
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return true;
    case Qt::Key_F2:
    case Qt::Key_F3:
        ClearEntry();
        return true;
    case Qt::Key_F5:
        LoadWarehouses();
        return true;
    case Qt::Key_F4:
        SaveWarehouse();
        return true;
    case Qt::Key_S:
        if (!ctrl)
            return false;
        SaveWarehouse();
        return true;
    case Qt::Key_Delete:
        // In a text box Delete edits the text.
        if (!m_manages || qobject_cast<QLineEdit*>(QApplication::focusWidget())
            || !lvWarehouses->currentIndex().isValid())
            return false;
        MarkInactive();
        return true;
    default:
        return InputHelpers::MoveNextOnEnter(this, e);
    }
}

void frmWarehouse::LoadWarehouses()
{
    ProductListView::Load(lvWarehouses, [this](QString* error) {
        return mdlWarehouse::ListWarehouses(txtSearch->text(), error);
    });
}

void frmWarehouse::EditRow()
{
    const int id = ProductListView::CurrentProductID(lvWarehouses);
    QString error;
    const std::optional<mdlWarehouse::Warehouse> w = mdlWarehouse::LoadWarehouse(id, &error);
    if (!w)
        return;
    mWarehouseID = w->warehouseID;
    txtCode->setText(w->code);
    txtName->setText(w->name);
    // A branch no longer offered is shown as stored, so a save keeps it.
    if (!ComboHelpers::SelectComboByID(cboBranch, w->branchID)) {
        cboBranch->addItem(w->branchName, w->branchID);
        cboBranch->setCurrentIndex(cboBranch->count() - 1);
    }
    if (const int type = cboType->findText(w->type, Qt::MatchExactly | Qt::MatchCaseSensitive); type >= 0)
        cboType->setCurrentIndex(type);
    chkActive->setChecked(w->active);
    txtAddress->setText(w->address);
    txtName->setFocus();
}

void frmWarehouse::ClearEntry()
{
    mWarehouseID = 0;
    txtCode->clear();
    txtName->clear();
    txtAddress->clear();
    if (cboBranch->count() > 0)
        cboBranch->setCurrentIndex(0);
    cboType->setCurrentIndex(0);
    chkActive->setChecked(true);
    txtCode->setFocus();
}

void frmWarehouse::SaveWarehouse()
{
    mdlWarehouse::Warehouse w;
    w.warehouseID = mWarehouseID;
    w.branchID = ComboHelpers::GetComboID(cboBranch);
    w.code = txtCode->text();
    w.name = txtName->text();
    w.address = txtAddress->text();
    w.type = cboType->currentText();
    w.active = chkActive->isChecked();
    QString message;
    if (!mdlWarehouse::SaveWarehouse(&w, &message)) {
        FormPrompts::Tell(message);
        if (message == QStringLiteral("Name is required."))
            txtName->setFocus();
        else if (message == QStringLiteral("Select a branch."))
            cboBranch->setFocus();
        return;
    }
    ClearEntry();
    LoadWarehouses();
}

void frmWarehouse::MarkInactive()
{
    const int id = ProductListView::CurrentProductID(lvWarehouses);
    if (id <= 0 || MsgBox(QStringLiteral("Mark warehouse as inactive?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    QString message;
    if (!mdlWarehouse::DeactivateWarehouse(id, &message))
        FormPrompts::Tell(message);
    LoadWarehouses();
}
