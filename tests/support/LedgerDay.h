#pragma once
// The business day a fixture's ledger row is written with: the day of its entry stamp, as
// the ledger's writers date a row by its document.
#include "core/db/mdlDB.h"
#include <QDateTime>
#include <QVariant>

inline QVariant LedgerDayOf(const QVariant& stamp)
{
    if (stamp.isNull())
        return {};
    if (stamp.typeId() == QMetaType::QDateTime)
        return db::DateText(stamp.toDateTime().date());
    if (stamp.typeId() == QMetaType::QDate)
        return db::DateText(stamp.toDate());
    return stamp.toString().left(10);
}
