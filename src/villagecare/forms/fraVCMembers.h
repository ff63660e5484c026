#pragma once
// The members of the family on the family form (fraMembers): the grid, the inline editor
// (fraInlineMember) and the member commands. It works only on a saved family.
#include <QGroupBox>
#include <functional>

class OptionalDateEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class fraVCMembers : public QGroupBox {
    Q_OBJECT
public:
    // `familyID` gives the family on the form; 0 while it is unsaved.
    fraVCMembers(std::function<int()> familyID, QWidget* parent);

    // A new family: the header and one empty row, an empty editor holding no member.
    void Reset();
    // The family's members: inactive ones too as "Show inactive" says, or all of them.
    void Reload();
    void ReloadAll();
    // The editor holds no member (another family came on the form).
    void ClearEditor();

private:
    QWidget* BuildEditor();
    void SetupGrid();
    void FillGrid(bool showInactive);
    void FillLists();
    // The member of the grid's current row; 0 for the empty row, 0 after "Select a member." without one.
    int CurrentMemberID() const;
    void AddNew();
    void EditCurrent();
    void LoadMemberToInline(int memberID);
    void SaveInline();
    void ClearInline();
    void ChoosePhoto();
    void SetHead();
    void Remove();
    void Transfer();
    bool HasFamily(const QString& refusal) const;

    std::function<int()> m_familyID;
    int mEditingMemberID = 0;
    // What the editor keeps for the member it holds without showing it.
    QString m_nickName;
    QString m_notes;

    QTableWidget* grdMembers = nullptr;
    QCheckBox* chkShowInactive = nullptr;
    QLineEdit* txtNewName = nullptr;
    QComboBox* cmbNewGender = nullptr;
    OptionalDateEdit* dtNewDOB = nullptr;
    QComboBox* cmbNewRelation = nullptr;
    QLineEdit* txtNewNIC = nullptr;
    QLineEdit* txtNewBirthCert = nullptr;
    QLineEdit* txtNewOccupation = nullptr;
    QLineEdit* txtNewPhone = nullptr;
    QCheckBox* chkNewIsHead = nullptr;
    QLabel* lblInlineEditing = nullptr;
};
