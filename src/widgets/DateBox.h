#pragma once
// The program's date box: a day, month and year box with its calendar. Typing a date
// into a box just entered fills it from the day on, wherever the caret was left or
// the click put it, so a whole typed date (15/03/1980) is the date kept.
#include <QDateEdit>

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_entered = false; // focused, and nothing typed since
    bool m_movedOn = false; // the last digit filled its part and the box went to the next
};
