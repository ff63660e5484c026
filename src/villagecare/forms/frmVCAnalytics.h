#pragma once
// The analytics dashboard: six tiles and six tabs of breakdowns of the members and
// families, filtered by area, street and an age range; the shown tab saves as CSV.
#include "widgets/GuardedForm.h"
#include "villagecare/mdlVCAnalytics.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmVCAnalytics : public GuardedForm {
    Q_OBJECT
public:
    explicit frmVCAnalytics(QWidget* parent = nullptr);

    void RefreshAll();
    void ShowTab(int tab);

private:
    QWidget* BuildFilters(QWidget* parent);
    QWidget* BuildTiles(QWidget* parent);
    void LoadStreetFilter(int areaId);
    void ClearFilters();
    mdlVCAnalytics::Filter CurrentFilter() const;
    void LoadTiles();
    void LoadTab();
    void ExportTab();

    int m_tab = 1;
    mdlVCAnalytics::Table m_table;
    QList<QPushButton*> m_tabs;
    QList<QLabel*> m_tiles;
    QComboBox* cmbArea = nullptr;
    QComboBox* cmbStreet = nullptr;
    QLineEdit* txtAgeFrom = nullptr;
    QLineEdit* txtAgeTo = nullptr;
    QTreeWidget* lvData = nullptr;
    QLabel* lblStatus = nullptr;
};
