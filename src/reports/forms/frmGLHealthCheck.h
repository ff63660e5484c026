#pragma once
// Workspace form: the ledger health check of the tenant, for its administrator. Lists the
// business documents without their ledger posting per kind and the references whose
// debits and credits differ, and re-posts missing credit notes and POS refunds.
#include "widgets/GuardedForm.h"
#include <optional>

class QPushButton;
class QTreeWidget;

class frmGLHealthCheck : public GuardedForm {
    Q_OBJECT
public:
    explicit frmGLHealthCheck(QWidget* parent = nullptr);

private:
    void RunHealthCheck();
    void AddMissingRows();
    void LoadUnbalancedList();
    void Repost(const QString& documents, std::optional<int> (*repost)());

    QPushButton* cmdRunCheck = nullptr;
    QPushButton* cmdRepostCN = nullptr;
    QPushButton* cmdRepostRefunds = nullptr;
    QPushButton* cmdClose = nullptr;
    QTreeWidget* lvMissing = nullptr;
    QTreeWidget* lvUnbalanced = nullptr;
};
