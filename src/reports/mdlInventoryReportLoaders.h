#pragma once
// The reports of the inventory reports screen: stock valuation, reorder alerts, stock
// movements, slow-moving and zero-stock items, and the goods in transit between branches. Each gives its columns, its rows as shown
// texts with a mark on the first cell, and its two summary captions. Reads only.
#include "core/base/RowsOnDemand.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace mdlInventoryReportLoaders {

enum class ReportType { Valuation, ReorderAlerts, Movements, SlowMoving, ZeroStock, InTransit };
// The screen's choices, in ReportType order.
QStringList ReportTypeNames();

struct Filter {
    int productId = 0;  // 0: every product
    int categoryId = 0; // 0: every category
    QString fromText;   // the movements' first and last day, yyyy-mm-dd or dd/mm/yyyy
    QString toText;
};

enum class Mark { None, Grey, Red, Green };

struct Column {
    QString title;
    int twips = 1200;
    bool right = false;
};

struct Row {
    QStringList cells;
    Mark mark = Mark::None;
};

struct Report {
    QList<Column> columns;
    // The valuation, the movements and the slow-moving items are read a window at a time as they
    // are shown, counted and summed by the server: ten years of movements are a million rows, and
    // a catalogue a hundred thousand products.
    RowsOnDemand<Row> rows;
    QString countCaption;
    QString totalCaption;
};

// Fills the report's columns first, then its rows and captions. False with `error` filled
// when a date cannot be read or the query failed; the columns are then already there.
bool Load(ReportType type, const Filter& filter, Report* report, QString* error);

// The extra conditions on tbl_Product p of the product reports, with their values: the
// product, and the chosen category's name against the product's category text.
QString BuildReportFilter(int productId, int categoryId, QVariantList* params);

// "Showing: 1,250 movements": the count with thousands separators, as the amounts beside it.
QString CountCaption(qsizetype count, const char* what);

} // namespace mdlInventoryReportLoaders
