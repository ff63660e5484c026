/*
 * Adds a party from a name, phone, email and one or more type boxes, and returns its id for the
 * calling screen. A caller that needs one particular type sets RestrictType before LoadLists runs,
 * which then ticks and locks the boxes. SaveEntry checks the types, builds the record and passes
 * it to mdlParty.
 */
#include "frmPartyQuickAdd.h"
#include "ledger/mdlParty.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

VORN_REGISTER_FORM(frmPartyQuickAdd);

} // namespace

frmPartyQuickAdd::frmPartyQuickAdd(QWidget* parent)
    : frmQuickAddBase(QStringLiteral("frmPartyQuickAdd"),
                      {.caption = QStringLiteral(" Quick Add Party"),
                       .title = QStringLiteral("Quick Add Party"),
                       .subtitle = QStringLiteral("Add party (supplier/customer/agent) without leaving the screen"),
                       .hint = QStringLiteral("Tip: Use the full Party master to add address, tax info, credit limit, "
                                              "and custom fields."),
                       .rightKey = QStringLiteral("PARTY_ADD"),
                       .nameRequired = QStringLiteral("Party name required")},
                      QStringLiteral("Party Name: *"), &ResultPartyID, parent)
{
    txtName->setMaxLength(200);
    txtPhone = AddTextBox("txtPhone", QStringLiteral("Phone:"));
    txtEmail = AddTextBox("txtEmail", QStringLiteral("Email:"));
    auto* types = new QWidget(this);
    auto* row = new QHBoxLayout(types);
    row->setContentsMargins(0, 0, 0, 0);
    chkSupplier = NamedControls::MakeNamed<QCheckBox>(types, "chkSupplier", QStringLiteral("Supplier"));
    chkCustomer = NamedControls::MakeNamed<QCheckBox>(types, "chkCustomer", QStringLiteral("Customer"));
    chkAgent = NamedControls::MakeNamed<QCheckBox>(types, "chkAgent", QStringLiteral("Agent"));
    for (QCheckBox* box : {chkSupplier, chkCustomer, chkAgent})
        row->addWidget(box);
    row->addStretch(1);
    AddField(QStringLiteral("Type:"), types);
}

void frmPartyQuickAdd::LoadLists()
{
    // Case and outer spaces do not matter: " supplier " becomes "SUPPLIER", which ticks that box
    // and disables all three. A word outside the three, such as "OTHER", leaves them unticked and
    // free to choose.
    const QString type = RestrictType.trimmed().toUpper();
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {chkSupplier, "SUPPLIER"}, {chkCustomer, "CUSTOMER"}, {chkAgent, "AGENT"}};
    const bool restricted = type == QLatin1String("SUPPLIER") || type == QLatin1String("CUSTOMER")
        || type == QLatin1String("AGENT");
    // A caller's type is fixed: it stays ticked and the others stay off.
    for (const auto& [box, word] : boxes) {
        box->setChecked(type == QLatin1String(word));
        box->setEnabled(!restricted);
    }
}

int frmPartyQuickAdd::SaveEntry()
{
    // A locked box still counts, since isChecked does not depend on the box being enabled. The 0
    // returned here means that no party was added.
    if (!chkSupplier->isChecked() && !chkCustomer->isChecked() && !chkAgent->isChecked()) {
        Refuse(QStringLiteral("Select at least one type (Supplier/Customer/Agent)"), chkSupplier);
        return 0;
    }
    mdlParty::PartyRecord party;
    party.partyName = txtName->text();
    party.phone = txtPhone->text();
    party.email = txtEmail->text();
    party.isSupplier = chkSupplier->isChecked();
    party.isCustomer = chkCustomer->isChecked();
    party.isAgent = chkAgent->isChecked();
    QString refusal;
    // The second argument is a description that names the party, for example "QuickAdd party: "
    // followed by the typed name.
    const int id = mdlParty::AddParty(party, QStringLiteral("QuickAdd party: ") + party.partyName, &refusal);
    // A refusal from the module is shown at the name box, and the id is returned just as AddParty
    // gave it.
    if (!refusal.isEmpty())
        Refuse(refusal, txtName);
    return id;
}
