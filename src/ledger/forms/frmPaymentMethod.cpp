/*
 * Keeps the payment methods: a name, a type, an account head and an active mark. The list is
 * loaded by the search text alone, a chosen row is read again by its id into the boxes, and a save
 * sends the boxes back with the current id, where 0 stands for a new method. After a save that
 * goes through, the list is reloaded in full and a new record is started.
 */
#include "frmPaymentMethod.h"
#include "core/base/MsgBox.h"
#include "ledger/mdlPaymentMethod.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
VORN_REGISTER_FORM(frmPaymentMethod);
}

frmPaymentMethod::frmPaymentMethod(QWidget* parent)
    : frmChartRegister(QStringLiteral("frmPaymentMethod"), QStringLiteral("PAYMENT METHODS"),
                       {.view = QStringLiteral("PAYMENTMETHOD_VIEW"), .add = QStringLiteral("PAYMENTMETHOD_ADD"),
                        .edit = QStringLiteral("PAYMENTMETHOD_EDIT"), .del = QStringLiteral("PAYMENTMETHOD_DELETE")},
                       {}, parent)
{
    txtMethod = AddTextBox("txtMethod", QStringLiteral("Payment Name"));
    cmbType = AddChoiceBox("cmbType", QStringLiteral("Type"));
    // The types are filled in once here, while the accounts are left to FillChoices.
    cmbType->addItems(mdlPaymentMethod::MethodTypes());
    cmbAccount = AddChoiceBox("cmbAccount", QStringLiteral("Account"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    AddButtons(Save | New | Delete);
    // Without a status filter StatusFilter answers "All", and LoadRows leaves that argument
    // unnamed because it has no use for it.
    AddListFilters(false);
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Method"), 2500},
                {QStringLiteral("Type"), 1800},
                {QStringLiteral("Account"), 3000},
                {QStringLiteral("Status"), 1200}});
    Load();
}

void frmPaymentMethod::FillChoices()
{
    ComboHelpers::FillAccountHeadCombo(cmbAccount);
}

void frmPaymentMethod::LoadRows(const QString& search, const QString&)
{
    QList<Row> rows;
    for (const mdlPaymentMethod::MethodRow& m : mdlPaymentMethod::LoadPaymentMethods(search))
        rows.append({QString::number(m.id), m.name, m.type, m.accountName, ActiveText(m.isActive)});
    FillList(rows);
}

void frmPaymentMethod::ShowRecord(int id)
{
    // The method is read by id and not taken from the list's cells, because the list shows the
    // account's name but not the head id that the account box is selected by. If no method comes
    // back, the boxes stay as they were.
    const auto method = mdlPaymentMethod::LoadPaymentMethodByID(id);
    if (!method)
        return;
    txtMethod->setText(method->name);
    ComboHelpers::SelectComboByText(cmbType, method->type);
    ComboHelpers::SelectComboByData(cmbAccount, method->accountHeadId);
    chkActive->setChecked(method->isActive);
}

void frmPaymentMethod::ClearEntry()
{
    txtMethod->clear();
    // With -1 neither box has a choice, so the index checks in SaveRecord refuse until the user
    // picks a type and an account. Index 0 would let the first entry of each pass unnoticed.
    cmbType->setCurrentIndex(-1);
    cmbAccount->setCurrentIndex(-1);
    chkActive->setChecked(true);
}

void frmPaymentMethod::NewRecord()
{
    frmChartRegister::NewRecord();
    txtMethod->setFocus();
}

void frmPaymentMethod::SaveRecord()
{
    const bool isNew = CurrentId() == 0;
    if (!Allowed(isNew ? QStringLiteral("PAYMENTMETHOD_ADD") : QStringLiteral("PAYMENTMETHOD_EDIT"),
                 isNew ? QStringLiteral("No Add Permission") : QStringLiteral("No Edit Permission"))
        || !Require(!txtMethod->text().isEmpty(), QStringLiteral("Enter Method Name"), txtMethod)
        || !Require(cmbType->currentIndex() >= 0, QStringLiteral("Select Method Type"), cmbType)
        || !Require(cmbAccount->currentIndex() >= 0, QStringLiteral("Select Account"), cmbAccount))
        return;
    // A refused save keeps the entry as typed.
    if (!mdlPaymentMethod::SavePaymentMethod({CurrentId(), txtMethod->text(), cmbType->currentText(),
                                              ComboHelpers::GetComboID(cmbAccount), chkActive->isChecked()}))
        return;
    ReloadAll();
    NewRecord();
    MsgBox(QStringLiteral("Saved Successfully"));
}

void frmPaymentMethod::DeleteRecord()
{
    // Without a current method nothing happens and no right is asked for, since the first true
    // operand ends the test.
    if (CurrentId() == 0 || !Allowed(QStringLiteral("PAYMENTMETHOD_DELETE"), QStringLiteral("No Delete Permission")))
        return;
    mdlPaymentMethod::DeletePaymentMethod(CurrentId());
    ReloadAll();
    NewRecord();
    FocusFirstInput();
}
