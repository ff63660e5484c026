#pragma once
// The shape the hotel, vehicle type and service type screens share: a header, a search
// strip with "Show Inactive", the list, the edit panel with "Active" and the custom
// fields, and SAVE / Delete / Clear / Close. A derived screen adds its fields, its list
// columns and its own checks, and hands the panel to its module's save and delete.
#include "core/db/Currency.h"
#include "widgets/RegisterForm.h"

class frmMasterRegister : public RegisterForm {
    Q_OBJECT
public:
    void SaveRecord() override;
    void NewRecord() override; // "+ New": clears, then the name box has the focus
    void DeleteRecord() override;

    // The texts that differ from screen to screen.
    struct Texts {
        QString title;
        QString subtitle;
        QString panel;        // "  HOTEL DETAILS  "
        QString searchLabel;  // "Hotel Name:"
        QString listName;     // lvwHotels
        QString customKey;    // "frmHotel"
        QString listError;    // "Load hotels error: "
        QString recordError;  // "Load hotel error: "
        QString nameRequired; // "Hotel name required"
        QString saved;
        QString deleteWhat;   // "hotel": "Delete hotel '<name>'?"
        QString deleted;
        QString saveFirst;
    };

protected:
    frmMasterRegister(const QString& formName, const QString& caption, Rights rights, Texts texts,
                      QWidget* parent = nullptr);

    // After the screen's own fields: "Active", the custom fields, the buttons, the list
    // columns; then the first load.
    void FinishShape(const QList<Column>& columns);

    // The screen's part.
    virtual bool CheckEntry() { return true; } // its own field checks, each with its message
    virtual bool SavePanel(int id, int* newId, QString* error) = 0;
    virtual bool DeleteRow(int id, QString* error) = 0;
    virtual bool ShowRow(int id, QString* error) = 0; // false: not found, or `error` set
    virtual void ClearPanel() = 0;

    // A typed number ("1,250.00" too); 0 when the text is none.
    static Currency ReadNumber(const QString& text);
    // Unless the box holds a number: `message` with the warning icon, focus on the box.
    static bool RequireNumber(QLineEdit* box, const QString& message);

    bool ShowInactive() const;
    bool ActiveTicked() const;
    void SetActive(bool active);
    // The list error text followed by `error`.
    void ReportListError(const QString& error) const;
    QLineEdit* txtName = nullptr; // the name box, made by the derived screen

    void ShowRecord(int id) override;
    void ClearEntry() override;

private:
    void ShowCustomFields();
    bool OnFormKey(QKeyEvent* event) override;

    Texts m_texts;
    int m_recordId = 0;
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkActive = nullptr;
    QPushButton* cmdDelete = nullptr;
};
