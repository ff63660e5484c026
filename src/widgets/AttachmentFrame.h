#pragma once
// The attachments of the record a form shows (fraAttach): the list lvwAttach and
// "+ ATTACH", "OPEN" and "DELETE". Files open with the desktop's default program.
#include "services/mdlAttachment.h"
#include <QGroupBox>
#include <functional>

class QTreeWidget;

class AttachmentFrame : public QGroupBox {
    Q_OBJECT
public:
    struct Setup {
        QString refType;   // "VC_FAMILY"; its write key is needed to attach and delete
        QString saveFirst; // shown while the form holds an unsaved record
    };
    // `recordId` gives the record the form shows; 0 while it is unsaved.
    AttachmentFrame(Setup setup, std::function<int()> recordId, QWidget* parent);

    // The record's attachments, newest first.
    void Reload();
    void Clear();

    // Tests: opens files in place of the desktop; returns the opener it replaced.
    static mdlAttachment::FileOpener SetFileOpener(mdlAttachment::FileOpener opener);

private:
    void Attach();
    void Open();
    void Delete();
    int SelectedId() const; // 0 after "Select an attachment."

    Setup m_setup;
    std::function<int()> m_recordId;
    QTreeWidget* lvwAttach = nullptr;
};
