#include "BoxAmounts.h"
#include "widgets/FormPrompts.h"
#include <QLineEdit>

BoxAmounts::BoxAmounts(TypedAmount::Separators separators) : m_separators(separators) {}

Currency BoxAmounts::operator()(QLineEdit* box)
{
    const bool before = m_refused;
    const Currency amount = (*this)(box->text());
    if (m_refused && !before)
        m_box = box;
    return amount;
}

Currency BoxAmounts::operator()(const QString& text)
{
    const std::optional<Currency> amount = TypedAmount::Leading(text, m_separators);
    m_refused = m_refused || !amount;
    return amount.value_or(Currency());
}

bool BoxAmounts::Refused(const QString& message) const
{
    if (!m_refused)
        return false;
    FormPrompts::Warn(message);
    if (m_box) {
        m_box->setFocus();
        m_box->selectAll();
    }
    return true;
}
