#pragma once
// Progress of long work a screen runs itself, in a dialog that holds the rest of the
// program still and offers Stop; the work asks Step() whether to go on.
#include <QProgressDialog>

class StoppableProgress {
public:
    StoppableProgress(QWidget* parent, const QString& label);
    // Shows `done` of `total`; false once the user chose Stop.
    bool Step(int done, int total);
    bool Stopped() const { return mDialog.wasCanceled(); }

private:
    QProgressDialog mDialog;
};
