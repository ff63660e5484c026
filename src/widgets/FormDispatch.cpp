/*
 * Looks up a key in hash indexes built from the tables of FormDispatchTable and carries out the
 * action found. OpenMenuRow tries the menu key first and then falls back to the form name, by way
 * of the toolbar's index if asked. Perform answers false when a target is not registered, and
 * Dispatch turns that, or a missing action, into one message.
 */
#include "FormDispatch.h"
#include "FormDispatchTable.h"
#include "FormRegistry.h"
#include "Workspace.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "services/mdlPermission.h"
#include <QHash>

namespace {

using namespace FormDispatchTable;
using Index = QHash<QString, const Action*>;

// The index points into the rows it is given, so the list must outlive it unchanged; the tables
// are function statics for that reason.
Index BuildIndex(const QList<Row>& rows)
{
    Index index;
    for (const Row& row : rows)
        for (const QString& key : row.keys) {
            // A key belongs to one row; where asserts are compiled out, a repeated key would take
            // the later row's action.
            Q_ASSERT(!index.contains(key));
            index.insert(key, &row.action);
        }
    return index;
}

const Index& MenuIndex()
{
    static const Index index = BuildIndex(MenuRows());
    return index;
}

const Index& MenuKeyIndex()
{
    static const Index index = BuildIndex(MenuKeyRows());
    return index;
}

const Index& ToolbarIndex()
{
    static const Index index = BuildIndex(ToolbarRows());
    return index;
}

bool ShowWorkspace(const Action& action)
{
    if (!FormRegistry::IsRegistered(action.target))
        return false;
    // The value is put into the form's state before the form opens, while the after call needs the
    // opened widget.
    if (!action.variable.isEmpty())
        FormRegistry::State(action.target).insert(action.variable, action.value);
    if (QWidget* form = OpenWorkspaceForm(action.target); form && action.after)
        action.after(form);
    return true;
}

// False when the target is not registered.
bool Perform(const Action& action)
{
    // A refusal returns true: the request has been answered, and false would add the "not
    // registered" message.
    if (action.superOnly && gLoginScope != QLatin1String("SUPER")) {
        MsgBox(mdlPermission::DeniedSuperScope(), MsgButtons::OK, MsgIcon::Exclamation);
        return true;
    }
    switch (action.kind) {
    case Kind::Workspace: return ShowWorkspace(action);
    case Kind::Modal: return FormRegistry::ShowDialog(action.target, nullptr, action.prepare);
    case Kind::Operation: return FormRegistry::RunOperation(action.target, action.argument);
    case Kind::Hint:
        MsgBox(action.target, MsgButtons::OK, MsgIcon::Information);
        return true;
    }
    return false;
}

void Dispatch(const Action* action, const QString& formName)
{
    if (!action || !Perform(*action))
        MsgBox(QStringLiteral("Form not registered : ") + formName);
}

} // namespace

void OpenFormByName(const QString& formName)
{
    const QString key = formName.trimmed().toUpper();
    if (!key.isEmpty())
        Dispatch(MenuIndex().value(key), formName);
}

void NavigateToForm(const QString& formName)
{
    if (const Action* action = ToolbarIndex().value(formName.toUpper()))
        Dispatch(action, formName);
    else
        OpenFormByName(formName);
}

void OpenMenuRow(const QString& menuKey, const QString& formName, bool toolbar)
{
    // The menu key wins over the form name, so SALES_REGISTER opens frmTradeSalesRegister whatever
    // formName says.
    if (const Action* action = MenuKeyIndex().value(menuKey.trimmed().toUpper()))
        Dispatch(action, formName);
    else if (toolbar)
        NavigateToForm(formName);
    else
        OpenFormByName(formName);
}
