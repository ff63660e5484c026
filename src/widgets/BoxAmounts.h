#pragma once
// Amounts read from a screen's boxes, each box's whole text through AmountText (an empty box
// is 0; the box itself told the reader's reason when it was left). A text that is no number,
// or one too large for money, is never read as 0 or as the number it begins with: the reader
// remembers the first box that held one, and the screen asks Refused before it saves, which
// shows the reader's reason and puts the cursor there. A reader given a sign refuses an
// amount of another sign with its reason, never turning it positive.
#include "core/db/TypedAmount.h"
#include <QString>

class QLineEdit;

class BoxAmounts {
public:
    explicit BoxAmounts(TypedAmount::Separators separators = TypedAmount::Separators::Kept,
                        TypedAmount::Sign sign = TypedAmount::Sign::Any);

    // The box's amount; 0 for one refused, which is remembered.
    Currency operator()(QLineEdit* box);
    // The same for a text that is no box's (an answer typed into a prompt).
    Currency operator()(const QString& text);
    // A count typed into the box (shares, heirs): a fraction is refused with its reason,
    // never rounded to another count.
    qint64 Whole(QLineEdit* box);
    // Money typed into the box or a prompt: more decimals than money keeps (2) are refused
    // with their reason, never stored beyond what every page shows.
    Currency Money(QLineEdit* box);
    Currency Money(const QString& text);
    // True after showing the first refusal's reason (exclamation icon) when an amount was
    // refused; `message` when the reader gave none.
    bool Refused(const QString& message = QStringLiteral("Please enter a valid amount.")) const;

private:
    TypedAmount::Separators m_separators;
    TypedAmount::Sign m_sign;
    bool m_refused = false;
    QString m_reason;
    QLineEdit* m_box = nullptr;
};
