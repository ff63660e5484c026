#pragma once
// The unit a till line is sold in: a strip, a box, several of the base unit. The line's
// quantity and price stay in base units, as its stock is counted; it is shown, typed and
// printed in its unit while its quantity makes whole ones of it.
#include "core/db/Currency.h"
#include <QString>

struct SoldUnit {
    QString code;   // empty: the base unit
    int factor = 1; // base units in one

    // A stored line's unit: the base unit without a code or with a factor of 1 or less.
    static SoldUnit Of(const QString& code, int factor)
    {
        return code.trimmed().isEmpty() || factor <= 1 ? SoldUnit{} : SoldUnit{code.trimmed(), factor};
    }
    bool IsBase() const { return factor <= 1 || code.isEmpty(); }
};

// What a line shows of `quantity` base units at `price` each: whole ones of its unit at the
// unit's price, else the base units as they are, named `baseUnit`.
struct ShownQuantity {
    Currency quantity;
    Currency price;
    QString unit;
    int factor = 1; // base units in one shown: a quantity typed against it is that many times more

    static ShownQuantity Of(const SoldUnit& sold, const Currency& quantity, const Currency& price,
                            const QString& baseUnit = {})
    {
        if (sold.IsBase() || quantity.Raw() % (static_cast<int64_t>(sold.factor) * 10000) != 0)
            return {quantity, price, baseUnit, 1};
        return {Currency::FromRaw(quantity.Raw() / sold.factor), price * sold.factor, sold.code, sold.factor};
    }
    // Base units of `typed` of what is shown.
    Currency Base(const Currency& typed) const { return typed * factor; }
    // The quantity as a plain number, trailing zeros dropped, with its unit: "3 BOX", "2.5".
    QString Text() const
    {
        QString text = quantity.ToString(4);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
    }
};
