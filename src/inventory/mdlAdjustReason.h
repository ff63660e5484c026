#pragma once
// The tenant's stock adjustment reasons (code, name, direction BOTH / IN / OUT).
// Writes need PRODUCT_EDIT; a deleted reason is only marked inactive, so the defaults
// are not seeded again.
#include <QList>
#include <QString>

namespace mdlAdjustReason {

struct Reason {
    int reasonID = 0;
    QString code, name, direction;
};

// The active reasons (NULL counts active) by name. False with `error` filled.
bool ListReasons(QList<Reason>* reasons, QString* error);

// Each false with `message` filled: "Code and name required.", "Access Denied." or the
// label and the database's error.
bool AddReason(const Reason& reason, QString* message);
bool UpdateReason(const Reason& reason, QString* message);
bool DeleteReason(int reasonID, QString* message);

} // namespace mdlAdjustReason
