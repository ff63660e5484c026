/*
 * Builds the confirmation dialog, loads the tenant into it and runs the deletion once the checks
 * have passed. The constructor ends in Load, which takes the tenant ID from the form's registry
 * state and fills the two text panels; m_code and m_name, set there, feed the check and the
 * question in Delete. The deletion runs inside the click handler, with a progress callback that
 * keeps the window painted. The result goes back through DeleteConfirmed, which is false from the
 * start and becomes true only after a deletion that succeeded.
 */
#include "frmDeleteTenantConfirm.h"
#include "frmTenantDialogParts.h"
#include "core/base/MsgBox.h"
#include "tenant/mdlTenantDelete.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace frmTenantDialogParts;

namespace {

// Also the key of the registry state, so the caller has to set and read its values under this same
// name.
const QString kFormName = QStringLiteral("frmDeleteTenantConfirm");
VORN_REGISTER_FORM(frmDeleteTenantConfirm);

const QColor kDoneRed(255, 0, 0);

// Pads to a column but cuts nothing: "Tenant Code:" has 12 characters and gets two blanks at width
// 14, while a label of 14 or more would touch its value. The columns line up only in a fixed-width
// font.
QString Padded(const QString& label, int width, const QString& value)
{
    return label.leftJustified(width) + value;
}

QString OrNotSet(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("(not set)") : text;
}

} // namespace

frmDeleteTenantConfirm::frmDeleteTenantConfirm(QWidget* parent) : QDialog(parent)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral(" Permanently Delete Tenant - DANGER"));
    auto* layout = new QVBoxLayout(this);

    QGroupBox* fraWarning = MakeFrame(this, "fraWarning");
    auto* warning = new QHBoxLayout(fraWarning);
    warning->addWidget(MakeLabel(fraWarning, "lblWarnIcon", QStringLiteral("!"), 28, true));
    auto* warningText = new QVBoxLayout;
    warningText->addWidget(
        MakeLabel(fraWarning, "lblWarnTitle", QStringLiteral("DANGER: PERMANENT DELETION"), 14, true));
    warningText->addWidget(
        MakeLabel(fraWarning, "lblWarnSubtitle",
                  QStringLiteral("This action CANNOT be undone. All tenant data will be lost forever.")));
    warning->addLayout(warningText, 1);
    layout->addWidget(fraWarning);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QGroupBox* fraInfo = MakeFrame(this, "fraInfo", QStringLiteral("  TENANT TO BE DELETED"));
    lblTenantInfo = MakeLabel(fraInfo, "lblTenantInfo", {});
    lblTenantInfo->setFont(fixed);
    (new QVBoxLayout(fraInfo))->addWidget(lblTenantInfo);
    layout->addWidget(fraInfo);

    QGroupBox* fraImpact = MakeFrame(this, "fraImpact", QStringLiteral("  DATA THAT WILL BE PERMANENTLY DELETED"));
    lblImpactCount = MakeLabel(fraImpact, "lblImpactCount", QStringLiteral("Loading impact preview..."));
    lblImpactCount->setFont(fixed);
    (new QVBoxLayout(fraImpact))->addWidget(lblImpactCount);
    layout->addWidget(fraImpact);

    QGroupBox* fraConfirm = MakeFrame(this, "fraConfirm", QStringLiteral("  CONFIRMATION REQUIRED"));
    auto* confirm = new QVBoxLayout(fraConfirm);
    confirm->addWidget(MakeLabel(fraConfirm, "lblConfirmInstr",
                                 QStringLiteral("To confirm, type the tenant code below exactly as shown above:")));
    txtConfirmCode = MakeTextBox(fraConfirm, "txtConfirmCode");
    confirm->addWidget(txtConfirmCode);
    chkUnderstand = MakeNamed<QCheckBox>(fraConfirm, "chkUnderstand");
    chkUnderstand->setText(QStringLiteral("I understand this action is permanent and irreversible"));
    confirm->addWidget(chkUnderstand);
    layout->addWidget(fraConfirm);

    prgDelete = MakeNamed<QProgressBar>(this, "prgDelete");
    prgDelete->setRange(0, 100);
    prgDelete->hide();
    layout->addWidget(prgDelete);
    lblStatus = MakeLabel(this, "lblStatus", {});
    layout->addWidget(lblStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdDelete = MakeButton(this, "cmdDelete", QStringLiteral("PERMANENTLY DELETE"), true);
    cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel"));
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(cmdDelete, &QPushButton::clicked, this, &frmDeleteTenantConfirm::Delete);
    // Escape closes the dialog without passing here; the false set in Load covers that case.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        SetConfirmed(false);
        reject();
    });
    connect(txtConfirmCode, &QLineEdit::textChanged, lblStatus, &QLabel::clear);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return InputHelpers::UpperCaseKeyPress(this, e); });
    Load();
}

void frmDeleteTenantConfirm::SetConfirmed(bool confirmed)
{
    FormRegistry::State(kFormName).insert(QStringLiteral("DeleteConfirmed"), confirmed);
}

void frmDeleteTenantConfirm::Load()
{
    // Comes before the early return, so that a true left by an earlier run cannot be read as this
    // run's answer.
    SetConfirmed(false);
    FormLook::ApplyFormStyle(this);
    // A missing value, or text that is not a number, converts to 0 and is refused below along with
    // negative ones.
    m_tenantId = FormRegistry::State(kFormName).value(QStringLiteral("TargetTenantID")).toInt();
    if (m_tenantId <= 0) {
        MsgBox(QStringLiteral("Invalid tenant ID"), MsgButtons::OK, MsgIcon::Critical);
        // Closed once its event loop runs: closing while it is being opened would leave it waiting.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    LoadTenantInfo();
    LoadImpactPreview();
}

void frmDeleteTenantConfirm::LoadTenantInfo()
{
    const auto tenant = mdlTenantDelete::LoadTenantInfo(m_tenantId);
    if (!tenant) {
        lblTenantInfo->setText(QStringLiteral("Tenant not found!"));
        // m_code is still empty here, and an empty text box would match it in Delete, so the
        // button must be off.
        cmdDelete->setEnabled(false);
        return;
    }
    m_code = tenant->code;
    m_name = tenant->name;
    lblTenantInfo->setText(QStringList{Padded(QStringLiteral("Tenant Code:"), 14, tenant->code),
                                       Padded(QStringLiteral("Company Name:"), 14, tenant->name),
                                       Padded(QStringLiteral("Owner:"), 14, OrNotSet(tenant->ownerName)),
                                       Padded(QStringLiteral("Email:"), 14, OrNotSet(tenant->email)),
                                       Padded(QStringLiteral("Phone:"), 14, OrNotSet(tenant->phone)),
                                       Padded(QStringLiteral("Status:"), 14,
                                              tenant->active ? QStringLiteral("ACTIVE") : QStringLiteral("DISABLED"))}
                               .join(QStringLiteral("\r\n")));
}

void frmDeleteTenantConfirm::LoadImpactPreview()
{
    QStringList lines;
    // The colon counts towards the width, so labels of up to 20 characters keep at least one blank
    // before the number.
    for (const mdlTenantDelete::ImpactLine& line : mdlTenantDelete::ImpactPreview(m_tenantId))
        lines << Padded(line.label + u':', 22, QString::number(line.count));
    lblImpactCount->setText(lines.join(QStringLiteral("\r\n")));
}

// Asks for the tick, the code and the final answer in that order and stops at the first that
// fails, with the form left open for another try.
void frmDeleteTenantConfirm::Delete()
{
    lblStatus->clear();
    if (!chkUnderstand->isChecked()) {
        lblStatus->setText(QStringLiteral("Please tick the 'I understand' checkbox"));
        chkUnderstand->setFocus();
        return;
    }
    // Blanks at the ends and letter case do not count: " ab1 " passes for AB1.
    if (txtConfirmCode->text().trimmed().compare(m_code, Qt::CaseInsensitive) != 0) {
        lblStatus->setText(QStringLiteral("Tenant code does not match. Type '%1' to confirm.").arg(m_code));
        txtConfirmCode->setFocus();
        return;
    }
    // The two-value arg() fills both places in one pass, so a name that itself contains %2 is
    // shown unchanged.
    const QString question
        = QStringLiteral("FINAL WARNING:\r\n\r\nYou are about to PERMANENTLY DELETE tenant:\r\n  %1 (%2)\r\n\r\n"
                         "ALL data including receipts, payments, ledger, parties, and audit logs will be deleted "
                         "forever.\r\n\r\nClick YES to proceed with permanent deletion.\r\nClick NO to cancel.")
              .arg(m_name, m_code);
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Critical, QStringLiteral("FINAL CONFIRMATION"))
        != MsgResult::Yes) {
        lblStatus->setText(QStringLiteral("Deletion cancelled"));
        return;
    }
    ShowStatus(lblStatus, QStringLiteral("Deleting tenant... please wait"), kWorkGreen);
    // Off for the whole run, so neither button can act until the result is known.
    cmdDelete->setEnabled(false);
    cmdCancel->setEnabled(false);
    prgDelete->setValue(0);
    prgDelete->show();
    // The deletion holds this thread until it returns, so the status and the empty bar are painted
    // first.
    Repaint();
    QString error;
    int rows = 0;
    // Returns only when the work is over. Meanwhile the callback moves the bar and repaints,
    // because the dialog's own event loop gets no turn.
    const bool ok = mdlTenantDelete::DeleteTenantPermanently(m_tenantId, &error, &rows, [this](int percent) {
        prgDelete->setValue(percent);
        Repaint();
    });
    // Restored on success and failure alike, since after a failure the dialog stays open and can
    // be used again.
    prgDelete->hide();
    cmdDelete->setEnabled(true);
    cmdCancel->setEnabled(true);
    SetConfirmed(ok);
    if (ok) {
        MsgBox(QStringLiteral("Tenant deleted successfully.\r\n\r\nTotal rows removed: %1").arg(rows), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Deletion Complete"));
        accept();
        return;
    }
    // There is no reject() here: the reason stays on the status line after the box is gone, until
    // the next try or an edit of the code clears it.
    ShowStatus(lblStatus, QStringLiteral("FAILED: ") + error, kDoneRed);
    MsgBox(QStringLiteral("Deletion failed:\r\n\r\n") + error, MsgButtons::OK, MsgIcon::Critical,
           QStringLiteral("Error"));
}
