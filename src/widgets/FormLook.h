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
// The look the form's design names: the lighter one for the screens that draw their own
// colours (LoadsWithStyle of the form's objectName), the full one for every other. The
// caption band keeps its band look either way.
void ApplyOwnLook(QWidget* form);
bool LoadsWithStyle(const QString& formName);

// `caption` with every "&" that marks no shortcut (one followed by anything but a
// letter or digit, as in " & ") doubled, so a button or frame shows it as text.
QString AmpersandsAsText(const QString& caption);
// Applies AmpersandsAsText to the captions of the form's buttons, check boxes, option
// buttons, frames and tabs; both looks do so.
void ShowAmpersandsAsText(QWidget* form);
// A menu caption is stored as a button takes it ("&&" for one "&"); a list shows it as text.
QString MenuCaptionAsText(const QString& stored);

void HighlightControl(QWidget* control);   // and selects a text box's whole text
void UnhighlightControl(QWidget* control); // back to white
// Highlights the control while it holds the focus.
void InstallFocusHighlight(QWidget* control);

// "Segoe UI" where the machine has it, else the platform's own UI font.
QString UiFontFamily();
QFont UiFont(int pointSize, bool bold = false);

} // namespace FormLook
