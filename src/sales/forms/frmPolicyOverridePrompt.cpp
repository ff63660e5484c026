#include "frmPolicyOverridePrompt.h"
#include "core/base/MsgBox.h"
#include "pricing/mdlSellingPolicy.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

VORN_REGISTER_FORM(frmPolicyOverridePrompt);

using namespace NamedControls;

const QColor kRed(178, 26, 26);

QPlainTextEdit* BoxIn(QGroupBox* frame, const char* name, const QColor& background, const QColor& caption)
{
    HeaderBand::Fill(frame, background);
    frame->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; } QGroupBox::title { color: %1; }")
                             .arg(caption.name()));
    auto* box = MakeNamed<QPlainTextEdit>(frame, name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(box);
    return box;
}

} // namespace

frmPolicyOverridePrompt::frmPolicyOverridePrompt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPolicyOverridePrompt"));
    setWindowTitle(QStringLiteral("Policy Override Required"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(620, 480);
    auto* page = new QVBoxLayout(this);
    page->addWidget(HeaderBand::Make(
        this, QStringLiteral("Policy Override Required"),
        QStringLiteral("This invoice violates one or more policies. Provide a reason to override and continue."),
        {kRed, Qt::white, QColor(176, 224, 255)}));

    auto* fraViolation = MakeNamed<QGroupBox>(this, "fraViolation", QStringLiteral("Violation Details"));
    txtViolation = BoxIn(fraViolation, "txtViolation", QColor(230, 251, 255), kRed);
    txtViolation->setReadOnly(true);
    auto* fraReason = MakeNamed<QGroupBox>(this, "fraReason", QStringLiteral("Override Reason (mandatory)"));
    txtReason = BoxIn(fraReason, "txtReason", QColor(255, 247, 240), QColor(51, 102, 0));
    txtReason->setTabChangesFocus(true);
    page->addWidget(fraViolation, 3);
    page->addWidget(fraReason, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* cmdOverride = MakeButton(this, "cmdOverride", QStringLiteral("Override and Continue"), true);
    QPushButton* cmdCancel = MakeButton(this, "cmdCancel", QStringLiteral("Cancel (Esc)"));
    buttons->addWidget(cmdOverride);
    buttons->addWidget(cmdCancel);
    page->addLayout(buttons);
    setTabOrder(txtReason, cmdOverride);
    setTabOrder(cmdOverride, cmdCancel);
    setTabOrder(cmdCancel, txtViolation);

    connect(cmdOverride, &QPushButton::clicked, this, [this] { OverrideAndContinue(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape)
            return false;
        Cancel();
        return true;
    });
}

bool frmPolicyOverridePrompt::AskOverride(const QString& violationText, QString* reason)
{
    frmPolicyOverridePrompt prompt;
    prompt.mViolationText = violationText;
    prompt.mApproved = false;
    prompt.exec();
    if (reason)
        *reason = prompt.mReason;
    return prompt.mApproved;
}

void frmPolicyOverridePrompt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    txtViolation->setPlainText(mViolationText);
    txtReason->clear();
    mApproved = false;
    mReason.clear();
    txtReason->setFocus();
}

void frmPolicyOverridePrompt::OverrideAndContinue()
{
    const QString reason = mdlSellingPolicy::AcceptableReason(txtReason->toPlainText());
    if (reason.isEmpty()) {
        MsgBox(QStringLiteral("Please provide a reason (at least 5 characters)."), MsgButtons::OK,
               MsgIcon::Exclamation);
        txtReason->setFocus();
        return;
    }
    mApproved = true;
    mReason = reason;
    accept();
}

void frmPolicyOverridePrompt::Cancel()
{
    mApproved = false;
    reject();
}
