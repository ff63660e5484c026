/*
 * A date edit with a calendar popup, shown as dd/MM/yyyy, whose keys pass through DateTyping.
 */
#include "DateBox.h"
#include "widgets/DateTyping.h"

DateBox::DateBox(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTyping::Install(this);
}
