#pragma once
// Keyboard and input helpers shared by the forms: rules for typed characters, Enter
// and focus movement, upper-casing and the form shortcuts.
//
// A form hooks them in with InstallKeyPreview (the form sees every key press of its
// controls before they do) and calls the hooks it wants from its handler, e.g.
//   InstallKeyPreview(this, [this](QKeyEvent* e) {
//       return UpperCaseKeyPress(this, e) || HandleEnterAsTab(this, e) || HandleFormShortcuts(this, e);
//   });
// Handlers return true when they consumed the key.
#include <QString>
#include <functional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace InputHelpers {

using KeyHandler = std::function<bool(QKeyEvent* event)>;
// Enter on a focused push button of the form presses it before the handler sees keys.
void InstallKeyPreview(QWidget* form, KeyHandler handler);
void InstallKeyHandler(QWidget* control, KeyHandler handler);
// Called with true when the control gets the focus and false when it loses it;
// switching windows and opening popups do not count.
void InstallFocusHandler(QWidget* control, std::function<void(bool focused)> handler);
// The same test for a form's own event filter: true when `event` is such a change.
bool IsFocusChange(const QEvent* event, bool* focused);

// The character a key press types, as the rules below see it (Backspace 8, Enter 13);
// 0 for keys that type none (arrows, Tab, Esc, Ctrl or Alt combinations).
int TypedChar(const QKeyEvent* event);
bool IsEnter(const QKeyEvent* event);

// Rules for typed characters: each returns the character, or 0 to drop it.
int FilterDigitKey(int key); // digits and Backspace; integer fields use it too
// Number boxes take every character of a written number (digits of any script, points,
// commas, signs), never one dropped from the middle of a number; the reader decides on the
// whole text, and InstallKeyRule has it read when the box is left.
int FilterNumericKey(int key, const QString& text); // drops Enter
int FilterDecimalKey(int key, const QString& text); // keeps Enter
// Digits, Backspace, blanks, hyphens and one leading plus of an international number.
int FilterPhoneKey(int key, const QString& text);
int SuppressEnterKey(int key);
using KeyRule = std::function<int(int key, const QString& text)>;
// A money box's rule: FilterNumericKey, so a negative amount reaches the reader, which
// refuses it, instead of losing its sign.
KeyRule MoneyKeyRule(const QLineEdit* box);
// Applies a rule to what is typed into a text box or combo box; a character it drops is
// refused visibly (RefuseKey), never rewritten. A number box's whole text is read by
// AmountText when the box is left, and a text that is no number refused at the box with
// the reader's reason (the box keeps what was typed; the screen's save refuses it too).
void InstallKeyRule(QWidget* control, KeyRule rule);
// Tells at the control that the character it was given cannot be typed there.
void RefuseKey(QWidget* control, int key);
// Tells at the control, with a beep and a tip under it, what it refused.
void TellRefusal(QWidget* control, const QString& text);

// Enter and focus.
void FocusNextControl(QWidget* form);
bool MoveNextOnEnter(QWidget* form, const QKeyEvent* event);
bool RequireNumericOnEnter(QWidget* form, QLineEdit* box, const QKeyEvent* event);
bool HandleEnterAsTab(QWidget* form, const QKeyEvent* event);
void FocusFirstInput(QWidget* form);   // tab-stop flag not required
void FocusFirstControl(QWidget* form); // tab stops only

// Case.
bool IsCaseExemptField(const QWidget* control); // by name; masked boxes and multi-line boxes too
void KeepCase(QWidget* control);                 // exempt whatever its name
bool UpperCaseKeyPress(QWidget* form, const QKeyEvent* event);
void UpperCaseTextBox(QLineEdit* box);
void SelectAllOnFocus(QWidget* control);

// Ctrl+S, Ctrl+N, Ctrl+D: the form's RecordCommands; F1: FocusFirstInput; Esc: close the form.
bool HandleFormShortcuts(QWidget* form, const QKeyEvent* event);

} // namespace InputHelpers
