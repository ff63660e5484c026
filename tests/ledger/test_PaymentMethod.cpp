/*
 * Tests payment methods on two levels: the service functions that save, look up and delete them,
 * and the form that does the same work through its controls. The service refuses bad input with a
 * message and leaves telling a successful save to the form. A method points to an account head of
 * its own tenant; EnsurePaymentMethodAccount makes and stores one where the link is missing or
 * leads nowhere. Each test has a second tenant at hand, whose methods and heads must not be found,
 * listed or accepted.
 */
#include "LedgerFixture.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlPaymentMethod.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace mdlPaymentMethod;

namespace {

class PaymentMethodTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        cash = HeadId(QStringLiteral("Cash in Hand"));
        bank = HeadId(QStringLiteral("Bank Account - Main"));
        otherTenant = AddTenant("OTHER");
    }
    int Methods() const { return Count("SELECT COUNT(*) FROM tbl_PaymentMethod"); }
    int cash = 0;
    int bank = 0;
    int otherTenant = 0;
};

} // namespace

TEST_F(PaymentMethodTest, SavesMethodsWithAnAccountOfTheTenantOnly)
{
    Grant({"PAYMENTMETHOD_ADD", "PAYMENTMETHOD_EDIT"});
    const int foreignGroup = AddGroup(QStringLiteral("G"), {}, false, true, otherTenant);
    const int foreignHead = AddHead(QStringLiteral("THEIR CASH"), foreignGroup, otherTenant);
    AddMethod(QStringLiteral("CASH"), QStringLiteral("CASH"), cash);
    // The same name under the other tenant must not stop the save of SHARED NAME further down.
    AddMethod(QStringLiteral("SHARED NAME"), QStringLiteral("CASH"), foreignHead, true, otherTenant);
    const int methods = Methods();
    struct Case {
        PaymentMethod method;
        QString message;
    };
    // Each row breaks one rule. A head of the other tenant is refused with the same message as no
    // account at all.
    const QList<Case> cases = {
        {{0, QStringLiteral("CASH"), QStringLiteral("CASH"), cash}, "Payment Method already exists"},
        {{0, QStringLiteral("GIFT"), QStringLiteral("VOUCHER"), cash}, "Select Method Type"},
        {{0, QStringLiteral("GIFT"), QStringLiteral("CASH"), 0}, "Select Account"},
        {{0, QStringLiteral("GIFT"), QStringLiteral("CASH"), foreignHead}, "Select Account"},
    };
    for (const Case& c : cases) {
        msgs.Clear();
        EXPECT_FALSE(SavePaymentMethod(c.method));
        EXPECT_EQ(msgs.texts, QStringList{c.message});
    }
    EXPECT_EQ(Methods(), methods);

    msgs.Clear();
    ASSERT_TRUE(SavePaymentMethod({0, QStringLiteral("SHARED NAME"), QStringLiteral("BANK"), bank, false}));
    // SavePaymentMethod returns just success or failure, so the new id is read back by tenant and
    // name; the name alone would also match the other tenant's method.
    const int id = ExecScalar("SELECT PaymentMethodID FROM tbl_PaymentMethod WHERE TenantID = ? AND MethodName = ?",
                              {tenant, "SHARED NAME"})
                       .toInt();
    // With an id the call updates. Keeping its own name is no duplicate, while type, account and
    // active flag all change.
    ASSERT_TRUE(SavePaymentMethod({id, QStringLiteral("SHARED NAME"), QStringLiteral("CARD"), cash, true}));
    EXPECT_EQ(GetPaymentMethodType(id), "CARD");
    EXPECT_EQ(GetPaymentMethodAccount(id), cash);
    EXPECT_TRUE(msgs.texts.isEmpty()) << "the form tells the success";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PaymentMethod' AND Description = ?",
                    {"Payment Method created | Name: SHARED NAME | By: BOSS"}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_PaymentMethod' AND Action = 'UPDATE' "
                    "AND OldRefID = ? AND Description = ?",
                    {id, "Payment Method updated | Name: SHARED NAME | By: BOSS"}),
              1);
}

TEST_F(PaymentMethodTest, LookupsAnswerForTheTenantsMethodsOnly)
{
    const int card = AddMethod(QStringLiteral("VISA"), QStringLiteral("CARD"), bank, false);
    const int bare = AddMethod(QStringLiteral("CASH"), QStringLiteral("CASH"), 0);
    const int foreign = AddMethod(QStringLiteral("THEIRS"), QStringLiteral("CHEQUE"), bank, true, otherTenant);
    EXPECT_EQ(GetPaymentMethodType(card), "CARD") << "inactive methods still answer";
    EXPECT_EQ(GetPaymentMethodAccount(card), bank);
    EXPECT_EQ(GetPaymentMethodAccount(bare), 0);
    EXPECT_EQ(GetPaymentMethodType(foreign), "");
    EXPECT_EQ(GetPaymentMethodAccount(foreign), 0);
    EXPECT_EQ(GetPaymentMethodType(99999), "");
    EXPECT_TRUE(msgs.texts.isEmpty());

    AddMethod(QStringLiteral("ZENITH"), QStringLiteral("BANK"), bank);
    AddMethod(QStringLiteral("ALPHA"), QStringLiteral("BANK"), bank);
    AddMethod(QStringLiteral("CLOSED"), QStringLiteral("BANK"), bank, false);
    AddMethod(QStringLiteral("FOREIGN BANK"), QStringLiteral("BANK"), bank, true, otherTenant);
    // The tenant's bank heads are banks too; cash heads, expense heads and another tenant's are not.
    AddHead(QStringLiteral("CITY SAVINGS"), AddGroup(QStringLiteral("Bank Accounts")));
    // Differs from the method ZENITH only in letter case, so the name must be listed once.
    AddHead(QStringLiteral("Zenith"), GroupId(QStringLiteral("Cash & Bank")));
    AddHead(QStringLiteral("THEIR BANK"), AddGroup(QStringLiteral("Bank Accounts"), {}, false, true, otherTenant),
            otherTenant);
    // Active BANK methods and bank heads are merged and sorted. CLOSED is inactive, VISA is of
    // type CARD, and the other tenant's names are left out.
    EXPECT_EQ(LoadBankNames(), (QStringList{"ALPHA", "Bank Account - Main", "CITY SAVINGS", "ZENITH"}));
}

TEST_F(PaymentMethodTest, AMethodWithoutAnAccountGetsOneOnDemand)
{
    const int bare = AddMethod(QStringLiteral("Cash"), QStringLiteral("CASH"), 0);
    // No head has this id, so the link is set but leads nowhere; it must be treated like a missing
    // one.
    const int dangling = AddMethod(QStringLiteral("Old Bank"), QStringLiteral("BANK"), 99999);
    const int linked = AddMethod(QStringLiteral("Linked"), QStringLiteral("BANK"), bank);
    const int foreign = AddMethod(QStringLiteral("Theirs"), QStringLiteral("CASH"), 0, true, otherTenant);

    EXPECT_EQ(EnsurePaymentMethodAccount(linked), bank);
    const int made = EnsurePaymentMethodAccount(bare);
    ASSERT_GT(made, 0);
    // The new head is also stored on the method; otherwise the next call would make another.
    EXPECT_EQ(GetPaymentMethodAccount(bare), made);
    EXPECT_EQ(EnsurePaymentMethodAccount(bare), made) << "made once";
    EXPECT_EQ(
        ExecScalar("SELECT AccountName FROM tbl_AccountHead WHERE AccountHeadID = ? AND TenantID = ?", {made, tenant})
            .toString(),
        "Cash");
    const int remade = EnsurePaymentMethodAccount(dangling);
    EXPECT_GT(remade, 0);
    // Each method gets an account of its own rather than sharing the one made just before.
    EXPECT_NE(remade, made);
    EXPECT_EQ(EnsurePaymentMethodAccount(foreign), 0);
    EXPECT_EQ(EnsurePaymentMethodAccount(99999), 0);

    // Inside a document's transaction that is dropped, the new account goes too.
    const int later = AddMethod(QStringLiteral("Later"), QStringLiteral("CASH"), 0);
    {
        // The scope ends without a commit, so everything done inside is rolled back. The call must
        // therefore work within the caller's transaction and not commit on its own: both the link
        // and the head have to vanish.
        db::Transaction tx(gConn);
        EXPECT_GT(EnsurePaymentMethodAccount(later), 0);
    }
    EXPECT_EQ(GetPaymentMethodAccount(later), 0);
    EXPECT_EQ(HeadId(QStringLiteral("Later")), 0);
}

TEST_F(PaymentMethodTest, DeletionNeedsItsRightInTheService)
{
    const int id = AddMethod(QStringLiteral("Till"), QStringLiteral("CASH"), cash);
    const auto stored = [id] { return Count("SELECT COUNT(*) FROM tbl_PaymentMethod WHERE PaymentMethodID = ?", {id}); };
    // Without the right the call stops before asking: the refusal is the only message.
    EXPECT_FALSE(mdlPaymentMethod::DeletePaymentMethod(id));
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Delete Payment Method\" (PAYMENTMETHOD_DELETE). "
                                      "No role holds it yet."});
    EXPECT_EQ(stored(), 1);
    Grant({"PAYMENTMETHOD_DELETE"});
    msgs.Clear();
    EXPECT_TRUE(mdlPaymentMethod::DeletePaymentMethod(id));
    EXPECT_EQ(msgs.texts, (QStringList{"Delete Payment Method?", "Deleted Successfully"}));
    EXPECT_EQ(stored(), 0);
}

TEST_F(PaymentMethodTest, FormSearchesSavesAndDeletes)
{
    AddMethod(QStringLiteral("CASH"), QStringLiteral("CASH"), cash);
    AddMethod(QStringLiteral("CITY BANK"), QStringLiteral("BANK"), bank);
    // Carries both LIKE wildcards in its name, has no account and is inactive, so one row serves
    // the search, the empty account column and the status checks.
    AddMethod(QStringLiteral("X_BANKED 100%"), QStringLiteral("CASH"), 0, false);
    AddMethod(QStringLiteral("NOTHING"), QStringLiteral("ONLINE"), cash);
    AddMethod(QStringLiteral("THEIRS"), QStringLiteral("BANK"), 0, true, otherTenant);
    Grant({"PAYMENTMETHOD_VIEW"});
    ASSERT_TRUE(Open("frmPaymentMethod"));
    EXPECT_EQ(ColumnTexts(1), (QStringList{"CASH", "CITY BANK", "NOTHING", "X_BANKED 100%"}));
    QTreeWidgetItem* row = Row(QStringLiteral("X_BANKED 100%"), 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(3), "");
    EXPECT_EQ(row->text(4), "INACTIVE");
    Type("txtSearch", QStringLiteral("ANK"));
    EXPECT_EQ(ColumnTexts(1), (QStringList{"CITY BANK", "X_BANKED 100%"})) << "name or type";
    // As a LIKE pattern an underscore matches any single character and would keep all four rows;
    // taken literally it is found in one name.
    Type("txtSearch", QStringLiteral("_"));
    EXPECT_EQ(ColumnTexts(1), QStringList{"X_BANKED 100%"}) << "wildcards are plain text";
    Type("txtSearch", QStringLiteral("0%"));
    EXPECT_EQ(ColumnTexts(1), QStringList{"X_BANKED 100%"});

    // Rights first, then the inputs; a refused save keeps the entry.
    Type("txtMethod", QStringLiteral("CASH"));
    // Each click meets the next obstacle after the previous one is cleared: first the missing
    // right, then the type, the account and at last the name already taken. The four messages are
    // compared together in that order.
    Click("cmdSave");
    Grant({"PAYMENTMETHOD_ADD"});
    Click("cmdSave");
    Choose("cmbType", QStringLiteral("EWALLET"));
    Click("cmdSave");
    Choose("cmbAccount", QStringLiteral("Cash in Hand"));
    Click("cmdSave");
    EXPECT_EQ(
        msgs.texts,
        (QStringList{"No Add Permission: This needs the right \"Add Payment Method\" (PAYMENTMETHOD_ADD). "
                     "No role holds it yet.",
                     "Select Method Type",
                     "Select Account",
                     "Payment Method already exists"}));
    EXPECT_EQ(Control<QLineEdit>("txtMethod")->text(), "CASH");
    msgs.Clear();
    // Only the name is changed; type and account are still those chosen before the refused saves.
    Type("txtMethod", QStringLiteral("WALLET"));
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{"Saved Successfully"});
    EXPECT_EQ(Control<QLineEdit>("txtMethod")->text(), "");
    EXPECT_EQ(ColumnTexts(1).size(), 5) << "the list is reloaded unfiltered";
    // The box keeps its text, though the reloaded list of five rows no longer follows it.
    EXPECT_EQ(Control<QLineEdit>("txtSearch")->text(), "0%");

    ClickRow(QStringLiteral("X_BANKED 100%"));
    EXPECT_FALSE(Control<QCheckBox>("chkActive")->isChecked());
    EXPECT_EQ(Control<QComboBox>("cmbAccount")->currentIndex(), -1);
    msgs.Clear();
    // Clicking a row loaded it for change, so Save now asks for the edit right; the add right
    // granted above does not cover it.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"No Edit Permission: This needs the right \"Edit Payment Method\" (PAYMENTMETHOD_EDIT). "
                                      "No role holds it yet."});

    msgs.Clear();
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{"No Delete Permission: This needs the right \"Delete Payment Method\" (PAYMENTMETHOD_DELETE). "
                                      "No role holds it yet."});
    Grant({"PAYMENTMETHOD_DELETE"});
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{"Delete Payment Method?"});
    EXPECT_EQ(Control<QLineEdit>("txtMethod")->text(), "") << "the entry is cleared whatever the answer";
    msgs.Clear();
    Click("cmdDelete");
    EXPECT_TRUE(msgs.texts.isEmpty()) << "nothing chosen: nothing happens";
    // The entry was cleared, so the row has to be chosen again. No answer is queued this time and
    // the deletion goes ahead.
    ClickRow(QStringLiteral("X_BANKED 100%"));
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, (QStringList{"Delete Payment Method?", "Deleted Successfully"}));
    EXPECT_EQ(ColumnTexts(1).size(), 4);
}
