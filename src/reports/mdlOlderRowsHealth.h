#pragma once
// Money an older workstation wrote that the database could not bring into the books as it was
// written (a head of its role missing, or stored before the database could): the tenant's till
// drawer movements, the shifts it closed short or over without their over/short pair, the
// transfers it shipped whose goods never reached Goods in Transit, and the society's register
// rows without ledger rows, counted with their value, and posted once, each on its own day and
// by the statements the database completes such a row with as it is written, when the
// administrator asks.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <optional>

namespace mdlOlderRowsHealth {

struct OutsideRows {
    QString source;
    int count = 0;
    Currency value;
};

// The drawer movements, the shifts, the transfers, then each register, in list order; nothing
// when a read failed.
std::optional<QList<OutsideRows>> LoadOutsideRows();

// Posts every listed row whose heads are there (a register's stream head made where the tenant
// has none), all or none; a row posted meanwhile is not posted again. The administrator's only;
// the rows posted, or nothing after the refusal or failure shown.
std::optional<int> PostOutsideRows();

} // namespace mdlOlderRowsHealth
