#pragma once
// A business is made whole in one transaction, whichever road makes it: its heads, payment
// methods, number series and settings are the one seeding of a sign-up. A desk of an older
// release makes less (the register of 5.25.6 none of them, the sign-up of 5.25.4 a chart
// without the heads added since), which the database cannot seed as the program does; so it
// refuses such a business as it is written, naming the release the database asks for.
#include <QString>

namespace mdlOlderTenantRows {

// The refusals the older desk is shown.
QString RegisterRefusal();
QString SignupRefusal();

// The refusing triggers, where missing or naming another release.
void EnsureTriggers();

} // namespace mdlOlderTenantRows
