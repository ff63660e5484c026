#include "StoppableProgress.h"

StoppableProgress::StoppableProgress(QWidget* parent, const QString& label)
    : mDialog(label, QStringLiteral("Stop"), 0, 0, parent)
{
    // Application-modal: while the work runs, only Stop takes input, so nothing else starts
    // or closes under it.
    mDialog.setWindowModality(Qt::ApplicationModal);
    mDialog.setAutoClose(false);
    mDialog.setAutoReset(false);
    mDialog.setMinimumDuration(500);
}

bool StoppableProgress::Step(int done, int total)
{
    if (mDialog.maximum() != total)
        mDialog.setMaximum(total);
    mDialog.setValue(done); // a modal dialog takes its pending events here
    return !mDialog.wasCanceled();
}
