/*
 * Numbers documents per tenant and settles whether the system or the user supplies the code. Two
 * tables back it, both unique on tenant and entity key: a policy row with the mode, and a sequence
 * row with prefix, next number and padding. AutoFillEntityCode joins the two: it reads the mode
 * and, for a blank code in AUTO mode, calls GetNextEntityNumber, which creates the table and row
 * on first use and then takes a number in one UPDATE. No mode or number is kept in memory, so each
 * call sees what the database holds.
 */
#include "mdlNumbering.h"
#include "core/base/Session.h"
#include "core/db/SchemaBuilder.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <limits>

namespace mdlNumbering {

namespace {

// The keys must stay in upper case: DefaultPrefix upper-cases what it is given and then compares
// exactly, so an entry in lower case would never match.
const EntityKey kEntityKeys[] = {
    {"PRODUCT_CODE", "Product Code", "PRD"},
    {"BATCH_NO", "Batch Code", "BAT"},
    {"VARIANT_CODE", "Product Variant Code", "VAR"},
    {"INVOICE_NO", "Sales Invoice Number", "INV"},
    {"PO_NO", "Purchase Order Number", "PO"},
    {"GRN_NO", "GRN Number", "GRN"},
    {"SUPPINV_NO", "Supplier Invoice Number", "SI"},
    {"QUOTATION_NO", "Quotation Number", "QT"},
    {"SALESORDER_NO", "Sales Order Number", "SO"},
    {"RECEIPT_NO", "Receipt Number", "RC"},
    {"PAYMENT_NO", "Payment Number", "PAY"},
    {"STKTRANSFER_NO", "Stock Transfer Number", "TR"},
    {"STKADJUST_NO", "Stock Adjustment Number", "ADJ"},
};

const QString kManual = QStringLiteral("MANUAL");
const QString kAuto = QStringLiteral("AUTO");
const QString kSequenceTable = QStringLiteral("tbl_NumberingSequence");

db::TableDef PolicyTable()
{
    using namespace db;
    return {"tbl_NumberingPolicy",
            {Key("PolicyID"), Int("TenantID").NotNull(), Text("EntityKey", 50).NotNull(), Text("Mode", 10, "'AUTO'"),
             Int("UpdatedBy"), DateTime("UpdatedDate", kDefaultNow)},
            {{.name = "IX_NumberingPolicy", .columns = {"TenantID", "EntityKey"}, .unique = true}}};
}

// The unique index makes a second user's creation of the same row a no-op.
db::TableDef SequenceTable()
{
    using namespace db;
    // The defaults 1 and 4 agree with the COALESCE values in GetNextEntityNumber, so a NULL column
    // counts the same as a fresh one.
    return {kSequenceTable,
            {Key("SequenceID"), Int("TenantID").NotNull(), Text("EntityKey", 50).NotNull(), Text("Prefix", 20),
             Int("NextNumber", "1"), Int("Padding", "4"), DateTime("UpdatedDate", kDefaultNow)},
            {{.name = "IX_NumberingSequence", .columns = {"TenantID", "EntityKey"}, .unique = true}}};
}

} // namespace

std::span<const EntityKey> EntityKeys()
{
    // The span views the static array, so it stays valid for the whole run and the caller owns
    // nothing.
    return kEntityKeys;
}

QString DefaultPrefix(const QString& entityKey)
{
    const QString key = entityKey.toUpper();
    for (const EntityKey& entry : kEntityKeys)
        if (key == QLatin1String(entry.key))
            return QString::fromLatin1(entry.prefix);
    return QStringLiteral("DOC");
}

void EnsureV533Schema()
{
    db::EnsureTable(PolicyTable());
}

void EnsureNumberingSequenceTable()
{
    db::EnsureTable(SequenceTable());
}

QString NumberingModeSql()
{
    return QStringLiteral("SELECT Mode FROM tbl_NumberingPolicy WHERE TenantID = ? AND EntityKey = ? LIMIT 1");
}

QString ModeOf(const QVariant& stored)
{
    // An empty value, as from a missing row, turns into an empty string and so gives AUTO.
    // "manual" gives MANUAL, but nothing is trimmed: "MANUAL " with a trailing blank is AUTO.
    return stored.toString().toUpper() == kManual ? kManual : kAuto;
}

QString GetNumberingMode(const QString& entityKey)
{
    return ModeOf(ExecScalar(NumberingModeSql(), {gTenantID, entityKey}));
}

bool SetNumberingMode(const QString& entityKey, const QString& mode, QString* error)
{
    // The mode has no key of its own: the screen's, and the right to change settings.
    if (!mdlPermission::CheckAction(QStringLiteral("PRODUCT_EDIT"), error)
        || !mdlPermission::CheckAction(QStringLiteral("SETTINGS_EDIT"), error))
        return false;
    // A failed read must stay apart from an empty result: taken as "no row", it would lead to an
    // INSERT for a key that may already have its policy.
    const auto existing = gConn.Query(QStringLiteral("SELECT PolicyID FROM tbl_NumberingPolicy "
                                                     "WHERE TenantID = ? AND EntityKey = ? LIMIT 1"),
                                      {gTenantID, entityKey}, error);
    if (!existing)
        return false;
    const int policyId = existing->Eof() ? 0 : existing->Int(QStringLiteral("PolicyID"));
    if (policyId <= 0)
        return gConn.Execute(QStringLiteral("INSERT INTO tbl_NumberingPolicy (TenantID, EntityKey, Mode, UpdatedBy) "
                                            "VALUES (?, ?, ?, ?)"),
                             {gTenantID, entityKey, mode.toUpper(), gUserID}, error);
    // UpdatedDate is set by hand because the column's default applies only when a row is inserted.
    return gConn.Execute(QStringLiteral("UPDATE tbl_NumberingPolicy SET Mode = ?, UpdatedBy = ?, UpdatedDate = ? "
                                        "WHERE PolicyID = ? AND TenantID = ?"),
                         {mode.toUpper(), gUserID, db::NowText(), policyId, gTenantID}, error);
}

QString GetNextEntityNumber(const QString& entityKey)
{
    if (!db::TableExists(kSequenceTable))
        EnsureNumberingSequenceTable();
    // COUNT(*) gives a number even when no row matches, so a null here means the read itself
    // failed, and nothing is inserted on that footing.
    const QVariant rows = ExecScalar(QStringLiteral("SELECT COUNT(*) FROM tbl_NumberingSequence "
                                                    "WHERE TenantID = ? AND EntityKey = ?"),
                                     {gTenantID, entityKey});
    if (rows.isNull())
        return {};
    // DefaultPrefix matters only at this first insert; afterwards the prefix stored in the row is
    // the one used.
    if (rows.toInt() == 0
        && !gConn.Execute(QStringLiteral("INSERT INTO tbl_NumberingSequence (TenantID, EntityKey, Prefix, NextNumber, "
                                         "Padding) VALUES (?, ?, ?, 1, 4) ON CONFLICT DO NOTHING"),
                          {gTenantID, entityKey, DefaultPrefix(entityKey)}))
        return {};

    // Taking the number and storing its successor is one statement. A number at the
    // top of its range or a negative padding leaves the row alone and gives no code.
    const auto taken = gConn.Query(
        QStringLiteral("UPDATE tbl_NumberingSequence SET NextNumber = COALESCE(NextNumber, 1) + 1, UpdatedDate = ? "
                       "WHERE SequenceID = (SELECT MIN(SequenceID) FROM tbl_NumberingSequence "
                       "WHERE TenantID = ? AND EntityKey = ?) "
                       "AND COALESCE(NextNumber, 1) < ? AND COALESCE(Padding, 4) >= 0 "
                       "RETURNING Prefix, NextNumber, Padding"),
        {db::NowText(), gTenantID, entityKey, std::numeric_limits<qint32>::max()});
    if (!taken || taken->Eof())
        return {};
    // RETURNING gives the values after the update, so the number taken is one less: a row at 7 is
    // stored as 8, returns 8 and yields 7, hence PRD0007.
    const qint64 number = taken->Int64(QStringLiteral("NextNumber")) - 1;
    const int padding = taken->Int(QStringLiteral("Padding"), 4);
    return taken->Text(QStringLiteral("Prefix")) + QString::number(number).rightJustified(padding, QLatin1Char('0'));
}

bool AutoFillEntityCode(const QString& entityKey, QString& code)
{
    const QString mode = GetNumberingMode(entityKey);
    // Whitespace alone counts as blank. A typed code passes in both modes, keeps its own blanks
    // and takes no number from the sequence.
    if (!code.trimmed().isEmpty())
        return true;
    if (mode == kManual)
        return false;
    code = GetNextEntityNumber(entityKey);
    return !code.isEmpty();
}

} // namespace mdlNumbering
