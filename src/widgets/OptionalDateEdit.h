#pragma once
// A date box that may hold no date: it then shows blank. Backspace or Delete empties it
// (DateTyping); typing a whole date or the calendar gives it a date again.
#include "DateBox.h"

class OptionalDateEdit : public DateBox {
    Q_OBJECT
public:
    explicit OptionalDateEdit(QWidget* parent = nullptr);

    // Invalid while empty.
    QDate Date() const;
    // An invalid date empties the box.
    void SetDate(const QDate& date);
    bool IsEmpty() const;
};
