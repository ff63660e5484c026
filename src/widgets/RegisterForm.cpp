/*
 * Builds the common frame, fields, buttons and list of a register form and runs its life from the
 * rights test to the clicked row. The derived constructor adds its controls first and calls Load
 * last, which hides what the role may not do and then fills the form through the virtual hooks. A
 * click stores the row's id in m_currentId before ShowRecord runs, and NewRecord sets it back to
 * 0. MayDo and Permits read the same keys, one to decide what is shown and the other when a
 * command is carried out.
 */
#include "RegisterForm.h"
#include "FormLook.h"
#include "InputHelpers.h"
#include "LookOnlyNote.h"
#include "Twips.h"
#include "TypingPause.h"
#include "core/base/MsgBox.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QGroupBox* MakeFrame(QWidget* parent, const QString& name)
{
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(name);
    return frame;
}

} // namespace

RegisterForm::RegisterForm(const QString& formName, const QString& caption, Rights rights, Frames frames,
                           QWidget* parent)
    : GuardedForm(formName, caption, parent), m_rights(std::move(rights))
{
    m_main = MakeMainFrame();

    auto* mainLayout = new QVBoxLayout(m_main);
    if (!frames.entry.isEmpty()) {
        m_entryFrame = MakeFrame(m_main, frames.entry);
        mainLayout->addWidget(m_entryFrame);
        m_fields = new QFormLayout(m_entryFrame);
    }
    // The list part goes into its own frame when there is one, otherwise straight into the main
    // frame.
    QVBoxLayout* listLayout = mainLayout;
    if (!frames.list.isEmpty()) {
        m_listFrame = MakeFrame(m_main, frames.list);
        mainLayout->addWidget(m_listFrame, 1);
        listLayout = new QVBoxLayout(m_listFrame);
    }
    // Without an entry frame there is no field layout yet, so the fields go on top of the list
    // part, above the search row and the buttons.
    if (!m_fields) {
        m_fields = new QFormLayout;
        listLayout->addLayout(m_fields);
    }
    m_searchRow = new QHBoxLayout;
    listLayout->addLayout(m_searchRow);
    m_buttons = new QHBoxLayout;
    // This stretch stays the last item of the row; AddButton and the look-only note count on it
    // when they insert before the end.
    m_buttons->addStretch(1);
    listLayout->addLayout(m_buttons);

    m_list = MakeReportList(nullptr, "lvwData");
    listLayout->addWidget(m_list, 1);
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OnItemClicked(item); });

    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        // The first handler that returns true ends the chain, so a form's own keys go before the
        // shared ones. OnFormKey is called when a key arrives, long after construction, and so
        // reaches the derived override.
        return OnFormKey(e) || InputHelpers::UpperCaseKeyPress(this, e) || InputHelpers::HandleFormShortcuts(this, e);
    });
}

QLineEdit* RegisterForm::AddTextBox(const char* name, const QString& label, QPushButton* beside)
{
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    if (beside) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        // Without margins the box lines up with the fields that have no button beside them.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(box, 1);
        layout->addWidget(beside);
        AddField(row, label);
    } else {
        AddField(box, label);
    }
    InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    InputHelpers::InstallFocusHandler(box, [box](bool focused) {
        if (focused)
            InputHelpers::SelectAllOnFocus(box);
    });
    return box;
}

QCheckBox* RegisterForm::AddCheckBox(const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    AddField(box, {});
    return box;
}

QList<QCheckBox*> RegisterForm::AddCheckBoxRow(const QList<std::pair<const char*, QString>>& boxes)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QList<QCheckBox*> made;
    for (const auto& [name, caption] : boxes) {
        auto* box = new QCheckBox(caption);
        box->setObjectName(QString::fromLatin1(name));
        layout->addWidget(box);
        made << box;
    }
    // The stretch takes the spare width and keeps the check boxes together at the left.
    layout->addStretch(1);
    AddField(row, {});
    return made;
}

QComboBox* RegisterForm::AddComboBox(const char* name, const QString& label)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    AddField(combo, label);
    return combo;
}

void RegisterForm::AddField(QWidget* control, const QString& label)
{
    // A control without a label takes the whole width of the form, both columns.
    if (label.isEmpty())
        m_fields->addRow(control);
    else
        m_fields->addRow(new QLabel(label), control);
}

void RegisterForm::AddButtons(Buttons buttons)
{
    // The object names given here are the ones ShowPermittedCommands looks up, so a name has to
    // change in both places. CLOSE is not among them and is shown to every role.
    if (buttons & Save)
        connect(AddButton("cmdSave", QStringLiteral("SAVE")), &QPushButton::clicked, this, [this] { SaveRecord(); });
    if (buttons & New)
        connect(AddButton("cmdNew", QStringLiteral("NEW")), &QPushButton::clicked, this, [this] { NewRecord(); });
    if (buttons & Delete)
        connect(AddButton("cmdDelete", QStringLiteral("DELETE")), &QPushButton::clicked, this,
                [this] { DeleteRecord(); });
    if (buttons & Close)
        connect(AddButton("cmdClose", QStringLiteral("CLOSE")), &QPushButton::clicked, this, &QWidget::close);
}

QPushButton* RegisterForm::AddButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog, an auto-default button could be pressed by Enter, which here moves between the
    // fields.
    button->setAutoDefault(false);
    // With two buttons and the stretch the count is 3, so the new button goes in at index 2.
    m_buttons->insertWidget(m_buttons->count() - 1, button); // before the closing stretch
    return button;
}

QPushButton* RegisterForm::AddButton(const char* name, const QString& caption, Right needs)
{
    QPushButton* button = AddButton(name, caption);
    // The right is looked at when Load runs, so such a button has to be added before that call.
    m_rightButtons.append({button, needs});
    return button;
}

QLineEdit* RegisterForm::AddSearchBox()
{
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search"));
    m_searchRow->addWidget(m_search);
    // The typed text is not passed on, because LoadList can get it from SearchText.
    TypingPause::SearchWhenPaused(m_search, [this](const QString&) { LoadList(); });
    return m_search;
}

void RegisterForm::AddSearchWidget(QWidget* widget)
{
    m_searchRow->addWidget(widget);
}

void RegisterForm::SetColumns(const QList<Column>& columns)
{
    SetReportColumns(m_list, columns);
}

void RegisterForm::SetToggleColumns(const QList<int>& columns)
{
    // Mouse events of the list go to its viewport, so the filter has to sit there and not on the
    // list itself.
    if (m_toggleColumns.isEmpty())
        m_list->viewport()->installEventFilter(this);
    m_toggleColumns = columns;
}

bool RegisterForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        QTreeWidgetItem* item = m_list->itemAt(pos);
        const int column = m_list->columnAt(pos.x());
        // A release below the last row finds no item and changes nothing. "YES" turns into "NO",
        // while "NO" and an empty cell turn into "YES".
        if (item && m_toggleColumns.contains(column))
            item->setText(column, item->text(column) == QLatin1StringView("YES") ? QStringLiteral("NO")
                                                                                 : QStringLiteral("YES"));
    }
    // The filter sees the release before the list does, so a click that follows from it hands
    // ShowRecord the toggled text.
    return QWidget::eventFilter(watched, event);
}

void RegisterForm::UpperCaseOnChange(QLineEdit* box)
{
    connect(box, &QLineEdit::textChanged, box, [box] { InputHelpers::UpperCaseTextBox(box); });
}

bool RegisterForm::Load()
{
    // A refused form stops here, before any hook has filled it with data.
    if (!Admit(m_rights.view, m_rights.denied, m_rights.superView))
        return false;
    ShowPermittedCommands();
    // The choices come before ClearEntry, which may reset a combo box to one of them. These hooks
    // are virtual, so Load belongs in the derived constructor: during this class's own constructor
    // the overrides would not be reached.
    FillChoices();
    ClearEntry();
    LoadList();
    return true;
}

void RegisterForm::FillList(const QList<Row>& rows)
{
    // Clearing deletes the old items, so pointers to them must not be kept over a refill. The
    // current id is left alone, and the record on show stays current while a search narrows the
    // list.
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const Row& row : rows)
        items << new QTreeWidgetItem(row);
    m_list->addTopLevelItems(items);
}

QString RegisterForm::SearchText() const
{
    return m_search ? m_search->text() : QString();
}

void RegisterForm::OnItemClicked(QTreeWidgetItem* item)
{
    if (!item)
        return;
    Row row;
    for (int i = 0; i < item->columnCount(); ++i)
        row << item->text(i);
    // The first cell must hold the id as a number; other text gives 0, the same as a new record.
    // It is set before ShowRecord because overrides may ask CurrentId.
    m_currentId = row.value(0).toInt();
    ShowRecord(m_currentId, row);
}

void RegisterForm::NewRecord()
{
    m_currentId = 0;
    ClearEntry();
}

bool RegisterForm::MayDo(Right right) const
{
    // With superOnly the keys are not looked at. Otherwise an empty key counts as allowed, so a
    // form without a delete key passes the test for Delete.
    if (m_rights.superOnly)
        return mdlPermission::IsSuperScope();
    const QString& key = right == Right::Add ? m_rights.add : right == Right::Edit ? m_rights.edit : m_rights.del;
    return key.isEmpty() || mdlPermission::SessionAllows(key);
}

void RegisterForm::ShowPermittedCommands()
{
    const bool add = MayDo(Right::Add);
    const bool edit = MayDo(Right::Edit);
    const bool del = MayDo(Right::Delete);
    // SAVE serves new and changed records alike, so either right is enough to show it.
    const std::pair<const char*, bool> commands[] = {{"cmdSave", add || edit}, {"cmdNew", add}, {"cmdDelete", del}};
    for (const auto& [name, shown] : commands)
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name)))
            button->setVisible(shown);
    for (const auto& [button, needs] : m_rightButtons)
        button->setVisible(MayDo(needs));
    // The note is only for a role that may do none of the three.
    if (add || edit || del)
        return;
    // Without superOnly, all three keys are filled in at this point, as an empty one would have
    // allowed its right. The edit key is then the one named; the others matter only to a form
    // under superOnly.
    const QString& key = !m_rights.edit.isEmpty() ? m_rights.edit : !m_rights.add.isEmpty() ? m_rights.add : m_rights.del;
    QLabel* note = m_rights.superOnly || key.isEmpty()
        ? LookOnlyNote::Make(this, QStringLiteral("only the system administrator changes this."))
        : LookOnlyNote::ForRight(this, key);
    // Beside the commands that stay (Clear, Close), on the one line the row has: a screen has no
    // height to spare for it.
    note->setWordWrap(false);
    m_buttons->insertWidget(m_buttons->count() - 1, note, 1);
}

bool RegisterForm::Permits(Right right) const
{
    if (m_rights.superOnly)
        return mdlPermission::CheckSuperScope(right);
    // The key is chosen as in MayDo, but the Check calls also tell the user of a refusal. Ctrl+S
    // reaches SaveRecord without its button, so a command has to ask here itself, even when its
    // button is hidden.
    const QString& key = right == Right::Add ? m_rights.add : right == Right::Edit ? m_rights.edit : m_rights.del;
    return key.isEmpty() || mdlPermission::CheckAction(key);
}

void RegisterForm::FocusFirstInput()
{
    InputHelpers::FocusFirstInput(this);
}

bool RegisterForm::Require(bool ok, const QString& message, QWidget* control)
{
    // Checks chained with || stop at the first failure, so the user gets one message and the focus
    // lands on that input.
    if (ok)
        return true;
    MsgBox(message);
    if (control)
        control->setFocus();
    return false;
}
