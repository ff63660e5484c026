/*
 * Shows a customer's loyalty balance beside an invoice subtotal and turns a typed number of points
 * into a redemption for the caller. The constructor only lays out and wires the controls; the
 * customer is read in showEvent, so mCustomerID and mInvoiceSubtotal must be set before the dialog
 * is shown. Editing the box or switching the mode redraws the preview, and OK checks the same four
 * inputs before copying the outcome into the mResult fields.
 */
#include "frmLoyaltyRedeem.h"
#include "core/base/MsgBox.h"
#include "pricing/mdlLoyaltyRedeem.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace {

VORN_REGISTER_FORM(frmLoyaltyRedeem);

using namespace NamedControls;

// Puts the radio button in a tinted frame of its own. Only the button is returned; the constructor
// reaches the frame again through parentWidget().
QRadioButton* ModeOption(QWidget* parent, const char* frameName, const QString& frameCaption, const char* name,
                         const QString& caption)
{
    auto* frame = MakeNamed<QGroupBox>(parent, frameName, frameCaption);
    HeaderBand::Fill(frame, QColor(255, 247, 240));
    auto* option = MakeNamed<QRadioButton>(frame, name, caption);
    (new QVBoxLayout(frame))->addWidget(option);
    return option;
}

} // namespace

frmLoyaltyRedeem::frmLoyaltyRedeem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLoyaltyRedeem"));
    setWindowTitle(QStringLiteral("Redeem Loyalty Points"));
    setModal(true);
    auto* page = new QVBoxLayout(this);
    page->addWidget(HeaderBand::Make(this, QStringLiteral("REDEEM POINTS"), {}, {QColor(51, 102, 0)}));
    optFixed = ModeOption(this, "fraMode", QStringLiteral("Redemption Mode"), "optFixed",
                          QStringLiteral("FIXED  (each point = configured currency value)"));
    optPercent = ModeOption(this, "fraModePct", {}, "optPercent",
                            QStringLiteral("PERCENT  (burn N points for N% off, capped)"));
    // Each option sits in a frame of its own, where it would be exclusive with nothing.
    auto* modes = new QButtonGroup(this);
    modes->addButton(optFixed);
    modes->addButton(optPercent);
    optFixed->setChecked(true);
    page->addWidget(optFixed->parentWidget());
    page->addWidget(optPercent->parentWidget());

    auto* pointsRow = new QHBoxLayout;
    // The argument is "percent mode", so false gives the caption that matches optFixed, checked
    // above.
    lblPoints = MakeLabel(this, "lblPoints", mdlLoyaltyRedeem::BoxCaption(false));
    pointsRow->addWidget(lblPoints);
    txtPoints = MakeTextBox(this, "txtPoints");
    txtPoints->setText(QStringLiteral("0"));
    pointsRow->addWidget(txtPoints, 1);
    page->addLayout(pointsRow);
    lblBalance = MakeLabel(this, "lblBalance", QStringLiteral("Available: 0 points"));
    lblSubtotal = MakeLabel(this, "lblSubtotal", QStringLiteral("Invoice subtotal: 0.00"));
    lblPreview = MakeLabel(this, "lblPreview", QStringLiteral("= 0.00 off"), 12, true);
    page->addWidget(lblBalance);
    page->addWidget(lblSubtotal);
    page->addWidget(lblPreview);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cmdOK = MakeButton(this, "cmdOK", QStringLiteral("Redeem (Enter)"), true);
    QPushButton* cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel (Esc)"));
    cmdOK->setDefault(true);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    page->addLayout(buttons);

    // textChanged also fires for text set by code. The initial 0 went in before this connection,
    // so no preview is asked for while the customer and subtotal are still unset.
    connect(txtPoints, &QLineEdit::textChanged, this, [this] { RefreshRedeemPreview(); });
    connect(optFixed, &QRadioButton::clicked, this, [this] { RefreshRedeemPreview(); });
    connect(optPercent, &QRadioButton::clicked, this, [this] { RefreshRedeemPreview(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Redeem(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, Esc and the window's close button all end in reject(), so one handler covers them.
    connect(this, &QDialog::rejected, this, [this] { mResultConfirmed = false; });
}

void frmLoyaltyRedeem::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog shown again may still hold the confirmation of its last run. The points text and
    // the mode are not reset and carry over.
    mResultConfirmed = false;
    const mdlLoyaltyRedeem::Lines lines = mdlLoyaltyRedeem::ReadLines(mCustomerID, mInvoiceSubtotal);
    lblBalance->setText(lines.balance);
    lblSubtotal->setText(lines.subtotal);
    RefreshRedeemPreview();
    optFixed->setFocus();
}

void frmLoyaltyRedeem::RefreshRedeemPreview()
{
    lblPoints->setText(mdlLoyaltyRedeem::BoxCaption(optPercent->isChecked()));
    lblPreview->setText(
        mdlLoyaltyRedeem::PreviewText(mCustomerID, mInvoiceSubtotal, txtPoints->text(), optPercent->isChecked()));
}

void frmLoyaltyRedeem::Redeem()
{
    const mdlLoyaltyRedeem::Choice choice =
        mdlLoyaltyRedeem::Check(mCustomerID, mInvoiceSubtotal, txtPoints->text(), optPercent->isChecked());
    // A refusal leaves the dialog open with the entry intact, so the user can correct it.
    if (!choice.ok) {
        MsgBox(choice.message, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Cancelling resets only mResultConfirmed, so these three may be left from an earlier run and
    // count only while it is true. All four are set before accept(), which closes the dialog and
    // lets the caller go on to read them.
    mResultMode = choice.mode;
    mResultPoints = choice.points;
    mResultValue = choice.value;
    mResultConfirmed = true;
    accept();
}
