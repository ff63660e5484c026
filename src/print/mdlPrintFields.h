#pragma once
// Builders that lay stored columns out as they read: each key or table cell names its
// column and its form, and one routine writes them all the same way.
#include "core/db/Recordset.h"
#include "print/mdlPrintEngine.h"
#include <QList>
#include <QVariantList>
#include <optional>

namespace mdlPrintFields {

enum class Form {
    Text,       // as stored; null is empty
    Money,      // "#,##0.00"; null is 0
    Price,      // as Money, with the third and fourth decimals a price carries ("12.995")
    Quantity,   // a plain number
    Day,        // "dd-MMM-yyyy"; null is today
    DayOrBlank, // "dd-MMM-yyyy"; null is empty
    Minute,     // "dd-MMM-yyyy hh:mm"; null is now
    LineNumber, // the row's running number from 1 (cells only)
};

struct Field {
    const char* name;   // the key, or the cell's opening tag
    const char* column; // the column read (none for a line number)
    Form form = Form::Text;
};

// The opening tags of the right-aligned cells of the sales and purchase bodies.
inline constexpr const char* kQtyCell = "<td class='qty'>";
inline constexpr const char* kAmountCell = "<td class='amount'>";

QString Value(const db::Recordset& rs, const Field& field);
// A price as Form::Price prints it.
QString PriceText(const Currency& price);

// Each field's key with the value of its column, in order.
void AddFields(mdlPrintEngine::PrintData& data, const db::Recordset& rs, const QList<Field>& fields);

// One table row per record of the query, cells in order and escaped; nullopt when the
// read failed. `count`, when given, takes the number of rows.
std::optional<QString> TableRows(const QString& sql, const QVariantList& params, const QList<Field>& cells,
                                 int* count = nullptr);

} // namespace mdlPrintFields
