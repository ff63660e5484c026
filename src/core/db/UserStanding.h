#pragma once
// A signed-in user saves only while the user stands: beside the business's own standing, every
// commit of a staff session first finds its user there and switched on, so a user an
// administrator deleted or switched off while signed in takes nothing more, and is told why.
#include <QString>

namespace db::UserStanding {

// Why a save of the user's session is refused; empty while the user stands or cannot be read.
QString Refusal(int userId);

} // namespace db::UserStanding
