#pragma once
// What taking back part of a line gives back of one of its amounts, so that the parts of a
// line add up to the line to the cent however it is split.
#include "core/db/Currency.h"

// `quantity` more of a line's `whole`, of which `before` went while `left` of `sold` remained:
// in proportion, to the cent; what takes the last of the line takes the rest.
inline Currency QuantityShare(const Currency& whole, const Currency& before, const Currency& sold,
                              const Currency& left, const Currency& quantity)
{
    if (quantity >= left)
        return whole - before;
    return sold <= Currency() ? Currency() : whole.MulDiv(quantity.Raw(), sold.Raw()).Round(2);
}
