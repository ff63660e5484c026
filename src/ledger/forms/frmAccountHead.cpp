/*
 * Shows and edits the account heads with their group and opening balance, on top of
 * frmChartRegister. The overrides fill the list and the boxes from mdlAccountHead, and SaveRecord
 * checks the boxes, turns the typed opening into an amount and passes the record on. A save that
 * succeeds and a delete both end in AfterChange, which reloads the list and empties the entry.
 */
#include "frmAccountHead.h"
#include "widgets/BoxAmounts.h"
#include "core/db/TypedAmount.h"
#include "ledger/mdlAccountGroup.h"
#include "ledger/mdlAccountHead.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmAccountHead);
}

frmAccountHead::frmAccountHead(QWidget* parent)
    : frmChartRegister(QStringLiteral("frmAccountHead"), QStringLiteral(" ACCOUNT HEAD MANAGEMENT"),
                       {.view = QStringLiteral("ACCOUNTHEAD_VIEW"),
                        .add = QStringLiteral("ACCOUNTHEAD_ADD"),
                        .edit = QStringLiteral("ACCOUNTHEAD_EDIT"),
                        .del = QStringLiteral("ACCOUNTHEAD_DELETE")},
                       {}, parent)
{
    txtAccount = AddTextBox("txtAccount", QStringLiteral("Account"));
    UpperCaseOnChange(txtAccount);
    cmbGroup = AddChoiceBox("cmbGroup", QStringLiteral("Group"));
    txtOpening = AddAmountBox("txtOpening", QStringLiteral("Opening Balance"));
    cmbOpeningType = AddChoiceBox("cmbOpeningType", QStringLiteral("Opening Type"));
    // The two sides never change, so they are added here once and FillChoices leaves them alone.
    cmbOpeningType->addItems({QStringLiteral("DR"), QStringLiteral("CR")});
    chkSystem = AddCheckBox("chkSystem", QStringLiteral("System"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    AddImportDefaultsButton();
    AddButtons(Save | New | Delete);
    AddListFilters(true);
    SetColumns({{QStringLiteral("ID"), 800},
                {QStringLiteral("Account Name"), 3500},
                {QStringLiteral("Group"), 2500},
                {QStringLiteral("Opening"), 1500},
                {QStringLiteral("Type"), 1000},
                {QStringLiteral("System"), 1000},
                {QStringLiteral("Status"), 1200}});
    // Comes last, because the overrides work on the boxes created above.
    Load();
}

// Only active groups are offered; the import does not refill the box.
void frmAccountHead::FillChoices()
{
    ComboHelpers::LoadCombo(cmbGroup, mdlAccountGroup::ActiveGroups(), false);
}

void frmAccountHead::LoadRows(const QString& search, const QString& statusFilter)
{
    QList<Row> rows;
    // The order of the cells is that of SetColumns, with the side of the opening balance in a
    // column of its own after the amount.
    for (const mdlAccountHead::HeadRow& h : mdlAccountHead::LoadAccountHeads(search, statusFilter))
        rows.append({QString::number(h.id), h.name, h.groupName, AmountText(h.openingBalance), h.openingType,
                     YesNo(h.isSystem), ActiveText(h.isActive)});
    FillList(rows);
}

void frmAccountHead::ShowRecord(int id)
{
    const auto head = mdlAccountHead::LoadAccountHeadByID(id);
    // A head that can no longer be read leaves the boxes untouched.
    if (!head)
        return;
    txtAccount->setText(head->name);
    ComboHelpers::SelectComboByID(cmbGroup, head->groupId);
    ComboHelpers::SelectComboByText(cmbOpeningType, head->openingType);
    // AmountText is used here as in the list, so an opening balance reads the same in both places.
    txtOpening->setText(AmountText(head->openingBalance));
    chkSystem->setChecked(head->isSystem);
    chkActive->setChecked(head->isActive);
}

void frmAccountHead::ClearEntry()
{
    txtAccount->clear();
    cmbGroup->setCurrentIndex(-1);
    txtOpening->clear();
    // The side is left open on purpose of the check in SaveRecord: even a head with no opening
    // balance needs DR or CR chosen.
    cmbOpeningType->setCurrentIndex(-1);
    chkSystem->setChecked(false);
    // A new head starts out active.
    chkActive->setChecked(true);
}

void frmAccountHead::NewRecord()
{
    frmChartRegister::NewRecord();
    txtAccount->setFocus();
}

// After a save that happened, or a delete whatever its outcome, the form starts afresh.
void frmAccountHead::AfterChange()
{
    // Heads are not a choice in any box of this form, so only the list needs a reload, unlike in
    // the form for the groups.
    ReloadAll();
    NewRecord();
}

void frmAccountHead::SaveRecord()
{
    // The checks stop at the first box that fails, so the user gets one message at a time, in the
    // order of the boxes.
    if (!Require(!txtAccount->text().isEmpty(), QStringLiteral("Enter Account Name"), txtAccount)
        || !Require(cmbGroup->currentIndex() >= 0, QStringLiteral("Select Account Group"), cmbGroup)
        || !Require(cmbOpeningType->currentIndex() >= 0, QStringLiteral("Select Opening Type"), cmbOpeningType))
        return;
    // Must run before the amount is read: an opening left empty then counts as 0 and not as a bad
    // entry.
    ZeroWhenEmpty(txtOpening);
    // The amount carries no sign. A credit opening of 500 is typed as 500 with CR; -500 is
    // refused.
    BoxAmounts amounts(TypedAmount::Separators::Kept, TypedAmount::Sign::ZeroOrAbove); // the side is the type's
    const Currency opening = amounts.Money(txtOpening);
    // Asked only after Money, since the reading of the box is what can be refused. Leaving here
    // keeps a bad amount from reaching SaveAccountHead.
    if (amounts.Refused())
        return;
    // A refused or failed save keeps the boxes as typed.
    if (mdlAccountHead::SaveAccountHead({CurrentId(), txtAccount->text(), ComboHelpers::GetComboID(cmbGroup), opening,
                                         cmbOpeningType->currentText(), chkSystem->isChecked(), chkActive->isChecked()}))
        AfterChange();
}

void frmAccountHead::DeleteRecord()
{
    // The right comes before the selection, so a user without it is told of that first; id 0 means
    // that no head is selected.
    if (!Permits(Right::Delete) || !Require(CurrentId() != 0, QStringLiteral("Select Account Head")))
        return;
    mdlAccountHead::DeleteAccountHead(CurrentId());
    AfterChange();
}
