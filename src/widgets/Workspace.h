#pragma once
// The one working screen of the main frame. Opening a form closes the one shown
// before; every opening builds a fresh instance, so the form's load step runs again.
// A form that refuses to open (no view right) closes itself when it is shown; it
// is then neither shown nor remembered.
#include <QPointer>
#include <QString>
#include <QWidget>

// The workspace form now, or null; a form that was closed by other means counts as gone.
extern QPointer<QWidget> gWorkspaceForm;

// The main frame's client area; without one, workspace forms open as borderless
// maximised windows.
void SetWorkspaceHost(QWidget* host);
QWidget* WorkspaceHost();

// The main frame's side panel, which a screen needing the whole width hides while it is
// open; the main frame names the panel when it is built. Nothing happens without one.
void SetSidePanel(QWidget* panel);
void SetSidePanelVisible(bool visible);

// The shown form, or nullptr when it refused to open, is not registered, or the form
// shown before kept its typed work (that form then stays). A workspace form asks
// before it closes with typed work (TypedWork).
QWidget* OpenWorkspaceForm(const QString& formName);
// False when the form kept its typed work and stays.
bool CloseWorkspaceForm();
// Shows a fresh instance of a workspace form as a modal dialog over `owner` and returns
// when the form closes (at once when it refuses to open).
void ShowFormAsDialog(const QString& formName, QWidget* owner);
// The profit-and-loss statement restricted to ticketing.
void OpenTicketingPnL();
