#include "ReadingNote.h"
#include "core/db/mdlDB.h"
#include "notify/mdlOffThread.h"
#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

namespace ReadingNote {

namespace {

// A quick read shows no note that flashes and goes.
constexpr int kNoteAfterMs = 300;

} // namespace

void Run(QWidget* parent, const QString& note, const std::function<void()>& read)
{
    QProgressDialog dialog(note, QString(), 0, 0, parent);
    dialog.setObjectName(QStringLiteral("dlgReadingNote"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setCancelButton(nullptr);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // Shown by the clock below alone: the read has no values that move.
    dialog.setMinimumDuration(24 * 60 * 60 * 1000);
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, &dialog, &QWidget::show);
    later.start(kNoteAfterMs);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mdlOffThread::Run([&read] {
        const db::Connection::Turn turn(gConn);
        read();
    });
    QApplication::restoreOverrideCursor();
}

} // namespace ReadingNote
