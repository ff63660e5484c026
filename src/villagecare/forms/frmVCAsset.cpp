/*
 * Keeps the assets of families and their members: an editor on top, a filtered list below. A click
 * on a row loads the stored asset into the editor, and mAssetID then names the record that saving,
 * disposing and deleting work on; 0 means a new one. The family box drives the member box through
 * its index signal, so the order in which boxes are filled and signals connected matters. After
 * each successful change the list is read again.
 */
#include "frmVCAsset.h"
#include "widgets/BoxAmounts.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "villagecare/forms/VCAreaCombos.h"
#include "villagecare/forms/VCFamilyChoice.h"
#include "villagecare/mdlVCAsset.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/NumericBox.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCAsset);

namespace {

using namespace NamedControls;

const QString kAssetFamilyLevel = QStringLiteral("(family-level only)");
const QString kAssetNoMember = QStringLiteral("(family-level \u2014 no specific member)");
constexpr int kAssetFamilyLimit = 500;
// The footer counts the rows in the list, so with more matches than this limit it tells how many
// are shown and not how many exist.
constexpr int kAssetRowLimit = 500;

// The handler keeps the form pointer, so the control must belong to that form and not outlive it.
void AssetMoveOnEnter(QWidget* form, QWidget* control)
{
    InputHelpers::InstallKeyHandler(control, [form](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(form, e); });
}

} // namespace

frmVCAsset::frmVCAsset(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCAsset"), QStringLiteral(" VILLAGE CARE - MEMBER ASSETS"), parent)
{
    // Controls are made in their tab order.
    auto* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildDetails(fraMain));
    layout->addWidget(BuildAssets(fraMain), 1);
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    // A refused user leaves here with the combos unfilled and no asset read.
    if (!Admit(QStringLiteral("VCASSET_VIEW")))
        return;
    Caption()->setText(QStringLiteral("VILLAGE CARE - MEMBER ASSETS"));
    // Both category boxes are filled before the filter's signal is connected at the end. Adding
    // items to an empty combo moves its index from -1 to 0, which would otherwise run the list
    // query early.
    cmbCategory->addItems(mdlVCAsset::AssetCategories(false));
    cmbFilterCategory->addItems(mdlVCAsset::AssetCategories(true));
    // Connected before the families are filled, so that the first fill and each later family
    // change bring the member box along, whether made by the user or by code.
    connect(cmbFamily, &QComboBox::currentIndexChanged, this, [this] { LoadMemberCombo(ComboHelpers::GetComboID(cmbFamily)); });
    VCFamilyChoice::FollowSearch(txtFamilySearch, cmbFamily, kAssetFamilyLevel, kAssetFamilyLimit, true);
    VCFamilyChoice::FillFamilies(cmbFamily, kAssetFamilyLevel, {}, kAssetFamilyLimit, true);
    // Needs the categories in place, because it picks the first of them.
    NewRecord();
    RefreshAssetList();
    // From here on a change of category or of the disposed box reloads the list at once.
    connect(cmbFilterCategory, &QComboBox::currentIndexChanged, this, &frmVCAsset::RefreshAssetList);
    connect(chkIncludeDisposed, &QCheckBox::toggled, this, &frmVCAsset::RefreshAssetList);
}

QWidget* frmVCAsset::BuildDetails(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraDetails", QStringLiteral(" Asset Details "));
    txtFamilySearch = MakeTextBox(frame, "txtFamilySearch");
    txtFamilySearch->setToolTip(QStringLiteral("Search by token/name/NIC/phone"));
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    cmbMember = MakeNamed<QComboBox>(frame, "cmbMember");
    cmbCategory = MakeNamed<QComboBox>(frame, "cmbCategory");
    txtAssetName = MakeTextBox(frame, "txtAssetName");
    txtAssetName->setToolTip(QStringLiteral("e.g. HONDA CD 125 MOTORCYCLE, 20 PERCH LAND AT MAIN ROAD"));
    txtValue = MakeTextBox(frame, "txtValue");
    txtValue->setAlignment(Qt::AlignRight);
    NumericBox::Install(this, txtValue);
    dtpAcquired = MakeDatePicker(frame, "dtpAcquired", QDate::currentDate());
    txtNotes = MakeTextBox(frame, "txtNotes");
    // The casts give the braced list a single element type; a mix of different widget pointers
    // would not compile in this loop.
    for (QWidget* box : {static_cast<QWidget*>(txtFamilySearch), static_cast<QWidget*>(txtAssetName),
                         static_cast<QWidget*>(txtNotes), static_cast<QWidget*>(cmbMember)})
        AssetMoveOnEnter(this, box);
    VCFamilyChoice::InstallPickerKeys(this, cmbFamily, cmbMember);

    auto* family = new QHBoxLayout;
    family->addWidget(txtFamilySearch, 1);
    family->addWidget(cmbFamily, 2);
    auto* grid = new QGridLayout(frame);
    // Field column 0 uses grid columns 0 and 1, field column 1 uses 2 and 3: the Member label
    // lands in column 2 and its box in column 3.
    const auto addField = [&](int row, int column, const char* name, const QString& caption, QWidget* control) {
        grid->addWidget(MakeLabel(frame, name, caption), row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
    };
    grid->addWidget(MakeLabel(frame, "lblFamily", QStringLiteral("Family")), 0, 0);
    // The search box and the family combo share one cell, so they go in as a layout and not
    // through addField.
    grid->addLayout(family, 0, 1);
    addField(0, 1, "lblMember", QStringLiteral("Member"), cmbMember);
    addField(1, 0, "lblCategory", QStringLiteral("Category"), cmbCategory);
    addField(1, 1, "lblAssetName", QStringLiteral("Asset Name"), txtAssetName);
    addField(2, 0, "lblValue", QStringLiteral("Value"), txtValue);
    addField(2, 1, "lblAcquired", QStringLiteral("Acquired"), dtpAcquired);
    grid->addWidget(MakeLabel(frame, "lblNotes", QStringLiteral("Notes")), 3, 0);
    // Spans columns 1 to 3, the full width beside its label.
    grid->addWidget(txtNotes, 3, 1, 1, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);

    auto* cmdSave = MakeButton(frame, "cmdSave", QStringLiteral("SAVE"), true);
    auto* cmdNew = MakeButton(frame, "cmdNew", QStringLiteral("NEW"));
    auto* cmdDispose = MakeButton(frame, "cmdDispose", QStringLiteral("DISPOSE"));
    cmdDispose->setToolTip(QStringLiteral("Mark sold/disposed"));
    auto* cmdDelete = MakeButton(frame, "cmdDelete", QStringLiteral("DELETE"));
    cmdDelete->setToolTip(QStringLiteral("Hard delete (data entry mistakes)"));
    connect(cmdSave, &QPushButton::clicked, this, &frmVCAsset::SaveRecord);
    connect(cmdNew, &QPushButton::clicked, this, &frmVCAsset::NewRecord);
    connect(cmdDispose, &QPushButton::clicked, this, &frmVCAsset::Dispose);
    connect(cmdDelete, &QPushButton::clicked, this, &frmVCAsset::Delete);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QWidget* button : {cmdSave, cmdNew, cmdDispose, cmdDelete})
        buttons->addWidget(button);
    grid->addLayout(buttons, 4, 0, 1, 4);
    return frame;
}

QWidget* frmVCAsset::BuildAssets(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraAssets", QStringLiteral(" Assets "));
    cmbFilterCategory = MakeNamed<QComboBox>(frame, "cmbFilterCategory");
    txtFilterName = MakeTextBox(frame, "txtFilterName");
    // Typing alone does not reload the list; Enter does, and is then used up so that it has no
    // further effect.
    InputHelpers::InstallKeyHandler(txtFilterName, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        RefreshAssetList();
        return true;
    });
    chkIncludeDisposed = MakeNamed<QCheckBox>(frame, "chkIncludeDisposed", QStringLiteral("Include disposed"));
    auto* cmdRefresh = MakeButton(frame, "cmdRefresh", QStringLiteral("REFRESH"));
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCAsset::RefreshAssetList);
    // The id column has width 0 but is needed: LoadClickedAsset reads the id from column 0. The
    // order must match the texts in RefreshAssetList.
    lvwData = MakeReportList(frame, "lvwData",
                             {{QStringLiteral("ID"), 0},
                              {QStringLiteral("Category"), 1100},
                              {QStringLiteral("Asset Name"), 3000},
                              {QStringLiteral("Family"), 2500},
                              {QStringLiteral("Member"), 2500},
                              {QStringLiteral("Value"), 1300},
                              {QStringLiteral("Acquired"), 1200},
                              {QStringLiteral("Status"), 1000}});
    // Column 5, counting from 0, is Value; RefreshAssetList aligns the cells below it the same
    // way.
    lvwData->headerItem()->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    connect(lvwData, &QTreeWidget::itemClicked, this, &frmVCAsset::LoadClickedAsset);
    lblFooter = MakeLabel(frame, "lblFooter");
    lblFooter->setStyleSheet(QStringLiteral("color: gray;"));

    auto* filters = new QHBoxLayout;
    AddLabelledField(filters, frame, "lblFilterCategory", QStringLiteral("Category"), cmbFilterCategory, 1);
    AddLabelledField(filters, frame, "lblFilterName", QStringLiteral("Name like"), txtFilterName, 2);
    filters->addWidget(chkIncludeDisposed);
    filters->addWidget(cmdRefresh);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(filters);
    layout->addWidget(lvwData, 1);
    layout->addWidget(lblFooter);
    return frame;
}

// Returns true when the key has been used, false to let it go on to its usual handling.
bool frmVCAsset::OnKey(QKeyEvent* event)
{
    // Tested before the modifiers, so F5 refreshes with or without Ctrl or Shift.
    if (event->key() == Qt::Key_F5) {
        RefreshAssetList();
        return true;
    }
    // The keypad flag is ignored, but another modifier beside Ctrl rules the shortcut out:
    // Ctrl+Shift+S does not save.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    if (event->key() == Qt::Key_S)
        SaveRecord();
    else if (event->key() == Qt::Key_N)
        NewRecord();
    else
        return false;
    return true;
}

void frmVCAsset::LoadMemberCombo(int familyID)
{
    mdlComboData::Items items;
    // Without a family there is nothing to read, and the member box is left with just the entry
    // for no specific member.
    if (familyID > 0)
        mdlVCAsset::LoadMemberChoices(familyID, &items);
    VCFamilyChoice::FillItems(cmbMember, kAssetNoMember, items);
}

void frmVCAsset::NewRecord()
{
    // The next SAVE now adds a record. Family and member are left as picked, so several assets of
    // one family can be entered in a row.
    mAssetID = 0;
    txtAssetName->clear();
    txtValue->setText(QStringLiteral("0.00"));
    txtNotes->clear();
    dtpAcquired->setDate(QDate::currentDate());
    cmbCategory->setCurrentIndex(0);
}

void frmVCAsset::RefreshAssetList()
{
    QList<mdlVCAsset::AssetListRow> rows;
    QString error;
    lvwData->clear();
    mdlVCAsset::LoadAssetsGlobal(cmbFilterCategory->currentText(), txtFilterName->text().trimmed(),
                                 chkIncludeDisposed->isChecked(), kAssetRowLimit, &rows, &error);
    for (const mdlVCAsset::AssetListRow& a : rows) {
        auto* item = new QTreeWidgetItem({QString::number(a.assetID), a.category, a.assetName, a.familyText, a.memberName,
                                          a.assetValue.Format(),
                                          a.acquiredDate.isValid() ? a.acquiredDate.toString(QStringLiteral("yyyy-MM-dd"))
                                                                   : QString(),
                                          a.isActive ? QStringLiteral("Active") : QStringLiteral("Disposed")});
        item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        lvwData->addTopLevelItem(item);
    }
    // Counted from the list itself, so it gives 0 when nothing was added.
    lblFooter->setText(QStringLiteral("%1 asset(s) shown.").arg(lvwData->topLevelItemCount()));
}

void frmVCAsset::SaveRecord()
{
    // The right asked for depends on the record: add for a new asset, edit for a loaded one.
    if (!FormPrompts::Allowed(mAssetID == 0 ? QStringLiteral("VCASSET_ADD") : QStringLiteral("VCASSET_EDIT")))
        return;
    // Collects a refusal while the asset below is being built, which is why Refused can be asked
    // only after that and must be asked before SaveAsset.
    BoxAmounts amounts;
    // Designated initialisers must follow the member order of Asset, or the code will not compile.
    const mdlVCAsset::Asset asset{.assetID = mAssetID,
                                  .memberID = ComboHelpers::GetComboID(cmbMember),
                                  .familyID = ComboHelpers::GetComboID(cmbFamily),
                                  .category = cmbCategory->currentText(),
                                  .assetName = txtAssetName->text().trimmed(),
                                  .assetValue = amounts.Money(txtValue),
                                  .acquiredDate = dtpAcquired->date(),
                                  .notes = txtNotes->text().trimmed()};
    if (amounts.Refused())
        return;
    int newID = 0;
    QString message;
    if (!mdlVCAsset::SaveAsset(asset, &newID, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Asset saved."));
    // Keeps the form on the saved record: a second SAVE then edits it instead of adding a copy.
    mAssetID = newID;
    RefreshAssetList();
}

bool frmVCAsset::HasAsset() const
{
    // Gives its own warning when no asset is loaded, so callers simply return on false.
    if (mAssetID != 0)
        return true;
    FormPrompts::Warn(QStringLiteral("Select an asset first."));
    return false;
}

void frmVCAsset::Dispose()
{
    // The asset is checked first; with none loaded, the user sees only that warning and no
    // question of rights arises.
    if (!HasAsset() || !FormPrompts::Allowed(QStringLiteral("VCASSET_EDIT")))
        return;
    const QString reason = InputBox(QStringLiteral("Disposal reason (sold, lost, damaged, etc.):"), QStringLiteral("Dispose Asset"));
    // A blank reason, or one made only of spaces, ends the action with nothing changed.
    if (reason.trimmed().isEmpty())
        return;
    QString message;
    if (!mdlVCAsset::DisposeAsset(mAssetID, reason, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Asset marked disposed."));
    RefreshAssetList();
    // Resets mAssetID, so the next SAVE starts a new asset instead of changing the one just
    // disposed.
    NewRecord();
}

void frmVCAsset::Delete()
{
    if (!HasAsset() || !FormPrompts::Allowed(QStringLiteral("VCASSET_DELETE")))
        return;
    // Asked only after the asset and the right are settled; an answer other than Yes leaves the
    // row in place.
    if (MsgBox(QStringLiteral("HARD DELETE this asset row?\nUse DISPOSE for normal end-of-life. DELETE is for data entry "
                              "mistakes only."),
               MsgButtons::YesNo, MsgIcon::Critical, QStringLiteral("Delete Asset"))
        != MsgResult::Yes)
        return;
    QString message;
    if (!mdlVCAsset::DeleteAsset(mAssetID, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Asset deleted."));
    RefreshAssetList();
    // The id now belongs to a deleted row, so the editor must let go of it before another SAVE.
    NewRecord();
}

void frmVCAsset::LoadClickedAsset(QTreeWidgetItem* item)
{
    mdlVCAsset::StoredAsset stored;
    QString error;
    // On a missing item or a failed read nothing has been changed yet, so the editor and mAssetID
    // still belong to the same record.
    if (!item || !mdlVCAsset::ReadAsset(item->text(0).toInt(), &stored, &error))
        return;
    const mdlVCAsset::Asset& a = stored.asset;
    mAssetID = a.assetID;
    // A family the box does not list (searched away, or cancelled since) and a member no
    // longer active are shown as stored, so SAVE keeps them.
    if (!ComboHelpers::SelectComboByID(cmbFamily, a.familyID) && a.familyID > 0) {
        // The empty search brings back the general choice of families in place of an earlier
        // search result. It must come before the stored family is shown, as a refill afterwards
        // would drop that one.
        VCFamilyChoice::FillFamilies(cmbFamily, kAssetFamilyLevel, {}, kAssetFamilyLimit, true);
        VCAreaCombos::ShowStoredInCombo(cmbFamily, a.familyID, stored.familyText);
    }
    // Called outright because the index signal does not fire when the family was already the
    // current one. It must precede the next line, since refilling the box would lose the stored
    // member.
    LoadMemberCombo(a.familyID);
    VCAreaCombos::ShowStoredInCombo(cmbMember, a.memberID, stored.memberName);
    if (const int category = cmbCategory->findText(a.category); category >= 0)
        cmbCategory->setCurrentIndex(category);
    txtAssetName->setText(a.assetName);
    txtNotes->setText(a.notes);
    // Written with two decimals, in the same form as the 0.00 that NewRecord puts there.
    txtValue->setText(a.assetValue.ToString(2));
    if (a.acquiredDate.isValid())
        dtpAcquired->setDate(a.acquiredDate);
}
