/*
 * Filters the key and focus events of a date box and keeps its own text while a date is being
 * typed. The first digit or erasing key opens a typing session and saves the date held; KeyPress
 * then edits the text, and Show displays it and sets the box when it already reads as a date in
 * range. Finish or Cancel closes the session, the one keeping or refusing the text, the other
 * restoring the saved date.
 */
#include "DateTyping.h"
#include "core/base/TypedDate.h"
#include "widgets/InputHelpers.h"
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

void DateTyping::Install(QDateTimeEdit* box)
{
    // The filter is made a child of the box, so it lives exactly as long as the box needs it.
    box->installEventFilter(new DateTyping(box));
}

DateTyping::DateTyping(QDateTimeEdit* box) : QObject(box), m_box(box) {}

bool DateTyping::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !m_box->isReadOnly())
        return KeyPress(static_cast<QKeyEvent*>(event));
    // A popup taking the focus drops the half-typed text and restores the date; any other loss of
    // focus judges the text as it stands.
    if (event->type() == QEvent::FocusOut && m_typing) {
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            Cancel();
        else
            Finish(true);
    }
    return false;
}

bool DateTyping::KeyPress(QKeyEvent* event)
{
    const QString text = event->text();
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    const bool commandKey = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool digit = !commandKey && c.isDigit();
    const bool erase = !commandKey && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete);
    // Outside a session, other keys go on to the box untouched.
    if (!m_typing) {
        if (!digit && !erase)
            return false;
        m_typing = true;
        m_before = m_box->dateTime();
        m_typed.clear();
    }
    const bool amPm = TypedDate::HasAmPm(m_box->displayFormat()) && QStringLiteral("aApPmM").contains(c);
    if (digit || (!commandKey && (amPm || (!c.isNull() && TypedDate::Separators().contains(c))))) {
        m_typed += c;
        if (Show())
            Finish();
        return true;
    }
    if (erase) {
        // Erasing works from the end of the text, and on an empty text it changes nothing.
        m_typed.chop(1);
        Show();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Escape: Cancel(); return true;
    // Caret keys are swallowed while typing, because characters are added and removed at the end
    // alone.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: break;
    }
    if (!commandKey && c.isPrint()) {
        InputHelpers::RefuseKey(m_box, c.unicode());
        return true;
    }
    Finish(); // Enter, Tab, the arrows up and down, shortcuts: from the date kept
    return false;
}

bool DateTyping::Show()
{
    QString refusal;
    const QString format = m_box->displayFormat();
    const QDateTime value = TypedDate::Read(m_typed, format, m_before, &refusal);
    // A year of two digits may be the start of four: it is read when the typing ends.
    if (value.isValid() && TypedDate::YearWhole(m_typed, format) && value >= m_box->minimumDateTime()
        && value <= m_box->maximumDateTime())
        m_box->setDateTime(value);
    else if (m_typed.isEmpty() && MayBeEmpty())
        m_box->setDateTime(m_box->minimumDateTime());
    if (auto* edit = m_box->findChild<QLineEdit*>()) {
        // Setting the date rewrites the box's text, so the typed text goes in afterwards, with
        // signals blocked to keep the box from reacting to a partial date.
        const QSignalBlocker quiet(edit);
        edit->setText(m_typed);
        edit->setCursorPosition(int(m_typed.size()));
    }
    return TypedDate::Full(m_typed, format);
}

void DateTyping::Finish(bool leaving)
{
    // Clearing the flag first makes a second call do nothing, such as the focus leaving after a
    // full date was already kept.
    if (!std::exchange(m_typing, false))
        return;
    if (m_typed.isEmpty()) {
        m_box->setDateTime(MayBeEmpty() ? m_box->minimumDateTime() : m_before);
        return;
    }
    QString refusal;
    const QDateTime value = TypedDate::Read(m_typed, m_box->displayFormat(), m_before, &refusal);
    // A real date outside the box's range gets its refusal here, since the reading itself is not
    // given the range.
    if (value.isValid() && (value < m_box->minimumDateTime() || value > m_box->maximumDateTime()))
        refusal = QStringLiteral("%1 is outside the dates this box takes").arg(m_typed);
    if (!refusal.isEmpty()) {
        m_box->setDateTime(m_before);
        // A tip shown while the focus moves on is hidden by that move.
        if (leaving)
            QTimer::singleShot(0, m_box, [box = m_box, refusal] { InputHelpers::TellRefusal(box, refusal); });
        else
            InputHelpers::TellRefusal(m_box, refusal);
        return;
    }
    m_box->setDateTime(value);
}

void DateTyping::Cancel()
{
    m_typing = false;
    m_box->setDateTime(m_before);
}

bool DateTyping::MayBeEmpty() const
{
    return !m_box->specialValueText().isEmpty();
}
