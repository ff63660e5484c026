#pragma once
// A list's rows made on read from its query's kept result, or from pages of its query run as
// they are read.
#include "core/base/RowsOnDemand.h"
#include "core/db/Recordset.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

// The rows from `offset` on, at most `limit` of them, of a query in an order that ties no two rows.
using PageQuery = std::function<std::optional<Recordset>(int offset, int limit)>;

// `count` rows of `page`'s query (counted by a query of their own), run a page at a time when a row
// of the page is first read; row i is made by `make`. The first page, of `first` rows, is run here:
// nullopt when it fails. Each later page holds twice the rows of the one before, so reading every
// row runs the query a few times over about twice the rows. A row its page no longer holds (rows
// went since the count) is made blank.
template <class Row, class Make>
std::optional<RowsOnDemand<Row>> PagedRowsOf(int count, PageQuery page, Make make, int first = 100)
{
    struct Pages {
        PageQuery query;
        std::vector<std::optional<Recordset>> read; // page k holds rows first * (2^k - 1) on
    };
    auto pages = std::make_shared<Pages>(Pages{std::move(page), {}});
    pages->read.push_back(pages->query(0, first));
    if (!pages->read.front())
        return std::nullopt;
    return RowsOnDemand<Row>(count, [pages, make = std::move(make), first](qsizetype index) {
        std::size_t k = 0;
        int start = 0;
        int size = first;
        for (; index >= start + size; ++k, start += size, size *= 2) {}
        if (pages->read.size() <= k)
            pages->read.resize(k + 1);
        std::optional<Recordset>& rows = pages->read[k];
        if (!rows)
            rows = pages->query(start, size).value_or(Recordset());
        const int at = static_cast<int>(index) - start;
        if (at >= rows->RecordCount())
            return Row();
        rows->MoveTo(at);
        return Row(make(*rows));
    });
}

} // namespace db
