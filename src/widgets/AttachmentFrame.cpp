/*
 * Shows the attachments of one record in a list, with buttons to attach, open and delete, and
 * leaves storage to mdlAttachment. The record is asked for through a callback at each load and
 * attach, so the frame follows whatever record its host is on. The constructor loads nothing: the
 * host calls Reload when its record changes, and Attach and Delete call it after their work. The
 * function that opens files is shared by all frames.
 */
#include "AttachmentFrame.h"
#include "FileDialogs.h"
#include "GuardedForm.h"
#include "FormPrompts.h"
#include "NamedControls.h"
#include "core/base/MsgBox.h"
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

namespace {

using FormPrompts::Allowed;
using FormPrompts::Warn;

mdlAttachment::FileOpener& Opener()
{
    // A function-local static is built on first use and returned by reference, which lets
    // SetFileOpener replace it for every frame at once.
    static mdlAttachment::FileOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

} // namespace

AttachmentFrame::AttachmentFrame(Setup setup, std::function<int()> recordId, QWidget* parent)
    : QGroupBox(QStringLiteral(" Attachments "), parent), m_setup(std::move(setup)), m_recordId(std::move(recordId))
{
    setObjectName(QStringLiteral("fraAttach"));
    // ID has to stay the first column, because SelectedId reads the row's id from column 0. The
    // cells from Attachment::Cells() are placed by position, so their order has to match these
    // headings.
    lvwAttach = GuardedForm::MakeReportList(this, "lvwAttach",
                                            {{QStringLiteral("ID"), 700},
                                             {QStringLiteral("Name"), 2000},
                                             {QStringLiteral("Type"), 1200},
                                             {QStringLiteral("Size"), 1200},
                                             {QStringLiteral("Description"), 2500},
                                             {QStringLiteral("File Path"), 3000}});
    using NamedControls::MakeButton;
    auto* buttons = new QHBoxLayout;
    // Pairs each button with its handler; the order here is also the order on screen.
    const std::pair<QPushButton*, void (AttachmentFrame::*)()> commands[] = {
        {MakeButton(this, "cmdAttachAdd", QStringLiteral("+ ATTACH")), &AttachmentFrame::Attach},
        {MakeButton(this, "cmdAttachOpen", QStringLiteral("OPEN")), &AttachmentFrame::Open},
        {MakeButton(this, "cmdAttachDelete", QStringLiteral("DELETE")), &AttachmentFrame::Delete}};
    for (const auto& [button, handler] : commands) {
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwAttach, 1);
    layout->addLayout(buttons);
}

mdlAttachment::FileOpener AttachmentFrame::SetFileOpener(mdlAttachment::FileOpener opener)
{
    // Returns the opener that was in place, so a caller can put it back afterwards.
    return std::exchange(Opener(), std::move(opener));
}

void AttachmentFrame::Clear()
{
    lvwAttach->clear();
}

void AttachmentFrame::Reload()
{
    // Cleared before loading, so a failed load leaves an empty list and not the rows of the
    // previous record.
    lvwAttach->clear();
    QList<mdlAttachment::Attachment> rows;
    QString message;
    if (!mdlAttachment::LoadAttachments(m_setup.refType, m_recordId(), &rows, &message)) {
        MsgBox(message);
        return;
    }
    for (const mdlAttachment::Attachment& a : rows)
        lvwAttach->addTopLevelItem(new QTreeWidgetItem(a.Cells()));
}

int AttachmentFrame::SelectedId() const
{
    const QTreeWidgetItem* item = lvwAttach->currentItem();
    // In Qt an item can be current without being selected, so both are tested; otherwise Open or
    // Delete could act on a row that is not highlighted. The warning is given here, and callers
    // just stop on 0.
    if (!item || !item->isSelected()) {
        Warn(QStringLiteral("Select an attachment."));
        return 0;
    }
    return item->text(0).toInt();
}

void AttachmentFrame::Attach()
{
    // Read once and kept, so the file is attached to the record that was current when the button
    // was pressed. An id of 0 means the record has not been saved and there is nothing to attach
    // to.
    const int recordId = m_recordId();
    if (recordId == 0) {
        Warn(m_setup.saveFirst);
        return;
    }
    // Checked before the file dialog, so a user without the right is not asked for a file first.
    if (!Allowed(mdlAttachment::WriteKey(m_setup.refType)))
        return;
    const QString path = FileDialogs::BrowseForFile(
        window(), QStringLiteral("All Files|*.*|Images|*.jpg;*.jpeg;*.png;*.gif|PDF|*.pdf|Documents|*.doc;*.docx"));
    if (path.isEmpty())
        return;
    const QString description = InputBox(QStringLiteral("Description (e.g. NIC, Birth Cert):"), QStringLiteral("Attachment"));
    QString message;
    if (mdlAttachment::SaveAttachment(m_setup.refType, recordId, path, description, &message) <= 0) {
        FormPrompts::Tell(message);
        return;
    }
    Reload();
    FormPrompts::Inform(QStringLiteral("Attached."));
}

void AttachmentFrame::Open()
{
    // Opening asks for no write permission, unlike Attach and Delete.
    const int id = SelectedId();
    if (id == 0)
        return;
    // Only the current tenant's row is read, and only a file inside the managed folder opens.
    const QString path = mdlAttachment::AttachmentPath(id);
    if (path.isEmpty())
        return;
    QString message;
    if (!mdlAttachment::OpenAttachment(path, Opener(), &message))
        Warn(message);
}

void AttachmentFrame::Delete()
{
    const int id = SelectedId();
    if (id == 0 || !Allowed(mdlAttachment::WriteKey(m_setup.refType)))
        return;
    // The second question appears only after a yes to the first, and a no to either leaves the
    // attachment in place.
    if (!FormPrompts::Ask({}, QStringLiteral("Delete attachment?"))
        || !FormPrompts::Ask({}, QStringLiteral("Delete this attachment?")))
        return;
    QString message;
    const bool deleted = mdlAttachment::DeleteAttachment(id, &message);
    MsgBox(message, MsgButtons::OK, deleted ? MsgIcon::Information : MsgIcon::None);
    // Reloads after a failure too, so the list shows what is stored now.
    Reload();
}
