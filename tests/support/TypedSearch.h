#pragma once
// Typing into a search box as a user does: the box searches once the typing pauses.
#include "widgets/TypingPause.h"
#include <QLineEdit>
#include <QTest>

// Types `text` into `box` key by key, then waits out the pause after which the box searches.
inline void TypeAndPause(QLineEdit* box, const QString& text)
{
    QTest::keyClicks(box, text);
    QTest::qWait(TypingPause::kPauseMs * 2);
}
