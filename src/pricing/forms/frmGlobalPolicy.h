#pragma once
// Global Product Policies: the tenant-wide setting of each sales policy (allowed, blocked
// or left to the product), with an optional validity window and a note.
#include "widgets/CheckedDate.h"
#include "widgets/GuardedForm.h"
#include <memory>

class QLineEdit;
class QRadioButton;
class QTreeWidget;

class frmGlobalPolicy : public GuardedForm {
    Q_OBJECT
public:
    explicit frmGlobalPolicy(QWidget* parent = nullptr);
    ~frmGlobalPolicy() override;

private:
    QWidget* BuildEditor(QWidget* parent);
    void LoadPolicies();
    void SelectRow();
    void SavePolicy();

    QString mPolicyKey;
    QTreeWidget* lvPolicies = nullptr;
    QRadioButton* optAllow = nullptr;
    QRadioButton* optBlock = nullptr;
    QRadioButton* optDefault = nullptr;
    std::unique_ptr<CheckedDate> m_validFrom;
    std::unique_ptr<CheckedDate> m_validTo;
    QLineEdit* txtNotes = nullptr;
};
