#include "OptionalDateEdit.h"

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
