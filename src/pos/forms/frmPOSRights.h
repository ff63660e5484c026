#pragma once
// The counter's commands test their action key first and refuse with "No permission".
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"

inline bool PermittedAtCounter(const QString& actionKey)
{
    if (mdlPermission::IsActionAllowed(actionKey))
        return true;
    MsgBox(QStringLiteral("No permission"), MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}
