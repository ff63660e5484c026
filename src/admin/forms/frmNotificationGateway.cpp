/*
 * Edits notification gateways in an entry area beside a list of stored ones, with
 * mdlNotificationGateway doing the reading, saving and deleting. CurrentId() ties the two
 * together: 0 stands for an entry not yet stored, any other value for the gateway that a save,
 * delete or test acts on. Two things do not travel through their widgets alone: the branch falls
 * back to m_keptBranchId when no listed one is chosen, and the secret boxes are blanked whenever a
 * gateway is shown. The provider list depends on the gateway type, so code that fills the entry
 * sets the type before the provider.
 */
#include "frmNotificationGateway.h"
#include "core/base/MsgBox.h"
#include "services/mdlGatewayTest.h"
#include "services/mdlNotificationGateway.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NumericBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <algorithm>
#include <limits>

namespace {

VORN_REGISTER_FORM(frmNotificationGateway);

constexpr int kDefaultSmtpPort = 587;
const QString kNoBranch = QStringLiteral("ALL");

} // namespace

frmNotificationGateway::frmNotificationGateway(QWidget* parent)
    : RegisterForm(QStringLiteral("frmNotificationGateway"), QStringLiteral(" NOTIFICATION GATEWAY"),
                   {.view = QStringLiteral("NOTIFICATIONGATEWAY_VIEW")}, {}, parent)
{
    cmbBranch = AddComboBox("cmbBranch", QStringLiteral("Branch"));
    cmbGatewayType = AddComboBox("cmbGatewayType", QStringLiteral("Gateway Type"));
    cmbProvider = AddComboBox("cmbProvider", QStringLiteral("Provider"));
    txtSenderID = AddTextBox("txtSenderID", QStringLiteral("Sender ID / From"));
    txtApiUrl = AddTextBox("txtApiUrl", QStringLiteral("API URL"));
    txtApiKey = AddTextBox("txtApiKey", QStringLiteral("API Key / Token"));
    txtApiSecret = AddTextBox("txtApiSecret", QStringLiteral("API Secret"));
    txtSmtpHost = AddTextBox("txtSmtpHost", QStringLiteral("SMTP Host"));
    txtSmtpPort = AddTextBox("txtSmtpPort", QStringLiteral("Port"));
    txtSmtpUser = AddTextBox("txtSmtpUser", QStringLiteral("SMTP User"));
    txtSmtpPass = AddTextBox("txtSmtpPass", QStringLiteral("SMTP Password"));
    chkSmtpSSL = AddCheckBox("chkSmtpSSL", QStringLiteral("Use SSL"));
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));

    for (QLineEdit* secret : {txtApiKey, txtApiSecret, txtSmtpPass}) {
        secret->setEchoMode(QLineEdit::Password);
        secret->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // "*"
    }
    // A sender is an address or a name the provider registered: kept as typed.
    InputHelpers::KeepCase(txtSenderID);
    NumericBox::Install(this, txtSmtpPort);
    for (QLineEdit* box : {txtSenderID, txtApiUrl, txtApiKey, txtApiSecret, txtSmtpHost, txtSmtpUser, txtSmtpPass})
        FormLook::InstallFocusHighlight(box);
    for (QComboBox* combo : {cmbBranch, cmbGatewayType, cmbProvider}) {
        InputHelpers::InstallKeyRule(combo, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
        FormLook::InstallFocusHighlight(combo);
    }
    // currentIndexChanged also fires when code moves the index, unlike activated. ShowRecord and
    // ClearEntry count on that: they only set the type, and the matching providers follow.
    connect(cmbGatewayType, &QComboBox::currentIndexChanged, this, [this] { FillProviders(); });

    connect(AddButton("cmdTest", QStringLiteral("TEST")), &QPushButton::clicked, this, [this] { TestRecord(); });
    AddButtons(Save | New | Delete);
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Type"), 1500},
                {QStringLiteral("Provider"), 2000},
                {QStringLiteral("Sender"), 2500},
                {QStringLiteral("Branch"), 2500},
                {QStringLiteral("Status"), 1500}});
    // Comes last because the overrides that fill and clear the form use the widgets and the
    // connection made above.
    Load();
}

void frmNotificationGateway::FillChoices()
{
    // Emptied first, so a repeated call does not list the types twice.
    cmbGatewayType->clear();
    cmbGatewayType->addItems(mdlNotificationGateway::GatewayTypes());
    ComboHelpers::LoadBranchCombo(cmbBranch);
}

void frmNotificationGateway::FillProviders()
{
    cmbProvider->clear();
    cmbProvider->addItems(mdlNotificationGateway::ProvidersOf(cmbGatewayType->currentText()));
    // The first provider is preselected, so a change of type does not leave the form without one.
    // A type that has no providers leaves the box empty, and an empty provider name is then what
    // SaveRecord passes on.
    if (cmbProvider->count() > 0)
        cmbProvider->setCurrentIndex(0);
}

void frmNotificationGateway::LoadList()
{
    QList<Row> rows;
    for (const mdlNotificationGateway::GatewayListRow& g : mdlNotificationGateway::LoadGatewayList())
        rows.append({QString::number(g.id), g.gatewayType, g.providerName, g.senderId, g.branchName,
                     g.active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")});
    FillList(rows);
}

void frmNotificationGateway::ShowBranch(int branchId, const QString& branchName)
{
    // The id is kept before the combo is tried, so it survives when the list has no such branch.
    // Example: a gateway of branch 7, "North", which is not listed, gives index -1 with "North" as
    // placeholder; BranchToSave then returns 7, and saving does not move the gateway to another
    // branch.
    m_keptBranchId = branchId;
    if (branchId > 0 && ComboHelpers::SelectComboByID(cmbBranch, branchId))
        return;
    // The placeholder text is visible only while the index is -1.
    cmbBranch->setCurrentIndex(-1);
    cmbBranch->setPlaceholderText(branchId > 0 && !branchName.isEmpty() ? branchName : kNoBranch);
}

int frmNotificationGateway::BranchToSave() const
{
    // A listed choice wins over the kept id. After ClearEntry the kept id is 0, so an entry
    // without a chosen branch is saved with 0.
    return cmbBranch->currentIndex() >= 0 ? ComboHelpers::GetComboID(cmbBranch) : m_keptBranchId;
}

// An empty box, or one holding no number (a lone point), is the default port; a number
// is rounded, and held within what the column takes.
int frmNotificationGateway::PortToSave() const
{
    // The C locale makes the point the decimal sign whatever the user's regional settings are.
    // "587.6" becomes 588 and "-5" becomes 0.
    bool ok = false;
    const double port = QLocale::c().toDouble(txtSmtpPort->text().trimmed(), &ok);
    if (!ok)
        return kDefaultSmtpPort;
    // Held in range before rounding, because qRound has no defined result for a double that does
    // not fit an int.
    return qRound(std::clamp(port, 0.0, double(std::numeric_limits<int>::max() - 1)));
}

void frmNotificationGateway::ShowRecord(int id)
{
    // A gateway that can't be loaded leaves the entry area as it was.
    const auto g = mdlNotificationGateway::LoadGatewayByID(id);
    if (!g)
        return;
    // The type goes first: selecting it refills the provider list and picks the first entry, which
    // would undo a provider selected earlier.
    ComboHelpers::SelectComboByText(cmbGatewayType, g->gatewayType);
    ComboHelpers::SelectComboByText(cmbProvider, g->providerName);
    ShowBranch(g->branchId, g->branchName);
    txtApiUrl->setText(g->apiUrl);
    txtSenderID->setText(g->senderId);
    txtSmtpHost->setText(g->smtpHost);
    txtSmtpUser->setText(g->smtpUser);
    txtSmtpPort->setText(QString::number(g->smtpPort));
    // Drops anything typed for the gateway shown before. An untouched secret therefore reaches
    // SaveGateway as an empty string, and that call has to tell "unchanged" from a new value.
    for (QLineEdit* secret : {txtApiKey, txtApiSecret, txtSmtpPass})
        secret->clear();
    chkSmtpSSL->setChecked(g->smtpSsl);
    chkActive->setChecked(g->active);
}

// A new gateway: the first type and its first provider, no branch, the default port.
void frmNotificationGateway::ClearEntry()
{
    // Setting index 0 when it is already 0 emits no signal. Going through -1 forces the change, so
    // the provider list is refilled and returns to its first entry even if the former gateway had
    // the same type.
    cmbGatewayType->setCurrentIndex(-1);
    cmbGatewayType->setCurrentIndex(0);
    ShowBranch(0, {});
    for (QLineEdit* box : {txtSenderID, txtApiUrl, txtApiKey, txtApiSecret, txtSmtpHost, txtSmtpUser, txtSmtpPass})
        box->clear();
    txtSmtpPort->setText(QString::number(kDefaultSmtpPort));
    chkSmtpSSL->setChecked(false);
    chkActive->setChecked(true);
}

void frmNotificationGateway::NewRecord()
{
    // The base class runs first, so that the branch and the focus set below have the last word.
    // The branch starts on the first listed entry here, where ClearEntry alone leaves it unchosen.
    RegisterForm::NewRecord();
    if (cmbBranch->count() > 0)
        cmbBranch->setCurrentIndex(0);
    cmbGatewayType->setFocus();
}

void frmNotificationGateway::SaveRecord()
{
    mdlNotificationGateway::Gateway g;
    g.id = CurrentId();
    g.branchId = BranchToSave();
    g.gatewayType = cmbGatewayType->currentText();
    g.providerName = cmbProvider->currentText();
    g.apiUrl = txtApiUrl->text();
    g.apiKey = txtApiKey->text();
    g.apiSecret = txtApiSecret->text();
    g.senderId = txtSenderID->text();
    g.smtpHost = txtSmtpHost->text();
    g.smtpPort = PortToSave();
    g.smtpUser = txtSmtpUser->text();
    g.smtpPass = txtSmtpPass->text();
    g.smtpSsl = chkSmtpSSL->isChecked();
    g.active = chkActive->isChecked();
    // When the save is refused, the boxes keep what was typed and the id stays current, so the
    // user can correct the entry and try again.
    if (!mdlNotificationGateway::SaveGateway(g))
        return;
    LoadList();
    NewRecord();
    // Must follow NewRecord, which puts the focus on the type combo.
    FocusFirstInput();
}

bool frmNotificationGateway::GatewayChosen(const QString& refusal) const
{
    if (CurrentId() == 0)
        MsgBox(refusal);
    return CurrentId() != 0;
}

void frmNotificationGateway::DeleteRecord()
{
    if (!GatewayChosen(QStringLiteral("Select a gateway")))
        return;
    mdlNotificationGateway::DeleteGateway(CurrentId());
    // The list is read again whatever the deletion returned, so it shows what is stored now.
    LoadList();
    NewRecord();
}

// The gateway tested is the one chosen in the list, as stored.
void frmNotificationGateway::TestRecord()
{
    if (GatewayChosen(QStringLiteral("Save the gateway first, then select it to test.")))
        mdlGatewayTest::TestGateway(CurrentId());
}
