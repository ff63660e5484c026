#pragma once
// The few message boxes every data-entry form puts up, worded and iconed alike.
#include <QString>

namespace FormPrompts {

void Warn(const QString& text);   // exclamation icon
void Inform(const QString& text); // information icon
// A service's refusal or error, when there is one.
void Tell(const QString& message);
// True when the current user may; otherwise the refusal naming the right and who holds it.
bool Allowed(const QString& actionKey);
// A Yes/No question with the question icon; true for Yes.
bool Ask(const QString& title, const QString& question);

} // namespace FormPrompts
