#pragma once
// What a write of the accounting books answers its screen: done, refused with the text
// the screen shows as a warning (a missing right, a bad entry), or failed with the
// database's error, which the screen shows after its own label.
#include "core/base/MsgBox.h"
#include <QString>

namespace mdlBookResult {

enum class Outcome { Done, Refused, Failed };

struct Result {
    Outcome outcome = Outcome::Done;
    QString message;
    int value = 0; // what was done: the new row's id, or how many entries were posted

    bool IsDone() const { return outcome == Outcome::Done; }
    static Result Done(int value) { return {Outcome::Done, {}, value}; }
    static Result Refused(const QString& reason) { return {Outcome::Refused, reason, 0}; }
    static Result Failed(const QString& error, int value = 0) { return {Outcome::Failed, error, value}; }
};

// Shows a refusal as a warning and a failure after the screen's label ("Save error: ");
// true when the write was done. The screen shows its own news of success.
inline bool Report(const Result& r, const QString& failureLabel)
{
    if (r.outcome == Outcome::Refused)
        MsgBox(r.message, MsgButtons::OK, MsgIcon::Exclamation);
    else if (r.outcome == Outcome::Failed)
        MsgBox(failureLabel + r.message, MsgButtons::OK, MsgIcon::Critical);
    return r.IsDone();
}

} // namespace mdlBookResult
