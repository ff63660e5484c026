#pragma once
// What the donation and relief campaign screens share: the panel that creates, edits,
// closes or cancels a campaign (name, code, type, dates and notes, with the fields of its
// kind), the list of one status (or all), and the hand-over to the screen that records
// against the chosen campaign.
#include "villagecare/mdlVCCampaignStore.h"
#include "widgets/GuardedForm.h"
#include "widgets/NamedControls.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTreeWidget;

class frmVCCampaignBase : public GuardedForm {
    Q_OBJECT
protected:
    struct Setup {
        QString inputCaption;
        QString listCaption;
        const char* viewButton;
        QString viewCaption;
        QStringList types;
        QList<Column> columns;
        QList<int> rightColumns;
        QString closePrompt;
        QString viewKey;
    };

    frmVCCampaignBase(const QString& formName, const QString& title, const mdlVCCampaignStore::CampaignKind& kind,
                      QWidget* parent);

    // Lays the screen out with `amount` beside the type, `extra` after the dates and `flag`
    // last, then admits with the view key and shows a new campaign and the list.
    void Build(const Setup& setup, NamedControls::GridField amount, const QList<NamedControls::GridField>& extra,
               QWidget* flag);

    // The list's rows of the status filter; false with `message`.
    virtual bool ListRows(const QString& statusFilter, QList<QStringList>* rows, QString* message) = 0;
    // Fills the panel with the stored campaign (ShowShared for the shared fields).
    virtual void ShowCampaign(int campaignId) = 0;
    virtual void ClearOwnFields() = 0;
    // Saves the panel as campaign `mCampaignID`, open-ended when `end` is invalid.
    virtual bool SaveCampaign(const QDate& end, mdlVCCampaignStore::SaveResult* result, QString* message) = 0;
    virtual QString SavedText(bool anchorsMade) const = 0;
    virtual void OpenRecordScreen(int campaignId) = 0;

    void ShowShared(const QString& name, const QString& code, const QString& type, const QString& notes,
                    const QDate& start, const QDate& end);

    // The campaign in the panel; 0 while a new one is entered.
    int mCampaignID = 0;

    QLineEdit* txtName = nullptr;
    QLineEdit* txtCode = nullptr;
    QComboBox* cmbType = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QLineEdit* txtNotes = nullptr;

private:
    QWidget* BuildInput(QWidget* parent, NamedControls::GridField amount, const QList<NamedControls::GridField>& extra,
                        QWidget* flag);
    QWidget* BuildList(QWidget* parent);
    bool OnKey(QKeyEvent* event);
    void LoadList();
    void SelectRow();
    void NewCampaign();
    void Save();
    void CloseCampaign();
    void ViewRecords();

    const mdlVCCampaignStore::CampaignKind& m_kind;
    Setup m_setup;
    QComboBox* cmbStatusFilter = nullptr;
    QTreeWidget* lvwData = nullptr;
};
