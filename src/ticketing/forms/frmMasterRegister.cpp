/*
 * Builds the common master screen and runs its record cycle, leaving fields and storage to the
 * derived class. The derived constructor adds its fields and then calls FinishShape, which adds
 * the buttons and loads the data. From then on m_recordId decides what happens: 0 means a new
 * entry, and a positive id is the record that is edited, deleted or given custom fields.
 * ShowRecord and a successful save set it, and ClearEntry resets it.
 */
#include "frmMasterRegister.h"
#include "core/base/MsgBox.h"
#include "widgets/CustomFieldsDialog.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmMasterRegister::frmMasterRegister(const QString& formName, const QString& caption, Rights rights, Texts texts,
                                     QWidget* parent)
    : RegisterForm(formName, caption, std::move(rights), {.entry = QStringLiteral("fraEdit"), .list = QStringLiteral("fraSearch")},
                   parent),
      m_texts(std::move(texts))
{
    EntryFrame()->setTitle(m_texts.panel);
    // Finds the frame by the name given to RegisterForm above; the two names must match, or
    // findChild returns null and this call crashes.
    findChild<QGroupBox*>(QStringLiteral("fraSearch"))->setTitle(QStringLiteral("  SEARCH  "));
    List()->setObjectName(m_texts.listName);

    auto* lblTitle = new QLabel(m_texts.title);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    auto* lblSub = new QLabel(m_texts.subtitle);
    lblSub->setObjectName(QStringLiteral("lblSub"));
    AddField(lblTitle, {});
    AddField(lblSub, {});

    auto* lblSearch = new QLabel(m_texts.searchLabel);
    lblSearch->setObjectName(QStringLiteral("lblSearchLbl"));
    AddSearchWidget(lblSearch);
    QLineEdit* search = AddSearchBox();
    auto* cmdSearch = new QPushButton(QStringLiteral("Search"));
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    auto* cmdNew = new QPushButton(QStringLiteral("+ New"));
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    chkInactive = new QCheckBox(QStringLiteral("Show Inactive"));
    chkInactive->setObjectName(QStringLiteral("chkInactive"));
    for (QWidget* w : {static_cast<QWidget*>(cmdSearch), static_cast<QWidget*>(cmdNew), static_cast<QWidget*>(chkInactive)})
        AddSearchWidget(w);
    // Keeps Enter in a text box from pressing one of these buttons.
    for (QPushButton* b : {cmdSearch, cmdNew})
        b->setAutoDefault(false);
    connect(cmdSearch, &QPushButton::clicked, this, [this] { LoadList(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { NewRecord(); });
    // clicked fires on a user's click and not on setChecked, so ticking the box from code does not
    // reload the list.
    connect(chkInactive, &QCheckBox::clicked, this, [this] { LoadList(); });
    connect(search, &QLineEdit::returnPressed, this, [this] { LoadList(); });
}

void frmMasterRegister::FinishShape(const QList<Column>& columns)
{
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active"));
    auto* fraCustomFields = new QGroupBox(QStringLiteral("  Custom Fields  "));
    fraCustomFields->setObjectName(QStringLiteral("fraCustomFields"));
    auto* cmdCustomFields = new QPushButton(QStringLiteral("Custom Fields..."), fraCustomFields);
    cmdCustomFields->setObjectName(QStringLiteral("cmdCustomFields"));
    cmdCustomFields->setAutoDefault(false);
    (new QVBoxLayout(fraCustomFields))->addWidget(cmdCustomFields);
    AddField(fraCustomFields, {});
    connect(cmdCustomFields, &QPushButton::clicked, this, [this] { ShowCustomFields(); });

    connect(AddButton("cmdSave", QStringLiteral("SAVE")), &QPushButton::clicked, this, [this] { SaveRecord(); });
    cmdDelete = AddButton("cmdDelete", QStringLiteral("Delete"));
    connect(cmdDelete, &QPushButton::clicked, this, [this] { DeleteRecord(); });
    connect(AddButton("cmdClear", QStringLiteral("Clear")), &QPushButton::clicked, this, [this] {
        // Calls the base version on purpose of focus: the override would also move the focus to
        // the name box.
        RegisterForm::NewRecord();
    });
    connect(AddButton("cmdClose", QStringLiteral("Close")), &QPushButton::clicked, this, &QWidget::close);
    SetColumns(columns);
    // Has to run from the derived constructor: while the base constructor is still running,
    // virtual calls would not reach the derived overrides.
    Load();
}

Currency frmMasterRegister::ReadNumber(const QString& text)
{
    Currency amount;
    // Text that does not parse gives 0, the same as a typed 0; where the difference matters, call
    // RequireNumber first.
    return Currency::Parse(text.trimmed(), amount) ? amount : Currency();
}

bool frmMasterRegister::RequireNumber(QLineEdit* box, const QString& message)
{
    Currency amount;
    if (Currency::Parse(box->text().trimmed(), amount))
        return true;
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    box->setFocus();
    return false;
}

bool frmMasterRegister::ShowInactive() const
{
    return chkInactive->isChecked();
}

bool frmMasterRegister::ActiveTicked() const
{
    return chkActive->isChecked();
}

void frmMasterRegister::SetActive(bool active)
{
    chkActive->setChecked(active);
}

void frmMasterRegister::ReportListError(const QString& error) const
{
    MsgBox(m_texts.listError + error);
}

void frmMasterRegister::ShowRecord(int id)
{
    QString error;
    if (!ShowRow(id, &error)) {
        // An empty error means the row was not found, and that passes without a message. Either
        // way m_recordId keeps its former value.
        if (!error.isEmpty())
            MsgBox(m_texts.recordError + error);
        return;
    }
    m_recordId = id;
    cmdDelete->setEnabled(true);
}

void frmMasterRegister::ClearEntry()
{
    // With the id at 0 the next SAVE adds a record, and Delete stays off until there is one to
    // delete.
    m_recordId = 0;
    ClearPanel();
    chkActive->setChecked(true);
    cmdDelete->setEnabled(false);
}

void frmMasterRegister::NewRecord()
{
    RegisterForm::NewRecord();
    txtName->setFocus();
}

void frmMasterRegister::SaveRecord()
{
    if (txtName->text().trimmed().isEmpty()) {
        MsgBox(m_texts.nameRequired, MsgButtons::OK, MsgIcon::Exclamation);
        txtName->setFocus();
        return;
    }
    // The right depends on the id: 0 needs Add, while 7, say, needs Edit. CheckEntry runs first,
    // so field errors show before the rights are tested.
    if (!CheckEntry() || !Permits(m_recordId == 0 ? Right::Add : Right::Edit))
        return;
    int newId = 0;
    QString error;
    if (!SavePanel(m_recordId, &newId, &error)) {
        MsgBox(QStringLiteral("Save failed: ") + error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // SavePanel must set newId for an update as well. If it stayed 0, the next SAVE would add a
    // second record.
    m_recordId = newId;
    SetCurrentId(newId);
    MsgBox(m_texts.saved, MsgButtons::OK, MsgIcon::Information);
    LoadList();
    cmdDelete->setEnabled(true);
}

void frmMasterRegister::DeleteRecord()
{
    if (m_recordId <= 0 || !Permits(Right::Delete))
        return;
    // Both texts go into one arg call, which replaces in a single pass, so a "%1" inside a name
    // stays as it is.
    const QString question = QStringLiteral("Delete %1 '%2'?").arg(m_texts.deleteWhat, txtName->text());
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Confirm")) != MsgResult::Yes)
        return;
    QString error;
    if (!DeleteRow(m_recordId, &error)) {
        MsgBox(QStringLiteral("Delete failed: ") + error, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    MsgBox(m_texts.deleted, MsgButtons::OK, MsgIcon::Information);
    RegisterForm::NewRecord();
    LoadList();
}

void frmMasterRegister::ShowCustomFields()
{
    // Custom fields are opened by screen key and record id, so an unsaved entry has nothing to
    // attach them to.
    if (m_recordId > 0)
        CustomFieldsDialog::ShowCustomFields(m_texts.customKey, m_recordId, this);
    else
        MsgBox(m_texts.saveFirst, MsgButtons::OK, MsgIcon::Information);
}

bool frmMasterRegister::OnFormKey(QKeyEvent* event)
{
    // Returning false leaves every key but F5 to others.
    if (event->key() != Qt::Key_F5)
        return false;
    LoadList();
    return true;
}
