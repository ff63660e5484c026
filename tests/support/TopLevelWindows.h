#pragma once
#include <QStringList>

// Deletes the open top-level windows with these object names (and what they own).
// Deleting one window can delete another on the list, so none is touched twice.
void DeleteTopLevelWindows(const QStringList& objectNames);
