#pragma once
#include <QStringList>
#include <functional>

class QWidget;

// Deletes the open top-level windows with these object names (and what they own).
// Deleting one window can delete another on the list, so none is touched twice.
void DeleteTopLevelWindows(const QStringList& objectNames);

// Runs `act` on the shown top-level window of that name (the modal one first) as soon as the
// event loop finds it; a test failure when none shows within ten seconds.
void WhenShown(const QString& objectName, std::function<void(QWidget*)> act);
