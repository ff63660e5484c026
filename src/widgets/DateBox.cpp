#include "DateBox.h"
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
    if (event->reason() != Qt::PopupFocusReason)
        m_entered = true;
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool digit = !text.isEmpty() && text.at(0).isDigit();
    const bool separator = text.size() == 1 && QStringLiteral("/-. ").contains(text.at(0));
    if (std::exchange(m_entered, false) && digit)
        setSelectedSection(sectionAt(0));
    // The box moved on by itself when the part before was full: the typed separator is
    // that same step and must not skip the next part.
    if (separator && std::exchange(m_movedOn, false)) {
        event->accept();
        return;
    }
    const int section = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_movedOn = digit && currentSectionIndex() != section;
}
