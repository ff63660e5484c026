#pragma once
// Workspace form: the ledger health check of the tenant, for its administrator. Lists the
// business documents without their ledger posting per kind and the references whose
// debits and credits differ, and re-posts missing credit notes and POS refunds. Beside them
// the Inventory head against the stock valuation, the opening stock outside the books,
// journalled when the user asks, and the money of older workstations outside the books (drawer
// movements and the society's register rows), posted once when the user asks.
#include "widgets/GuardedForm.h"
#include <optional>

class QLabel;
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
    void LoadOpeningStock();
    void JournalOpeningStock();
    void LoadOlderRows();
    void PostOlderRows();
    void Repost(const QString& documents, std::optional<int> (*repost)());

    QPushButton* cmdRunCheck = nullptr;
    QPushButton* cmdRepostCN = nullptr;
    QPushButton* cmdRepostRefunds = nullptr;
    QPushButton* cmdJournalOpening = nullptr;
    QPushButton* cmdPostOlderRows = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblInventory = nullptr;
    QTreeWidget* lvMissing = nullptr;
    QTreeWidget* lvUnbalanced = nullptr;
    QTreeWidget* lvOpeningStock = nullptr;
    QTreeWidget* lvOlderRows = nullptr;
};
