#pragma once
// The read-only pledge register: the tenant's pledges by campaign, status and donor, four
// totals tiles, CSV export, and the pledge screen as a modal dialog to add one.
#include "villagecare/mdlVCPledgeRegister.h"
#include "widgets/GuardedForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class frmVCPledgeList : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCPledgeList(QWidget* parent = nullptr);

    // Reloads the list and the tiles with the filters as they stand.
    Q_INVOKABLE void RefreshData();

private:
    QWidget* BuildFilters(QWidget* parent);
    QWidget* BuildTiles(QWidget* parent);
    bool OnKey(QKeyEvent* event);
    void AddPledge();
    void ExportCsv();

    QList<mdlVCPledgeRegister::Row> m_rows;

    QComboBox* cmbCampaign = nullptr;
    QComboBox* cmbStatus = nullptr;
    QLineEdit* txtDonorSearch = nullptr;
    QLabel* lblTilePledged = nullptr;
    QLabel* lblTileReceived = nullptr;
    QLabel* lblTileGap = nullptr;
    QLabel* lblTileOverdue = nullptr;
    QTreeWidget* lvwPledges = nullptr;
};
