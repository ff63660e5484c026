#include "widgets/InputHelpers.h"
#include "widgets/TypingPause.h"
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A form with one search box whose searches are noted; Enter is the form's own key (it
// chooses a row in a picker), taken before the box sees it.
class TypingPauseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(form.get());
        box = new QLineEdit(form.get());
        layout->addWidget(box);
        TypingPause::SearchWhenPaused(box, [this](const QString& text) { searches << text; });
        InputHelpers::InstallKeyPreview(form.get(), [this](QKeyEvent* e) {
            if (!InputHelpers::IsEnter(e))
                return false;
            searchedAtEnter = searches;
            return true;
        });
        form->show();
        box->setFocus();
    }

    std::unique_ptr<QWidget> form;
    QLineEdit* box = nullptr;
    QStringList searches;
    QStringList searchedAtEnter;
};

} // namespace

TEST_F(TypingPauseTest, KeysTypedQuicklySearchOnceWhenTheTypingPauses)
{
    QTest::keyClicks(box, QStringLiteral("COLA5"));
    EXPECT_TRUE(searches.isEmpty());
    QTest::qWait(TypingPause::kPauseMs / 2);
    QTest::keyClick(box, Qt::Key_Backspace); // a key within the pause starts it anew
    QTest::qWait(TypingPause::kPauseMs / 2);
    EXPECT_TRUE(searches.isEmpty());
    QTest::qWait(TypingPause::kPauseMs * 2);
    EXPECT_EQ(searches, QStringList{QStringLiteral("COLA")});
}

TEST_F(TypingPauseTest, EnterSearchesAtOnceBeforeTheFormTakesIt)
{
    QTest::keyClicks(box, QStringLiteral("CO"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(searchedAtEnter, QStringList{QStringLiteral("CO")});
    QTest::qWait(TypingPause::kPauseMs * 2); // the waiting search is spent
    EXPECT_EQ(searches, QStringList{QStringLiteral("CO")});

    QTest::keyClick(box, Qt::Key_Return); // nothing waits: Enter is the form's alone
    EXPECT_EQ(searches, QStringList{QStringLiteral("CO")});
}

TEST_F(TypingPauseTest, ATextTheProgramSetsSearchesAtOnce)
{
    box->setText(QStringLiteral("TEA"));
    EXPECT_EQ(searches, QStringList{QStringLiteral("TEA")});
    QTest::keyClick(box, Qt::Key_S);
    box->clear(); // cleared while a search waits: the cleared box's search replaces it
    EXPECT_EQ(searches, (QStringList{QStringLiteral("TEA"), QString()}));
    QTest::qWait(TypingPause::kPauseMs * 2);
    EXPECT_EQ(searches.size(), 2);
}
