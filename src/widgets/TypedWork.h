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
// A screen that only reads (a report): what is typed into it are its filters, never work,
// so Watch leaves it alone.
void LeaveUnwatched(QWidget* form);

} // namespace TypedWork
