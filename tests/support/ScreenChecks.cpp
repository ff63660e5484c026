/*
 * Measures the controls of a screen and reports text that does not fit, ampersands lost as
 * shortcut markers and titles with weak contrast. The public checks collect candidates through
 * Shown, measure them with the small helpers and return one line of text per finding, so an empty
 * list means nothing was found. They only read the widgets and keep no state between calls. Sizes
 * come from the current layout, so the screen must be laid out before a check runs.
 */
#include "ScreenChecks.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <cmath>

namespace ScreenChecks {

namespace {

QString NameOf(const QWidget* w)
{
    // Controls without an object name are reported by their class name.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

template <typename T>
QList<T*> Shown(QWidget* root)
{
    QList<T*> shown;
    for (T* w : root->findChildren<T*>())
        if (w->isVisibleTo(root) && w->width() > 0)
            shown << w;
    return shown;
}

// The text as drawn: "&&" is one "&", a single "&" marks the next letter and is not drawn.
QString DrawnText(const QString& caption)
{
    QString text;
    // Stepping over the marker adds the character after it: "R&&D &Save" becomes "R&D Save". A
    // lone "&" at the end adds nothing.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        else if (caption.at(i) == QLatin1Char('&'))
            continue;
        text += caption.at(i);
    }
    return text;
}

int WidestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The room a button's style leaves for its text (and icon) between its edges.
int ButtonTextRoom(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Check boxes and option buttons have their own content areas, which leave out the indicator.
    if (qobject_cast<QCheckBox*>(button))
        return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width();
    if (qobject_cast<QRadioButton*>(button))
        return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    // The icon shares the content area with the text, with 4 pixels between them: 100 pixels of
    // room and a 16 pixel icon leave 80.
    return button->icon().isNull() ? room : room - button->iconSize().width() - 4;
}

bool HasSwallowedAmpersand(const QString& caption)
{
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        // A null character stands for the end of the text, so a trailing "&" counts as swallowed.
        // "Save & Close" is reported, while "Save && Close" and "&Save" are not.
        const QChar next = i + 1 < caption.size() ? caption.at(i + 1) : QChar();
        if (next == QLatin1Char('&'))
            ++i;
        else if (!next.isLetterOrNumber())
            return true;
    }
    return false;
}

double Luminance(const QColor& colour)
{
    // The channels are made linear before weighting. The three weights add up to 1, so white gives
    // 1 and black 0.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// What is painted behind `w`: the first widget from it up that fills its own background.
QColor BackgroundOf(const QWidget* w)
{
    // The walk stops at the window, so a colour from beyond the label's own window is not used.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(QPalette::Window);
    return w->palette().color(QPalette::Window);
}

} // namespace

QStringList CutTexts(QWidget* root)
{
    constexpr int kTolerance = 1;
    QStringList cut;
    for (QLabel* label : Shown<QLabel>(root)) {
        const QString text = label->text();
        // Wrapped and rich text is passed over, because the width of a single line says nothing
        // about whether it fits.
        if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text) || label->textFormat() == Qt::RichText)
            continue;
        // Only a label with a buddy treats "&" as a marker. An unset indent is negative and counts
        // as 0. Text of 90 with indent 4 and margin 2 needs 90 + 8 + 4 = 102, which is reported at
        // a contents width of 100 because the tolerance is 1.
        const int needed = WidestLine(label->fontMetrics(), label->buddy() ? DrawnText(text) : text)
            + 2 * qMax(label->indent(), 0) + 2 * label->margin();
        if (needed > label->contentsRect().width() + kTolerance)
            cut << QStringLiteral("%1: \"%2\" needs %3 of %4").arg(NameOf(label), text).arg(needed).arg(label->contentsRect().width());
    }
    for (QAbstractButton* button : Shown<QAbstractButton>(root)) {
        // Other kinds of button, such as tool buttons, are not measured.
        if (button->text().isEmpty() || !(qobject_cast<QPushButton*>(button) || qobject_cast<QCheckBox*>(button)
                                          || qobject_cast<QRadioButton*>(button)))
            continue;
        const int needed = WidestLine(button->fontMetrics(), DrawnText(button->text()));
        const int room = ButtonTextRoom(button);
        if (needed > room + kTolerance)
            cut << QStringLiteral("%1: \"%2\" needs %3 of %4").arg(NameOf(button), button->text()).arg(needed).arg(room);
    }
    for (QGroupBox* frame : Shown<QGroupBox>(root)) {
        if (frame->title().isEmpty())
            continue;
        const int room = frame->width() - 2 * frame->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, frame);
        const int needed = frame->fontMetrics().horizontalAdvance(DrawnText(frame->title()));
        if (needed > room + kTolerance)
            cut << QStringLiteral("%1: \"%2\" needs %3 of %4").arg(NameOf(frame), frame->title()).arg(needed).arg(room);
    }
    // Entry boxes: the text a box holds, and a date box's whole date.
    for (QLineEdit* box : Shown<QLineEdit>(root)) {
        // The inner boxes of spin boxes and combo boxes are skipped; spin and date boxes are
        // measured as a whole further down. Password boxes do not show their text as stored.
        if (box->text().isEmpty() || box->echoMode() != QLineEdit::Normal
            || qobject_cast<QAbstractSpinBox*>(box->parentWidget()) || qobject_cast<QComboBox*>(box->parentWidget()))
            continue;
        const QMargins margins = box->textMargins();
        constexpr int kBoxFrame = 6; // the frame and the style's own text margin
        // A box 120 wide without text margins has 120 - 12 = 108 for its text, so a text of 109
        // still passes and one of 110 is reported.
        const int room = box->width() - margins.left() - margins.right() - 2 * kBoxFrame;
        const int needed = box->fontMetrics().horizontalAdvance(box->text());
        if (needed > room + kTolerance)
            cut << QStringLiteral("%1: \"%2\" needs %3 of %4").arg(NameOf(box), box->text()).arg(needed).arg(room);
    }
    for (QAbstractSpinBox* box : Shown<QAbstractSpinBox>(root))
        if (box->width() + kTolerance < box->minimumSizeHint().width())
            cut << QStringLiteral("%1: \"%2\" needs %3 of %4")
                       .arg(NameOf(box), box->text())
                       .arg(box->minimumSizeHint().width())
                       .arg(box->width());
    return cut;
}

QStringList SwallowedAmpersands(QWidget* root)
{
    QStringList swallowed;
    auto check = [&](const QWidget* w, const QString& caption) {
        if (HasSwallowedAmpersand(caption))
            swallowed << QStringLiteral("%1: \"%2\"").arg(NameOf(w), caption);
    };
    for (QAbstractButton* button : Shown<QAbstractButton>(root))
        check(button, button->text());
    for (QGroupBox* frame : Shown<QGroupBox>(root))
        check(frame, frame->title());
    // The texts of all tabs are checked, not just that of the current one.
    for (QTabBar* tabs : Shown<QTabBar>(root))
        for (int i = 0; i < tabs->count(); ++i)
            check(tabs, tabs->tabText(i));
    for (QLabel* label : Shown<QLabel>(root))
        if (label->buddy())
            check(label, label->text());
    return swallowed;
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, and equal colours give 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QStringList DimBandTitles(QWidget* root)
{
    QStringList dim;
    for (QLabel* label : Shown<QLabel>(root)) {
        const QString name = label->objectName();
        if ((name != QLatin1String("lblTitle") && name != QLatin1String("lblFormCaption")) || label->text().isEmpty())
            continue;
        const QColor text = label->palette().color(QPalette::WindowText);
        const QColor band = BackgroundOf(label);
        const double ratio = ContrastRatio(text, band);
        // A ratio of exactly 4.5 passes. Text in #777777 on white comes to about 4.48 and is
        // reported.
        if (ratio < 4.5)
            dim << QStringLiteral("%1: \"%2\" %3 on %4 is %5:1")
                       .arg(name, label->text(), text.name(), band.name())
                       .arg(ratio, 0, 'f', 2);
    }
    return dim;
}

} // namespace ScreenChecks
