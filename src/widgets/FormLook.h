#pragma once
// The two shared looks of the forms and the focus highlight of their inputs.
// None of these ever fails: what a control does not have is skipped.
#include <QFont>

class QWidget;

namespace FormLook {

// The full look: background, the caption band lblFormCaption, colours and fonts per
// kind of control. Other kinds (option buttons, pictures, date pickers) keep their look.
void ApplyFormTheme(QWidget* form);
// The lighter look: background and the font face only.
void ApplyFormStyle(QWidget* form);

void HighlightControl(QWidget* control);   // and selects a text box's whole text
void UnhighlightControl(QWidget* control); // back to white
// Highlights the control while it holds the focus.
void InstallFocusHighlight(QWidget* control);

// "Segoe UI" where the machine has it, else the platform's own UI font.
QString UiFontFamily();
QFont UiFont(int pointSize, bool bold = false);

} // namespace FormLook
