/*
 * Shows a shift's figures, compares the counted cash with the expected cash as it is typed, and
 * closes the shift through mdlPOSShift. Showing the dialog sets it going: showEvent settles the
 * shift id, and LoadShiftSummary stores mExpectedCash, which RecalcVariance and CloseShift both
 * subtract from the count. The caller must therefore set its ids before the dialog is shown.
 * CloseShift asks for the count, the approval, the reason and a confirmation in that order and
 * stops at the first one missing. RecalcVariance only steers the display; the decision is made
 * again in CloseShift.
 */
#include "frmPOSCloseDrawer.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/TypedAmount.h"
#include "pos/mdlPOSDrawer.h"
#include "pos/mdlPOSShift.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QFontDatabase>

namespace {

VORN_REGISTER_FORM(frmPOSCloseDrawer);

using namespace NamedControls;

QString Padded(const char* label, const QString& value)
{
    // Fills the label with spaces to 21 characters, so the values start in one column. " Refunds
    // to cards:" has 18 characters and gets 3 spaces; a label longer than 21 would not be cut but
    // would push its value to the right.
    return QString::fromLatin1(label).leftJustified(21) + value;
}

// The counted cash to the cent; nothing, with `refusal` told when it was typed otherwise.
std::optional<Currency> Declared(const QLineEdit* box, QString* refusal = nullptr)
{
    // An empty box returns nothing and leaves `refusal` untouched, which is how CloseShift tells a
    // missing count from an unreadable one.
    return box->text().trimmed().isEmpty() ? std::nullopt
                                           : TypedAmount::Money(box->text(), TypedAmount::Sign::Any, refusal);
}

} // namespace

frmPOSCloseDrawer::frmPOSCloseDrawer(QWidget* parent)
    : frmPOSDialog(QStringLiteral("frmPOSCloseDrawer"), QStringLiteral("Close Drawer / Z-Report"),
                   QStringLiteral("POS_CLOSE_DRAWER"), parent)
{
    QVBoxLayout* page = StartPage(QStringLiteral("CLOSE DRAWER / Z-REPORT"),
                                  QStringLiteral("Count cash drawer, confirm variance, close shift."));
    auto* fraSummary = MakeNamed<QGroupBox>(this, "fraSummary", QStringLiteral("Today's Summary"));
    lblSummaryText = MakeLabel(fraSummary, "lblSummaryText", QStringLiteral("Loading..."));
    (new QVBoxLayout(fraSummary))->addWidget(lblSummaryText);
    page->addWidget(fraSummary);

    auto* fraInput = MakeNamed<QGroupBox>(this, "fraInput", QStringLiteral("Cash Count + Variance"));
    auto* grid = new QGridLayout(fraInput);
    lblExpectedVal = MakeLabel(fraInput, "lblExpectedVal", QStringLiteral("0.00"), 0, true);
    txtDeclaredClosing = MakeEntryBox(fraInput, "txtDeclaredClosing");
    // Coming back to the box selects the old count, so a recount replaces it instead of being
    // typed into it.
    InputHelpers::SelectAllOnFocus(txtDeclaredClosing);
    auto* cmdRecalc = MakeButton(fraInput, "cmdRecalc", QStringLiteral("Recalc"));
    lblVarianceVal = MakeLabel(fraInput, "lblVarianceVal", QStringLiteral("0.00"), 0, true);
    txtVarianceReason = MakeEntryBox(fraInput, "txtVarianceReason");
    lblManagerPINLbl = MakeLabel(fraInput, "lblManagerPINLbl",
                                 QStringLiteral("Manager user and password (required if variance over threshold):"));
    txtManagerUser = MakeEntryBox(fraInput, "txtManagerUser");
    txtManagerPIN = MakeTextBox(fraInput, "txtManagerPIN", true);
    grid->addWidget(MakeLabel(fraInput, "lblExpectedLbl", QStringLiteral("Expected closing cash:")), 0, 0);
    grid->addWidget(lblExpectedVal, 0, 1);
    grid->addWidget(MakeLabel(fraInput, "lblDeclaredLbl", QStringLiteral("Declared closing cash:")), 1, 0);
    grid->addWidget(txtDeclaredClosing, 1, 1);
    grid->addWidget(cmdRecalc, 1, 2);
    grid->addWidget(MakeLabel(fraInput, "lblVarianceLbl", QStringLiteral("Variance:")), 2, 0);
    grid->addWidget(lblVarianceVal, 2, 1);
    grid->addWidget(MakeLabel(fraInput, "lblReasonLbl", QStringLiteral("Variance reason:")), 3, 0);
    grid->addWidget(txtVarianceReason, 3, 1, 1, 2);
    grid->addWidget(lblManagerPINLbl, 4, 0, 1, 3);
    grid->addWidget(txtManagerUser, 5, 1);
    grid->addWidget(txtManagerPIN, 5, 2);
    page->addWidget(fraInput);

    cmdCloseShift = MakeButton(this, "cmdCloseShift", QStringLiteral("CLOSE SHIFT (F5)"), true);
    // As the default button it also answers Enter, so the checks and the question in CloseShift
    // stand between a stray key and a closed shift.
    cmdCloseShift->setDefault(true);
    auto* cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    AddButtons(page, {cmdCloseShift, cmdCancel});
    resize(560, 560);

    BindKey(Qt::Key_F5, cmdCloseShift);
    // Follows each change of the text, whether typed or set by code. The Recalc button runs the
    // same method.
    connect(txtDeclaredClosing, &QLineEdit::textChanged, this, [this] { RecalcVariance(); });
    connect(cmdRecalc, &QPushButton::clicked, this, [this] { RecalcVariance(); });
    connect(cmdCloseShift, &QPushButton::clicked, this, [this] { CloseShift(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Catches every reject(), the Cancel button's as well as the one Approver makes when the
    // attempts are used up.
    connect(this, &QDialog::rejected, this, [this] { mResultClosed = false; });
}

void frmPOSCloseDrawer::showEvent(QShowEvent* event)
{
    frmPOSDialog::showEvent(event);
    // The figures line up in columns: the platform's fixed-width font, over the shared look.
    lblSummaryText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Reset at each showing, so a result of an earlier one can't be read as this one's.
    mResultClosed = false;
    // The search waits until the dialog is shown because the caller sets mTerminalID after
    // construction. A shift id the caller has set is kept.
    if (mShiftID == 0)
        mShiftID = mdlPOSShift::GetOpenShiftID(mTerminalID);
    LoadShiftSummary();
}

void frmPOSCloseDrawer::LoadShiftSummary()
{
    mdlPOSShift::ShiftHead head;
    QString error;
    std::optional<mdlPOSDrawer::DrawerFigures> f;
    // The shift head is read first because its opening cash goes into the figures. `f` stays empty
    // unless both reads succeed.
    if (mShiftID > 0 && mdlPOSShift::ReadShift(mShiftID, &head, &error))
        f = mdlPOSDrawer::ShiftFigures(mShiftID, head.openingCash, &error);
    if (!f) {
        lblSummaryText->setText(QStringLiteral("No open shift on this terminal."));
        cmdCloseShift->setEnabled(false);
        // Run on this path too, so that the variance label and the manager boxes are brought into
        // line with each other.
        RecalcVariance();
        return;
    }
    // Has to be stored before the RecalcVariance at the end, which works from this member and not
    // from the label.
    mExpectedCash = f->Expected();
    // The empty string in the list makes the blank line that sets the expected cash apart from the
    // figures above it.
    lblSummaryText->setText(QStringList{Padded(" Opening cash:", f->opening.Format()),
                                        Padded(" Cash sales:", f->cashSales.Format()),
                                        Padded(" Card sales:", f->cardSales.Format()),
                                        Padded(" Other sales:", f->otherSales.Format()),
                                        Padded(" On account:", f->onAccount.Format()),
                                        Padded(" Refunds:", f->refunds.Format()),
                                        Padded(" Refunds to cards:", f->refundsToCards.Format()),
                                        Padded(" Cash drops:", f->drops.Format()),
                                        Padded(" Expenses:", f->expenses.Format()),
                                        Padded(" Pay-ins:", f->payIns.Format()),
                                        Padded(" Transactions:", QString::number(f->count)),
                                        QString(),
                                        Padded(" EXPECTED CASH:", mExpectedCash.Format())}
                                .join(QStringLiteral("\r\n")));
    lblExpectedVal->setText(mExpectedCash.Format());
    // Counted, never taken for granted: the box stays empty until the cashier types the count.
    RecalcVariance();
}

void frmPOSCloseDrawer::RecalcVariance()
{
    // Count minus expected, so a shortage is negative: 480.00 counted against 500.00 expected
    // gives -20.00 and (SHORT). An empty or unreadable box counts as zero here, so an untouched
    // box shows the whole expected sum as short. No refusal is asked for, as the text may be half
    // typed.
    const Currency variance = Declared(txtDeclaredClosing).value_or(Currency()) - mExpectedCash;
    const QString state = variance > Currency() ? QStringLiteral("  (OVER)")
        : variance < Currency()                 ? QStringLiteral("  (SHORT)")
                                                : QStringLiteral("  (OK)");
    lblVarianceVal->setText(variance.Format() + state);
    // Only the look of the form depends on this result; Approver puts the same question to the
    // service before a close.
    const bool approval = mdlPOSShift::NeedsApproval(variance, mdlPOSShift::GetMaxVarianceWithoutApproval());
    // The boxes stay where they are, so a click lands where the cashier aims; they take input when needed.
    lblManagerPINLbl->setEnabled(approval);
    txtManagerUser->setEnabled(approval);
    txtManagerPIN->setEnabled(approval);
    // Red marks a variance that needs a manager, not just any difference: one within the threshold
    // stays dark blue even when it reads OVER or SHORT.
    HeaderBand::Colour(lblVarianceVal, approval ? QColor(255, 0, 0) : QColor(0, 0, 136));
}

int frmPOSCloseDrawer::Approver(const Currency& variance, const Currency& threshold)
{
    // Without a need for approval the signed-in user goes down as the approver, so 0 is left to
    // mean a refusal.
    if (!mdlPOSShift::NeedsApproval(variance, threshold))
        return gUserID;
    // Missing entries are turned back before the check and so use up no attempt. The password is
    // not trimmed, since spaces may belong to it.
    if (txtManagerUser->text().trimmed().isEmpty() || txtManagerPIN->text().isEmpty()) {
        Warn(QStringLiteral("Variance exceeds ") + threshold.Format() + QStringLiteral(". Manager approval required."));
        txtManagerUser->setFocus();
        return 0;
    }
    const int approver = m_attempts.Check(txtManagerUser->text(), txtManagerPIN->text());
    if (approver > 0)
        return approver;
    // Only the password is emptied; the name stays, so a typing slip costs one box.
    txtManagerPIN->clear();
    if (m_attempts.Exhausted()) {
        Fail(mdlPOSApproval::kExhausted);
        // The dialog closes here while CloseShift is still running. The 0 returned makes
        // CloseShift leave at once, before it asks or stores anything.
        reject();
        return 0;
    }
    Fail(mdlPOSApproval::kRefused);
    txtManagerPIN->setFocus();
    return 0;
}

void frmPOSCloseDrawer::CloseShift()
{
    if (mShiftID == 0)
        return;
    QString refusal;
    const std::optional<Currency> declared = Declared(txtDeclaredClosing, &refusal);
    if (!declared) {
        Warn(refusal.isEmpty() ? QStringLiteral("Enter numeric declared closing cash.") : refusal);
        return;
    }
    // Worked out afresh from the parsed count, not read from the label. The threshold is fetched
    // once, so the approver test and the choice of password further down judge by the same limit.
    const Currency variance = *declared - mExpectedCash;
    const Currency threshold = mdlPOSShift::GetMaxVarianceWithoutApproval();
    const int approver = Approver(variance, threshold);
    if (approver == 0)
        return;
    const QString reason = txtVarianceReason->text().trimmed();
    // Any difference needs a reason, even one of 0.01 that is far too small to need a manager.
    if (!variance.IsZero() && reason.isEmpty()) {
        Warn(QStringLiteral("Variance reason required."));
        txtVarianceReason->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("Close this shift and print Z-Report?\r\n\r\nDeclared: ") + declared->Format()
                   + QStringLiteral("\r\nExpected: ") + mExpectedCash.Format() + QStringLiteral("\r\nVariance: ")
                   + variance.Format(),
               MsgButtons::YesNo, MsgIcon::Exclamation)
        != MsgResult::Yes)
        return;
    // The password is passed on only when the variance needs approval; otherwise an empty one goes
    // along, whatever the box still holds.
    QString summary, error;
    // The service checks the approval again.
    const QString password = mdlPOSShift::NeedsApproval(variance, threshold) ? txtManagerPIN->text() : QString();
    // The service is given the counted cash, not the variance shown here. After a failure the
    // dialog stays open with its entries, ready for another try.
    if (!mdlPOSShift::CloseShift(mShiftID, *declared, reason, approver, password, &summary, &error)) {
        Fail(QStringLiteral("Close failed: ") + error);
        return;
    }
    MsgBox(QStringLiteral("Shift closed.\r\n\r\n") + summary, MsgButtons::OK, MsgIcon::Information, QStringLiteral("Z-Report"));
    // accept() does not emit rejected, so the handler that resets this flag leaves it true for the
    // caller.
    mResultClosed = true;
    accept();
}
