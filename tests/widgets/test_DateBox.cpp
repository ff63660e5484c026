#include "widgets/NamedControls.h"
#include "widgets/OptionalDateEdit.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// How the user comes into the box before typing.
enum class Entry { Tab, Click, Focus, Window };

class DateBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        before = new QLineEdit(&form);
        picker = NamedControls::MakeDatePicker(&form, "dtpFrom");
        dob = NamedControls::MakeNamed<OptionalDateEdit>(&form, "dtDOB");
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(before);
        layout->addWidget(picker);
        layout->addWidget(dob);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void Enter(QDateEdit* box, Entry entry)
    {
        before->setFocus(Qt::OtherFocusReason);
        switch (entry) {
        case Entry::Tab:
            QWidget::setTabOrder(before, box);
            QTest::keyClick(before, Qt::Key_Tab);
            break;
        case Entry::Click: // on the month, where a click leaves the caret
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 4, box->height() / 2));
            break;
        case Entry::Focus:
            box->setFocus(Qt::MouseFocusReason);
            break;
        case Entry::Window: // the click that brought the window back put the caret there
            box->setFocus(Qt::ActiveWindowFocusReason);
            break;
        }
        ASSERT_EQ(QApplication::focusWidget(), box);
    }

    QWidget form;
    QLineEdit* before = nullptr;
    QDateEdit* picker = nullptr;
    OptionalDateEdit* dob = nullptr;
};

} // namespace

TEST_F(DateBoxTest, ADateTypedIntoAnyDateBoxIsTheDateKept)
{
    const struct {
        const char* typed;
        QDate kept;
    } cases[] = {
        {"15/03/1980", {1980, 3, 15}}, {"15031980", {1980, 3, 15}}, {"01-04-2026", {2026, 4, 1}},
        {"1/3/1980", {1980, 3, 1}},    {"31.12.1999", {1999, 12, 31}}, {"15/03/1960", {1960, 3, 15}},
    };
    for (const Entry entry : {Entry::Tab, Entry::Click, Entry::Focus, Entry::Window})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.typed << " entered by " << int(entry));
            picker->setDate(QDate(2026, 12, 29));
            Enter(picker, entry);
            QTest::keyClicks(picker, QString::fromLatin1(c.typed));
            EXPECT_EQ(picker->date().toString(Qt::ISODate), c.kept.toString(Qt::ISODate));
            dob->SetDate({});
            Enter(dob, entry);
            QTest::keyClicks(dob, QString::fromLatin1(c.typed));
            EXPECT_EQ(dob->Date().toString(Qt::ISODate), c.kept.toString(Qt::ISODate));
        }
    // A day alone changes the day alone.
    picker->setDate(QDate(2026, 12, 29));
    Enter(picker, Entry::Focus);
    QTest::keyClicks(picker, QStringLiteral("15"));
    EXPECT_EQ(picker->date().toString(Qt::ISODate), "2026-12-15");
}

TEST_F(DateBoxTest, AnImpossibleTypedDateIsRefusedAndTheBoxKeepsItsDate)
{
    const struct {
        const char* typed;
        const char* kept;
        bool refused;
    } cases[] = {
        {"31/02/2000", "2026-12-29", true}, {"29/02/2001", "2026-12-29", true}, {"31/04/1999", "2026-12-29", true},
        // A day the month allows only in the year typed after it.
        {"29/02/2000", "2000-02-29", false}, {"31/01/2000", "2000-01-31", false},
    };
    for (const Entry entry : {Entry::Tab, Entry::Window})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.typed << " entered by " << int(entry));
            picker->setDate(QDate(2026, 12, 29));
            Enter(picker, entry);
            QToolTip::hideText();
            QTest::keyClicks(picker, QString::fromLatin1(c.typed));
            EXPECT_EQ(picker->date().toString(Qt::ISODate), c.kept);
            EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(),
                      c.refused ? QString::fromLatin1(c.typed) + " is no date" : QString());
            dob->SetDate(QDate(2026, 12, 29));
            Enter(dob, entry);
            QTest::keyClicks(dob, QString::fromLatin1(c.typed));
            EXPECT_EQ(dob->Date().toString(Qt::ISODate), c.kept);
        }
}
