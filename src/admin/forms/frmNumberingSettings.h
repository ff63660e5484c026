#pragma once
// The numbering mode (AUTO or MANUAL) of every entity key of the tenant; one key is
// switched at a time.
#include "widgets/RecordCommands.h"
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmNumberingSettings : public QWidget, public RecordCommands {
    Q_OBJECT
public:
    explicit frmNumberingSettings(QWidget* parent = nullptr);

    void SaveRecord() override { Apply(); }

private:
    void LoadRows();
    void OnRowClicked(QTreeWidgetItem* item);
    void Apply();
    static void ShowMode(QTreeWidgetItem* item, const QString& mode);
    void showEvent(QShowEvent* event) override;

    QGroupBox* fraMain = nullptr;
    QTreeWidget* lvSettings = nullptr;
    QGroupBox* fraEdit = nullptr;
    QRadioButton* optAuto = nullptr;
    QRadioButton* optManual = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    QString m_selectedKey;
    bool m_loaded = false;
};
