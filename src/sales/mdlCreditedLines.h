#pragma once
// A posted invoice's lines as credit notes take them back: what each line was paid, its tax
// and its discount (its own and its share of the invoice's), and what earlier notes took of
// it. A note's figures are each line's shares of them, to the cent, so the notes of a whole
// line add up to the line.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <optional>

namespace mdlCreditedLines {

struct InvoiceLine {
    int invoiceLineId = 0;
    int productId = 0;
    QString code;
    QString name;
    Currency sold;
    Currency paid;     // after the line's and its share of the invoice's discount, tax included
    Currency tax;      // the line's own tax
    Currency discount; // the line's own discount and its share of the invoice's
    Currency remaining;
    Currency creditedValue;
    Currency UnitPaid() const;
    // What crediting `quantity` more (at most what is left) gives back: the line's share of
    // what was paid, the credit that takes its last quantities what is left of it.
    Currency ValueOf(const Currency& quantity) const;
    // The line's tax and discount on those quantities: the figure up to them less the figure up
    // to where earlier credits ended, each to the cent, so a line's credits add up to it.
    Currency TaxOf(const Currency& quantity) const;
    Currency DiscountOf(const Currency& quantity) const;
};

// The invoice's lines (when it is the tenant's) in line order, with what the notes of the
// invoice took of them; with `beforeNote` above 0 only the notes issued before that one. The
// invoice's own discount is spread over the lines by their amounts, to the cent, the last line
// with an amount taking what is left of it.
std::optional<QList<InvoiceLine>> ReadLines(int invoiceId, QString* error, int beforeNote = 0);

} // namespace mdlCreditedLines
