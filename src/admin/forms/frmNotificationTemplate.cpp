/*
 * Maintains notification templates, each made of an action, a type, a subject, a message body and
 * an active flag. A record chosen in the list is read afresh by id into the entry area, and
 * CurrentId() then decides whether a save adds or changes a template. After a save or delete the
 * list is reloaded without a search filter and the entry starts blank, whereas LoadList applies
 * the text in the search box.
 */
#include "frmNotificationTemplate.h"
#include "core/base/MsgBox.h"
#include "services/mdlNotificationTemplate.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
VORN_REGISTER_FORM(frmNotificationTemplate);
}

// Adding and editing are governed by one key, deleting by another. SaveRecord still asks for the
// right that fits the case, so the keys can be separated here alone.
frmNotificationTemplate::frmNotificationTemplate(QWidget* parent)
    : RegisterForm(QStringLiteral("frmNotificationTemplate"), QStringLiteral("NOTIFICATION TEMPLATES"),
                   {.view = QStringLiteral("NOTIFICATIONTEMPLATE_VIEW"),
                    .add = mdlNotificationTemplate::kTemplateSaveKey,
                    .edit = mdlNotificationTemplate::kTemplateSaveKey,
                    .del = mdlNotificationTemplate::kTemplateDeleteKey},
                   {}, parent)
{
    cmbAction = AddComboBox("cmbAction", QStringLiteral("Action"));
    cmbType = AddComboBox("cmbType", QStringLiteral("Type"));
    txtSubject = AddTextBox("txtSubject", QStringLiteral("Subject"));
    txtMessage = new QPlainTextEdit;
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the message.
    txtMessage->setTabChangesFocus(true);
    AddField(txtMessage, {});
    AddButtons(Save | New | Delete);
    AddSearchBox();
    chkActive = AddCheckBox("chkActive", QStringLiteral("Active")); // last in the tab order
    SetColumns({{QStringLiteral("ID"), 700},
                {QStringLiteral("Action"), 2500},
                {QStringLiteral("Type"), 1200},
                {QStringLiteral("Subject"), 2500},
                {QStringLiteral("Status"), 1200}});
    Load();
}

void frmNotificationTemplate::FillChoices()
{
    // Read once: an action added on the catalogue screen shows at the next opening.
    cmbAction->clear();
    cmbAction->addItems(mdlNotificationTemplate::TemplateActionKeys());
    cmbType->clear();
    cmbType->addItems(mdlNotificationTemplate::TemplateTypes());
}

void frmNotificationTemplate::LoadList()
{
    Reload(SearchText());
}

void frmNotificationTemplate::Reload(const QString& search)
{
    QList<mdlNotificationTemplate::NotificationTemplateEntry> entries;
    QString error;
    // An error is reported, but the list is still filled from whatever entries came back.
    if (!mdlNotificationTemplate::LoadNotificationTemplates(search, &entries, &error))
        MsgBox(QStringLiteral("LoadNotificationTemplates Error: ") + error);
    QList<Row> rows;
    for (const auto& t : entries)
        rows.append({QString::number(t.id), t.actionKey, t.type, t.subject,
                     t.active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")});
    FillList(rows);
}

void frmNotificationTemplate::ShowRecord(int id)
{
    // Read by id because the list rows carry no message body. If the template can't be loaded, the
    // entry area is left alone.
    const auto entry = mdlNotificationTemplate::LoadNotificationTemplateByID(id);
    if (!entry)
        return;
    ComboHelpers::SelectComboByText(cmbAction, entry->actionKey);
    ComboHelpers::SelectComboByText(cmbType, entry->type);
    txtSubject->setText(entry->subject);
    txtMessage->setPlainText(entry->body);
    chkActive->setChecked(entry->active);
}

void frmNotificationTemplate::ClearEntry()
{
    // Index -1 leaves action and type unchosen, so a save before choosing passes empty texts for
    // both.
    cmbAction->setCurrentIndex(-1);
    cmbType->setCurrentIndex(-1);
    txtSubject->clear();
    txtMessage->clear();
    chkActive->setChecked(true);
}

bool frmNotificationTemplate::OnFormKey(QKeyEvent* event)
{
    // Reporting Ctrl+D as handled without doing anything is what disables it; returning false
    // would pass the key on. The keypad flag is ignored in the comparison.
    return event->key() == Qt::Key_D && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

void frmNotificationTemplate::SaveRecord()
{
    // Id 0 means the entry is not stored yet, so it needs the right to add rather than the right
    // to edit.
    if (!Permits(CurrentId() == 0 ? Right::Add : Right::Edit))
        return;
    if (!mdlNotificationTemplate::SaveNotificationTemplate({CurrentId(), cmbAction->currentText(),
                                                            cmbType->currentText(), txtSubject->text(),
                                                            txtMessage->toPlainText(), chkActive->isChecked()}))
        return; // the typed template stays
    // An empty search instead of LoadList() makes sure the saved template is listed even when it
    // doesn't match the text in the search box.
    Reload({});
    NewRecord();
    // Shown last, when the list and the blank entry behind the message are already up to date.
    MsgBox(QStringLiteral("Saved Successfully"));
}

void frmNotificationTemplate::DeleteRecord()
{
    // With no template chosen this ends silently, before any right is checked.
    if (CurrentId() == 0 || !Permits(Right::Delete))
        return;
    mdlNotificationTemplate::DeleteNotificationTemplate(CurrentId());
    Reload({});
    NewRecord();
    // The list is reloaded and the entry blanked whatever the deletion returned.
    FocusFirstInput();
}
