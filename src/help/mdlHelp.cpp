#include "mdlHelp.h"

namespace mdlHelp {

// The welcome tour is not built yet.
void ShowWelcomeTourAtLogin() {}

} // namespace mdlHelp
