#pragma once
// The family screens signed in with every right they test, an area with two streets,
// and the file choosers, the desktop opener and the print jobs answered in place.
#include "VCRegisterFixture.h"
#include "print/mdlPrintEngine.h"
#include "services/mdlAttachment.h"
#include "widgets/FileDialogs.h"
#include <QTemporaryDir>
#include <QUrl>

class VCScreenTest : public VCRegisterTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Takes one key away from the signed-in role.
    void Deny(const QString& key);
    // A file of `bytes` in the scratch folder.
    QString ScratchFile(const QString& name, const QByteArray& bytes = "data");

    QStringList chosenFiles;       // answers to the open-file dialogs, in order; then cancelled
    QList<QUrl> opened;            // files handed to the desktop
    QList<mdlPrintEngine::PrintJob> jobs;
    int north = 0;
    int lane = 0;
    int road = 0;
    QTemporaryDir scratch;

private:
    FileDialogs::OpenFileHandler m_previousChooser;
    mdlAttachment::FileOpener m_previousOpener;
    mdlPrintEngine::JobReceiver m_previousReceiver;
};
