/*
 * Replaces the parts of the family screens that would reach outside the test, namely file dialogs,
 * the desktop opener and the printer, with handlers that answer from or record into the fixture's
 * own lists. SetUp keeps each previous handler and TearDown puts it back, so later tests are
 * unaffected.
 */
#include "VCScreenFixture.h"
#include "print/mdlPrintFiles.h"
#include "services/mdlPermission.h"
#include "widgets/AttachmentFrame.h"
#include "core/base/Session.h"
#include <QFile>

void VCScreenTest::SetUp()
{
    VCRegisterTest::SetUp();
    Grant({QStringLiteral("VCFAMILY_VIEW"), QStringLiteral("VCFAMILY_ADD"), QStringLiteral("VCFAMILY_EDIT"),
           QStringLiteral("VCFAMILY_CANCEL"), QStringLiteral("VCFAMILYLIST_VIEW"), QStringLiteral("VCMEMBER_ADD"),
           QStringLiteral("VCMEMBER_EDIT"), QStringLiteral("VCMEMBER_REMOVE"), QStringLiteral("VCMEMBER_TRANSFER")});
    north = AddArea(QStringLiteral("NORTH"));
    lane = AddStreet(north, QStringLiteral("LANE"));
    road = AddStreet(north, QStringLiteral("ROAD"));
    // Each dialog takes the next prepared path; once the list is empty, the empty string stands
    // for a cancelled dialog.
    m_previousChooser = FileDialogs::SetOpenFileHandler([this](const QString&) {
        return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
    });
    m_previousOpener = AttachmentFrame::SetFileOpener([this](const QUrl& url) {
        opened << url;
        return true;
    });
    m_previousReceiver = mdlPrintEngine::SetJobReceiver([this](const mdlPrintEngine::PrintJob& job) { jobs << job; });
}

void VCScreenTest::TearDown()
{
    // The receiver only collects jobs, so their document files are removed here.
    for (const mdlPrintEngine::PrintJob& job : std::as_const(jobs))
        mdlPrintFiles::RemoveDocumentFile(job.filePath);
    // The handlers capture this fixture and must be replaced before it is destroyed.
    FileDialogs::SetOpenFileHandler(m_previousChooser);
    AttachmentFrame::SetFileOpener(m_previousOpener);
    mdlPrintEngine::SetJobReceiver(m_previousReceiver);
    VCRegisterTest::TearDown();
}

void VCScreenTest::Deny(const QString& key)
{
    // Removes the key for every role, then reloads the signed-in role's permissions so the change
    // takes effect.
    Exec("DELETE FROM tbl_ActionPermission WHERE ActionKey = ?", {key});
    mdlPermission::LoadActionPermissions(gRoleID);
}

QString VCScreenTest::ScratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratch.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}
