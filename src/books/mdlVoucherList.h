#pragma once
// Reads of the tenant's vouchers for the screens that list them: the newest income and
// expense vouchers beside the entry form, and the voucher list of a date range.
// Vouchers of every branch of the tenant are listed.
#include "core/db/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlVoucherList {

struct Row {
    int id = 0;
    QString number;
    QDateTime date; // invalid when the voucher has none
    QString type;
    Currency total;
    QString reference;
    QString narration;
    QString status; // "CANCELLED" when cancelled, else the stored status ("POSTED" when none)
};

// The newest posted income and expense vouchers by id, at most `limit`; journals and
// cancelled vouchers are left out. False with `error` filled when the read failed.
bool RecentIncomeExpense(int limit, QList<Row>* rows, QString* error);

struct Filter {
    QDate from; // both days whole
    QDate to;
    QString type; // "ALL" or empty: every type
};

// Vouchers dated in the range, cancelled ones included, newest id first.
bool LoadVouchers(const Filter& filter, QList<Row>* rows, QString* error);

// Number, date ("05-Jan-2024"; today for a voucher without one), type, amount
// ("#,##0.00"), reference and narration: the cells both lists show.
QStringList Cells(const Row& row);

} // namespace mdlVoucherList
