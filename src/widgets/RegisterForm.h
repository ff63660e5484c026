#pragma once
// The shared base of the register forms: the many workspace forms that keep one list
// of code/name records (roles, branches, modules, action keys, users ...).
//
// Layout, top to bottom: the caption band lblFormCaption, then the frame fraMain with
// an entry frame (the fields, one per row with their labels) and a list frame (the
// optional search box txtSearch, the command buttons, the report-style list lvwData).
// The row text of lvwData is the record's id. Control names are objectNames, which is
// how tests find them.
//
// Behaviour every register form shares:
// - Load() runs the view test: unless the view key is allowed (the system
//   administrator is allowed everything) it shows "Access Denied: You do not have
//   permission to view this form." and the form closes itself as soon as it is shown.
//   Otherwise it applies the shared look, fills the choices (FillChoices), clears the
//   entry (ClearEntry) and fills the list (LoadList).
// - Clicking a row makes its id current (CurrentId) and calls ShowRecord.
// - The columns given to SetToggleColumns hold "YES"/"NO" cells that a mouse button
//   released over them toggles (rights grids).
// - The buttons cmdSave, cmdNew, cmdDelete call SaveRecord, NewRecord, DeleteRecord,
//   which Ctrl+S, Ctrl+N, Ctrl+D reach too (RecordCommands); Esc closes the form;
//   F1 focuses the first input; letters typed into boxes that are not exempt by name
//   arrive in upper case (UpperCaseKeyPress).
// - A command the role may not do is not shown (SAVE without the add and edit rights, NEW
//   without add, DELETE without delete, a further button without the right it was added
//   with); a screen the role may open only to look at says so in lblLookOnly.
// - Text boxes made by AddTextBox move on with Enter and select their text on focus.
// - Typing in txtSearch refills the list on every keystroke.
//
// A derived form: builds its fields and columns in its constructor, then calls Load();
// overrides LoadList (required), FillChoices, ShowRecord, ClearEntry and the
// RecordCommands it has.
// Forms write no SQL: LoadList asks a module for rows and hands them to FillList.
//
//   class frmColour : public RegisterForm {
//   public:
//       frmColour() : RegisterForm("frmColour", "COLOURS", {.view = "COLOUR_VIEW", .add = "COLOUR_ADD"}) {
//           txtName = AddTextBox("txtName", "Name");
//           AddButtons(Save | New);
//           SetColumns({{"ID", 800}, {"Name", 3000}});
//           Load();
//       }
//       void SaveRecord() override { if (Permits(Right::Add)) ...; }
//   protected:
//       void LoadList() override { FillList(RowsOf(mdlColour::ListColours())); }
//   };
#include "GuardedForm.h"
#include "RecordCommands.h"
#include "services/mdlPermission.h"
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Where the controls go: objectNames of the frames inside fraMain. An empty entry
// frame puts the fields into the list frame; an empty list frame puts the list part
// straight into fraMain. (Outside the class so it can be a default argument.)
struct RegisterFormFrames {
    QString entry = QStringLiteral("fraTop");
    QString list = QStringLiteral("fraList");
};

class RegisterForm : public GuardedForm, public RecordCommands {
    Q_OBJECT
public:
    using Right = mdlPermission::Right;

    // The action keys of the form. An empty key is not checked (the form has no such
    // right). `superOnly`: writes need the system administrator's scope (catalogues
    // without a tenant), whatever the keys say.
    struct Rights {
        QString view;
        QString add;
        QString edit;
        QString del;
        bool superOnly = false;
        bool superView = false; // the system administrator's register: opens in its scope only
        QString denied; // the view refusal; empty: the shared text
    };

    using Frames = RegisterFormFrames;

    // A list row: the record's id (the row text), then the other columns' texts.
    using Row = QStringList;

    enum Button { Save = 0x1, New = 0x2, Delete = 0x4, Close = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    // The record on show; 0 while a new one is being entered.
    int CurrentId() const { return m_currentId; }

protected:
    RegisterForm(const QString& formName, const QString& caption, Rights rights, Frames frames = {},
                 QWidget* parent = nullptr);

    // Building (constructor of the derived form).
    // `beside` (a picker button such as "...") goes on the box's row, at its right.
    QLineEdit* AddTextBox(const char* name, const QString& label, QPushButton* beside = nullptr);
    QCheckBox* AddCheckBox(const char* name, const QString& caption);
    // Check boxes side by side on one row of the entry fields, in the order given.
    QList<QCheckBox*> AddCheckBoxRow(const QList<std::pair<const char*, QString>>& boxes);
    QComboBox* AddComboBox(const char* name, const QString& label); // drop-down list, no typing
    // Any other input (list box, password box made by the form ...), with its label.
    void AddField(QWidget* control, const QString& label);
    // The standard buttons, in the order SAVE, NEW, DELETE, CLOSE.
    void AddButtons(Buttons buttons);
    // A further button beside them, e.g. AddButton("cmdResetPwd", "RESET PWD"); with `needs`,
    // shown only to a role holding that right.
    QPushButton* AddButton(const char* name, const QString& caption);
    QPushButton* AddButton(const char* name, const QString& caption, Right needs);
    QLineEdit* AddSearchBox(); // txtSearch, above the list
    void AddSearchWidget(QWidget* widget); // on the search box's row, after what is there
    void SetColumns(const QList<Column>& columns);
    // A release of any mouse button over a cell of these columns turns "YES" into "NO"
    // and any other text into "YES".
    void SetToggleColumns(const QList<int>& columns);
    // The box turns its text to upper case on every change (caret at the end).
    static void UpperCaseOnChange(QLineEdit* box);

    // The view test, the look and the first fill; false when refused.
    bool Load();

    // Filling.
    virtual void LoadList() = 0;
    void FillList(const QList<Row>& rows);
    QString SearchText() const;
    QTreeWidget* List() const { return m_list; }
    QGroupBox* EntryFrame() const { return m_entryFrame; }

    // Hooks.
    virtual void FillChoices() {}           // combo boxes and lists the fields choose from
    // A clicked row; CurrentId() is already its id. Override either: the first for forms
    // that read the record by id, the second when the row's texts are enough.
    virtual void ShowRecord(int id) { Q_UNUSED(id); }
    virtual void ShowRecord(int id, const Row& row) { Q_UNUSED(row); ShowRecord(id); }
    // A key press seen before the shared keys (upper-casing, Ctrl+S/N/D, F1, Esc);
    // true when the form consumed it.
    virtual bool OnFormKey(QKeyEvent* event) { Q_UNUSED(event); return false; }
    virtual void ClearEntry() {}            // empties the fields; the focus stays
    void SetCurrentId(int id) { m_currentId = id; }

    // NEW: current id 0 and ClearEntry; the focus stays where it is.
    void NewRecord() override;

    // Rights: true when allowed; otherwise shows "Add Permission Denied",
    // "Edit Permission Denied" or "Delete Permission Denied".
    bool Permits(Right right) const;

    void FocusFirstInput();
    // An input check: unless `ok`, shows `message`, puts the focus on `control` (when
    // given) and answers false. Chain them: if (!Require(...) || !Require(...)) return;
    static bool Require(bool ok, const QString& message, QWidget* control = nullptr);

private:
    void OnItemClicked(QTreeWidgetItem* item);
    // May the role do `right` here, as its rights were loaded at sign-in?
    bool MayDo(Right right) const;
    void ShowPermittedCommands();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Rights m_rights;
    QGroupBox* m_main = nullptr;
    QGroupBox* m_entryFrame = nullptr;
    QGroupBox* m_listFrame = nullptr;
    QFormLayout* m_fields = nullptr;
    QHBoxLayout* m_searchRow = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QLineEdit* m_search = nullptr;
    QTreeWidget* m_list = nullptr;
    QList<int> m_toggleColumns;
    QList<std::pair<QPushButton*, Right>> m_rightButtons;
    int m_currentId = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RegisterForm::Buttons)
