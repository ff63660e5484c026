#pragma once
// The program's date box: a day, month and year box with its calendar, typed into
// through DateTyping (a date typed is taken whole, an impossible one refused).
#include <QDateEdit>

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
};
