#pragma once
// Shows a document's policy violations to a user who may override them and takes the
// decision with a reason. The caller sets mViolationText, execs it and reads mApproved and
// mReason; AskOverride is that sequence as the policy check's prompt.
#include <QDialog>

class QPlainTextEdit;

class frmPolicyOverridePrompt : public QDialog {
    Q_OBJECT
public:
    explicit frmPolicyOverridePrompt(QWidget* parent = nullptr);

    static bool AskOverride(const QString& violationText, QString* reason);

    QString mViolationText;
    bool mApproved = false;
    QString mReason;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OverrideAndContinue();
    void Cancel();

    QPlainTextEdit* txtViolation = nullptr;
    QPlainTextEdit* txtReason = nullptr;
};
