/*
 * Proposes today, reads the answer through TypedDate::ReadDate and returns the same empty result
 * for Cancel and for unreadable text, which the user has already been told about, so callers just
 * stop.
 */
#include "DayPrompt.h"
#include "core/base/MsgBox.h"
#include "core/base/TypedDate.h"

namespace DayPrompt {

std::optional<QDate> AskDay(const QString& prompt, const QString& title)
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    bool accepted = false;
    const QString typed = InputBox(prompt, title, QDate::currentDate().toString(format), &accepted);
    if (!accepted)
        return std::nullopt;
    QString refusal;
    const QDate day = TypedDate::ReadDate(typed, &refusal);
    if (!day.isValid()) {
        MsgBox(QStringLiteral("Enter the day as dd/MM/yyyy"), MsgButtons::OK, MsgIcon::Exclamation);
        return std::nullopt;
    }
    return day;
}

} // namespace DayPrompt
