#pragma once
// Amounts read from a screen's boxes, each box's whole text through AmountText (an empty box
// is 0). A text that is no number, or one too large for money, is never read as 0 or as the
// number it begins with: the reader remembers the first box that held one and why, and the
// screen asks Refused before it saves, which tells the reason and puts the cursor there. An
// amount of a sign the reader does not take (negative, unless told Any) is refused the same way.
#include "core/db/TypedAmount.h"
#include <QString>

class QLineEdit;

class BoxAmounts {
public:
    explicit BoxAmounts(TypedAmount::Separators separators = TypedAmount::Separators::Kept,
                        TypedAmount::Sign sign = TypedAmount::Sign::ZeroOrAbove);

    // The box's amount; 0 for one refused, which is remembered.
    Currency operator()(QLineEdit* box);
    // The same for a text that is no box's (an answer typed into a prompt).
    Currency operator()(const QString& text);
    // True after telling why an amount was refused (exclamation icon), or `message` where
    // the reader gave no reason.
    bool Refused(const QString& message = QStringLiteral("Please enter a valid amount.")) const;

private:
    TypedAmount::Separators m_separators;
    TypedAmount::Sign m_sign;
    bool m_refused = false;
    QString m_reason;
    QLineEdit* m_box = nullptr;
};
