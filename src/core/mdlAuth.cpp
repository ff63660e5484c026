/*
 * Opens gConn from the installation settings; faulty settings or a failed connection each end in
 * one message box.
 */
#include "mdlAuth.h"
#include "core/base/InstallSettings.h"
#include "core/base/MsgBox.h"

namespace mdlAuth {

void OpenConnection()
{
    const InstallSettings& install = CurrentInstall();
    if (!install.error.isEmpty()) {
        MsgBox(install.error);
        return;
    }
    QString error;
    if (!gConn.Open(install.connection, &error))
        MsgBox(error);
}

} // namespace mdlAuth
