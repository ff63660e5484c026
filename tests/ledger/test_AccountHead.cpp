/*
 * Checks account heads from saving and deleting up to the screen that edits them. Results are
 * judged by the stored row, the collected messages and the number of ledger rows. The thread
 * through the tests is that an opening balance is a property of the head: it is saved and shown
 * with it, and leaves the ledger untouched. Rights have to be granted before a call, and the
 * seeded groups and heads supply the parents and the system head.
 */
#include "LedgerFixture.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlAccountHead.h"
#include "ledger/mdlLedger.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace mdlAccountHead;

namespace {

class AccountHeadTest : public LedgerTest {
protected:
    // The value is returned as a QVariant so that money can go through Currency::FromVariant and
    // keep its decimals, while other columns are converted by the caller. The column name becomes
    // part of the SQL and must be a literal.
    QVariant Column(int id, const char* column) const
    {
        return ExecScalar(
            QStringLiteral("SELECT %1 FROM tbl_AccountHead WHERE AccountHeadID = ?").arg(QString::fromLatin1(column)),
            {id});
    }
    int Heads() const { return Count("SELECT COUNT(*) FROM tbl_AccountHead WHERE TenantID = ?", {tenant}); }
};

} // namespace

TEST_F(AccountHeadTest, StoresTheOpeningOnTheHeadAndNeverPostsIt)
{
    Grant({"ACCOUNTHEAD_ADD", "ACCOUNTHEAD_EDIT"});
    const int bank = GroupId(QStringLiteral("Cash & Bank"));
    ASSERT_TRUE(SaveAccountHead({0, QStringLiteral("CITY BANK"), bank, Units(500), QStringLiteral("CR"), false, true}));
    const int head = HeadId(QStringLiteral("CITY BANK"));
    EXPECT_EQ(Currency::FromVariant(Column(head, "OpeningBalance")), Units(500));
    EXPECT_EQ(Column(head, "OpeningType").toString(), "CR");
    EXPECT_EQ(Column(head, "BranchID").toInt(), branch);
    EXPECT_EQ(LedgerCount(), 0);
    // The head carries an opening of 500 on the credit side, yet its balance is 0, because the
    // balance is built from ledger rows and does not add the opening.
    EXPECT_EQ(mdlLedger::GetAccountBalance(head), Currency());

    // A default head keeps its code when edited under its own name.
    const int cash = HeadId(QStringLiteral("Cash in Hand"));
    // None of the values passed is an account code, so the update has to leave the stored "1001"
    // alone. The first flag is the system flag: passing false clears it even on a seeded head.
    ASSERT_TRUE(SaveAccountHead({cash, QStringLiteral("CASH IN HAND"), bank, {}, QStringLiteral("DR"), false, true}));
    EXPECT_EQ(Column(cash, "AccountCode").toString(), "1001");
    EXPECT_EQ(Column(cash, "AccountName").toString(), "CASH IN HAND");
    EXPECT_EQ(Column(cash, "IsSystem").toInt(), 0);
    EXPECT_EQ(msgs.texts, (QStringList{"Saved Successfully", "Updated Successfully"}));
    // The pattern leaves the verb open, so it covers the audit row of the insert and that of the
    // update, which makes 2.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_AccountHead' AND Description LIKE ?",
                    {"Account Head % | By: BOSS"}),
              2);
}

TEST_F(AccountHeadTest, RefusalsWriteNothing)
{
    const int bank = GroupId(QStringLiteral("Cash & Bank"));
    const int otherTenant = AddTenant("OTHER");
    const int foreignGroup = AddGroup(QStringLiteral("THEIRS"), "ASSET", false, true, otherTenant);
    const int dormant = AddHead(QStringLiteral("DORMANT"), bank);
    // The head is switched off directly in the table. Its name must stay taken all the same, as
    // the first case expects.
    Exec("UPDATE tbl_AccountHead SET IsActive = 0 WHERE AccountHeadID = ?", {dormant});
    const int heads = Heads();
    struct Case {
        QStringList rights;
        AccountHead head;
        QString message;
    };
    // The cases follow the order of the checks: the name, then the right for adding or editing,
    // then the entries. A group of another tenant gets the same answer as no group at all, and an
    // opening type that is not accepted, such as "XX", is refused rather than replaced.
    const QList<Case> cases = {
        {{}, {0, QStringLiteral("DORMANT"), bank, {}, QStringLiteral("DR")}, "Account already exists"},
        {{},
         {0, QStringLiteral("NEW"), bank, {}, QStringLiteral("DR")},
         "Access Denied: This needs the right \"Add Account Head\" (ACCOUNTHEAD_ADD). No role holds it yet."},
        {{"ACCOUNTHEAD_ADD"},
         {dormant, QStringLiteral("DORMANT"), bank, {}, QStringLiteral("DR")},
         "Access Denied: This needs the right \"Edit Account Head\" (ACCOUNTHEAD_EDIT). No role holds it yet."},
        {{"ACCOUNTHEAD_ADD"},
         {0, QStringLiteral("NEW"), foreignGroup, {}, QStringLiteral("DR")},
         "Select Account Group"},
        {{"ACCOUNTHEAD_ADD"}, {0, QStringLiteral("NEW"), bank, {}, QStringLiteral("XX")}, "Select Opening Type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Starting from no rights keeps a grant of one case from carrying over into the next.
        RevokeAll();
        Grant(c.rights);
        msgs.Clear();
        EXPECT_FALSE(SaveAccountHead(c.head));
        EXPECT_EQ(msgs.texts, QStringList{c.message});
    }
    EXPECT_EQ(Heads(), heads);
}

TEST_F(AccountHeadTest, DeletesOnlyUnusedHeadsThatAreNotSystemHeads)
{
    Grant({"ACCOUNTHEAD_DELETE"});
    const int bank = GroupId(QStringLiteral("Cash & Bank"));
    const int posted = AddHead(QStringLiteral("POSTED"), bank);
    // One debit of 1 is enough to make the head count as used. The other two heads have no ledger
    // rows and are held by a party and by a payment method instead.
    AddLedgerRow(posted, Units(1), {});
    const int ofParty = AddHead(QStringLiteral("OF PARTY"), bank);
    AddParty(QStringLiteral("SOMEONE"), ofParty);
    const int ofMethod = AddHead(QStringLiteral("OF METHOD"), bank);
    AddMethod(QStringLiteral("CASH BOX"), QStringLiteral("CASH"), ofMethod);
    const int free = AddHead(QStringLiteral("FREE"), bank);

    EXPECT_FALSE(DeleteAccountHead(HeadId(QStringLiteral("Cash in Hand"))));
    // The order matches the expected texts, which follow the system head's refusal. No question
    // appears among them, so use is checked before asking.
    for (int head : {posted, ofParty, ofMethod})
        EXPECT_FALSE(DeleteAccountHead(head));
    EXPECT_EQ(msgs.texts,
              (QStringList{"System Account cannot be deleted", "Account is in use and cannot be deleted",
                           "Account is in use and cannot be deleted", "Account is in use and cannot be deleted"}));
    msgs.Clear();
    // One answer is queued for two deletions. The first takes the No, the second finds the queue
    // empty and counts as confirmed.
    msgs.answers = {MsgResult::No};
    EXPECT_FALSE(DeleteAccountHead(free));
    EXPECT_TRUE(DeleteAccountHead(free));
    EXPECT_EQ(msgs.texts, (QStringList{"Delete Account?", "Delete Account?", "Deleted Successfully"}));
    EXPECT_EQ(HeadId(QStringLiteral("FREE")), 0);
}

TEST_F(AccountHeadTest, FormOffersActiveGroupsAndSavesTheTypedOpening)
{
    const int closed = AddGroup(QStringLiteral("CLOSED GROUP"), "ASSET", false, false);
    AddHead(QStringLiteral("IN CLOSED GROUP"), closed);
    Grant({"ACCOUNTHEAD_VIEW", "ACCOUNTHEAD_ADD", "ACCOUNTHEAD_EDIT", "ACCOUNTHEAD_DELETE"});
    ASSERT_TRUE(Open("frmAccountHead"));
    auto* groups = Control<QComboBox>("cmbGroup");
    // An inactive group is not offered for new choices, but a head already in it stays in the list
    // with the group's name.
    EXPECT_LT(groups->findText("CLOSED GROUP"), 0);
    EXPECT_GE(groups->findText("Cash & Bank"), 0);
    QTreeWidgetItem* row = Row(QStringLiteral("IN CLOSED GROUP"), 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(2), "CLOSED GROUP");
    EXPECT_EQ(row->text(3), "0.00");

    auto* opening = Control<QLineEdit>("txtOpening");
    opening->setFocus();
    // Typed key by key, the letter is dropped and the digits and the point around it remain.
    QTest::keyClicks(opening, QStringLiteral("12a.50"));
    EXPECT_EQ(opening->text(), "12.50") << "no letters";
    Type("txtAccount", QStringLiteral("PETTY BOX"));
    Choose("cmbGroup", QStringLiteral("Cash & Bank"));
    Click("cmdSave");
    // The refusal must keep the other boxes, because the next save adds the opening type and
    // nothing else.
    EXPECT_EQ(msgs.texts, QStringList{"Select Opening Type"});
    Choose("cmbOpeningType", QStringLiteral("CR"));
    Click("cmdSave");
    const int head = HeadId(QStringLiteral("PETTY BOX"));
    // Currency counts in ten-thousandths, so 12.50 is the raw value 125000.
    EXPECT_EQ(Currency::FromVariant(Column(head, "OpeningBalance")), Currency::FromRaw(125000));
    EXPECT_EQ(opening->text(), "");

    ClickRow(QStringLiteral("PETTY BOX"));
    EXPECT_EQ(opening->text(), "12.50");
    EXPECT_EQ(Control<QComboBox>("cmbOpeningType")->currentText(), "CR");
    // Emptying the box on a head that holds 12.50 shows that the update writes 0 instead of
    // keeping the old amount.
    opening->clear();
    Click("cmdSave");
    EXPECT_EQ(Currency::FromVariant(Column(head, "OpeningBalance")), Currency()) << "an empty box saves 0";
    EXPECT_EQ(msgs.texts.last(), "Updated Successfully");
    EXPECT_EQ(LedgerCount(), 0);
}
