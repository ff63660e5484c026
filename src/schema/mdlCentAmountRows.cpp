/*
 * Sets refusing triggers on receipts and payments, at the insert of a header, at a change of its
 * total and at the insert of a line. One SQL test finds an amount with a fraction of a cent, and
 * an exemption for society loans is joined to it. Both kinds go through the same loop, as their
 * tables and keys differ only by one word.
 */
#include "mdlCentAmountRows.h"
#include "mdlReleaseRefusals.h"
#include "core/db/SchemaBuilder.h"

namespace mdlCentAmountRows {

namespace {

// Beyond the cent, on either engine (SQLite keeps such an amount as a double).
QString BeyondTheCentSql(const QString& amount)
{
    // The distance to the nearest whole cent, counted in cents: 50.005 becomes 5000.5 and lies 0.5
    // away, so it is beyond. The slack of 0.005 lets a double that lands a hair off 5010 pass as
    // 50.10.
    return QStringLiteral("ABS(%1 * 100 - ROUND(%1 * 100)) > 0.005").arg(amount);
}

// A society's loan is lent and repaid to the fourth place, as its own screens keep it.
const QString kLoanRefType = QStringLiteral("VC_LOAN");

} // namespace

QString Refusal()
{
    return mdlReleaseRefusals::Words(QStringLiteral("A receipt or payment is kept to the cent"),
                                     QStringLiteral("enter its amounts"));
}

void EnsureTriggers()
{
    const QString refusal = Refusal();
    for (const char* kind : {"Receipt", "Payment"}) {
        const QString header = QStringLiteral("tbl_%1").arg(QLatin1StringView(kind));
        const QString lines = header + QStringLiteral("Detail");
        const QString name = QString::fromLatin1(kind);
        if (!db::TableExists(header) || !db::TableExists(lines))
            continue;
        // Without the COALESCE a header with no reference type would compare to NULL, and its
        // total would go unchecked.
        const QString total = BeyondTheCentSql(QStringLiteral("NEW.TotalAmount"))
            + QStringLiteral(" AND COALESCE(NEW.ReferenceType, '') <> '%1'").arg(kLoanRefType);
        // A line has no loan mark of its own, so its header is asked; a loan's header must be
        // stored before its lines, or they are refused.
        const QString amount = BeyondTheCentSql(QStringLiteral("NEW.Amount"))
            + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 h WHERE h.%2ID = NEW.%2ID AND h.ReferenceType = '%3')")
                  .arg(header, name, kLoanRefType);
        using mdlReleaseRefusals::EnsureRefusal;
        EnsureRefusal({QStringLiteral("TR_%1_CentTotal").arg(name), QStringLiteral("fn_%1_centtotal").arg(name.toLower()),
                       header, QStringLiteral("INSERT"), QStringLiteral("NEW.TotalAmount IS NOT NULL"), total},
                      refusal);
        // Bound to TotalAmount, so an update that does not set the total still goes through on a
        // header stored earlier with 50.005.
        EnsureRefusal({QStringLiteral("TR_%1_CentTotalChange").arg(name),
                       QStringLiteral("fn_%1_centtotalchange").arg(name.toLower()), header,
                       QStringLiteral("UPDATE OF TotalAmount"), QStringLiteral("NEW.TotalAmount IS NOT NULL"), total},
                      refusal);
        EnsureRefusal({QStringLiteral("TR_%1Detail_CentAmount").arg(name),
                       QStringLiteral("fn_%1detail_centamount").arg(name.toLower()), lines, QStringLiteral("INSERT"),
                       QStringLiteral("NEW.Amount IS NOT NULL"), amount},
                      refusal);
    }
}

} // namespace mdlCentAmountRows
