#pragma once
// The kinds of control that the shared form procedures know, and the controls of a
// form as they see them: internal parts of composite widgets (the edit box of a
// combo box or date picker, the viewport of a list) are not controls of their own.
#include <QList>

class QWidget;

enum class ControlKind {
    Other,
    TextBox,          // single-line
    MultiLineTextBox,
    ComboBox,
    CheckBox,
    OptionButton,
    CommandButton,
    Frame,
    Label,
    ListView,
    Grid,
    DatePicker,
};

ControlKind KindOf(const QWidget* control);
bool IsTextBox(ControlKind kind); // single-line or multi-line

// Every control of the form, whatever container holds it, in creation order.
QList<QWidget*> FormControls(const QWidget* form);
// The controls that can take the focus, in tab order; the index is the tab position.
QList<QWidget*> TabOrder(QWidget* form);
// The control of the form that holds the focus, or nullptr.
QWidget* ActiveControl(QWidget* form);
