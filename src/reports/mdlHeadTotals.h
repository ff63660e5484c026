#pragma once
// What each income and expense head of the current tenant adds up to over a period, and
// whether the tenant keeps a travel business at all: a society's profit and loss is told
// by its own heads, not by the lines of a ticket business it never had.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>

namespace mdlHeadTotals {

struct HeadTotal {
    bool income = false;
    QString head;
    Currency amount; // income: credit less debit; expense: debit less credit
};

// The heads with rows whose entry dates lie from the first day through the whole last day,
// income heads first, each kind by amount (largest first) then name. False with `error`.
bool ReadHeadTotals(const QDate& from, const QDate& to, QList<HeadTotal>* rows, QString* error);

// True once the tenant has posted a ticket invoice, and when that cannot be read.
bool HasTravelPostings();

} // namespace mdlHeadTotals
