#include "OptionalDateEdit.h"
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The lowest date stands for "none"; it is never a real birth or event date here.
const QDate kEmpty(1752, 9, 14);

} // namespace

OptionalDateEdit::OptionalDateEdit(QWidget* parent) : DateBox(parent)
{
    setMinimumDate(kEmpty);
    setSpecialValueText(QStringLiteral(" "));
    SetDate({});
}

QDate OptionalDateEdit::Date() const
{
    return IsEmpty() ? QDate() : date();
}

void OptionalDateEdit::SetDate(const QDate& value)
{
    setDate(value.isValid() && value > kEmpty ? value : kEmpty);
}

bool OptionalDateEdit::IsEmpty() const
{
    return date() <= kEmpty;
}

void OptionalDateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erase && (IsEmpty() || lineEdit()->selectedText() == lineEdit()->text())) {
        SetDate({});
        return;
    }
    // The calendar of an empty box opens on today, not on the stand-in date.
    if (IsEmpty() && !event->text().isEmpty() && event->text().at(0).isDigit())
        setDate(QDate::currentDate());
    DateBox::keyPressEvent(event);
}
