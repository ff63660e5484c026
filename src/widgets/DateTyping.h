#pragma once
// Typing into a date box. A digit, whatever key came before and wherever the caret was,
// starts a typed date that the box shows as typed and reads whole (core/base/TypedDate, in
// the order of the box's format); a year of two digits is shown whole. The date is kept once
// it is whole; a date that does not exist, or text left that is no whole date, is refused
// with its reason and the box keeps the date it had. Backspace or Delete on a box not being
// typed into starts anew from empty; a box that may hold no date (its special value text
// shown at its lowest date) is left empty so. The arrow keys and the calendar work as the box's own.
#include <QDateTime>
#include <QObject>
#include <QString>

class QDateTimeEdit;
class QKeyEvent;

class DateTyping : public QObject {
public:
    // Typing into `box` goes through this from now on; `box` owns it.
    static void Install(QDateTimeEdit* box);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DateTyping(QDateTimeEdit* box);

    bool KeyPress(QKeyEvent* event);
    // Shows the typed text and keeps what it reads so far; true once the last part is full.
    bool Show();
    // Ends the typing: the date read is kept, or refused and the date before put back;
    // the refusal is told once the focus has moved when the box is being left.
    void Finish(bool leaving = false);
    void Cancel();
    bool MayBeEmpty() const;

    QDateTimeEdit* m_box;
    bool m_typing = false;
    QString m_typed;
    QDateTime m_before;
};
