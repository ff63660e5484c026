#include "FormPrompts.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"

namespace FormPrompts {

void Warn(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

void Inform(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
}

void Tell(const QString& message)
{
    if (!message.isEmpty())
        Warn(message);
}

bool Allowed(const QString& actionKey)
{
    if (mdlPermission::IsActionAllowed(actionKey))
        return true;
    Warn(mdlPermission::DeniedRight(actionKey));
    return false;
}

bool Ask(const QString& title, const QString& question)
{
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, title) == MsgResult::Yes;
}

} // namespace FormPrompts
