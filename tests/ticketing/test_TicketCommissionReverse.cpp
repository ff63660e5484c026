/*
 * Commits one invoice with three agent commissions, puts them in different states and reverses
 * them with one call. A pending commission is cancelled and a paid one is reversed, each with a
 * dated note. A paid one gets ledger rows of its own when the invoice's rows no longer name its
 * agent; otherwise undoing the invoice's rows covers it. A second call must find nothing left to
 * change.
 */
#include "TicketCommitFixture.h"
#include "core/db/mdlDB.h"
#include "ticketing/mdlTicketCommission.h"
#include <QLocale>

namespace {

class TicketCommissionReverseTest : public TicketCommitTest {
protected:
    static QString Field(int commissionId, const char* column)
    {
        // A placeholder can stand for a value but not for a column name, so the column is spliced
        // into the text and must come from a literal in the test. A failed query or an absent row
        // gives an empty string, which fails the comparison instead of stopping the run.
        auto rs = gConn.Query(QStringLiteral("SELECT %1 AS v FROM tbl_Commission WHERE CommissionID = ?").arg(QString::fromLatin1(column)),
                              {commissionId});
        return rs && !rs->Eof() ? rs->Text("v") : QString();
    }
    static int CommissionOf(int line)
    {
        return Count("SELECT CommissionID FROM tbl_Commission WHERE SourceID = ?", {line});
    }
};

} // namespace

TEST_F(TicketCommissionReverseTest, PendingIsCancelledAndPaidReversedOnce)
{
    const int invoice = NewInvoice();
    const QList<int> lines{SaveLine(invoice, {{QStringLiteral("AgentPartyID"), agent}, {QStringLiteral("AgentCommission"), 10}}),
                           SaveLine(invoice, {{QStringLiteral("AgentPartyID"), agent}, {QStringLiteral("AgentCommission"), 20}}),
                           SaveLine(invoice, {{QStringLiteral("AgentPartyID"), agent}, {QStringLiteral("AgentCommission"), 30}})};
    Commit(invoice);
    QList<int> commissions;
    for (int line : lines)
        commissions << CommissionOf(line);
    // The first commission stays PENDING, so one reversal call meets both kinds.
    Exec("UPDATE tbl_Commission SET Status = 'PAID' WHERE CommissionID IN (?, ?)", {commissions[1], commissions[2]});
    // The third line's agent was replaced after the posting: the paid commission of the
    // first agent is no longer in the invoice's rows.
    const int otherAgent = AddParty(QStringLiteral("OTHER AGENT"));
    Exec("UPDATE tbl_TicketItem SET AgentPartyID = ? WHERE ItemID = ?", {otherAgent, lines[2]});

    const QString number = InvoiceField(invoice, "DocumentNo");
    QString error;
    ASSERT_TRUE(mdlTicketCommission::ReverseAgentCommissions(invoice, QStringLiteral("REFUNDED"), number, &error))
        << error.toStdString();
    // The C locale keeps the month name in English whatever the machine's language.
    const QString today = QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
    EXPECT_EQ(Field(commissions[0], "Status"), QStringLiteral("CANCELLED"));
    EXPECT_TRUE(Field(commissions[0], "Notes").endsWith(
        QStringLiteral(" | Cancelled on %1 due to REFUNDED of invoice %2").arg(today, number)));
    for (int i : {1, 2}) {
        EXPECT_EQ(Field(commissions[i], "Status"), QStringLiteral("REVERSED")) << i;
        EXPECT_TRUE(Field(commissions[i], "Notes").endsWith(
            QStringLiteral(" | Reversed on %1 due to REFUNDED of invoice %2").arg(today, number)));
    }
    EXPECT_TRUE(Rows(QStringLiteral("COMM_REVERSE"), commissions[1]).isEmpty()); // undone with the invoice's rows
    const QList<Row> reversal = Rows(QStringLiteral("COMM_REVERSE"), commissions[2]);
    // One balanced pair for the third commission: its 30 is debited to the first agent, who earned
    // it, and not to the agent now on the line.
    ASSERT_EQ(reversal.size(), 2);
    EXPECT_EQ(reversal[0].head, HeadOf(agent));
    EXPECT_EQ(reversal[0].party, agent);
    EXPECT_EQ(reversal[0].debit, Amt("30"));
    EXPECT_EQ(reversal[1].credit, Amt("30"));
    EXPECT_EQ(reversal[0].narration,
              QStringLiteral("REVERSED commission (REFUNDED %1) - SUB AGENT - 30.00").arg(number));

    // Final states are not selected again.
    ASSERT_TRUE(mdlTicketCommission::ReverseAgentCommissions(invoice, QStringLiteral("VOIDED"), number, &error));
    // The count spans the whole table, so a further pair for either paid commission would show
    // here.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'COMM_REVERSE'"), 2);
    EXPECT_FALSE(Field(commissions[0], "Notes").contains(QStringLiteral("VOIDED")));
}
