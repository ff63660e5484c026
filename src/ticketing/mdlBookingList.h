#pragma once
// The hotel, car and service booking lists: the current tenant's live lines of one type on
// invoices dated in a period, with their invoice, customer and own columns. One query per
// list; the three lists differ only in their Design (line type, master table, columns).
#include "core/base/RowsOnDemand.h"
#include "core/mdlComboData.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {
class Recordset;
}

namespace mdlBookingList {

struct Column {
    QString title;
    int twips = 1000;
    bool right = false;
};

struct Design {
    const char* formName;
    QString caption;
    QString viewKey;
    QString title;
    QString sub;
    QString listCaption;
    QString itemType; // HOTEL, CAR or SERVICE
    // The line dialog an edit opens.
    const char* lineDialog;
    QString deleteQuestion;
    QString deletedText;
    // The columns after "Doc No", "Date" and "Customer".
    QList<Column> columns;
    // The outer join of the line's master row (alias m) and the columns it adds.
    QString masterJoin;
    QString selected;
    // The texts the search looks in besides the invoice number and the customer's name.
    QStringList searched;
    // The cells of `columns` for one row.
    std::function<QStringList(const db::Recordset& rs)> cells;
};

struct Filter {
    QDate from;
    QDate to;           // its whole day
    int customerId = 0; // 0: every customer
    QString search;     // trimmed; found literally anywhere, letter case aside
};

struct Row {
    int itemId = 0;
    int invoiceId = 0;
    QStringList shown; // every column, "Doc No" first
};

// Newest invoice first, then the highest line. The lines are counted first and read a window
// at a time as they are read, as a list shows a screenful of many thousands. False with
// `error` set.
bool LoadList(const Design& design, const Filter& filter, RowsOnDemand<Row>* rows, QString* error);

// The invoice's status in capitals ("DRAFT" when it has none or the invoice is gone);
// nothing when it could not be read, so an unreadable status never passes for DRAFT.
std::optional<QString> InvoiceStatus(int invoiceId);

// The tenant's active customers, by name.
mdlComboData::Source CustomerSource();

const Design& Hotel();
const Design& Car();
const Design& Service();

} // namespace mdlBookingList
