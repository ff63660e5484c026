#pragma once
// Number boxes of the settings area's forms: only digits, Backspace and one point can
// be typed; Enter moves on when the text is empty or a number and otherwise says
// "Please enter a valid number.".
class QLineEdit;
class QWidget;

namespace NumericBox {

void Install(QWidget* form, QLineEdit* box);
// The refusal of a text that is no number, with the box's text selected.
void Refuse(QLineEdit* box);

} // namespace NumericBox
