#include "widgets/FormLook.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace FormLook;

namespace {

struct LookForm {
    QWidget form;
    QLabel* band = nullptr;
    QGroupBox* fraMain = new QGroupBox(&form);
    QLabel* label = new QLabel("Name", fraMain);
    QLineEdit* text = new QLineEdit(fraMain);
    QCheckBox* check = new QCheckBox(fraMain);
    QRadioButton* option = new QRadioButton(fraMain);
    QDateEdit* date = new QDateEdit(fraMain);

    explicit LookForm(bool withBand)
    {
        if (withBand) {
            band = new QLabel("RECEIPT", &form);
            band->setObjectName("lblFormCaption");
        }
        option->setFont(QFont(option->font().family(), 15));
    }
};

QColor Background(const QWidget* w, QPalette::ColorRole role = QPalette::Base)
{
    return w->palette().color(role);
}

} // namespace

TEST(FormLookTest, ThemeStylesEachKindAndIsStableWhenRepeated)
{
    for (const bool withBand : {true, false}) {
        LookForm f(withBand);
        ApplyFormTheme(&f.form);
        const QRect bandGeometry = f.band ? f.band->geometry() : QRect();
        ApplyFormTheme(&f.form);
        EXPECT_EQ(Background(&f.form, QPalette::Window), QColor(244, 244, 244));
        if (f.band) {
            EXPECT_EQ(Background(f.band, QPalette::Window), QColor(153, 102, 0));
            EXPECT_EQ(f.band->palette().color(QPalette::WindowText), QColor(Qt::white));
            EXPECT_EQ(f.band->font().pointSize(), 14);
            EXPECT_TRUE(f.band->font().bold());
            EXPECT_EQ(f.band->geometry(), bandGeometry);
        }
        EXPECT_FALSE(f.label->autoFillBackground());
        EXPECT_EQ(f.label->palette().color(QPalette::WindowText), QColor(50, 50, 50));
        EXPECT_EQ(f.label->font().pointSize(), 9);
        EXPECT_TRUE(f.label->font().bold());
        EXPECT_EQ(Background(f.text), QColor(Qt::white));
        EXPECT_EQ(f.text->palette().color(QPalette::Text), QColor(30, 30, 30));
        EXPECT_EQ(f.check->font().pointSize(), 8);
        EXPECT_EQ(Background(f.fraMain, QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(f.option->font().pointSize(), 15);
        EXPECT_FALSE(f.date->testAttribute(Qt::WA_SetPalette));
    }
}

TEST(FormLookTest, StyleChangesOnlyBackgroundAndFontFace)
{
    LookForm f(true);
    f.label->setFont(QFont("Courier", 11));
    const QFont optionFont = f.option->font();
    ApplyFormStyle(&f.form);
    EXPECT_EQ(Background(&f.form, QPalette::Window), QColor(235, 235, 235));
    EXPECT_EQ(f.label->font().family(), UiFontFamily());
    EXPECT_EQ(f.label->font().pointSize(), 11);
    EXPECT_EQ(f.option->font(), optionFont);
}

TEST(FormLookTest, FocusHighlightSelectsTextAndEndsWhite)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* memo = new QPlainTextEdit("two\nlines", &form);
    auto* combo = new QComboBox(&form);
    auto* other = new QLineEdit(&form);
    for (QWidget* w : QList<QWidget*>{memo, combo, other}) {
        layout->addWidget(w);
        InstallFocusHighlight(w);
    }
    QPalette yellow = combo->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    combo->setPalette(yellow);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    memo->setFocus();
    EXPECT_EQ(Background(memo), QColor(235, 225, 255));
    EXPECT_EQ(memo->textCursor().selectedText().size(), QString("two\nlines").size());
    combo->setFocus();
    EXPECT_EQ(Background(memo), QColor(Qt::white));
    EXPECT_EQ(Background(combo), QColor(235, 225, 255));
    other->setFocus();
    EXPECT_EQ(Background(combo), QColor(Qt::white));
}
