#pragma once
// The day a book entry stands on, asked in an input box as dd/MM/yyyy with today proposed.
#include <QDate>
#include <QString>
#include <optional>

namespace DayPrompt {

// Nothing on Cancel, and nothing after "Enter the day as dd/MM/yyyy" when the text is no day.
std::optional<QDate> AskDay(const QString& prompt, const QString& title);

} // namespace DayPrompt
