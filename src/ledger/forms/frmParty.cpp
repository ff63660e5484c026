/*
 * Runs the party entry form: it builds the boxes, fills the list, shows a chosen party and writes
 * the entry back through mdlParty. The current id ties the steps together: 0 means a new party,
 * and LoadPartyIntoForm sets it, after which save, delete, custom fields and the price group
 * dialog act on that id. A save settles the right, the required entries and the amounts before it
 * builds a record. Once the save has gone through, the list is reloaded in full and the form moves
 * on to a new record.
 */
#include "frmParty.h"
#include "widgets/BoxAmounts.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "ledger/mdlLedgerLookup.h"
#include "ledger/mdlParty.h"
#include "widgets/ComboHelpers.h"
#include "widgets/CustomFieldsDialog.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

VORN_REGISTER_FORM(frmParty);

// One key serves both uses in AssignPriceGroup: it picks the state map that is filled and the
// dialog that is opened, so the two cannot drift apart.
const QString kPriceGroupForm = QStringLiteral("frmCustomerPriceGroup");

} // namespace

// Opened from Accounts, Sales and Purchase alike: the master is for who keeps parties, while a
// till or a society desk reads a party's balance with PARTY_VIEW alone.
frmParty::frmParty(QWidget* parent)
    : frmChartRegister(QStringLiteral("frmParty"), QStringLiteral(" PARTY"),
                       {.view = QStringLiteral("PARTY_EDIT"), .del = QStringLiteral("PARTY_DELETE")}, {}, parent)
{
    txtParty = AddTextBox("txtParty", QStringLiteral("Name"));
    txtPhone = AddTextBox("txtPhone", QStringLiteral("Phone"));
    txtEmail = AddTextBox("txtEmail", QStringLiteral("Email"));
    txtAddress = AddTextBox("txtAddress", QStringLiteral("Address"));
    txtNIC = AddTextBox("txtNIC", QStringLiteral("NIC"));
    txtPassport = AddTextBox("txtPassport", QStringLiteral("Passport"));
    txtCreditLimit = AddAmountBox("txtCreditLimit", QStringLiteral("Credit Limit"));
    txtNotes = AddTextBox("txtNotes", QStringLiteral("Remark"));
    txtCommission = AddAmountBox("txtCommission", QStringLiteral("Com %"));
    // One row for the kinds, so the list keeps its rows at the clerk's 1280 x 800.
    const QList<QCheckBox*> kinds = AddCheckBoxRow({{"chkCustomer", QStringLiteral("Customer")},
                                                    {"chkAgent", QStringLiteral("Agent")},
                                                    {"chkSupplier", QStringLiteral("Supplier")},
                                                    {"chkStaff", QStringLiteral("Staff")},
                                                    {"chkWholesale", QStringLiteral("Wholesale")},
                                                    {"chkActive", QStringLiteral("Active")}});
    // These indexes follow the order of the list above. A kind inserted before "Staff" would turn
    // kinds[3] into the new box and shift the ones after it, so the list and these lines must
    // change together.
    chkCustomer = kinds[0];
    chkAgent = kinds[1];
    chkSupplier = kinds[2];
    chkStaff = kinds[3];
    chkWholesale = kinds[4];
    chkActive = kinds[5];
    txtOpening = AddAmountBox("txtOpening", QStringLiteral("Opening Balance"));
    cmbOpeningType = AddChoiceBox("cmbOpeningType", QStringLiteral("Opening Type"));
    cmbOpeningType->addItems({QStringLiteral("DR"), QStringLiteral("CR")});
    // The cut-over day is the default date in three places: here, in ClearEntry and for a party
    // whose stored opening date is not valid.
    dtOpening = MakeDatePicker(this, "dtOpening", mdlLedgerLookup::CutOverDay());
    AddField(dtOpening, QStringLiteral("Opening Date"));
    // Made with AddComboBox and not AddChoiceBox, so it does not get the rule that swallows Enter,
    // unlike the opening type above.
    cmbPriceGroup = AddComboBox("cmbPriceGroup", QStringLiteral("Price Category"));
    // The label is reached through the form layout, and both lookups are guarded: with another
    // kind of layout, or a field without a label, the object name is simply not set.
    if (auto* fields = qobject_cast<QFormLayout*>(EntryFrame()->layout()))
        if (QWidget* label = fields->labelForField(cmbPriceGroup))
            label->setObjectName(QStringLiteral("lblPriceGroup"));
    for (QLineEdit* box : {txtParty, txtNIC, txtPassport})
        UpperCaseOnChange(box);
    // The list mixes line edits with a combo box, so its element type is spelled out; a bare brace
    // list of differing pointer types would not compile.
    for (QWidget* control : std::initializer_list<QWidget*>{txtParty, txtPhone, txtEmail, txtAddress, txtNIC,
                                                            txtPassport, txtNotes, cmbOpeningType})
        FormLook::InstallFocusHighlight(control);

    AddListFilters(true);
    AddButtons(Save | New | Delete);
    connect(AddButton("cmdCustomFields", QStringLiteral("ADD CUSTOM FIELDS")), &QPushButton::clicked, this,
            [this] { ShowCustomFields(); });
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Party Name"), 5000},
                {QStringLiteral("Phone"), 2500},
                {QStringLiteral("Customer"), 1000},
                {QStringLiteral("Agent"), 1000},
                {QStringLiteral("Supplier"), 1000},
                {QStringLiteral("Staff"), 1000},
                {QStringLiteral("Opening"), 1500},
                {QStringLiteral("Type"), 1000},
                {QStringLiteral("Status"), 1200}});
    // Comes last because the choices and the list need the boxes and columns made above. It also
    // has to be called from this constructor: virtual calls made while a base constructor runs
    // would not reach this class's overrides.
    Load();
}

void frmParty::FillChoices()
{
    // Clearing first also drops an "(inactive group)" entry that ShowPriceGroup may have added.
    // "(none)" carries the id 0 and must stay at index 0, because ClearEntry goes back to it by
    // index.
    cmbPriceGroup->clear();
    cmbPriceGroup->addItem(QStringLiteral("(none)"), 0);
    for (const mdlParty::PriceGroupChoice& g : mdlParty::PriceGroupChoices())
        cmbPriceGroup->addItem(g.text, g.id);
    cmbPriceGroup->setCurrentIndex(0);
}

void frmParty::LoadRows(const QString& search, const QString& statusFilter)
{
    QList<Row> rows;
    // The ten cells must keep the order of the ten columns given to SetColumns; a column added
    // there needs its cell at the same place here.
    for (const mdlParty::PartyRow& p : mdlParty::LoadParties(search, statusFilter))
        rows.append({QString::number(p.partyId), p.partyName, p.phone, YesNo(p.isCustomer), YesNo(p.isAgent),
                     YesNo(p.isSupplier), YesNo(p.isStaff), AmountText(p.openingBalance), p.openingType,
                     ActiveText(p.isActive)});
    FillList(rows);
}

void frmParty::LoadPartyIntoForm(int partyId)
{
    const auto party = mdlParty::LoadParty(partyId);
    if (!party)
        return;
    // From here on a save is an update and asks for the edit right, since SaveRecord tells new
    // from existing by this id alone.
    SetCurrentId(partyId);
    txtParty->setText(party->partyName);
    txtPhone->setText(party->phone);
    txtEmail->setText(party->email);
    txtAddress->setText(party->address);
    txtNIC->setText(party->nic);
    txtPassport->setText(party->passportNo);
    chkCustomer->setChecked(party->isCustomer);
    chkAgent->setChecked(party->isAgent);
    chkSupplier->setChecked(party->isSupplier);
    chkStaff->setChecked(party->isStaff);
    txtCommission->setText(AmountText(party->commissionPercent));
    txtCreditLimit->setText(AmountText(party->creditLimit));
    txtOpening->setText(AmountText(party->openingBalance));
    ComboHelpers::SelectComboByText(cmbOpeningType, party->openingType);
    // A correction is offered on the day of the opening it corrects.
    dtOpening->setDate(party->openingDate.isValid() ? party->openingDate : mdlLedgerLookup::CutOverDay());
    txtNotes->setText(party->notes);
    chkActive->setChecked(party->isActive);
    chkWholesale->setChecked(party->isWholesale);
    ShowPriceGroup(party->priceGroupId);
}

// A group that is no longer offered (an inactive one) still shows, so that a save keeps it.
void frmParty::ShowPriceGroup(int priceGroupId)
{
    // Covers "(none)" too, which is found by its id 0. An id that is not found gets an entry of
    // its own with that id as data: with "(none)" and three groups on offer, it lands at index 4
    // and is selected. The entry stays until FillChoices clears the box, so another party of the
    // same group finds it at this first step.
    if (ComboHelpers::SelectComboByID(cmbPriceGroup, priceGroupId))
        return;
    cmbPriceGroup->addItem(QStringLiteral("(inactive group)"), priceGroupId);
    cmbPriceGroup->setCurrentIndex(cmbPriceGroup->count() - 1);
}

// A new party starts on no price group: a group is chosen for a party, never carried over.
void frmParty::ClearEntry()
{
    for (QLineEdit* box : {txtParty, txtPhone, txtEmail, txtAddress, txtNIC, txtPassport, txtNotes})
        box->clear();
    for (QLineEdit* box : {txtOpening, txtCommission, txtCreditLimit})
        box->setText(QStringLiteral("0"));
    for (QCheckBox* box : {chkCustomer, chkAgent, chkSupplier, chkStaff, chkWholesale})
        box->setChecked(false);
    chkActive->setChecked(true);
    // No side is preselected: -1 lets SaveRecord tell a side the user chose from one left open.
    cmbOpeningType->setCurrentIndex(-1);
    cmbPriceGroup->setCurrentIndex(0);
    dtOpening->setDate(mdlLedgerLookup::CutOverDay());
}

void frmParty::NewRecord()
{
    // The base's part runs first, so that the focus set here is the one that stays.
    frmChartRegister::NewRecord();
    txtParty->setFocus();
}

void frmParty::SaveRecord()
{
    // The id decides which right is asked for. The checks below run from left to right and stop at
    // the first refusal, so the right is settled before any entry is looked at.
    const bool isNew = CurrentId() == 0;
    // Wholesale counts as a role here; a name of blanks is a name.
    if (!Allowed(isNew ? QStringLiteral("PARTY_ADD") : QStringLiteral("PARTY_EDIT"),
                 isNew ? QStringLiteral("No Add Permission") : QStringLiteral("No Edit Permission"))
        || !Require(!txtParty->text().isEmpty(), QStringLiteral("Enter Party Name"), txtParty)
        || !Require(chkCustomer->isChecked() || chkWholesale->isChecked() || chkAgent->isChecked()
                        || chkSupplier->isChecked() || chkStaff->isChecked(),
                    QStringLiteral("Select at least one role")))
        return;
    // Empty amount boxes become 0 before they are read, so the reader below never meets an empty
    // text.
    for (QLineEdit* box : {txtOpening, txtCommission, txtCreditLimit})
        ZeroWhenEmpty(box);
    BoxAmounts amounts(TypedAmount::Separators::Kept, TypedAmount::Sign::ZeroOrAbove); // the side is the type's
    const Currency commission = amounts(txtCommission);
    const Currency creditLimit = amounts.Money(txtCreditLimit);
    const Currency opening = amounts.Money(txtOpening);
    // One question answers for all three reads above, so none of the values may go into the record
    // before it.
    if (amounts.Refused())
        return;
    // A party without an opening is asked no side for it.
    if (!Require(cmbOpeningType->currentIndex() >= 0 || opening.IsZero(), QStringLiteral("Select Opening Type"),
                 cmbOpeningType))
        return;
    mdlParty::PartyRecord party;
    party.partyId = CurrentId();
    party.partyName = txtParty->text();
    party.phone = txtPhone->text();
    party.email = txtEmail->text();
    party.address = txtAddress->text();
    party.nic = txtNIC->text();
    party.passportNo = txtPassport->text();
    party.isCustomer = chkCustomer->isChecked();
    party.isAgent = chkAgent->isChecked();
    party.isSupplier = chkSupplier->isChecked();
    party.isStaff = chkStaff->isChecked();
    party.commissionPercent = commission;
    party.creditLimit = creditLimit;
    party.openingBalance = opening;
    // A side that was chosen is kept. Without one the opening is zero, as checked above, and a
    // default is stored: a supplier who is not also a customer gets CR, while a supplier who is a
    // customer too, or a party that is no supplier, gets DR.
    const bool supplierOnly = party.isSupplier && !party.isCustomer;
    party.openingType = cmbOpeningType->currentIndex() >= 0 ? cmbOpeningType->currentText()
                                                             : (supplierOnly ? QStringLiteral("CR") : QStringLiteral("DR"));
    party.openingDate = dtOpening->date();
    party.notes = txtNotes->text();
    party.isActive = chkActive->isChecked();
    party.isWholesale = chkWholesale->isChecked();
    party.priceGroupId = ComboHelpers::GetComboID(cmbPriceGroup);
    // A refused or failed save keeps every box as typed, to mend or try again.
    if (mdlParty::SaveParty(party) == 0)
        return;
    ReloadAll();
    NewRecord();
    FocusFirstInput();
}

void frmParty::DeleteRecord()
{
    if (!Require(CurrentId() != 0, QStringLiteral("Select Party"))
        || !Allowed(QStringLiteral("PARTY_DELETE"), QStringLiteral("No Delete Permission")))
        return;
    mdlParty::DeleteParty(CurrentId());
    ReloadAll();
    NewRecord();
}

void frmParty::ShowCustomFields()
{
    // Custom fields are tied to a party by its id, and an entry that was never saved has only the
    // id 0.
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Save the party first"));
        return;
    }
    CustomFieldsDialog::ShowCustomFields(QStringLiteral("PARTY"), CurrentId(), this);
}

void frmParty::AssignPriceGroup()
{
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Save the customer first."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    // State gives a reference, so the inserts change the registry's own map for that form. They
    // come before ShowDialog so that the dialog can find the customer there. The id is that of the
    // stored party, while the name is read from the box and may hold edits that are not saved yet.
    QVariantMap& state = FormRegistry::State(kPriceGroupForm);
    state.insert(QStringLiteral("mCustomerID"), CurrentId());
    state.insert(QStringLiteral("mCustomerName"), txtParty->text().trimmed());
    FormRegistry::ShowDialog(kPriceGroupForm, this);
}

bool frmParty::OnFormKey(QKeyEvent* event)
{
    // The modifiers are compared as a whole, so Ctrl+G matches but Ctrl+Shift+G does not. The
    // result is true only for the key handled here, even when AssignPriceGroup merely showed its
    // message.
    if (event->key() != Qt::Key_G || event->modifiers() != Qt::ControlModifier)
        return false;
    AssignPriceGroup();
    return true;
}
