/*
 * Builds a form with two independent halves, contact details and password change, and hands what
 * is typed to mdlPartyProfile, which reports success or gives a message to show. The constructor
 * creates and connects the controls first, then asks AdmitParty, and fills the contact boxes
 * through LoadProfile only after admission. SaveProfile and ChangePassword each run from their own
 * button and use separate sets of boxes, so neither sends what is typed in the other half.
 */
#include "frmPartyProfile.h"
#include "selfservice/mdlPartyProfile.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QPlainTextEdit>

namespace {
VORN_REGISTER_FORM(frmPartyProfile);

} // namespace

frmPartyProfile::frmPartyProfile(QWidget* parent)
    : frmPortalForm(QStringLiteral("frmPartyProfile"), QStringLiteral(" MY PROFILE"), parent)
{
    using namespace NamedControls;
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraInfo = MakeNamed<QGroupBox>(fraMain, "fraInfo", QStringLiteral("  CONTACT INFORMATION"));
    lblPartyCode = MakeLabel(fraInfo, "lblPartyCode", QStringLiteral("-"));
    txtName = MakeEntryBox(fraInfo, "txtName");
    txtEmail = MakeEntryBox(fraInfo, "txtEmail");
    txtPhone = MakeEntryBox(fraInfo, "txtPhone");
    txtAddress = MakeNamed<QPlainTextEdit>(fraInfo, "txtAddress");
    // QPlainTextEdit inserts a tab character by default; with this set, Tab leaves the address
    // like the single-line boxes.
    txtAddress->setTabChangesFocus(true);
    txtNIC = MakeEntryBox(fraInfo, "txtNIC");
    auto* cmdSave = MakeButton(fraInfo, "cmdSave", QStringLiteral("SAVE PROFILE"), true);
    auto* info = new QGridLayout(fraInfo);
    AddCaptionedRows(info, fraInfo,
                     {{"lblCodeLbl", "Code:", lblPartyCode},
                      {"lblNameLbl", "Name:", txtName},
                      {"lblEmailLbl", "Email:", txtEmail},
                      {"lblPhoneLbl", "Phone:", txtPhone},
                      {"lblAddrLbl", "Address:", txtAddress},
                      {"lblNICLbl", "NIC / ID:", txtNIC}});
    // The six captioned rows take grid rows 0 to 5, so another field above means moving the button
    // down.
    info->addWidget(cmdSave, 6, 1, Qt::AlignRight);

    auto* fraPwd = MakeNamed<QGroupBox>(fraMain, "fraPwd", QStringLiteral("  CHANGE PASSWORD"));
    txtOldPwd = MakeTextBox(fraPwd, "txtOldPwd", true);
    txtNewPwd = MakeTextBox(fraPwd, "txtNewPwd", true);
    txtConfirmPwd = MakeTextBox(fraPwd, "txtConfirmPwd", true);
    auto* cmdChangePwd = MakeButton(fraPwd, "cmdChangePwd", QStringLiteral("CHANGE PASSWORD"), true);
    auto* pwd = new QGridLayout(fraPwd);
    AddCaptionedRows(pwd, fraPwd,
                     {{"lblOldLbl", "Old Password:", txtOldPwd},
                      {"lblNewLbl", "New Password:", txtNewPwd},
                      {"lblConfLbl", "Confirm:", txtConfirmPwd}});
    // Text only: nothing in this form measures the length or compares the boxes, so a change of
    // the rules behind mdlPartyProfile::ChangePassword needs this wording changed too.
    auto* lblPwdInfo = MakeLabel(
        fraPwd, "lblPwdInfo",
        QStringLiteral("Password must be at least 6 characters. New password must differ from old."));
    lblPwdInfo->setWordWrap(true);
    pwd->addWidget(lblPwdInfo, 3, 0, 1, 2);
    pwd->addWidget(cmdChangePwd, 4, 1, Qt::AlignRight);
    // The empty row 5 takes the spare height and keeps the password rows together at the top.
    pwd->setRowStretch(5, 1);

    auto* layout = new QHBoxLayout(fraMain);
    layout->addWidget(fraInfo, 3);
    layout->addWidget(fraPwd, 2);

    connect(cmdSave, &QPushButton::clicked, this, &frmPartyProfile::SaveProfile);
    connect(cmdChangePwd, &QPushButton::clicked, this, &frmPartyProfile::ChangePassword);
    PreviewKeys();
    if (!AdmitParty(QStringLiteral("PARTY_PROFILE_EDIT"), QStringLiteral("For Party Portal users only")))
        return;
    LoadProfile();
}

void frmPartyProfile::LoadProfile()
{
    // Without a profile the boxes stay as the constructor made them, with "-" as the code.
    const std::optional<mdlPartyProfile::Profile> p = mdlPartyProfile::Load();
    if (!p)
        return;
    lblPartyCode->setText(p->code);
    txtName->setText(p->name);
    txtEmail->setText(p->email);
    txtPhone->setText(p->phone);
    txtAddress->setPlainText(p->address);
    txtNIC->setText(p->nic);
}

void frmPartyProfile::SaveProfile()
{
    QString message;
    // Save returns a message but no field, so a refusal puts the focus on txtName whichever value
    // caused it. The party code is shown but not sent.
    if (mdlPartyProfile::Save({.name = txtName->text(),
                               .email = txtEmail->text(),
                               .phone = txtPhone->text(),
                               .address = txtAddress->toPlainText(),
                               .nic = txtNIC->text()},
                              &message))
        MsgBox(QStringLiteral("Profile updated"), MsgButtons::OK, MsgIcon::Information);
    else
        Warn(txtName, message);
}

void frmPartyProfile::ChangePassword()
{
    QString message;
    // Starts as None, so a failure that names no box still has a defined outcome: the focus goes
    // to txtOldPwd and its text stays.
    mdlPartyProfile::PasswordBox box = mdlPartyProfile::PasswordBox::None;
    if (mdlPartyProfile::ChangePassword(txtOldPwd->text(), txtNewPwd->text(), txtConfirmPwd->text(), &message, &box)) {
        for (QLineEdit* b : {txtOldPwd, txtNewPwd, txtConfirmPwd})
            b->clear();
        MsgBox(QStringLiteral("Password changed successfully"), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    using Box = mdlPartyProfile::PasswordBox;
    // A refused current password is typed again; the other boxes keep theirs.
    if (box == Box::Old)
        txtOldPwd->clear();
    // With Box::Confirm, for example, the message appears, txtConfirmPwd gets the focus and all
    // three boxes keep their text.
    Warn(box == Box::New ? txtNewPwd : box == Box::Confirm ? txtConfirmPwd : txtOldPwd, message);
}
