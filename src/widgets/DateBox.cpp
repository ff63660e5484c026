#include "DateBox.h"
#include "widgets/InputHelpers.h"
#include <QFocusEvent>
#include <QKeyEvent>

DateBox::DateBox(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    QDateEdit::focusInEvent(event);
    // Coming back from the calendar is no new entry. Coming back with the window is: the
    // box then leaves the caret on the year, where a typed date would be refused unseen.
    if (event->reason() != Qt::PopupFocusReason) {
        m_entered = true;
        m_before = date();
        m_typedDay = 0;
    }
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    if (m_typedDay != 0 && event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        RefuseTypedDate();
    QDateEdit::focusOutEvent(event);
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool digit = !text.isEmpty() && text.at(0).isDigit();
    const bool separator = text.size() == 1 && QStringLiteral("/-. ").contains(text.at(0));
    if (std::exchange(m_entered, false) && digit) {
        m_typedDay = 0;
        setSelectedSection(sectionAt(0));
    }
    // The box moved on by itself when the part before was full: the typed separator is
    // that same step and must not skip the next part.
    if (separator && std::exchange(m_movedOn, false)) {
        event->accept();
        return;
    }
    const int section = currentSectionIndex();
    const int dayBefore = date().day();
    QDateEdit::keyPressEvent(event);
    m_movedOn = digit && currentSectionIndex() != section;
    if (digit)
        KeepTypedDay(section, dayBefore);
}

void DateBox::KeepTypedDay(int section, int dayBefore)
{
    const Section typedIn = sectionAt(section);
    if (typedIn == DaySection) {
        m_typedDay = 0;
        return;
    }
    if (m_typedDay == 0 && date().day() != dayBefore)
        m_typedDay = dayBefore;
    if (m_typedDay == 0)
        return;
    const QDate typed(date().year(), date().month(), m_typedDay);
    if (typed.isValid()) {
        m_typedDay = 0;
        setDate(typed);
    } else if (typedIn == YearSection && sectionText(YearSection).size() == 4) {
        RefuseTypedDate();
    }
}

void DateBox::RefuseTypedDate()
{
    const QString typed = QStringLiteral("%1/%2/%3")
                              .arg(m_typedDay, 2, 10, QLatin1Char('0'))
                              .arg(date().month(), 2, 10, QLatin1Char('0'))
                              .arg(date().year());
    m_typedDay = 0;
    setDate(m_before);
    InputHelpers::TellRefusal(this, typed + QStringLiteral(" is no date"));
}
