#include "frmVCRegister.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "widgets/InputHelpers.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

frmVCRegister::frmVCRegister(const QString& formName, const QString& caption, Keys keys, Texts texts,
                             QWidget* parent)
    : RegisterForm(formName, caption, {.view = keys.view, .denied = QStringLiteral("Access Denied.")}, {}, parent),
      m_keys(std::move(keys)),
      m_texts(std::move(texts))
{
}

void frmVCRegister::FinishShape(const QList<Column>& columns)
{
    AddSearchBox()->setToolTip(QStringLiteral("Type to filter the list"));
    AddButtons(Save | New | Delete);
    SetColumns(columns);
    if (Load())
        Caption()->setText(windowTitle().trimmed());
}

QComboBox* frmVCRegister::AddChoice(const char* name, const QString& label)
{
    QComboBox* combo = AddComboBox(name, label);
    InputHelpers::InstallKeyHandler(combo, [](QKeyEvent* e) { return InputHelpers::IsEnter(e); });
    return combo;
}

bool frmVCRegister::Allowed(const QString& key)
{
    if (mdlPermission::IsActionAllowed(key))
        return true;
    MsgBox(mdlPermission::DeniedRight(key), MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

void frmVCRegister::Tell(const QString& message)
{
    if (!message.isEmpty())
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
}

void frmVCRegister::SaveRecord()
{
    if (!Allowed(CurrentId() == 0 ? m_keys.add : m_keys.edit))
        return;
    QString message;
    if (!SaveEntry(CurrentId(), &message)) {
        Tell(message);
        return;
    }
    MsgBox(QStringLiteral("Saved."), MsgButtons::OK, MsgIcon::Information);
    LoadList();
    RegisterForm::NewRecord();
}

void frmVCRegister::DeleteRecord()
{
    if (CurrentId() == 0) {
        Tell(m_texts.selectFirst);
        return;
    }
    if (!Allowed(m_keys.manage))
        return;
    if (MsgBox(m_texts.confirm.arg(ShownName()), MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Confirm Delete"))
        != MsgResult::Yes)
        return;
    QString message;
    if (!DeleteEntry(CurrentId(), &message)) {
        Tell(message);
        return;
    }
    MsgBox(QStringLiteral("Deleted."), MsgButtons::OK, MsgIcon::Information);
    LoadList();
    RegisterForm::NewRecord();
}

bool frmVCRegister::OnFormKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        LoadList();
        return true;
    }
    // These screens have no delete key.
    return event->key() == Qt::Key_D && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}
