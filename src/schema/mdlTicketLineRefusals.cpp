/*
 * Sets up two refusing triggers on tbl_TicketItem, one for lines written and one for amounts
 * changed, which share one scope, one condition and one message. EnsureTriggers hands both to
 * EnsureRefusal and does nothing where the table is missing.
 */
#include "mdlTicketLineRefusals.h"
#include "mdlReleaseRefusals.h"
#include "core/db/SchemaBuilder.h"

namespace mdlTicketLineRefusals {

namespace {

const QString kInsertTrigger = QStringLiteral("TR_TicketItem_LineCanBe");
const QString kUpdateTrigger = QStringLiteral("TR_TicketItem_LineCanBeChanged");
// A ticket line below zero in fare, tax or cost: posted by such a desk without its cost row.
const QString kCannotBe = QStringLiteral(
    "COALESCE(NEW.MarketFare, 0) < 0 OR COALESCE(NEW.TaxAmount, 0) < 0 OR COALESCE(NEW.SupplierAmount, 0) < 0");
// A line with no ItemType counts as a ticket and is checked too; a line of another type passes
// whatever its amounts.
const QString kTicketLine = QStringLiteral("COALESCE(NEW.ItemType, 'TICKET') = 'TICKET'");

} // namespace

QString LineRefusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("A ticket line takes a fare, tax and cost of 0 or more"),
                                     QStringLiteral("save it"));
}

void EnsureTriggers()
{
    using mdlReleaseRefusals::EnsureRefusal;
    if (!db::TableExists(QStringLiteral("tbl_TicketItem")))
        return;
    EnsureRefusal({kInsertTrigger, QStringLiteral("fn_ticketitem_linecanbe"), QStringLiteral("tbl_TicketItem"),
                   QStringLiteral("INSERT"), kTicketLine, kCannotBe},
                  LineRefusal());
    // An update that sets none of these three columns does not fire it, so a stored line below
    // zero can still have its remarks changed.
    EnsureRefusal({kUpdateTrigger, QStringLiteral("fn_ticketitem_linecanbechanged"), QStringLiteral("tbl_TicketItem"),
                   QStringLiteral("UPDATE OF MarketFare, TaxAmount, SupplierAmount"), kTicketLine, kCannotBe},
                  LineRefusal());
}

} // namespace mdlTicketLineRefusals
