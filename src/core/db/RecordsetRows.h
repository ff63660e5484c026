#pragma once
// A list's rows made on read from its query's kept result.
#include "core/base/RowsOnDemand.h"
#include "core/db/Recordset.h"
#include <algorithm>
#include <memory>

namespace db {

// The first `limit` rows of `result` (all when negative); row i is made by `make` from the result
// moved to row i, when it is read.
template <class Row, class Make>
RowsOnDemand<Row> RowsOf(Recordset result, Make make, int limit = -1)
{
    // The rows' own copy: reading a row moves its cursor.
    auto kept = std::make_shared<Recordset>(std::move(result));
    const int count = limit < 0 ? kept->RecordCount() : std::min(limit, kept->RecordCount());
    return RowsOnDemand<Row>(count, [kept, make = std::move(make)](qsizetype index) {
        kept->MoveTo(static_cast<int>(index));
        return Row(make(*kept));
    });
}

} // namespace db
