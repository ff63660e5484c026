/*
 * Swaps the single working form: the old one is closed, the new one built, watched for typed work,
 * remembered and shown. The host, side panel and current form are held in QPointers, which turn
 * null when the widget is destroyed.
 */
#include "Workspace.h"
#include "FormRegistry.h"
#include "TypedWork.h"
#include <QDialog>
#include <QVBoxLayout>

QPointer<QWidget> gWorkspaceForm;

namespace {

QPointer<QWidget>& Host()
{
    static QPointer<QWidget> host;
    return host;
}

const QString kProfitLoss = QStringLiteral("frmProfitLossStatement");

const FormRegistry::OperationRegistrar kTicketingPnL("OpenTicketingPnL", [](const QString&) {
    if (!FormRegistry::IsRegistered(kProfitLoss))
        return false;
    OpenTicketingPnL();
    return true;
});

} // namespace

void SetWorkspaceHost(QWidget* host)
{
    Host() = host;
}

QWidget* WorkspaceHost()
{
    return Host();
}

namespace {

QPointer<QWidget>& SidePanel()
{
    static QPointer<QWidget> panel;
    return panel;
}

} // namespace

void SetSidePanel(QWidget* panel)
{
    SidePanel() = panel;
}

void SetSidePanelVisible(bool visible)
{
    if (SidePanel())
        SidePanel()->setVisible(visible);
}

QWidget* OpenWorkspaceForm(const QString& formName)
{
    // The name is checked first, so an unregistered name leaves the open form alone.
    if (!FormRegistry::IsRegistered(formName) || !CloseWorkspaceForm())
        return nullptr;
    QWidget* form = FormRegistry::CreateForm(formName);
    if (!form)
        return nullptr;
    form->setAttribute(Qt::WA_DeleteOnClose);
    TypedWork::Watch(form);
    // Remembered before it is shown, so code run by the form's showing already finds it here.
    gWorkspaceForm = form;
    if (QWidget* host = Host(); host && host->layout()) {
        form->setParent(host, Qt::Widget);
        host->layout()->addWidget(form);
        form->show();
    } else {
        form->setWindowFlag(Qt::FramelessWindowHint);
        form->showMaximized();
    }
    // A form that closed itself while being shown is hidden by now, though its deletion may still
    // be pending.
    if (form->isHidden()) {
        gWorkspaceForm = nullptr;
        return nullptr;
    }
    return form;
}

void ShowFormAsDialog(const QString& formName, QWidget* owner)
{
    QWidget* form = FormRegistry::CreateForm(formName);
    if (!form)
        return;
    QDialog host(owner);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    form->setParent(&host, Qt::Widget);
    form->setAttribute(Qt::WA_DeleteOnClose);
    layout->addWidget(form);
    host.setWindowTitle(form->windowTitle());
    // Closing the form deletes it, and its destruction ends the dialog's loop.
    QObject::connect(form, &QObject::destroyed, &host, &QDialog::accept);
    host.exec();
}

bool CloseWorkspaceForm()
{
    QWidget* form = gWorkspaceForm;
    // Cleared before close(), so code run by the closing finds no current form; put back if the
    // close is refused.
    gWorkspaceForm = nullptr;
    if (!form || form->isHidden())
        return true;
    if (!form->close()) { // the user keeps its typed work
        gWorkspaceForm = form;
        return false;
    }
    // Deleted later: the caller may be a handler of the form being replaced.
    form->hide();
    form->deleteLater();
    return true;
}

void OpenTicketingPnL()
{
    // Set before opening, so the value is in place when the form is built.
    FormRegistry::State(kProfitLoss).insert(QStringLiteral("ScopeFilter"), QStringLiteral("TICKETING"));
    OpenWorkspaceForm(kProfitLoss);
}
