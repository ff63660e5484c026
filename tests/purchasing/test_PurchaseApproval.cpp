/*
 * Checks the moves of a purchase order between draft, pending, approved and rejected, and who may
 * make them. Orders are saved through the fixture, pushed into a starting status by SQL where
 * needed, then moved by mdlOrderApproval or by the direct approval in mdlPurchase. The tests look
 * at the returned flag, the message, the stored status and the audit rows together, so a refusal
 * has to leave the order as it was. Rights and tenant come from the session globals, which some
 * tests change on the way.
 */
#include "PurchasingFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "core/db/SchemaBuilder.h"
#include "purchasing/mdlOrderApproval.h"
#include "services/mdlPermission.h"

namespace {

class PurchaseApprovalTest : public PurchasingTest {
public:
    // Reads by ID alone, without a tenant filter, so it still finds the order while the session
    // belongs to another tenant.
    QString Status(int id) const
    {
        return ExecScalar("SELECT Status FROM tbl_PurchaseOrder WHERE PurchaseOrderID = ?", {id}).toString();
    }
    int AuditRows(int id) const
    {
        return Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PurchaseOrder' AND OldRefID = ?", {id});
    }
};

TEST_F(PurchaseApprovalTest, MovesGoOnlyFromTheirStatusesWithTheirTexts)
{
    enum class Op { Submit, Approve, Reject, Direct };
    struct Case {
        const char* from;
        Op op;
        const char* to; // nullptr: refused
        const char* text;
    };
    // The lower-case "draft" in the first case shows that the status is compared without regard to
    // case. Direct approval is stricter than ApprovePO: it takes a DRAFT but refuses an order that
    // is already pending.
    const Case cases[] = {
        {"draft", Op::Submit, "PENDING_APPROVAL", ""},
        {"PENDING_APPROVAL", Op::Submit, nullptr, "Only DRAFT POs can be submitted (current: PENDING_APPROVAL)."},
        {"DRAFT", Op::Approve, "APPROVED", ""},
        {"PENDING_APPROVAL", Op::Approve, "APPROVED", ""},
        {"APPROVED", Op::Approve, nullptr, "PO must be DRAFT or PENDING_APPROVAL (current: APPROVED)."},
        {"PENDING_APPROVAL", Op::Reject, "REJECTED", ""},
        {"REJECTED", Op::Reject, nullptr, "Cannot reject (current: REJECTED)."},
        {"DRAFT", Op::Direct, "APPROVED", ""},
        {"PENDING_APPROVAL", Op::Direct, nullptr, "Only DRAFT POs can be approved here (current: PENDING_APPROVAL)."},
    };
    for (const Case& c : cases) {
        const int id = SaveOrder({{productA, 1, "10"}});
        // Set by SQL, so that a case can start from any status without going through the moves
        // under test.
        Exec("UPDATE tbl_PurchaseOrder SET Status = ? WHERE PurchaseOrderID = ?", {QString::fromLatin1(c.from), id});
        // Counted before the move, because saving the order may have written audit rows of its
        // own.
        const int auditBefore = AuditRows(id);
        bool done = false;
        switch (c.op) {
        case Op::Submit: done = mdlOrderApproval::SubmitPOForApproval(id, &message); break;
        case Op::Approve: done = mdlOrderApproval::ApprovePO(id, &message); break;
        case Op::Reject: done = mdlOrderApproval::RejectPO(id, QStringLiteral("Too dear, O'Neil says"), &message); break;
        case Op::Direct: done = mdlPurchase::ApprovePurchaseOrder(id, &message); break;
        }
        EXPECT_EQ(done, c.to != nullptr) << c.from;
        // The same message variable serves all cases, so the empty text expected after a success
        // also proves that the refusal text of an earlier case was cleared.
        EXPECT_EQ(message, QString::fromLatin1(c.text)) << c.from;
        EXPECT_EQ(Status(id), c.to ? QString::fromLatin1(c.to) : QString::fromLatin1(c.from)) << c.from;
        // A move that succeeds writes exactly one audit row, a refused one none.
        EXPECT_EQ(AuditRows(id), auditBefore + (c.to ? 1 : 0)) << c.from;
    }
    // The doubled quote is SQL's way to write the single one in O'Neil, so this finds the reason
    // only if it was stored as typed.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrder WHERE RejectionReason = 'Too dear, O''Neil says' AND "
                    "RejectedBy = ? AND RejectedDate IS NOT NULL",
                    {gUserID}),
              1);
    // Three orders end up pending, but two of them got there by the SQL above; only the submitted
    // one carries its requester.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PurchaseOrder WHERE Status = 'PENDING_APPROVAL' AND RequestedBy = ?",
                    {gUserID}),
              1);
}

TEST_F(PurchaseApprovalTest, RightsAreTestedBeforeTheStatus)
{
    const int id = SaveOrder({{productA, 1, "10"}});
    RevokeAll();
    // No order has this number, yet the answer is about the missing right, which shows that the
    // right is tested before the order is looked at.
    EXPECT_FALSE(mdlOrderApproval::ApprovePO(9999, &message));
    EXPECT_EQ(message, mdlPermission::RefusedWithRight("No permission to approve", "PURCHASEORDER_APPROVE"));
    EXPECT_FALSE(mdlOrderApproval::RejectPO(id, QStringLiteral("x"), &message));
    EXPECT_EQ(message, mdlPermission::RefusedWithRight("No permission to approve", "PURCHASEORDER_APPROVE"));
    EXPECT_FALSE(mdlOrderApproval::SubmitPOForApproval(id, &message));
    EXPECT_EQ(message, mdlPermission::RefusedWithRight("No permission", "PURCHASEORDER_EDIT"));
    EXPECT_FALSE(mdlPurchase::ApprovePurchaseOrder(id, &message));
    EXPECT_EQ(Status(id), QStringLiteral("DRAFT"));

    // ADMIN alone is enough here; PURCHASEORDER_APPROVE is not granted again.
    Grant({"ADMIN"});
    EXPECT_TRUE(mdlOrderApproval::ApprovePO(id, &message)) << message.toStdString();
    EXPECT_EQ(Status(id), QStringLiteral("APPROVED"));
}

TEST_F(PurchaseApprovalTest, AnotherTenantsOrderIsNeverMoved)
{
    const int id = SaveOrder({{productA, 1, "10"}});
    gTenantID = AddTenant("OTHER");
    // The role gets the approval right under the other tenant too. Without it the refusal would
    // come from the missing right and prove nothing about the tenant.
    Exec("INSERT INTO tbl_ActionPermission (TenantID, RoleID, ActionKey, IsAllowed) VALUES (?, ?, "
         "'PURCHASEORDER_APPROVE', 1)",
         {gTenantID, role});
    EXPECT_FALSE(mdlOrderApproval::ApprovePO(id, &message));
    // The status in the brackets is empty because the order is not found for this tenant.
    EXPECT_EQ(message, QStringLiteral("PO must be DRAFT or PENDING_APPROVAL (current: )."));
    gTenantID = tenant;
    EXPECT_EQ(Status(id), QStringLiteral("DRAFT"));
}

TEST_F(PurchaseApprovalTest, TheQueueListsTheTenantsPendingOrdersOldestFirst)
{
    const int later = SaveOrder({{productA, 1, "10"}});
    const int older = SaveOrder({{productA, 1, "10"}});
    const int direct = SaveOrder({{productA, 1, "10"}});
    // The order saved and submitted second gets the earlier date, so a queue sorted by ID or by
    // submission would come out the wrong way round.
    Exec("UPDATE tbl_PurchaseOrder SET PODate = '2026-01-05' WHERE PurchaseOrderID = ?", {older});
    for (int id : {later, older})
        ASSERT_TRUE(mdlOrderApproval::SubmitPOForApproval(id, &message));
    ASSERT_TRUE(mdlPurchase::ApprovePurchaseOrder(direct, &message));
    // An order whose supplier cannot be found must stay in the queue, with an empty supplier name.
    Exec("UPDATE tbl_PurchaseOrder SET SupplierID = 0 WHERE PurchaseOrderID = ?", {later});
    const int foreign = Insert("INSERT INTO tbl_PurchaseOrder (TenantID, Status) VALUES (?, 'PENDING_APPROVAL')",
                               {AddTenant("OTHER")}, "PurchaseOrderID");
    QList<int> ids;
    QStringList suppliers;
    for (auto rs = mdlOrderApproval::GetPOsPendingApproval(); rs && !rs->Eof(); rs->MoveNext()) {
        ids << rs->Int("PurchaseOrderID");
        suppliers << rs->Text("SupplierName");
        EXPECT_FALSE(rs->Text("RequestedByName").isEmpty());
    }
    EXPECT_EQ(ids, (QList<int>{older, later}));
    EXPECT_EQ(suppliers, (QStringList{QStringLiteral("ACME SUPPLIES"), QString()}));
    EXPECT_FALSE(ids.contains(foreign));
}

TEST_F(PurchaseApprovalTest, TheSchemaStepRunsAgainQuietly)
{
    mdlOrderApproval::EnsureV560PurchaseSchema();
    // The second run meets columns that are already there and must pass over them.
    mdlOrderApproval::EnsureV560PurchaseSchema();
    for (const char* column : {"RequestedBy", "RejectedBy", "RejectedDate", "RejectionReason"})
        EXPECT_TRUE(db::ColumnExists(QStringLiteral("tbl_PurchaseOrder"), QString::fromLatin1(column))) << column;
    for (const char* column : {"PostedBy", "PostedDate", "VoidedBy", "VoidedDate", "VoidReason"})
        EXPECT_TRUE(db::ColumnExists(QStringLiteral("tbl_PurchaseReturn"), QString::fromLatin1(column))) << column;
}

} // namespace
