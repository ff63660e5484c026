/*
 * Types dates key by key into live Qt date boxes and checks which date each box keeps and which
 * tooltip explains a refusal. The fixture shows one active window holding a plain line edit and
 * four date boxes; Enter brings focus and caret into a box in one of six ways, and TypeAndLeave
 * then types, moves the focus back to the line edit and returns the tip. The two table-driven
 * tests run their rows under all six entries and reset the box before each run, so no row leans on
 * the one before it.
 */
#include "widgets/DateTyping.h"
#include "widgets/NamedControls.h"
#include "widgets/OptionalDateEdit.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// How the user comes into the box, and what the caret went through, before typing.
enum class Entry { Tab, SelectAllErase, Home, Arrow, ClickYear, Window };
const Entry kEntries[] = {Entry::Tab, Entry::SelectAllErase, Entry::Home, Entry::Arrow, Entry::ClickYear, Entry::Window};

class DateBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        before = new QLineEdit(&form);
        picker = NamedControls::MakeDatePicker(&form, "dtpFrom");
        dob = NamedControls::MakeNamed<OptionalDateEdit>(&form, "dtDOB");
        validFrom = NamedControls::MakeNamed<OptionalDateEdit>(&form, "txtValidFrom");
        // Year first, unlike `departure` below, so bare digits are read in that order here:
        // 20260228 is 28 February 2026, while 15031960 in the picker is 15 March 1960.
        validFrom->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        departure = new QDateTimeEdit(&form);
        departure->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm AP"));
        DateTyping::Install(departure);
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(picker), static_cast<QWidget*>(dob),
                           static_cast<QWidget*>(validFrom), static_cast<QWidget*>(departure)})
            layout->addWidget(w);
        form.resize(420, 260);
        form.show();
        form.activateWindow();
        // Focus only exists in an active window: without this wait QApplication::focusWidget()
        // could be null and the key clicks would prove nothing. A fatal failure in SetUp also
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void Enter(QDateTimeEdit* box, Entry entry)
    {
        before->setFocus(Qt::OtherFocusReason);
        if (entry == Entry::Tab) {
            QWidget::setTabOrder(before, box);
            QTest::keyClick(before, Qt::Key_Tab);
        } else if (entry == Entry::ClickYear) {
            // On the text where the year is, past the day and the month.
            auto* edit = box->findChild<QLineEdit*>();
            // With 29/12/2026 in the box, left(8) is "29/12/20" and the click lands in the middle
            // of the year. Under yyyy-MM-dd the same eight characters are "2026-12-", so there it
            // lands at the day.
            const int x = 4 + edit->fontMetrics().horizontalAdvance(box->text().left(8));
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
        } else {
            box->setFocus(entry == Entry::Window ? Qt::ActiveWindowFocusReason : Qt::MouseFocusReason);
        }
        ASSERT_EQ(QApplication::focusWidget(), box);
        if (entry == Entry::SelectAllErase) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (entry == Entry::Home) {
            QTest::keyClick(box, Qt::Key_Home);
        } else if (entry == Entry::Arrow) {
            QTest::keyClick(box, Qt::Key_Right);
        }
    }
    // Types `typed` into `box` entered by `entry` and leaves it; the tip shown on the way, if any.
    QString TypeAndLeave(QDateTimeEdit* box, Entry entry, const QString& typed)
    {
        Enter(box, entry);
        QToolTip::hideText();
        QTest::keyClicks(box, typed);
        // A tip can come up while typing or on leaving. The first is saved here because the focus
        // change may replace or hide it; the queued events are then run, and a tip visible after
        // leaving takes precedence.
        const QString typedTip = QToolTip::isVisible() ? QToolTip::text() : QString();
        before->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        return QToolTip::isVisible() ? QToolTip::text() : typedTip;
    }

    QWidget form;
    QLineEdit* before = nullptr;
    QDateEdit* picker = nullptr;
    OptionalDateEdit* dob = nullptr;
    OptionalDateEdit* validFrom = nullptr;
    QDateTimeEdit* departure = nullptr;
};

// Makes leftovers visible: a box that took the new day and month but kept the old year would show
// 2026, and a date typed without a time must come out with 08:15 still in place.
const QDateTime kHeld(QDate(2026, 12, 29), QTime(8, 15));

} // namespace

TEST_F(DateBoxTest, ADateTypedWholeIsTheDateKeptWhateverCameBefore)
{
    // Each row is box, keystrokes, date kept. A short year is completed per box, 26 to 2026 in the
    // picker and 60 to 1960 in `dob`; 12:05 AM is 00:05 and 10:30 PM is 22:30; the digits
    // 150319601030 split into 15/03/1960 10:30.
    const struct {
        const char* box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"picker", "15/03/1960", "1960-03-15T08:15:00"},  {"picker", "15031960", "1960-03-15T08:15:00"},
        {"picker", "1/3/1960", "1960-03-01T08:15:00"},    {"picker", "1960-03-15", "1960-03-15T08:15:00"},
        {"picker", "31.12.1999", "1999-12-31T08:15:00"},  {"picker", "30/11/2026", "2026-11-30T08:15:00"},
        {"picker", "29/02/2000", "2000-02-29T08:15:00"},  {"dob", "15/03/1960", "1960-03-15"},
        {"picker", "16/12/26", "2026-12-16T08:15:00"},    {"dob", "15/03/60", "1960-03-15"},
        {"dob", "15031960", "1960-03-15"},                {"dob", "1960-03-15", "1960-03-15"},
        {"validFrom", "2026-02-28", "2026-02-28"},        {"validFrom", "20260228", "2026-02-28"},
        {"validFrom", "2026-2-3", "2026-02-03"},          {"departure", "15/03/1960 10:30 AM", "1960-03-15T10:30:00"},
        {"departure", "15/03/1960 10:30 PM", "1960-03-15T22:30:00"}, {"departure", "150319601030", "1960-03-15T10:30:00"},
        {"departure", "1960-03-15 12:05 AM", "1960-03-15T00:05:00"}, {"departure", "15/03/1960", "1960-03-15T08:15:00"},
    };
    for (const Entry entry : kEntries)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.box << " " << c.typed << " entered by " << int(entry));
            const QString box = QString::fromLatin1(c.box);
            if (box == "picker" || box == "departure") {
                QDateTimeEdit* edit = box == "picker" ? static_cast<QDateTimeEdit*>(picker) : departure;
                edit->setDateTime(kHeld);
                EXPECT_EQ(TypeAndLeave(edit, entry, QString::fromLatin1(c.typed)), QString());
                EXPECT_EQ(edit->dateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")), c.kept);
            } else {
                OptionalDateEdit* edit = box == "dob" ? dob : validFrom;
                for (const QDate& held : {QDate(), kHeld.date()}) {
                    edit->SetDate(held);
                    EXPECT_EQ(TypeAndLeave(edit, entry, QString::fromLatin1(c.typed)), QString());
                    EXPECT_EQ(edit->Date().toString(Qt::ISODate), c.kept);
                }
            }
        }
}

TEST_F(DateBoxTest, AnImpossibleOrPartDateIsRefusedWithItsReasonAndTheBoxKeepsItsDate)
{
    // Two kinds of refusal: a complete text that names no real day or time (29/02/2001, month 13,
    // 13:30 with PM) and a text that stops short, such as 15/03 or the three-digit year in
    // 16/12/202. The reason quotes the text as typed, with or without separators.
    const struct {
        const char* box;
        const char* typed;
        const char* reason;
    } cases[] = {
        {"picker", "31/02/2000", "31/02/2000 is no date"},
        {"picker", "29/02/2001", "29/02/2001 is no date"},
        {"picker", "31041999", "31041999 is no date"},
        {"picker", "2026-02-31", "2026-02-31 is no date"},
        {"picker", "15/03", "15/03 is no whole date (dd/mm/yyyy)"},
        {"picker", "15", "15 is no whole date (dd/mm/yyyy)"},
        {"picker", "16/12/202", "16/12/202 is no whole date (dd/mm/yyyy)"},
        {"validFrom", "2026-02-31", "2026-02-31 is no date"},
        {"validFrom", "2026-13-01", "2026-13-01 is no date"},
        {"departure", "31/02/2000 10:30 AM", "31/02/2000 10:30 AM is no date"},
        {"departure", "15/03/1960 13:30 PM", "15/03/1960 13:30 PM is no time"},
    };
    for (const Entry entry : kEntries)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.box << " " << c.typed << " entered by " << int(entry));
            const QString box = QString::fromLatin1(c.box);
            QDateTimeEdit* edit = box == "picker" ? static_cast<QDateTimeEdit*>(picker)
                : box == "validFrom"             ? static_cast<QDateTimeEdit*>(validFrom)
                                                 : departure;
            edit->setDateTime(kHeld);
            EXPECT_EQ(TypeAndLeave(edit, entry, QString::fromLatin1(c.typed)), QString::fromLatin1(c.reason));
            EXPECT_EQ(edit->dateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")), kHeld.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")));
        }
}

// Types 15/03/1960 in three parts. After "15/03/196" the box must still be empty, not hold the
// year 196, and the last 0 sets the date at once, before the focus leaves.
TEST_F(DateBoxTest, AnOptionalBoxStaysEmptyUntilAWholeDateIsTyped)
{
    for (const Entry entry : kEntries) {
        SCOPED_TRACE(int(entry));
        dob->SetDate({});
        Enter(dob, entry);
        QTest::keyClicks(dob, QStringLiteral("15/0"));
        EXPECT_TRUE(dob->IsEmpty());
        QTest::keyClicks(dob, QStringLiteral("3/196"));
        EXPECT_TRUE(dob->IsEmpty());
        QTest::keyClicks(dob, QStringLiteral("0"));
        EXPECT_EQ(dob->Date(), QDate(1960, 3, 15));
        // Erasing the whole text empties it again.
        QTest::keyClick(dob, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dob, Qt::Key_Delete);
        before->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(dob->IsEmpty());
    }
}

TEST_F(DateBoxTest, AReadOnlyBoxTakesNoTypedDate)
{
    picker->setDate(kHeld.date());
    // Read-only still lets the box take the focus, as Enter asserts, so the keys do reach it and
    // have to be ignored.
    picker->setReadOnly(true);
    Enter(picker, Entry::Tab);
    QTest::keyClicks(picker, QStringLiteral("15/03/1960"));
    before->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(picker->date(), kHeld.date());
}

TEST_F(DateBoxTest, TheArrowKeysStillStepTheDate)
{
    picker->setDate(kHeld.date());
    Enter(picker, Entry::Tab);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->date(), QDate(2026, 12, 30));
    // A date typed, then stepped from.
    QTest::keyClicks(picker, QStringLiteral("15/03/196"));
    // Correcting in mid-text: "15/03/196" less one character is "15/03/19", and "61" makes it
    // 15/03/1961. Up must then step from that date, to the 16th, and not from the 30 December held
    // before.
    QTest::keyClick(picker, Qt::Key_Backspace);
    QTest::keyClicks(picker, QStringLiteral("61"));
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->date(), QDate(1961, 3, 16));
}
