/*
 * Runs the member grid of a family together with an inline editor that adds or changes one member
 * at a time. The family id is asked from the owning form through a callback at each use, so the
 * panel follows whichever family is shown. mEditingMemberID decides what a save does: 0 adds a
 * member, any other value updates that one. Commands on a row take the member id from the grid's
 * hidden first column, and successful changes to members reload the grid.
 */
#include "fraVCMembers.h"
#include "core/base/MsgBox.h"
#include "core/base/TypedDate.h"
#include "core/db/TypedAmount.h"
#include "villagecare/mdlVCFamilyRecord.h"
#include "villagecare/mdlVCMember.h"
#include "villagecare/mdlVCPhoto.h"
#include "widgets/FileDialogs.h"
#include "widgets/FormPrompts.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/OptionalDateEdit.h"
#include "widgets/Twips.h"
#include "widgets/Workspace.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

namespace {

using namespace NamedControls;
using FormPrompts::Allowed;
using FormPrompts::Warn;

const QStringList kGenders{QStringLiteral("M"), QStringLiteral("F")};
const QStringList kRelations{
    QStringLiteral("Head"),     QStringLiteral("Spouse"),      QStringLiteral("Father"),   QStringLiteral("Mother"),
    QStringLiteral("Son"),      QStringLiteral("Daughter"),    QStringLiteral("Brother"),  QStringLiteral("Sister"),
    QStringLiteral("Grandfather"), QStringLiteral("Grandmother"), QStringLiteral("Grandson"), QStringLiteral("Granddaughter"),
    QStringLiteral("Uncle"),    QStringLiteral("Aunt"),        QStringLiteral("Nephew"),   QStringLiteral("Niece"),
    QStringLiteral("Cousin"),   QStringLiteral("Other")};

const QString kAddKey = QStringLiteral("VCMEMBER_ADD");
const QString kEditKey = QStringLiteral("VCMEMBER_EDIT");
const QString kSaveFamilyFirst = QStringLiteral("Save the family before adding members.");

struct GridColumn {
    const char* title;
    int twips;
};
// The order must match the cells built in FillGrid. Column 0 carries the member id that
// CurrentMemberID reads back, so it has to stay first.
const GridColumn kGridColumns[] = {{"", 0},           {"#", 500},         {"Name", 2400},      {"Gender", 800},
                                   {"DOB", 1100},     {"Age", 500},       {"Relation", 1400},  {"NIC", 1400},
                                   {"Birth Cert", 1400}, {"Occupation", 1400}, {"Head", 600}, {"Active", 700}};

// A stored value the list does not hold (an older spelling, another code) is added to
// it, so the editor shows it and saves it back unchanged.
void ShowChoice(QComboBox* combo, const QString& value)
{
    // Cleared first, so an empty stored value shows as no choice and not as the previous member's.
    combo->setCurrentIndex(-1);
    if (value.isEmpty())
        return;
    // MatchFixedString ignores case: a stored "son" selects "Son", and a later save writes the
    // list's spelling.
    const int found = combo->findText(value, Qt::MatchFixedString);
    if (found >= 0) {
        combo->setCurrentIndex(found);
        return;
    }
    combo->addItem(value);
    combo->setCurrentIndex(combo->count() - 1);
}

// Maps the long and short spellings to the list's codes, so " male " becomes "M" and is saved that
// way. Anything else comes back untouched, and ShowChoice then adds it to the list.
QString GenderChoice(const QString& stored)
{
    const QString upper = stored.trimmed().toUpper();
    if (upper == QLatin1String("M") || upper == QLatin1String("MALE"))
        return QStringLiteral("M");
    if (upper == QLatin1String("F") || upper == QLatin1String("FEMALE"))
        return QStringLiteral("F");
    return stored;
}

} // namespace

fraVCMembers::fraVCMembers(std::function<int()> familyID, QWidget* parent)
    : QGroupBox(QStringLiteral(" Family Members "), parent), m_familyID(std::move(familyID))
{
    setObjectName(QStringLiteral("fraMembers"));
    grdMembers = MakeNamed<QTableWidget>(this, "grdMembers");
    grdMembers->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMembers->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMembers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMembers->verticalHeader()->hide();
    // A double click also makes its cell current, so EditCurrent can work from the current row and
    // the signal's row and column are dropped.
    connect(grdMembers, &QTableWidget::cellDoubleClicked, this, [this] { EditCurrent(); });

    auto* commands = new QHBoxLayout;
    // Each button sits beside its handler, and the array order is the order on screen.
    const std::pair<QPushButton*, void (fraVCMembers::*)()> buttons[] = {
        {MakeButton(this, "cmdMemberAdd", QStringLiteral("+ ADD")), &fraVCMembers::AddNew},
        {MakeButton(this, "cmdMemberEdit", QStringLiteral("EDIT")), &fraVCMembers::EditCurrent},
        {MakeButton(this, "cmdMemberHead", QStringLiteral("SET HEAD")), &fraVCMembers::SetHead},
        {MakeButton(this, "cmdMemberRemove", QStringLiteral("REMOVE")), &fraVCMembers::Remove},
        {MakeButton(this, "cmdMemberTransfer", QStringLiteral("TRANSFER")), &fraVCMembers::Transfer}};
    for (const auto& [button, handler] : buttons) {
        commands->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
    }
    chkShowInactive = MakeNamed<QCheckBox>(this, "chkShowInactive", QStringLiteral("Show inactive"));
    // clicked comes from the user and not from setChecked, so code may set the box without a
    // reload. An unsaved family has nothing to load.
    connect(chkShowInactive, &QCheckBox::clicked, this, [this] {
        if (m_familyID() > 0)
            Reload();
    });
    commands->addStretch(1);
    commands->addWidget(chkShowInactive);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addWidget(grdMembers, 1);
    layout->addWidget(BuildEditor());
    // These three use the grid and the editor's controls, so they must follow BuildEditor.
    SetupGrid();
    FillLists();
    ClearEditor();
}

// Creates the editor's controls and stores the ones used later in members. The other methods
// dereference those pointers unchecked, so this has to run in the constructor before any of them.
QWidget* fraVCMembers::BuildEditor()
{
    auto* frame = MakeNamed<QGroupBox>(this, "fraInlineMember", QStringLiteral(" Add / Edit Member (Inline) "));
    txtNewName = MakeTextBox(frame, "txtNewName");
    cmbNewGender = MakeNamed<QComboBox>(frame, "cmbNewGender");
    dtNewDOB = MakeNamed<OptionalDateEdit>(frame, "dtNewDOB");
    cmbNewRelation = MakeNamed<QComboBox>(frame, "cmbNewRelation");
    txtNewNIC = MakeTextBox(frame, "txtNewNIC");
    txtNewBirthCert = MakeTextBox(frame, "txtNewBirthCert");
    txtNewOccupation = MakeTextBox(frame, "txtNewOccupation");
    txtNewPhone = MakeTextBox(frame, "txtNewPhone");
    chkNewIsHead = MakeNamed<QCheckBox>(frame, "chkNewIsHead", QStringLiteral("Set as Head of Family"));
    lblInlineEditing = MakeLabel(frame, "lblInlineEditing", {}, 0, true);
    auto* cmdInlineAdd = MakeButton(frame, "cmdInlineAdd", QStringLiteral("+ ADD / SAVE (F2)"), true);
    auto* cmdInlineClear = MakeButton(frame, "cmdInlineClear", QStringLiteral("Clear"));
    auto* cmdInlinePhoto = MakeButton(frame, "cmdInlinePhoto", QStringLiteral("Photo..."));
    connect(cmdInlineAdd, &QPushButton::clicked, this, &fraVCMembers::SaveInline);
    connect(cmdInlineClear, &QPushButton::clicked, this, [this] {
        ClearEditor();
        txtNewName->setFocus();
    });
    connect(cmdInlinePhoto, &QPushButton::clicked, this, &fraVCMembers::ChoosePhoto);

    auto* grid = new QGridLayout(frame);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Name:", txtNewName},       {"Gender:", cmbNewGender},          {"DOB:", dtNewDOB},
        {"Relation:", cmbNewRelation}, {"NIC:", txtNewNIC},              {"Birth Cert#:", txtNewBirthCert},
        {"Occupation:", txtNewOccupation}, {"Phone:", txtNewPhone}};
    // Four fields to a row, each taking a caption column and a control column. Index 5, "Birth
    // Cert#:", gives row 1, caption in column 2 and control in column 3.
    int index = 0;
    for (const auto& [caption, control] : fields) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), frame), index / 4, (index % 4) * 2);
        grid->addWidget(control, index / 4, (index % 4) * 2 + 1);
        // Only the control columns stretch; the captions keep their natural width.
        grid->setColumnStretch((index % 4) * 2 + 1, 1);
        ++index;
    }
    auto* actions = new QHBoxLayout;
    actions->addWidget(chkNewIsHead);
    actions->addWidget(lblInlineEditing, 1);
    for (QWidget* button : {cmdInlineAdd, cmdInlineClear, cmdInlinePhoto})
        actions->addWidget(button);
    // Row 2 lies below the two rows of fields and spans all 8 columns (4 fields of 2). A ninth
    // field would land in this row, so adding one means moving the actions down.
    grid->addLayout(actions, 2, 0, 1, 8);

    // F2 saves from the text boxes; Enter moves on there and stays in the lists.
    for (QLineEdit* box : {txtNewName, txtNewNIC, txtNewBirthCert, txtNewOccupation, txtNewPhone})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) {
            if (e->key() == Qt::Key_F2) {
                SaveInline();
                return true;
            }
            // window() is looked up at each key press, so it gives the form the panel sits in by
            // then, even if the panel was placed there after it was built.
            return InputHelpers::MoveNextOnEnter(window(), e);
        });
    for (QComboBox* list : {cmbNewGender, cmbNewRelation})
        InputHelpers::InstallKeyRule(list, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    return frame;
}

// Brings the grid back to headers and one blank row. clear() drops the header texts too, which is
// why they are set again each time.
void fraVCMembers::SetupGrid()
{
    grdMembers->clear();
    grdMembers->setColumnCount(static_cast<int>(std::size(kGridColumns)));
    QStringList titles;
    for (const GridColumn& c : kGridColumns)
        titles << QString::fromLatin1(c.title);
    grdMembers->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < grdMembers->columnCount(); ++i)
        grdMembers->setColumnWidth(i, Twips::ToPx(kGridColumns[i].twips));
    grdMembers->setColumnHidden(0, true);
    // The blank row has no cell items; CurrentMemberID turns that into id 0, so the commands do
    // nothing on it.
    grdMembers->setRowCount(1);
}

// Refilling from the constants also drops values that ShowChoice added for an earlier member, so
// one member's odd spelling is not offered for the next.
void fraVCMembers::FillLists()
{
    cmbNewGender->clear();
    cmbNewGender->addItems(kGenders);
    cmbNewRelation->clear();
    cmbNewRelation->addItems(kRelations);
}

void fraVCMembers::Reset()
{
    SetupGrid();
    ClearEditor();
}

void fraVCMembers::Reload()
{
    FillGrid(chkShowInactive->isChecked());
}

// Lists inactive members whatever the check box says, and leaves the box as it is.
void fraVCMembers::ReloadAll()
{
    FillGrid(true);
}

// Reads first and replaces the rows afterwards, so a failed read leaves the previous rows in place
// under the message. A family without members ends with no rows at all, unlike the blank row
// SetupGrid leaves.
void fraVCMembers::FillGrid(bool showInactive)
{
    QList<mdlVCMember::MemberGridRow> rows;
    QString error;
    if (!mdlVCMember::LoadFamilyMembers(m_familyID(), showInactive, &rows, &error)) {
        MsgBox(QStringLiteral("LoadFamilyMembersGrid Error: ") + error);
        return;
    }
    grdMembers->setRowCount(0);
    const QString yes = QStringLiteral("Yes");
    for (const mdlVCMember::MemberGridRow& m : rows) {
        const int row = grdMembers->rowCount();
        grdMembers->insertRow(row);
        const QString dob = m.dob.isValid() ? m.dob.toString(QStringLiteral("yyyy-MM-dd")) : QString();
        // The age is worked out from the birth date on each load and stays blank when there is
        // none.
        const QString age = m.dob.isValid() ? QString::number(mdlVCMember::CalculateAge(m.dob)) : QString();
        // One cell for each entry of kGridColumns, in the same order. "#" is the position in this
        // list, counted from 1, and must not be taken for the member id in column 0.
        const QStringList cells{QString::number(m.memberID), QString::number(row + 1), m.fullName, m.gender, dob, age,
                                m.relationToHead, m.nic, m.birthCertNo, m.occupation, m.isHead ? yes : QString(),
                                m.isActive ? yes : QStringLiteral("No")};
        for (int column = 0; column < cells.size(); ++column)
            grdMembers->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
}

// Empties the fields but leaves mEditingMemberID and the editing label alone. Callers must set
// both afterwards, or a save would write the blank editor over the member edited before.
void fraVCMembers::ClearInline()
{
    for (QLineEdit* box : {txtNewName, txtNewNIC, txtNewBirthCert, txtNewOccupation, txtNewPhone})
        box->clear();
    FillLists();
    cmbNewGender->setCurrentIndex(-1);
    cmbNewRelation->setCurrentIndex(-1);
    chkNewIsHead->setChecked(false);
    // A member typed without a birth date gets none.
    dtNewDOB->SetDate({});
    // These two have no control on screen. Left over, they would be saved with the next member
    // typed in.
    m_nickName.clear();
    m_notes.clear();
}

void fraVCMembers::ClearEditor()
{
    ClearInline();
    mEditingMemberID = 0;
    lblInlineEditing->clear();
}

// Returns 0 both when no row is current, after a warning, and when the row holds no id, without
// one. Callers treat 0 as a reason to stop.
int fraVCMembers::CurrentMemberID() const
{
    const int row = grdMembers->currentRow();
    if (row < 0) {
        Warn(QStringLiteral("Select a member."));
        return 0;
    }
    // item() gives null for a cell that was never filled, as in the blank row.
    const QTableWidgetItem* cell = grdMembers->item(row, 0);
    const auto id = TypedAmount::LeadingWhole(cell ? cell->text() : QString());
    return id ? static_cast<int>(*id) : 0;
}

// Guards the commands that need a stored family; the caller supplies the wording of the refusal.
bool fraVCMembers::HasFamily(const QString& refusal) const
{
    if (m_familyID() > 0)
        return true;
    Warn(refusal);
    return false;
}

// Checks for a saved family before the permission, so an unsaved family gets the advice to save
// first. The editor is touched only once both pass.
void fraVCMembers::AddNew()
{
    if (!HasFamily(kSaveFamilyFirst) || !Allowed(kAddKey))
        return;
    ClearInline();
    mEditingMemberID = 0;
    lblInlineEditing->setText(QStringLiteral("Adding new"));
    txtNewName->setFocus();
}

// A blank row gives id 0 and is passed over silently; without a current row, CurrentMemberID has
// already warned.
void fraVCMembers::EditCurrent()
{
    if (const int id = CurrentMemberID(); id > 0)
        LoadMemberToInline(id);
}

void fraVCMembers::LoadMemberToInline(int memberID)
{
    mdlVCMember::Member member;
    QString error;
    // Only a member of the family on the form, of the current tenant.
    if (!mdlVCFamilyRecord::LoadMember(memberID, &member, &error) || member.familyID != m_familyID()) {
        // An empty error means the read itself reported no problem, so the member either was not
        // found or belongs to another family.
        if (error.isEmpty())
            Warn(QStringLiteral("Member not found."));
        else
            MsgBox(QStringLiteral("LoadMemberToInline Error: ") + error);
        return;
    }
    // The editor is cleared only after a successful load, so a refusal leaves what was typed.
    // Clearing also resets the lists before ShowChoice adds this member's values.
    ClearInline();
    // From here on a save updates this member and needs the edit permission, not the add one.
    mEditingMemberID = memberID;
    txtNewName->setText(member.fullName);
    ShowChoice(cmbNewGender, GenderChoice(member.gender));
    dtNewDOB->SetDate(member.dob);
    ShowChoice(cmbNewRelation, member.relationToHead);
    txtNewNIC->setText(member.nic);
    txtNewBirthCert->setText(member.birthCertNo);
    txtNewOccupation->setText(member.occupation);
    txtNewPhone->setText(member.phoneNo);
    chkNewIsHead->setChecked(member.isHead);
    // Kept aside because the editor has no fields for them; SaveInline sends them back, so editing
    // a phone number does not blank the notes.
    m_nickName = member.nickName;
    m_notes = member.notes;
    lblInlineEditing->setText(QStringLiteral("Editing #") + QString::number(memberID));
    txtNewName->setFocus();
}

// Adds or updates by mEditingMemberID, and the permission asked for follows the same test. Any
// refusal returns before the editor is cleared, so the user can correct the entry and save again.
void fraVCMembers::SaveInline()
{
    if (!HasFamily(kSaveFamilyFirst) || !Allowed(mEditingMemberID == 0 ? kAddKey : kEditKey))
        return;
    // The family id is read at the moment of saving. Unchosen lists give an empty text, since
    // their index is -1.
    mdlVCMember::Member member{.memberID = mEditingMemberID,
                               .familyID = m_familyID(),
                               .fullName = txtNewName->text().trimmed(),
                               .nickName = m_nickName,
                               .gender = cmbNewGender->currentText(),
                               .dob = dtNewDOB->Date(),
                               .nic = txtNewNIC->text().trimmed(),
                               .birthCertNo = txtNewBirthCert->text().trimmed(),
                               .relationToHead = cmbNewRelation->currentText(),
                               .isHead = chkNewIsHead->isChecked(),
                               .occupation = txtNewOccupation->text().trimmed(),
                               .phoneNo = txtNewPhone->text().trimmed(),
                               .notes = m_notes};
    if (member.fullName.isEmpty()) {
        Warn(QStringLiteral("Enter member name."));
        txtNewName->setFocus();
        return;
    }
    int id = 0;
    QString message;
    // Ask is passed along so that SaveMember can put questions to the user through the form's own
    // prompt.
    if (!mdlVCMember::SaveMember(member, &id, &FormPrompts::Ask, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    Reload();
    // Clearing sets the id back to 0, so the next save adds a new member instead of overwriting
    // this one.
    ClearEditor();
    txtNewName->setFocus();
}

// Works on the member in the editor if there is one, else on the grid's current row. With member
// 12 being edited and row 15 selected, the photo goes to 12.
void fraVCMembers::ChoosePhoto()
{
    int memberID = mEditingMemberID;
    // The row is tested here because CurrentMemberID would warn on its own, and the user would
    // then see two messages in a row.
    if (memberID == 0 && grdMembers->currentRow() >= 0)
        memberID = CurrentMemberID();
    if (memberID == 0) {
        Warn(QStringLiteral("Save and select the member before uploading a photo."));
        return;
    }
    if (!Allowed(kEditKey))
        return;
    // Only an existing photo raises the question: Yes goes on to the file choice, No removes the
    // photo and ends, Cancel changes nothing.
    if (!mdlVCPhoto::GetMemberPhotoPath(memberID).isEmpty()) {
        const MsgResult answer = MsgBox(QStringLiteral("Photo already exists. Replace it? (No = Remove)"),
                                        MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Member Photo"));
        if (answer == MsgResult::Cancel)
            return;
        if (answer == MsgResult::No) {
            if (mdlVCPhoto::RemoveMemberPhoto(memberID))
                FormPrompts::Inform(QStringLiteral("Photo removed."));
            return;
        }
    }
    const QString path = FileDialogs::BrowseForFile(window(), QStringLiteral("Images|*.jpg;*.jpeg;*.png;*.gif;*.bmp"));
    if (path.isEmpty())
        return;
    QString message;
    // An empty result is the sign of failure; the reason comes in message.
    if (mdlVCPhoto::StoreMemberPhoto(memberID, path, &message).isEmpty()) {
        FormPrompts::Tell(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Photo uploaded for member."));
}

// Needs a selected row, then the edit permission. The grid is reloaded because the former head's
// row may change along with this one.
void fraVCMembers::SetHead()
{
    const int memberID = CurrentMemberID();
    if (memberID == 0 || !Allowed(kEditKey))
        return;
    QString message;
    if (!mdlVCMember::SetFamilyHead(m_familyID(), memberID, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    Reload();
    FormPrompts::Inform(QStringLiteral("Head set."));
}

void fraVCMembers::Remove()
{
    const int memberID = CurrentMemberID();
    if (memberID == 0 || !Allowed(QStringLiteral("VCMEMBER_REMOVE")))
        return;
    const QString reason = InputBox(QStringLiteral("Removal reason:"), QStringLiteral("Remove Member"));
    // A cancelled prompt and a blank reason both stop here, before anything is changed.
    if (reason.trimmed().isEmpty())
        return;
    const bool deceased = FormPrompts::Ask(QStringLiteral("Member Status"), QStringLiteral("Was this member deceased?"));
    // Stays an invalid date for a member who did not die, and is passed on like that.
    QDate deathDate;
    QString refusal; // a date of death that is no date removes the member as deceased without one
    if (deceased)
        deathDate = TypedDate::ReadDate(InputBox(QStringLiteral("Date of death (yyyy-mm-dd):"), QStringLiteral("Date of Death")),
                                         &refusal);
    QString message;
    if (!mdlVCMember::RemoveMember(memberID, reason, deceased, deathDate, &message)) {
        FormPrompts::Tell(message);
        return;
    }
    Reload();
    FormPrompts::Inform(QStringLiteral("Member removed."));
}

// Opens the transfer form and calls its LoadForMember by name, so this code needs no header of
// that form. The name and the int argument must match an invokable method there, as a mismatch
// shows up only at run time. The direct connection makes the call finish before this method
// returns.
void fraVCMembers::Transfer()
{
    const int memberID = CurrentMemberID();
    if (memberID == 0)
        return;
    // The transfer form takes this form's place; nothing of this panel is used after.
    if (QWidget* transfer = OpenWorkspaceForm(QStringLiteral("frmVCMemberTransfer")))
        QMetaObject::invokeMethod(transfer, "LoadForMember", Qt::DirectConnection, Q_ARG(int, memberID));
}
