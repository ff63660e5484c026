#pragma once
// Builders of controls that carry their name from the form's layout (tests and key
// handling find controls by objectName).
#include "widgets/FormLook.h"
#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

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

inline QComboBox* MakeChoice(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = MakeNamed<QComboBox>(parent, name);
    combo->addItems(items);
    return combo;
}

// A date box with its calendar; an invalid `date` keeps the box's own.
inline QDateEdit* MakeDatePicker(QWidget* parent, const char* name, const QDate& date = {})
{
    auto* picker = MakeNamed<QDateEdit>(parent, name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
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

} // namespace NamedControls
