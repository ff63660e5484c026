#include "frmSignup.h"
#include "help/mdlWelcomeTour.h"
#include "frmTenantDialogParts.h"
#include "core/base/MsgBox.h"
#include "core/mdlComboData.h"
#include "tenant/mdlSignup.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace frmTenantDialogParts;

namespace {

VORN_REGISTER_FORM(frmSignup);

const QColor kCreatingGreen(0, 102, 51);

// The box shows its text in one case as it is typed; the caret stays where it was.
void KeepCase(QLineEdit* box, QLabel* status, bool upper)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box, status, upper] {
        const QString text = upper ? box->text().toUpper() : box->text().toLower();
        if (text != box->text()) {
            const int caret = box->cursorPosition();
            box->setText(text);
            box->setCursorPosition(caret);
        }
        status->clear();
    });
}

} // namespace

frmSignup::frmSignup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSignup"));
    setWindowTitle(QStringLiteral("VORN - Create Your Account"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(this, "lblTitle", QStringLiteral("Create Your Business Account"), 16, true));
    layout->addWidget(MakeLabel(this, "lblSubtitle", QStringLiteral("Set up your company on VORN in one step"), 10));

    QGroupBox* fraForm = MakeFrame(this, "fraForm", QStringLiteral("  COMPANY & OWNER INFORMATION"));
    auto* fields = new QFormLayout(fraForm);
    txtCompany = MakeTextBox(fraForm, "txtCompany");
    txtOwner = MakeTextBox(fraForm, "txtOwner");
    txtEmail = MakeTextBox(fraForm, "txtEmail");
    txtPhone = MakeTextBox(fraForm, "txtPhone");
    cmbCountry = MakeNamed<QComboBox>(fraForm, "cmbCountry");
    cmbBusiness = MakeNamed<QComboBox>(fraForm, "cmbBusiness");
    for (const mdlWelcomeTour::BusinessKind& kind : mdlWelcomeTour::BusinessKinds())
        cmbBusiness->addItem(kind.caption, kind.code);
    txtPassword = MakeTextBox(fraForm, "txtPassword", true);
    txtConfirm = MakeTextBox(fraForm, "txtConfirm", true);
    chkTerms = MakeNamed<QCheckBox>(fraForm, "chkTerms");
    chkTerms->setText(QStringLiteral("I accept the Terms of Service and Privacy Policy"));
    fields->addRow(QStringLiteral("Company Name *"), txtCompany);
    fields->addRow(QStringLiteral("Owner Name *"), txtOwner);
    fields->addRow(QStringLiteral("Email (Login) *"), txtEmail);
    fields->addRow(QStringLiteral("Phone *"), txtPhone);
    fields->addRow(QStringLiteral("Country *"), cmbCountry);
    fields->addRow(QStringLiteral("Kind of Business"), cmbBusiness);
    fields->addRow(QStringLiteral("Password *"), txtPassword);
    fields->addRow(QStringLiteral("Confirm Password *"), txtConfirm);
    fields->addRow(chkTerms);
    layout->addWidget(fraForm);

    lblStatus = MakeLabel(this, "lblStatus", {});
    SetTextColor(lblStatus, kInfoBlue);
    layout->addWidget(lblStatus);
    auto* buttons = new QHBoxLayout;
    cmdSignup = MakeButton(this, "cmdSignup", QStringLiteral("CREATE MY ACCOUNT"), true);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdBackToLogin = MakeButton(this, "cmdBackToLogin", QStringLiteral("Back to Login"));
    buttons->addWidget(cmdSignup);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdBackToLogin);
    layout->addLayout(buttons);

    KeepCase(txtCompany, lblStatus, true);
    KeepCase(txtOwner, lblStatus, true);
    KeepCase(txtEmail, lblStatus, false);
    for (QLineEdit* box : {txtPhone, txtPassword, txtConfirm})
        connect(box, &QLineEdit::textChanged, lblStatus, &QLabel::clear);
    connect(cmdSignup, &QPushButton::clicked, this, &frmSignup::CreateAccount);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBackToLogin, &QPushButton::clicked, this, &QDialog::reject);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });

    FormLook::ApplyFormStyle(this);
    LoadCountries();
}

void frmSignup::LoadCountries()
{
    cmbCountry->clear();
    cmbCountry->addItem(QStringLiteral("-- Select Country --"), 0);
    mdlComboData::Items countries;
    QString error;
    mdlComboData::ReadItems(mdlComboData::Countries(), &countries, &error);
    for (const mdlComboData::Item& c : countries)
        cmbCountry->addItem(c.text, c.id);
    cmbCountry->setCurrentIndex(0);
}

bool frmSignup::OnPreviewKey(QKeyEvent* event)
{
    if (InputHelpers::IsEnter(event)) {
        QWidget* focus = focusWidget();
        const QList<QWidget*> chain{txtCompany, txtOwner, txtEmail, txtPhone, cmbCountry, cmbBusiness, txtPassword,
                                    txtConfirm};
        const qsizetype at = chain.indexOf(focus);
        if (at < 0)
            return false;
        if (focus != txtConfirm)
            chain.at(at + 1)->setFocus();
        else if (chkTerms->isChecked())
            CreateAccount();
        else
            chkTerms->setFocus();
        return true;
    }
    // The confirmation keeps the typed case like the password it repeats.
    return focusWidget() != txtConfirm && InputHelpers::UpperCaseKeyPress(this, event);
}

// The message keeps the colour the status line has at that moment.
void frmSignup::Refuse(const QString& text, QWidget* focus)
{
    lblStatus->setText(text);
    if (focus)
        focus->setFocus();
}

void frmSignup::CreateAccount()
{
    const QString email = txtEmail->text();
    const struct {
        bool failed;
        const char* text;
        QWidget* focus;
    } checks[] = {
        {txtCompany->text().trimmed().isEmpty(), "Please enter your company name", txtCompany},
        {txtOwner->text().trimmed().isEmpty(), "Please enter the owner's name", txtOwner},
        {email.trimmed().isEmpty(), "Please enter your email", txtEmail},
        {email.indexOf(u'@') < 1, "Please enter a valid email address", txtEmail},
        {txtPhone->text().trimmed().isEmpty(), "Please enter your phone number", txtPhone},
        {cmbCountry->currentIndex() <= 0, "Please select your country", cmbCountry},
        {txtPassword->text().size() < 6, "Password must be at least 6 characters", txtPassword},
        {txtConfirm->text() != txtPassword->text(), "Passwords do not match", txtConfirm},
        {!chkTerms->isChecked(), "Please accept the Terms of Service to continue", nullptr},
    };
    for (const auto& check : checks)
        if (check.failed) {
            Refuse(QString::fromLatin1(check.text), check.focus);
            return;
        }

    ShowStatus(lblStatus, QStringLiteral("Creating your account..."), kCreatingGreen);
    Repaint();
    QString message;
    const int tenantId = mdlSignup::CreateTenant(txtCompany->text(), txtOwner->text(), email, txtPhone->text(),
                                                 txtPassword->text(), cmbCountry->currentData().toInt(),
                                                 cmbBusiness->currentData().toString(), &message);
    if (tenantId == 0) {
        ShowStatus(lblStatus, message, kFailRed);
        return;
    }
    const QString tenantCode = mdlSignup::TenantCode(tenantId);
    MsgBox(QStringLiteral("Welcome to VORN!\r\n\r\nYour account has been created successfully.\r\n\r\n"
                          "Tenant Code: %1\r\nEmail:       %2\r\n\r\nYou will be automatically logged in.")
               .arg(tenantCode, email),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Account Created"));
    emit AccountCreated(tenantCode, email, txtPassword->text());
    accept();
}
