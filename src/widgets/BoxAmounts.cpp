/*
 * Turns typed text into Currency values and holds back refusals until the screen asks for them.
 * The call operators parse and test the sign, while Whole and Money add a stricter test of the
 * decimals. They share m_refused, which stays set once a read fails; m_reason and m_box describe
 * the first failure. A screen reads its boxes first, then calls Refused, and saves only when that
 * gives false.
 */
#include "BoxAmounts.h"
#include "widgets/FormPrompts.h"
#include <QLineEdit>
#include <QRegularExpression>

BoxAmounts::BoxAmounts(TypedAmount::Separators separators, TypedAmount::Sign sign)
    : m_separators(separators), m_sign(sign)
{
}

Currency BoxAmounts::operator()(QLineEdit* box)
{
    // The state before the read tells whether this box is the first one refused; a later bad box
    // must not replace it.
    const bool before = m_refused;
    const Currency amount = (*this)(box->text());
    if (m_refused && !before)
        m_box = box;
    return amount;
}

Currency BoxAmounts::operator()(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    const QString typed = m_separators == TypedAmount::Separators::Dropped ? QString(text).remove(blanks) : text;
    if (typed.trimmed().isEmpty())
        return Currency();
    Currency value;
    QString reason;
    const std::optional<Currency> amount =
        Currency::Parse(typed, value, &reason) ? std::optional<Currency>(value) : std::nullopt;
    if (!amount && !m_refused)
        m_reason = reason;
    const bool negative = amount && *amount < Currency() && m_sign != TypedAmount::Sign::Any;
    const bool zero = amount && amount->IsZero() && m_sign == TypedAmount::Sign::AboveZero;
    if ((negative || zero) && !m_refused)
        m_reason = (negative ? QStringLiteral("An amount cannot be negative (%1 was typed).")
                             : QStringLiteral("An amount must be above zero (%1 was typed)."))
                       .arg(text.trimmed());
    m_refused = m_refused || !amount || negative || zero;
    // With a sign required, -5 is refused above and comes back as 0, not as 5.
    return negative ? Currency() : amount.value_or(Currency());
}

qint64 BoxAmounts::Whole(QLineEdit* box)
{
    const bool before = m_refused;
    const Currency amount = (*this)(box);
    // 2.5 differs from its rounded value and is refused; 7.00 equals it, and the division below
    // gives 7.
    if (!m_refused && amount.Round(0) != amount) {
        m_reason = QStringLiteral("A whole number is needed here (%1 was typed).").arg(box->text().trimmed());
        m_refused = true;
    }
    if (m_refused && !before)
        m_box = box;
    return m_refused ? 0 : amount.Raw() / Currency::FromUnits(1).Raw();
}

Currency BoxAmounts::Money(QLineEdit* box)
{
    const bool before = m_refused;
    const Currency amount = Money(box->text());
    if (m_refused && !before)
        m_box = box;
    return amount;
}

Currency BoxAmounts::Money(const QString& text)
{
    const bool before = m_refused;
    const Currency amount = (*this)(text);
    if (m_refused || amount.Round(2) == amount)
        return amount;
    if (!before)
        m_reason = TypedAmount::CentsRefusalText(text, amount);
    m_refused = true;
    return Currency();
}

bool BoxAmounts::Refused(const QString& message) const
{
    if (!m_refused)
        return false;
    FormPrompts::Warn(m_reason.isEmpty() ? message : m_reason);
    // No box is kept when the first refused text came from a prompt.
    if (m_box) {
        m_box->setFocus();
        m_box->selectAll();
    }
    return true;
}
