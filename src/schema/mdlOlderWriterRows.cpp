#include "mdlOlderWriterRows.h"
#include "mdlBaseUnitRows.h"
#include "mdlBothTriggers.h"
#include "mdlBranchSeriesRows.h"
#include "mdlCollectionAdvanceRows.h"
#include "mdlCommissionTakenBackRows.h"
#include "mdlCountByBatchRows.h"
#include "mdlOwnSalesmanRows.h"
#include "mdlDrawerMovementRows.h"
#include "mdlLedgerDays.h"
#include "mdlKeptSumTriggers.h"
#include "mdlLedgerParties.h"
#include "mdlOpeningHeads.h"
#include "mdlOrderMarks.h"
#include "mdlReceiptCancelRows.h"
#include "mdlReceiptValue.h"
#include "mdlRefundBatchRows.h"
#include "mdlRefundPointsRows.h"
#include "mdlRefundUnitRows.h"
#include "mdlRegisterMoneyRows.h"
#include "mdlRowsSince.h"
#include "mdlSeedInventoryAccounts.h"
#include "mdlShiftVarianceRows.h"
#include "mdlStartupStep.h"
#include "mdlStoredTicketNumbers.h"
#include "mdlTaxTakenBackRows.h"
#include "mdlOlderTenantRows.h"
#include "mdlCentAmountRows.h"
#include "mdlTicketLineRefusals.h"
#include "mdlZakatYearRefusals.h"
#include "mdlTransferTransitRows.h"
#include "core/db/SchemaBuilder.h"
#include "services/mdlSeriesPrefix.h"
#include "core/db/mdlDB.h"
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace mdlOlderWriterRows {

namespace {

const QString kLedgerTrigger = QStringLiteral("TR_Ledger_OlderWriter");
const QString kReceiptTrigger = QStringLiteral("TR_GRNLine_AcceptedValue");
// Named to run before TR_Ledger_OlderWriter on the server (its triggers run by name), so that
// one names no party from the receivables head a till row is moved off.
const QString kHeadsTrigger = QStringLiteral("TR_Ledger_Heads");
const QString kOrderTrigger = QStringLiteral("TR_POLine_OrderMark");
const QString kWriteOffTrigger = QStringLiteral("TR_Ledger_WriteOffLoss");
const QString kDrawerTrigger = QStringLiteral("TR_POSCashFlow_Books");
const QString kDrawerRowsTrigger = QStringLiteral("TR_Ledger_DrawerRows");
const QString kTicketTrigger = QStringLiteral("TR_TicketItem_KeptNumber");
const QString kSeriesTrigger = QStringLiteral("TR_NumberSeries_OwnPrefix");
const QString kAdvanceTrigger = QStringLiteral("TR_AuditLog_CollectionAdvance");
const QString kRefundPointsTrigger = QStringLiteral("TR_POSRefund_Points");

using mdlBothTriggers::BothTriggers;
using mdlBothTriggers::CreateTrigger;
using mdlBothTriggers::TriggerExists;

bool EnsureLedgerTrigger()
{
    if (TriggerExists(kLedgerTrigger))
        return false;
    if (gConn.GetBackend() == db::Backend::PostgreSQL) {
        gConn.Execute(QStringLiteral("CREATE OR REPLACE FUNCTION fn_ledger_olderwriter() RETURNS trigger AS $$ "
                                     "BEGIN "
                                     "IF NEW.LedgerDate IS NULL AND NEW.EntryDate IS NOT NULL THEN "
                                     "NEW.LedgerDate := CAST(NEW.EntryDate AS DATE); END IF; "
                                     "IF COALESCE(NEW.PartyID, 0) = 0 THEN "
                                     "NEW.PartyID := COALESCE(%1, NEW.PartyID); END IF; "
                                     "RETURN NEW; END $$ LANGUAGE plpgsql")
                          .arg(mdlLedgerParties::HeadPartySql(QStringLiteral("NEW"))));
        gConn.Execute(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON tbl_Ledger FOR EACH ROW "
                                     "EXECUTE PROCEDURE fn_ledger_olderwriter()")
                          .arg(kLedgerTrigger));
        return true;
    }
    gConn.Execute(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON tbl_Ledger "
                                 "WHEN (NEW.LedgerDate IS NULL AND NEW.EntryDate IS NOT NULL) "
                                 "OR (COALESCE(NEW.PartyID, 0) = 0 AND %2 IS NOT NULL) BEGIN "
                                 "UPDATE tbl_Ledger SET LedgerDate = COALESCE(LedgerDate, substr(EntryDate, 1, 10)), "
                                 "PartyID = CASE WHEN COALESCE(PartyID, 0) = 0 THEN COALESCE(%2, PartyID) "
                                 "ELSE PartyID END WHERE LedgerID = NEW.LedgerID; END")
                      .arg(kLedgerTrigger, mdlLedgerParties::HeadPartySql(QStringLiteral("NEW"))));
    return true;
}

// A till sale's receivable row takes the sale's customer on her own head; a row on an emptied
// older opening head lands on the equity head. A row that needs neither costs a key lookup.
bool EnsureHeadsTrigger()
{
    if (TriggerExists(kHeadsTrigger) || !db::TableExists(QStringLiteral("tbl_POSTransaction"))
        || !db::TableExists(QStringLiteral("tbl_PaymentMethod")))
        return false;
    const QString row = QStringLiteral("NEW");
    const QString customer = mdlLedgerParties::TillCustomerSql(row);
    const QString merged = mdlOpeningHeads::MergedHeadSql(row);
    if (gConn.GetBackend() == db::Backend::PostgreSQL) {
        gConn.Execute(QStringLiteral("CREATE OR REPLACE FUNCTION fn_ledger_heads() RETURNS trigger AS $$ "
                                     "DECLARE customer INTEGER; merged INTEGER; BEGIN "
                                     "IF NEW.RefType = 'POSSALE' THEN customer := %1; "
                                     "IF customer IS NOT NULL THEN NEW.AccountHeadID := %2; NEW.PartyID := customer; "
                                     "END IF; END IF; "
                                     "merged := %3; IF merged IS NOT NULL THEN NEW.AccountHeadID := merged; END IF; "
                                     "RETURN NEW; END $$ LANGUAGE plpgsql")
                          .arg(customer, mdlLedgerParties::TillCustomerHeadSql(row), merged));
        gConn.Execute(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON tbl_Ledger FOR EACH ROW "
                                     "EXECUTE PROCEDURE fn_ledger_heads()")
                          .arg(kHeadsTrigger));
        return true;
    }
    // Its own statements set what it finds, whichever of the row's triggers ran first.
    gConn.Execute(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON tbl_Ledger "
                                 "WHEN (NEW.RefType = 'POSSALE' AND %2 IS NOT NULL) OR %3 IS NOT NULL BEGIN "
                                 "UPDATE tbl_Ledger SET AccountHeadID = %4, PartyID = %2 "
                                 "WHERE LedgerID = NEW.LedgerID AND %2 IS NOT NULL; "
                                 "UPDATE tbl_Ledger SET AccountHeadID = %3 WHERE LedgerID = NEW.LedgerID AND %3 IS NOT NULL; END")
                      .arg(kHeadsTrigger, customer, merged, mdlLedgerParties::TillCustomerHeadSql(row)));
    return true;
}

// A stock adjustment or count an earlier release journals on the asset "Stock Adjustments"
// lands on the profit-and-loss head of that name as it is written.
void EnsureWriteOffTrigger()
{
    if (TriggerExists(kWriteOffTrigger))
        return;
    const QString loss = mdlSeedInventoryAccounts::LossHeadSql(QStringLiteral("NEW"));
    const QString adjustment = QStringLiteral("NEW.RefType IN ('STOCKADJ', 'STOCKTAKE')");
    CreateTrigger({kWriteOffTrigger, QStringLiteral("fn_ledger_writeoffloss"),
                   QStringLiteral("DECLARE loss INTEGER; BEGIN loss := %1; "
                                  "IF loss IS NOT NULL THEN NEW.AccountHeadID := loss; END IF; RETURN NEW; END")
                       .arg(loss),
                   QStringLiteral("BEFORE INSERT ON tbl_Ledger"), adjustment,
                   QStringLiteral("AFTER INSERT ON tbl_Ledger WHEN %1 AND %2 IS NOT NULL BEGIN "
                                  "UPDATE tbl_Ledger SET AccountHeadID = %2 WHERE LedgerID = NEW.LedgerID; END")
                       .arg(adjustment, loss)});
}

// A drawer movement is in the books as it is written; a writer that posts its own rows of it
// replaces the database's, so a release that posts them is not doubled.
// Nothing when the movements cannot be booked here; else whether a trigger was made.
std::optional<bool> EnsureDrawerTriggers()
{
    if (!mdlDrawerMovementRows::CanBook())
        return std::nullopt;
    bool made = false;
    if (!TriggerExists(kDrawerRowsTrigger)) {
        made = true;
        const QString own = QStringLiteral("NEW.RefType = '%1' AND COALESCE(NEW.Description, '') <> '%2'")
                                .arg(mdlDrawerMovementRows::kLedgerRef, mdlDrawerMovementRows::kDatabaseRows);
        const QString replace = mdlDrawerMovementRows::ReplaceSql(QStringLiteral("NEW"));
        CreateTrigger({kDrawerRowsTrigger, QStringLiteral("fn_ledger_drawerrows"),
                       QStringLiteral("BEGIN %1 RETURN NEW; END").arg(replace), QStringLiteral("BEFORE INSERT ON tbl_Ledger"),
                       own, QStringLiteral("AFTER INSERT ON tbl_Ledger WHEN %1 BEGIN %2 END").arg(own, replace)});
    }
    if (TriggerExists(kDrawerTrigger))
        return made;
    const QString book = mdlDrawerMovementRows::BookSql(QStringLiteral("f.CashFlowID = NEW.CashFlowID")) + QLatin1Char(';');
    const QString event = QStringLiteral("AFTER INSERT ON tbl_POSCashFlow");
    CreateTrigger({kDrawerTrigger, QStringLiteral("fn_poscashflow_books"), QStringLiteral("BEGIN %1 RETURN NULL; END").arg(book),
                   event, {}, QStringLiteral("%1 BEGIN %2 END").arg(event, book)});
    return true;
}

// A register row that moved money is in the books as it is written; the writer's own document
// of it replaces the database's rows. The registers that can be booked here, each with whether
// a trigger of it was made.
QList<std::pair<const mdlRegisterMoneyRows::Register*, bool>> EnsureRegisterTriggers()
{
    QList<std::pair<const mdlRegisterMoneyRows::Register*, bool>> bookable;
    for (const mdlRegisterMoneyRows::Register& r : mdlRegisterMoneyRows::Registers()) {
        if (!mdlRegisterMoneyRows::CanBook(r))
            continue;
        bool made = false;
        const QString name = QStringLiteral("TR_") + r.refType;
        const QString function = QStringLiteral("fn_") + r.refType.toLower();
        if (!TriggerExists(name + QStringLiteral("_Books"))) {
            made = true;
            const QString row = QStringLiteral("r.%1 = NEW.%1").arg(r.key);
            const QString book = mdlRegisterMoneyRows::MakeHeadsSql(r, row) + QStringLiteral("; ")
                + mdlRegisterMoneyRows::BookSql(r, row) + QLatin1Char(';');
            const QString event = QStringLiteral("AFTER INSERT ON ") + r.table;
            CreateTrigger({name + QStringLiteral("_Books"), function + QStringLiteral("_books"),
                           QStringLiteral("BEGIN %1 RETURN NULL; END").arg(book), event, {},
                           QStringLiteral("%1 BEGIN %2 END").arg(event, book)});
        }
        if (!TriggerExists(name + QStringLiteral("_Document"))) {
            made = true;
            const QString replace = mdlRegisterMoneyRows::ReplaceSql(r);
            CreateTrigger({name + QStringLiteral("_Document"), function + QStringLiteral("_document"),
                           QStringLiteral("BEGIN %1 RETURN NULL; END").arg(replace), r.documentEvent, r.documentWhen,
                           QStringLiteral("%1 WHEN %2 BEGIN %3 END").arg(r.documentEvent, r.documentWhen, replace)});
        }
        bookable.append({&r, made});
    }
    return bookable;
}

// An order line's received quantity that grows marks its order, in the statement that counts it.
// Nothing without order lines; else whether the trigger was made.
std::optional<bool> EnsureOrderTrigger()
{
    if (!db::TableExists(QStringLiteral("tbl_PurchaseOrderLine")))
        return std::nullopt;
    if (TriggerExists(kOrderTrigger))
        return false;
    const QString mark = mdlOrderMarks::MarkSql(QStringLiteral("PurchaseOrderID = NEW.PurchaseOrderID")) + QLatin1Char(';');
    const QString grows = QStringLiteral("COALESCE(NEW.QuantityReceived, 0) > COALESCE(OLD.QuantityReceived, 0)");
    const QString event = QStringLiteral("AFTER UPDATE OF QuantityReceived ON tbl_PurchaseOrderLine");
    CreateTrigger({kOrderTrigger, QStringLiteral("fn_poline_ordermark"),
                   QStringLiteral("BEGIN %1 RETURN NULL; END").arg(mark),
                   event, grows,
                   QStringLiteral("%1 WHEN %2 BEGIN %3 END").arg(event, grows, mark)});
    return true;
}

// The note's value follows every change of its lines, in the statement that changes them.
// Only a change of what the value is made of fires it (a post's unit costs leave it be), and on
// PostgreSQL a statement's added or removed lines fire it once for the notes they name. Nothing
// without the notes' lines; else whether the set was made.
std::optional<bool> EnsureReceiptTrigger()
{
    const bool server = gConn.GetBackend() == db::Backend::PostgreSQL;
    const QString lines = QStringLiteral("tbl_GoodsReceiptNoteLine");
    // Made last, so its presence says the set is complete.
    const QString change = kReceiptTrigger + QStringLiteral("_Change");
    if (!db::TableExists(lines))
        return std::nullopt;
    if (!db::ColumnExists(QStringLiteral("tbl_GoodsReceiptNote"), mdlReceiptValue::Column().name) || TriggerExists(change))
        return false;
    const QString keep = QStringLiteral("UPDATE tbl_GoodsReceiptNote SET AcceptedValue = %1 WHERE GRNID %2;")
                             .arg(mdlReceiptValue::ValueSql(QStringLiteral("tbl_GoodsReceiptNote")));
    const QString before = keep.arg(QStringLiteral("= OLD.GRNID"));
    const QString after = keep.arg(QStringLiteral("= NEW.GRNID"));
    // A line moved to another note keeps both notes.
    const QString changeEvent = QStringLiteral("UPDATE OF GRNID, POLineID, QuantityAccepted");
    // The earlier set fired on every line and every change of one.
    const QString earlier = server ? kReceiptTrigger : kReceiptTrigger + QStringLiteral("_Update");
    gConn.Execute(
        QStringLiteral("DROP TRIGGER IF EXISTS %1%2").arg(earlier, server ? QStringLiteral(" ON ") + lines : QString()));
    if (server) {
        gConn.Execute(QStringLiteral("CREATE OR REPLACE FUNCTION fn_grnline_acceptedvalue() RETURNS trigger AS $$ "
                                     "BEGIN %1 %2 RETURN NULL; END $$ LANGUAGE plpgsql")
                          .arg(before, after));
        gConn.Execute(QStringLiteral("CREATE OR REPLACE FUNCTION fn_grnlines_acceptedvalue() RETURNS trigger AS $$ "
                                     "BEGIN %1 RETURN NULL; END $$ LANGUAGE plpgsql")
                          .arg(keep.arg(QStringLiteral("IN (SELECT GRNID FROM changed)"))));
        const QList<std::pair<QString, QString>> events{
            {QStringLiteral("Insert"), QStringLiteral("INSERT ON %1 REFERENCING NEW TABLE AS changed FOR EACH STATEMENT "
                                                      "EXECUTE PROCEDURE fn_grnlines_acceptedvalue()")},
            {QStringLiteral("Delete"), QStringLiteral("DELETE ON %1 REFERENCING OLD TABLE AS changed FOR EACH STATEMENT "
                                                      "EXECUTE PROCEDURE fn_grnlines_acceptedvalue()")},
            {QStringLiteral("Change"), changeEvent + QStringLiteral(" ON %1 FOR EACH ROW EXECUTE PROCEDURE "
                                                                    "fn_grnline_acceptedvalue()")}};
        for (const auto& [event, definition] : events) {
            const QString name = kReceiptTrigger + QLatin1Char('_') + event;
            gConn.Execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, lines));
            gConn.Execute(QStringLiteral("CREATE TRIGGER %1 AFTER %2").arg(name, definition.arg(lines)));
        }
        return true;
    }
    const QList<std::tuple<QString, QString, QString>> events{
        {QStringLiteral("Insert"), QStringLiteral("INSERT"), after},
        {QStringLiteral("Delete"), QStringLiteral("DELETE"), before},
        {QStringLiteral("Change"), changeEvent, before + after}};
    for (const auto& [name, event, body] : events)
        gConn.Execute(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_%2 AFTER %3 ON %4 BEGIN %5 END")
                          .arg(kReceiptTrigger, name, event, lines, body));
    return true;
}

// A ticket number an older desk writes as typed ("220 1234567890") is kept as compared, so it
// is found however typed and meets the "already issued" check. Nothing without ticket lines;
// else whether the set was made.
std::optional<bool> EnsureTicketTriggers()
{
    const QString table = QStringLiteral("tbl_TicketItem");
    if (!db::ColumnExists(table, QStringLiteral("OriginalTicketNo")))
        return std::nullopt;
    // Made last, so its presence says the set is complete.
    const QString update = kTicketTrigger + QStringLiteral("_Update");
    if (TriggerExists(update))
        return false;
    const auto kept = [](const QString& row) {
        return QStringLiteral("%1.TicketNo <> %2 OR %1.OriginalTicketNo <> %3")
            .arg(row, mdlStoredTicketNumbers::KeptSql(row + QStringLiteral(".TicketNo")),
                 mdlStoredTicketNumbers::KeptSql(row + QStringLiteral(".OriginalTicketNo")));
    };
    const QString columns = QStringLiteral("TicketNo, OriginalTicketNo");
    if (gConn.GetBackend() == db::Backend::PostgreSQL) {
        const QString body = QStringLiteral("BEGIN NEW.TicketNo := %1; NEW.OriginalTicketNo := %2; RETURN NEW; END")
                                 .arg(mdlStoredTicketNumbers::KeptSql(QStringLiteral("NEW.TicketNo")),
                                      mdlStoredTicketNumbers::KeptSql(QStringLiteral("NEW.OriginalTicketNo")));
        CreateTrigger({kTicketTrigger + QStringLiteral("_Insert"), QStringLiteral("fn_ticketitem_keptnumber"), body,
                       QStringLiteral("BEFORE INSERT ON ") + table, kept(QStringLiteral("NEW")), {}});
        CreateTrigger({update, QStringLiteral("fn_ticketitem_keptnumber"), body,
                       QStringLiteral("BEFORE UPDATE OF %1 ON %2").arg(columns, table), kept(QStringLiteral("NEW")), {}});
        return true;
    }
    const QString keep = QStringLiteral("UPDATE %1 SET TicketNo = %2, OriginalTicketNo = %3 WHERE ItemID = NEW.ItemID;")
                             .arg(table, mdlStoredTicketNumbers::KeptSql(QStringLiteral("TicketNo")),
                                  mdlStoredTicketNumbers::KeptSql(QStringLiteral("OriginalTicketNo")));
    for (const auto& [name, event] : {std::pair{kTicketTrigger + QStringLiteral("_Insert"), QStringLiteral("INSERT")},
                                      std::pair{update, QStringLiteral("UPDATE OF ") + columns}})
        CreateTrigger({name, {}, {}, {}, {},
                       QStringLiteral("AFTER %1 ON %2 WHEN %3 BEGIN %4 END")
                           .arg(event, table, kept(QStringLiteral("NEW")), keep)});
    return true;
}

// A series an older program inserts with the prefix of another kind of document (its sign-up
// seeds SALESINVOICE and INVOICE both "INV") is given one of its own. Nothing without series;
// else whether the trigger was made.
std::optional<bool> EnsureSeriesTrigger()
{
    const QString table = QStringLiteral("tbl_NumberSeries");
    if (!db::TableExists(table))
        return std::nullopt;
    if (TriggerExists(kSeriesTrigger))
        return false;
    const QString row = QStringLiteral("NEW");
    CreateTrigger({kSeriesTrigger, QStringLiteral("fn_numberseries_ownprefix"),
                   QStringLiteral("BEGIN IF %1 THEN NEW.Prefix := %2; END IF; RETURN NEW; END")
                       .arg(mdlSeriesPrefix::SharedSql(row), mdlSeriesPrefix::OwnPrefixSql(row)),
                   QStringLiteral("BEFORE INSERT ON ") + table, {},
                   QStringLiteral("AFTER INSERT ON %1 WHEN %2 BEGIN UPDATE %1 SET Prefix = %3 WHERE SeriesID = NEW.SeriesID; END")
                       .arg(table, mdlSeriesPrefix::SharedSql(row), mdlSeriesPrefix::OwnPrefixSql(row))});
    return true;
}

// A collection's rest an older desk audits as an advance is kept as the family's. Nothing
// without collections; else whether the trigger was made.
std::optional<bool> EnsureAdvanceTrigger()
{
    if (!mdlCollectionAdvanceRows::CanKeep())
        return std::nullopt;
    if (TriggerExists(kAdvanceTrigger))
        return false;
    const QString audited = mdlCollectionAdvanceRows::AuditedAdvanceSql(QStringLiteral("NEW"));
    const QString keep = mdlCollectionAdvanceRows::KeepSql(QStringLiteral("r.ReceiptID = NEW.NewRefID AND r.TenantID = NEW.TenantID"))
        + QLatin1Char(';');
    const QString event = QStringLiteral("AFTER INSERT ON tbl_AuditLog");
    CreateTrigger({kAdvanceTrigger, QStringLiteral("fn_auditlog_collectionadvance"),
                   QStringLiteral("BEGIN %1 RETURN NULL; END").arg(keep), event, audited,
                   QStringLiteral("%1 WHEN %2 BEGIN %3 END").arg(event, audited, keep)});
    return true;
}

// A till sale refunded in full by an older desk takes back its points as the refund's lines are
// written; a writer's own points of the refund are settled after. Nothing without till sales
// or points; else whether the set was made.
std::optional<bool> EnsureRefundPointsTriggers()
{
    if (!mdlRefundPointsRows::CanSettle())
        return std::nullopt;
    // Made last, so its presence says the set is complete.
    const QString points = kRefundPointsTrigger + QStringLiteral("_Own");
    if (TriggerExists(points))
        return false;
    const QString refundLine = QStringLiteral("EXISTS (SELECT 1 FROM tbl_POSTransaction t WHERE t.TransactionID = "
                                              "NEW.TransactionID AND t.IsRefund = 1)");
    const QString byLine = mdlRefundPointsRows::SettleSql(QStringLiteral("NEW.TransactionID"));
    const QString lineEvent = QStringLiteral("AFTER INSERT ON tbl_POSTransactionLine");
    CreateTrigger({kRefundPointsTrigger + QStringLiteral("_Line"), QStringLiteral("fn_posrefund_points_line"),
                   QStringLiteral("BEGIN IF %1 THEN %2 END IF; RETURN NULL; END").arg(refundLine, byLine), lineEvent, {},
                   QStringLiteral("%1 WHEN %2 BEGIN %3 END").arg(lineEvent, refundLine, byLine)});
    const QString own = QStringLiteral("NEW.RefDocType = 'POS_REFUND' AND COALESCE(NEW.Notes, '') <> '%1'")
                            .arg(mdlRefundPointsRows::kDatabaseRows);
    const QString byPoints = mdlRefundPointsRows::SettleSql(QStringLiteral("NEW.RefDocID"));
    const QString pointsEvent = QStringLiteral("AFTER INSERT ON tbl_LoyaltyTransaction");
    CreateTrigger({points, QStringLiteral("fn_posrefund_points_own"), QStringLiteral("BEGIN %1 RETURN NULL; END").arg(byPoints),
                   pointsEvent, own, QStringLiteral("%1 WHEN %2 BEGIN %3 END").arg(pointsEvent, own, byPoints)});
    return true;
}

// The series stored before the trigger stood: every kind that shares a prefix but the one
// that numbered most is given its own.
void SeparateStoredSeries()
{
    QStringList separated;
    QString error;
    mdlSeriesPrefix::SeparateSharedPrefixes(&separated, &error); // a failed statement is counted on the connection
}

// The tables of older workstations' rows that are there, each with whether it went without a
// trigger of its own until now (so every one of its rows is to be gone over).
struct Made {
    bool ledger = false;
    std::optional<bool> receipts;
    std::optional<bool> orders;
    std::optional<bool> drawer;
    std::optional<bool> tickets;
    std::optional<bool> series;
    std::optional<bool> advances;
    std::optional<bool> refundPoints;
    std::optional<bool> baseUnits;
    QList<std::pair<const mdlRegisterMoneyRows::Register*, bool>> registers;
};

// The caller has found the ledger there.
Made MakeMissingTriggers()
{
    Made made;
    made.ledger = EnsureLedgerTrigger();
    made.ledger = EnsureHeadsTrigger() || made.ledger;
    EnsureWriteOffTrigger(); // the write-offs stored before are moved by their own start step
    made.drawer = EnsureDrawerTriggers();
    made.registers = EnsureRegisterTriggers();
    made.receipts = EnsureReceiptTrigger();
    made.orders = EnsureOrderTrigger();
    made.tickets = EnsureTicketTriggers();
    made.series = EnsureSeriesTrigger();
    made.advances = EnsureAdvanceTrigger();
    made.refundPoints = EnsureRefundPointsTriggers();
    made.baseUnits = mdlBaseUnitRows::EnsureTriggers();
    mdlShiftVarianceRows::EnsureTriggers();
    mdlTransferTransitRows::EnsureTriggers();
    mdlTaxTakenBackRows::EnsureTriggers();
    mdlOlderTenantRows::EnsureTriggers();
    mdlCentAmountRows::EnsureTriggers();
    mdlBranchSeriesRows::EnsureTriggers();
    mdlCommissionTakenBackRows::EnsureTriggers();
    mdlRefundBatchRows::EnsureTriggers();
    mdlRefundUnitRows::EnsureTriggers();
    mdlCountByBatchRows::EnsureTriggers();
    mdlOwnSalesmanRows::EnsureTriggers();
    mdlReceiptCancelRows::EnsureTriggers();
    mdlTicketLineRefusals::EnsureTriggers();
    mdlZakatYearRefusals::EnsureTriggers();
    mdlKeptSumTriggers::EnsureTriggers();
    return made;
}

void CompleteLedgerRows(const QString& rows)
{
    mdlOpeningHeads::MoveRowsOffMergedHeads(rows);
    mdlLedgerParties::NameTillCustomers(rows);
    mdlLedgerParties::NamePartiesOnTheirHeads(rows);
    mdlLedgerDays::DateUndatedRows(rows);
}

} // namespace

void CompleteStoredRows()
{
    if (!db::TableExists(QStringLiteral("tbl_Ledger")))
        return;
    // A failure is written to the start-up log; the next start tries again.
    mdlStartupStep::RunStep(QStringLiteral("Rows of older workstations"), [] {
        const int failedBefore = gConn.ErrorCount();
        const Made made = MakeMissingTriggers();
        std::vector<mdlRowsSince::Rows> goneOver;
        const auto complete = [&goneOver](const QString& table, const QString& key, bool everyRow,
                                          const std::function<void(const QString&)>& completion,
                                          const QString& alias = {}) {
            goneOver.emplace_back(table, key, everyRow);
            if (goneOver.back().Any())
                completion(goneOver.back().Condition(alias));
        };
        complete(QStringLiteral("tbl_Ledger"), QStringLiteral("LedgerID"), made.ledger, CompleteLedgerRows);
        if (made.receipts)
            complete(QStringLiteral("tbl_GoodsReceiptNote"), QStringLiteral("GRNID"), *made.receipts,
                     [](const QString& notes) { mdlReceiptValue::KeepAll(notes); });
        if (made.orders)
            complete(QStringLiteral("tbl_PurchaseOrder"), QStringLiteral("PurchaseOrderID"), *made.orders,
                     mdlOrderMarks::MarkStoredOrders);
        if (made.drawer)
            complete(QStringLiteral("tbl_POSCashFlow"), QStringLiteral("CashFlowID"), *made.drawer,
                     mdlDrawerMovementRows::BookStoredMovements, QStringLiteral("f"));
        if (made.tickets)
            complete(QStringLiteral("tbl_TicketItem"), QStringLiteral("ItemID"), *made.tickets,
                     [](const QString& lines) { mdlStoredTicketNumbers::KeepTicketNumbersAsCompared(lines); });
        if (made.series)
            complete(QStringLiteral("tbl_NumberSeries"), QStringLiteral("SeriesID"), *made.series,
                     [](const QString&) {
                         mdlBranchSeriesRows::TakeOverStoredSeries(); // a failed statement is counted on the connection
                         SeparateStoredSeries();
                     });
        if (made.advances)
            complete(QStringLiteral("tbl_Receipt"), QStringLiteral("ReceiptID"), *made.advances,
                     mdlCollectionAdvanceRows::KeepStoredAdvances, QStringLiteral("r"));
        if (made.refundPoints)
            complete(QStringLiteral("tbl_POSTransaction"), QStringLiteral("TransactionID"), *made.refundPoints,
                     mdlRefundPointsRows::SettleStoredRefunds, QStringLiteral("f"));
        if (made.baseUnits)
            complete(QStringLiteral("tbl_Product"), QStringLiteral("ProductID"), *made.baseUnits,
                     mdlBaseUnitRows::KeepStoredUnits, QStringLiteral("p"));
        for (const auto& [r, registerMade] : made.registers) {
            const mdlRegisterMoneyRows::Register& bookable = *r; // clang before 16 captures no binding
            complete(bookable.table, bookable.key, registerMade,
                     [&bookable](const QString& rows) { mdlRegisterMoneyRows::BookStoredRows(bookable, rows); },
                     QStringLiteral("r"));
        }
        // A step that failed goes over the same rows at the next start.
        if (gConn.ErrorCount() == failedBefore)
            for (const mdlRowsSince::Rows& rows : goneOver)
                rows.Keep();
    });
}

} // namespace mdlOlderWriterRows
