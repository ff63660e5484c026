/*
 * Asks for the counted cash and opens a shift with it for the signed-in user. The terminal id must
 * be set before exec, since showEvent names it on screen and clears the results of an earlier run.
 * OpenDrawer then checks the amount, calls mdlPOSShift::OpenShift and fills the results just
 * before accepting.
 */
#include "frmPOSOpenDrawer.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "pos/mdlPOSShift.h"
#include "pos/mdlPOSTerminal.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"

namespace {

VORN_REGISTER_FORM(frmPOSOpenDrawer);

using namespace NamedControls;

} // namespace

frmPOSOpenDrawer::frmPOSOpenDrawer(QWidget* parent)
    : frmPOSDialog(QStringLiteral("frmPOSOpenDrawer"), QStringLiteral("Open Cash Drawer"),
                   QStringLiteral("POS_OPEN_DRAWER"), parent)
{
    QVBoxLayout* page = StartPage(QStringLiteral("OPEN CASH DRAWER"),
                                  QStringLiteral("Count the cash in the drawer and enter the total."));
    lblTerminalInfo = MakeLabel(this, "lblTerminalInfo", QStringLiteral("Terminal: ..."));
    page->addWidget(lblTerminalInfo);
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(this, "lblPrompt", QStringLiteral("Opening cash amount:")));
    txtOpeningCash = MakeEntryBox(this, "txtOpeningCash", QStringLiteral("0.00"));
    txtOpeningCash->setAlignment(Qt::AlignRight);
    InputHelpers::SelectAllOnFocus(txtOpeningCash);
    row->addWidget(txtOpeningCash, 1);
    page->addLayout(row);
    auto* cmdOpen = MakeButton(this, "cmdOpen", QStringLiteral("Open Drawer (F5)"), true);
    // Enter opens the drawer as F5 does.
    cmdOpen->setDefault(true);
    auto* cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    AddButtons(page, {cmdOpen, cmdCancel});
    resize(460, 220);
    BindKey(Qt::Key_F5, cmdOpen);
    connect(cmdOpen, &QPushButton::clicked, this, [this] { OpenDrawer(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { mResultConfirmed = false; });
}

// Clearing here, and not in the constructor alone, lets the same dialog be shown again without
// reporting the previous shift.
void frmPOSOpenDrawer::showEvent(QShowEvent* event)
{
    frmPOSDialog::showEvent(event);
    mResultConfirmed = false;
    mShiftID = 0;
    lblTerminalInfo->setText(QStringLiteral("Terminal: ") + mdlPOSTerminal::TerminalNo(mTerminalID)
                             + QStringLiteral("   |   Cashier: ") + gUsername);
    txtOpeningCash->setFocus();
    txtOpeningCash->selectAll();
}

void frmPOSOpenDrawer::OpenDrawer()
{
    QString refusal;
    const std::optional<Currency> amount = TypedAmount::Money(txtOpeningCash->text(), TypedAmount::Sign::Any, &refusal);
    // A blank box is tested apart from the parse, so it is refused whatever the parser makes of
    // it. The general text serves when the parser gave no reason.
    if (!amount || txtOpeningCash->text().trimmed().isEmpty()) {
        Warn(refusal.isEmpty() ? QStringLiteral("Enter a numeric amount.") : refusal);
        return;
    }
    // Read with Sign::Any, so that a negative amount gets its own message here. Zero passes: a
    // drawer may start empty.
    if (*amount < Currency()) {
        Warn(QStringLiteral("Cannot be negative."));
        return;
    }
    QString error;
    const int shift = mdlPOSShift::OpenShift(mTerminalID, gUserID, *amount, &error);
    // The reason comes from OpenShift. The dialog stays open with the typed amount, and the
    // results keep their cleared values.
    if (shift <= 0) {
        Fail(QStringLiteral("Could not open shift: ") + error);
        return;
    }
    // Both results are set before accept, because the caller reads them as soon as exec returns.
    mShiftID = shift;
    mResultConfirmed = true;
    accept();
}
