#pragma once
// The shape the category, sub-category and unit masters share: the title band with the
// key hint, the search bar (Refresh, New, Close), the edit frame "Add / Edit" ending in
// Active, Save and Clear, the list of the tenant's records (inactive ones grey) and the
// footer. A click or double-click on a row loads the stored record into the panel;
// F2 clears, F4 and Ctrl+S save, F5 reloads, Del marks the selected row inactive after
// asking, Enter moves on, Esc closes, F1 opens the help at "INVENTORY".
#include "inventory/mdlCatalogMaster.h"
#include "widgets/RegisterForm.h"

class frmCatalogMaster : public RegisterForm {
    Q_OBJECT
public:
    void SaveRecord() override;
    void DeleteRecord() override; // mark the selected row inactive

protected:
    using Kind = mdlCatalogMaster::Kind;
    using MasterRecord = mdlCatalogMaster::MasterRecord;

    struct Texts {
        QString title;    // "CATEGORY MASTER"
        QString listName; // "lvCats"
        QString confirm;  // "Mark category as inactive?"
        QString footer;
    };

    frmCatalogMaster(const QString& formName, Kind kind, Texts texts, QWidget* parent);

    // After the screen's own fields: Active, Save and Clear, the search bar's buttons,
    // the columns and the footer; then the first load.
    void FinishShape(const QList<Column>& columns);

    // The shared fields, added by the screen in its order: txtCode and txtName; txtDescription
    // and txtOrder (Sort Order, "0" when cleared).
    void AddCodeAndName(const QString& codeLabel);
    void AddDescriptionAndOrder();

    // The screen's part. The defaults fill, read and clear the shared fields.
    virtual Row RowOf(const MasterRecord& record) const = 0;
    virtual void ShowMaster(const MasterRecord& record); // the fields but Active
    virtual MasterRecord EntryRecord() const;
    virtual void ClearFields(); // then the focus goes to EditStart()
    virtual QWidget* FieldOf(const QString& refusal) const; // the box a refusal is about
    virtual QWidget* EditStart() const { return txtCode; } // the focus after Clear and a double-click
    virtual int CategoryFilter() const { return 0; }

    static QString ActiveText(bool active) { return active ? QStringLiteral("Y") : QStringLiteral("N"); }

    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtOrder = nullptr;

    void LoadList() override;

private:
    void ShowRecord(int id) override;
    void ClearEntry() override;
    bool OnFormKey(QKeyEvent* event) override;
    void EditRow(int id, bool focus);

    Kind m_kind;
    Texts m_texts;
    QCheckBox* chkActive = nullptr;
};
