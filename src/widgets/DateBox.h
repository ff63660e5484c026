#pragma once
// The program's date box: a day, month and year box with its calendar. Typing a date
// into a box just entered fills it from the day on, wherever the caret was left or
// the click put it, so a whole typed date (15/03/1980) is the date kept. A typed date
// that does not exist (31/02/2000) is refused where it was typed and the box keeps the
// date it had, never a day moved to fit the month.
#include <QDateEdit>

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The day typed, when the month or year typed after it moved it to fit: put back once
    // the date exists, refused once the year is typed or the box is left.
    void KeepTypedDay(int section, int dayBefore);
    void RefuseTypedDate();

    bool m_entered = false; // focused, and nothing typed since
    bool m_movedOn = false; // the last digit filled its part and the box went to the next
    QDate m_before;         // the date the box had when typing began
    int m_typedDay = 0;     // the day typed that the month or year moved; 0 when none
};
