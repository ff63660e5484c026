#include "FormLook.h"
#include "ControlKind.h"
#include "InputHelpers.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>

namespace FormLook {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kThemeBackground(244, 244, 244);
const QColor kStyleBackground(235, 235, 235);
const QColor kCaptionBand(153, 102, 0);
const QColor kButtonFace(235, 235, 235);
const QColor kFocusBackground(235, 225, 255);
const QString kCaptionName = QStringLiteral("lblFormCaption");

void SetColor(QWidget* w, QPalette::ColorRole role, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
}

// The background of any kind of control: windows and frames paint Window, inputs
// Base, buttons and closed combo boxes Button.
void SetBackground(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Button, color);
    w->setPalette(p);
}

void FillBackground(QWidget* w, const QColor& color)
{
    w->setAutoFillBackground(true);
    SetColor(w, QPalette::Window, color);
}

void SetText(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}

void SingleBorder(QWidget* w)
{
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setFrame(true);
    else if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        area->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void ThemeControl(QWidget* w)
{
    switch (KindOf(w)) {
    case ControlKind::TextBox:
    case ControlKind::MultiLineTextBox:
    case ControlKind::ListView:
        SetBackground(w, kWhite);
        SetText(w, QColor(30, 30, 30));
        w->setFont(UiFont(9));
        SingleBorder(w);
        break;
    case ControlKind::ComboBox:
        SetBackground(w, kWhite);
        SetText(w, QColor(30, 30, 30));
        w->setFont(UiFont(9));
        break;
    case ControlKind::CheckBox:
        FillBackground(w, kWhite);
        SetText(w, QColor(45, 45, 45));
        w->setFont(UiFont(8));
        break;
    case ControlKind::CommandButton:
        SetColor(w, QPalette::Button, kButtonFace);
        w->setFont(UiFont(9, true));
        break;
    case ControlKind::Frame:
        FillBackground(w, kWhite);
        SetText(w, QColor(45, 45, 45));
        w->setFont(UiFont(9, true));
        break;
    case ControlKind::Label:
        w->setAutoFillBackground(false);
        SetText(w, QColor(50, 50, 50));
        w->setFont(UiFont(9, true));
        break;
    case ControlKind::Grid: {
        SetBackground(w, kWhite);
        SetText(w, QColor(40, 40, 40));
        w->setFont(UiFont(9));
        auto* grid = static_cast<QTableView*>(w);
        SetBackground(grid->horizontalHeader(), kWhite);
        SetBackground(grid->verticalHeader(), kWhite);
        break;
    }
    default:
        break;
    }
}

bool IsStyledKind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::MultiLineTextBox:
    case ControlKind::ComboBox:
    case ControlKind::CheckBox:
    case ControlKind::CommandButton:
    case ControlKind::Frame:
    case ControlKind::Label:
    case ControlKind::ListView:
    case ControlKind::Grid:
        return true;
    default:
        return false;
    }
}

// The caption band sits in the form's layout, which keeps it across the top.
void StyleCaptionBand(QWidget* form)
{
    if (auto* band = form->findChild<QLabel*>(kCaptionName)) {
        FillBackground(band, kCaptionBand);
        SetText(band, kWhite);
        band->setFont(UiFont(14, true));
    }
}

} // namespace

void ApplyFormTheme(QWidget* form)
{
    FillBackground(form, kThemeBackground);
    StyleCaptionBand(form);
    for (QWidget* w : FormControls(form))
        if (w->objectName() != kCaptionName)
            ThemeControl(w);
    ShowAmpersandsAsText(form);
}

void ApplyFormStyle(QWidget* form)
{
    FillBackground(form, kStyleBackground);
    const QString family = UiFontFamily();
    for (QWidget* w : FormControls(form)) {
        if (!IsStyledKind(KindOf(w)))
            continue;
        QFont font = w->font();
        font.setFamily(family);
        w->setFont(font);
    }
    ShowAmpersandsAsText(form);
}

QString AmpersandsAsText(const QString& caption)
{
    QString text;
    text.reserve(caption.size() + 2);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        text += caption.at(i);
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        const QChar next = i + 1 < caption.size() ? caption.at(i + 1) : QChar();
        if (next == QLatin1Char('&'))
            text += caption.at(++i); // already shown as one "&"
        else if (!next.isLetterOrNumber())
            text += QLatin1Char('&');
    }
    return text;
}

void ShowAmpersandsAsText(QWidget* form)
{
    for (auto* button : form->findChildren<QAbstractButton*>())
        button->setText(AmpersandsAsText(button->text()));
    for (auto* frame : form->findChildren<QGroupBox*>())
        frame->setTitle(AmpersandsAsText(frame->title()));
    for (auto* tabs : form->findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, AmpersandsAsText(tabs->tabText(i)));
}

void ApplyOwnLook(QWidget* form)
{
    if (!LoadsWithStyle(form->objectName())) {
        ApplyFormTheme(form);
        return;
    }
    ApplyFormStyle(form);
    StyleCaptionBand(form);
}

QString MenuCaptionAsText(const QString& stored)
{
    return QString(stored).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void HighlightControl(QWidget* control)
{
    SetBackground(control, kFocusBackground);
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        text->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
}

void UnhighlightControl(QWidget* control)
{
    SetBackground(control, kWhite);
}

void InstallFocusHighlight(QWidget* control)
{
    InputHelpers::InstallFocusHandler(control, [control](bool focused) {
        focused ? HighlightControl(control) : UnhighlightControl(control);
    });
}

QString UiFontFamily()
{
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("Segoe UI"))
        ? QStringLiteral("Segoe UI")
        : QApplication::font().family();
    return family;
}

QFont UiFont(int pointSize, bool bold)
{
    QFont font(UiFontFamily(), pointSize);
    font.setBold(bold);
    return font;
}

} // namespace FormLook
