#include "mdlTicketLineRefusals.h"
#include "mdlBothTriggers.h"
#include "core/db/SchemaBuilder.h"

namespace mdlTicketLineRefusals {

namespace {

const QString kInsertTrigger = QStringLiteral("TR_TicketItem_LineCanBe");
const QString kUpdateTrigger = QStringLiteral("TR_TicketItem_LineCanBeChanged");
// The release whose desks first refused such lines themselves; the refusal names it, whatever runs now.
const QString kRefusedFrom = QStringLiteral("5.25.11");

// A ticket line below zero in fare, tax or cost: posted by such a desk without its cost row.
const QString kCannotBe = QStringLiteral(
    "COALESCE(NEW.MarketFare, 0) < 0 OR COALESCE(NEW.TaxAmount, 0) < 0 OR COALESCE(NEW.SupplierAmount, 0) < 0");
const QString kTicketLine = QStringLiteral("COALESCE(NEW.ItemType, 'TICKET') = 'TICKET'");

} // namespace

QString LineRefusal()
{
    return QStringLiteral("A ticket line takes a fare, tax and cost of 0 or more from VORN %1: save it from a desk "
                          "of %1 or later")
        .arg(kRefusedFrom);
}

void EnsureTriggers()
{
    using mdlBothTriggers::CreateRefusingTrigger;
    using mdlBothTriggers::TriggerExists;
    if (!db::TableExists(QStringLiteral("tbl_TicketItem")))
        return;
    if (!TriggerExists(kInsertTrigger))
        CreateRefusingTrigger(kInsertTrigger, QStringLiteral("fn_ticketitem_linecanbe"),
                              QStringLiteral("INSERT ON tbl_TicketItem"), kTicketLine, kCannotBe, LineRefusal());
    if (!TriggerExists(kUpdateTrigger))
        CreateRefusingTrigger(kUpdateTrigger, QStringLiteral("fn_ticketitem_linecanbechanged"),
                              QStringLiteral("UPDATE OF MarketFare, TaxAmount, SupplierAmount ON tbl_TicketItem"),
                              kTicketLine, kCannotBe, LineRefusal());
}

} // namespace mdlTicketLineRefusals
