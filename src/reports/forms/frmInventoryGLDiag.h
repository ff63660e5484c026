#pragma once
// Whether the inventory documents reach the ledger, and the repairs of the gaps.
#include "reports/mdlInventoryGLDiag.h"
#include "widgets/GuardedForm.h"

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class frmInventoryGLDiag : public GuardedForm {
    Q_OBJECT
public:
    explicit frmInventoryGLDiag(QWidget* parent = nullptr);

    void RunDiagnostic();
    void EnsureAccounts();
    void Backfill(mdlInventoryGLDiag::Kind kind);

private:
    void OfferRepairs(const QList<QPushButton*>& repairs, QVBoxLayout* layout);
    QPlainTextEdit* txtReport = nullptr;
};
