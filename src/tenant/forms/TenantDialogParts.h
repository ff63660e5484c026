#pragma once
// Small builders shared by the tenant dialogs (sign-up, password reset, deletion,
// export): named controls, status lines in colour, and a repaint before long work.
#include "widgets/FormLook.h"
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace TenantDialogParts {

// Status colours of the dialogs.
inline const QColor kInfoBlue(0, 51, 204);
inline const QColor kWorkGreen(0, 100, 0);
inline const QColor kFailRed(204, 51, 0);

template <typename T>
T* Make(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// pointSize 0 keeps the default size.
inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int pointSize = 0, bool bold = false)
{
    auto* label = Make<QLabel>(parent, name);
    label->setText(text);
    if (pointSize > 0 || bold)
        label->setFont(FormLook::UiFont(pointSize > 0 ? pointSize : label->font().pointSize(), bold));
    return label;
}

inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, bool bold = false)
{
    auto* button = Make<QPushButton>(parent, name);
    button->setText(caption);
    button->setAutoDefault(false);
    if (bold) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    return button;
}

inline QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& title = {})
{
    auto* frame = Make<QGroupBox>(parent, name);
    frame->setTitle(title);
    return frame;
}

inline QLineEdit* MakeTextBox(QWidget* parent, const char* name, bool masked = false)
{
    auto* box = Make<QLineEdit>(parent, name);
    if (masked)
        box->setEchoMode(QLineEdit::Password);
    return box;
}

inline void SetTextColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

inline QColor TextColor(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

inline void ShowStatus(QLabel* status, const QString& text, const QColor& color)
{
    SetTextColor(status, color);
    status->setText(text);
}

// Lets the window paint what changed before a long call; typed input waits.
inline void Repaint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace TenantDialogParts
