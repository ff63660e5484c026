#pragma once
// The user's actions: from one click or key press to the next. A lost connection is told once
// an action and tried again at the next one, never over and over within one.
#include <QtGlobal>

namespace UserActions {

// The action under way; a click or key press outside a box shown by it starts the next.
quint64 Current();
// Starts the next action where no user presses keys (a load run's clerk, a test's step).
void StartNext();
// Watches the application's clicks and key presses, once there is an application.
void Watch();

// While one lives, clicks and key presses belong to the action that showed a box.
class BoxShown {
public:
    BoxShown();
    ~BoxShown();
    BoxShown(const BoxShown&) = delete;
    BoxShown& operator=(const BoxShown&) = delete;

private:
    bool m_outer;
};

} // namespace UserActions
