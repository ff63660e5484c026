#pragma once
// Typed work on a screen: what the user typed into its boxes that no save (a change
// written to the database since), clearing or reloading has taken up. A watched screen asks before it closes with such work.
class QWidget;

namespace TypedWork {

// From now on `form` notes the boxes typed into, and its closing with typed work in them
// asks first; "No" keeps it open.
void Watch(QWidget* form);
// A box of `form` holds what the user typed and the program has not set since.
bool HasTypedWork(const QWidget* form);
// A document screen whose drop-down lists and check boxes are part of its work (the customer an
// invoice is for): a choice the user makes in one counts as typed, until the program sets the
// box again or a save follows. Called before the screen is watched.
void CountChoicesAsWork(QWidget* form);
// A screen that only reads (a report): what is typed into it are its filters, never work,
// so Watch leaves it alone.
void LeaveUnwatched(QWidget* form);

} // namespace TypedWork
