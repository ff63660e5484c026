#pragma once
// Small builders shared by the tenant dialogs (sign-up, password reset, deletion,
// export): named controls, status lines in colour, and a repaint before long work.
#include "widgets/NamedControls.h"
#include <QCoreApplication>

namespace frmTenantDialogParts {

// Status colours of the dialogs.
inline const QColor kInfoBlue(0, 51, 204);
inline const QColor kWorkGreen(0, 100, 0);
inline const QColor kFailRed(204, 51, 0);

using namespace NamedControls;

inline QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& title = {})
{
    return MakeNamed<QGroupBox>(parent, name, title);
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

} // namespace frmTenantDialogParts
