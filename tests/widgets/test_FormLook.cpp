/*
 * Applies the looks to small hand-made forms and reads palettes, fonts, geometry and captions back
 * from the widgets. LookForm supplies a form with widgets of several kinds, with or without a
 * title band, and Background reads one palette colour. The looks are checked one at a time, chosen
 * by form name, and run in succession to show that a repeat changes nothing; the focus highlight
 * needs a shown, active window and is tested on a form of its own.
 */
#include "widgets/FormLook.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace FormLook;

namespace {

struct LookForm {
    // Must stay the first member: initializers run in declaration order, and the widgets below
    // take &form or fraMain as parent. The form also owns them, which is why the pointers are raw.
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
        // A size set by hand, so the tests can tell whether a look touched the option button: 15
        // has to survive.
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
        // Taken between the two passes, so a band that is moved or resized by the repeat is
        // caught.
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
        // Qt sets this attribute when a widget is given a palette of its own; false means the
        // theme left the date box's colours alone.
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

TEST(FormLookTest, EachFormTakesTheLookItsDesignNamesAndKeepsItsBand)
{
    const struct {
        const char* formName;
        QColor background;
        QColor labelText; // the designed title colour survives only the light style
    } cases[] = {
        {"frmWarehouse", QColor(235, 235, 235), QColor(Qt::white)},
        {"frmAccountHead", QColor(244, 244, 244), QColor(50, 50, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formName);
        LookForm f(true);
        // Named before ApplyOwnLook runs, as the name is the only difference between the two forms
        // and so decides the look.
        f.form.setObjectName(c.formName);
        QPalette white = f.label->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        f.label->setPalette(white);
        f.label->setFont(QFont(f.label->font().family(), 14));
        ApplyOwnLook(&f.form);
        EXPECT_EQ(Background(&f.form, QPalette::Window), c.background);
        EXPECT_EQ(f.label->palette().color(QPalette::WindowText), c.labelText);
        // The expected text colour also tells which look ran: white means the light one, which
        // keeps the 14 set above, otherwise the theme brings the size to 9.
        EXPECT_EQ(f.label->font().pointSize(), c.labelText == QColor(Qt::white) ? 14 : 9);
        EXPECT_EQ(Background(f.band, QPalette::Window), QColor(153, 102, 0));
        EXPECT_EQ(f.band->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
}

TEST(FormLookTest, AnAmpersandThatMarksNoLetterIsShownAsText)
{
    // In Qt captions a single & underlines the next letter and && shows one &. So an & before a
    // space or at the end is doubled, while &Save, P&L and an existing && stay as they are.
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"COMPANY & OWNER INFORMATION", "COMPANY && OWNER INFORMATION"},
        {"  STEP 3: PREVIEW & IMPORT  ", "  STEP 3: PREVIEW && IMPORT  "},
        {"Batches && Expiry", "Batches && Expiry"}, // already one "&"
        {"&Save", "&Save"},                         // a shortcut stays one
        {"P&L", "P&L"},
        {"Donor &", "Donor &&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmpersandsAsText(c.caption), c.shown) << c.caption;

    // Both looks pass over the form's captions, and a second pass changes nothing.
    LookForm f(false);
    auto* button = new QPushButton(" Family & Year ", f.fraMain);
    f.fraMain->setTitle("Donor & Beneficiary Numbers");
    // The first pass doubles the &, so the second meets && and has to leave it; doubling again
    // would give &&&&.
    ApplyFormStyle(&f.form);
    ApplyFormTheme(&f.form);
    EXPECT_EQ(button->text(), " Family && Year ");
    EXPECT_EQ(f.fraMain->title(), "Donor && Beneficiary Numbers");
    EXPECT_EQ(MenuCaptionAsText("Batches && Expiry"), "Batches & Expiry");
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
    // Yellow shows that the highlight ends in white and does not restore the earlier colour.
    QPalette yellow = combo->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    combo->setPalette(yellow);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    memo->setFocus();
    EXPECT_EQ(Background(memo), QColor(235, 225, 255));
    // selectedText() holds a paragraph separator where the text has a line feed, so the lengths
    // are compared, 9 and 9, not the strings.
    EXPECT_EQ(memo->textCursor().selectedText().size(), QString("two\nlines").size());
    combo->setFocus();
    EXPECT_EQ(Background(memo), QColor(Qt::white));
    EXPECT_EQ(Background(combo), QColor(235, 225, 255));
    other->setFocus();
    EXPECT_EQ(Background(combo), QColor(Qt::white));
}
