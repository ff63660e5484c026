#pragma once
#include <functional>

// Long work tells how far it is now and then, with the work done and the whole, so a screen
// can show it and keep painting; the answer false stops the work there.
using WorkProgress = std::function<bool(int done, int total)>;
