#pragma once
// A screen a role may open only to look at says so, where its commands would stand: "Look only: "
// and what a change needs, naming who may. The screen shows none of the commands it cannot do.
#include <QString>

class QLabel;
class QWidget;

namespace LookOnlyNote {

// lblLookOnly, word-wrapped: "Look only: " + `why`.
QLabel* Make(QWidget* parent, const QString& why);
// The note of a screen whose changes need `actionKey`: "Look only: Changing this needs the right
// ... Ask a user with the role ...".
QLabel* ForRight(QWidget* parent, const QString& actionKey);

} // namespace LookOnlyNote
