/*
 * Takes a notice with its recipient and placeholders, reads none of them, returns true.
 */
#include "mdlVCNotify.h"

namespace mdlVCNotify {

bool DispatchVCNotification(const QString&, int, const QString&, const QString&, const QString&,
                            const mdlNotifyPlaceholders::PlaceholderList&, const mdlVCFamily::AskYesNo&)
{
    return true;
}

} // namespace mdlVCNotify
