/*
 * Builds the common frame of the payment detail dialogs and decides which of them a payment method
 * needs. A derived constructor adds its fields through the Add functions and then calls Finish;
 * its Confirm checks them with Require and accepts. AskDetails runs such a dialog from outside: it
 * clears the shared buffer, shows the form by name and reads from the buffer whether the details
 * were given.
 */
#include "frmDetailDialog.h"
#include "core/base/MsgBox.h"
#include "ledger/mdlPaymentMethod.h"
#include "receipts/mdlPaymentDetail.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/Twips.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDetailDialog::frmDetailDialog(const QString& formName, const QString& caption, const QString& heading,
                                 QWidget* parent)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(heading, this);
    m_caption->setObjectName(QStringLiteral("lblFormCaption"));
    m_caption->setContentsMargins(Twips::ToPx(120), Twips::ToPx(60), 0, Twips::ToPx(60));
    layout->addWidget(m_caption);
    m_main = new QGroupBox(this);
    m_main->setObjectName(QStringLiteral("fraMain"));
    layout->addWidget(m_main, 1);
    auto* mainLayout = new QVBoxLayout(m_main);
    m_fields = new QFormLayout;
    mainLayout->addLayout(m_fields);

    auto* ok = new QPushButton(QStringLiteral("OK"), m_main);
    ok->setObjectName(QStringLiteral("cmdOK"));
    auto* cancel = new QPushButton(QStringLiteral("CANCEL"), m_main);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Otherwise Enter in a field would press a button of the dialog; here it moves to the next
    // field.
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    mainLayout->addLayout(buttons);
    // Confirm is virtual and is called at the click, when the derived dialog is complete, so its
    // own version runs.
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Upper-casing is tried first; a key it handles does not reach the step to the next field.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        return InputHelpers::UpperCaseKeyPress(this, e) || InputHelpers::MoveNextOnEnter(this, e);
    });
}

QLineEdit* frmDetailDialog::AddTextBox(const char* name, const QString& label)
{
    auto* box = new QLineEdit(m_main);
    box->setObjectName(QString::fromLatin1(name));
    AddField(box, label);
    return box;
}

QComboBox* frmDetailDialog::AddComboBox(const char* name, const QString& label)
{
    auto* combo = new QComboBox(m_main);
    combo->setObjectName(QString::fromLatin1(name));
    AddField(combo, label);
    return combo;
}

void frmDetailDialog::AddField(QWidget* control, const QString& label)
{
    // The form layout takes over the control's parent, so one made with another parent can be
    // added too.
    m_fields->addRow(label, control);
}

QComboBox* frmDetailDialog::AddBankBox(const QString& label)
{
    QComboBox* banks = AddComboBox("cmbBank", label);
    banks->addItems(mdlPaymentMethod::LoadBankNames());
    // Without this the first bank would be preselected and could be saved without having been
    // chosen.
    banks->setCurrentIndex(-1);
    return banks;
}

// Called last in the derived constructors, so that the theme is applied when all fields exist.
void frmDetailDialog::Finish()
{
    FormLook::ApplyFormTheme(this);
}

// Returns `ok` unchanged; on false it also shows the message and puts the focus on the field to
// correct, so checks can be chained with ||.
bool frmDetailDialog::Require(bool ok, const QString& message, QWidget* control)
{
    if (ok)
        return true;
    MsgBox(message);
    control->setFocus();
    return false;
}

namespace PaymentDetailPrompt {

// True only when details were confirmed. False covers both a type without details and a cancelled
// dialog, so callers keep what they had in either case.
bool AskDetails(const QString& methodType, QWidget* owner)
{
    const QString type = methodType.toUpper();
    const bool card = type == QLatin1String("CARD");
    if (!card && type != QLatin1String("CHEQUE"))
        return false;
    // Cleared first, so that nothing from an earlier line's dialog can be taken for this one's.
    mdlPaymentDetail::ClearPaymentDetailBuffer();
    FormRegistry::ShowDialog(card ? QStringLiteral("frmCardDetail") : QStringLiteral("frmChequeDetail"), owner);
    const mdlPaymentDetail::PaymentDetailBuffer& buffer = mdlPaymentDetail::gPaymentDetail;
    return card ? !buffer.cardCancelled : !buffer.chequeCancelled;
}

bool ShowPaymentMethodDetails(int paymentMethodId, QWidget* owner)
{
    if (paymentMethodId <= 0)
        return false;
    const QString type = mdlPaymentMethod::GetPaymentMethodType(paymentMethodId).toUpper();
    // Unlike AskDetails, a type that needs no details counts as success here; false is left for a
    // missing method or a cancelled dialog.
    if (type != QLatin1String("CARD") && type != QLatin1String("CHEQUE"))
        return true;
    return AskDetails(type, owner);
}

} // namespace PaymentDetailPrompt
