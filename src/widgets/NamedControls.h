#pragma once
// Builders of controls that carry their name from the form's layout (tests and key
// handling find controls by objectName).
#include "widgets/DateBox.h"
#include "widgets/FormLook.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <initializer_list>

namespace NamedControls {

template <typename T>
T* MakeNamed(QWidget* parent, const char* name)
{
    auto* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A captioned control (label, button, frame).
template <typename T>
T* MakeNamed(QWidget* parent, const char* name, const QString& text)
{
    auto* control = new T(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// pointSize 0 keeps the default size.
inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = {}, int pointSize = 0,
                         bool bold = false)
{
    auto* label = MakeNamed<QLabel>(parent, name, text);
    if (pointSize > 0 || bold)
        label->setFont(FormLook::UiFont(pointSize > 0 ? pointSize : label->font().pointSize(), bold));
    return label;
}

// Enter in a text box must not press it.
inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, bool bold = false)
{
    auto* button = MakeNamed<QPushButton>(parent, name, caption);
    button->setAutoDefault(false);
    if (bold) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    return button;
}

inline QLineEdit* MakeTextBox(QWidget* parent, const char* name, bool masked = false)
{
    auto* box = MakeNamed<QLineEdit>(parent, name);
    if (masked)
        box->setEchoMode(QLineEdit::Password);
    return box;
}

// A text box holding `text`, highlighted while it has the focus.
inline QLineEdit* MakeEntryBox(QWidget* parent, const char* name, const QString& text = {})
{
    QLineEdit* box = MakeTextBox(parent, name);
    box->setText(text);
    FormLook::InstallFocusHighlight(box);
    return box;
}

inline QComboBox* MakeChoice(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = MakeNamed<QComboBox>(parent, name);
    combo->addItems(items);
    return combo;
}

// A date box with its calendar; an invalid `date` keeps the box's own.
inline QDateEdit* MakeDatePicker(QWidget* parent, const char* name, const QDate& date = {})
{
    auto* picker = MakeNamed<DateBox>(parent, name);
    if (date.isValid())
        picker->setDate(date);
    return picker;
}

// A label named `labelName` and then its control, in a row of fields.
inline void AddLabelledField(QBoxLayout* row, QWidget* parent, const char* labelName, const QString& caption,
                             QWidget* control, int stretch = 0)
{
    row->addWidget(MakeLabel(parent, labelName, caption));
    row->addWidget(control, stretch);
}

struct GridField {
    const char* caption;
    QWidget* control;
};

// The layout of an entry frame: the fields in two columns of caption and control, filled
// row by row, and the buttons right-aligned on the row under them. The two control
// columns share the width as `leftStretch` to `rightStretch`.
inline void LayOutFieldGrid(QWidget* frame, const QList<GridField>& fields, const QList<QWidget*>& buttons,
                            int leftStretch, int rightStretch)
{
    auto* grid = new QGridLayout(frame);
    int index = 0;
    for (const GridField& field : fields) {
        grid->addWidget(new QLabel(QString::fromLatin1(field.caption), frame), index / 2, (index % 2) * 2);
        grid->addWidget(field.control, index / 2, (index % 2) * 2 + 1);
        ++index;
    }
    grid->setColumnStretch(1, leftStretch);
    grid->setColumnStretch(3, rightStretch);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    for (QWidget* button : buttons)
        buttonRow->addWidget(button);
    grid->addLayout(buttonRow, (index + 1) / 2, 0, 1, 4);
}

} // namespace NamedControls
