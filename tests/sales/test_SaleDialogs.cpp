/*
 * Opens the policy override prompt and the loyalty redemption dialog, works their controls as a
 * user would and checks what they hand back. Each fixture's Show fills the dialog's input members
 * before show(), and stores the dialog in the shared form pointer. A test then types and clicks by
 * control name, reads the outcome from the dialog's public members, and finds refusals in msgs. A
 * refused entry leaves the dialog open with its result unconfirmed.
 */
#include "InventoryFixture.h"
#include "pricing/forms/frmLoyaltyRedeem.h"
#include "pricing/mdlSellingPolicy.h"
#include "sales/forms/frmPolicyOverridePrompt.h"
#include "schema/mdlSalesEngineTables.h"
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace sale_dialogs_test {

class PolicyOverridePromptTest : public InventoryTest {
protected:
    frmPolicyOverridePrompt* Show(const QString& violations)
    {
        auto* prompt = new frmPolicyOverridePrompt;
        prompt->mViolationText = violations;
        // The tests reach controls by name alone, so form has to point at the newest prompt before
        // they do.
        form = prompt;
        prompt->show();
        return prompt;
    }
};

// White space is cut from both ends before the length is tested: "  abcd  " is eight characters
// typed but four counted, so it is refused, while " abcde " passes with exactly five. The space
// inside "manager ok" stays.
TEST_F(PolicyOverridePromptTest, AReasonNeedsFiveCharactersWithoutSurroundingWhiteSpace)
{
    struct Case {
        const char* typed;
        const char* reason; // empty: refused
    } cases[] = {{"  abcd  ", ""}, {"\n\n\t abcd\n", ""}, {" abcde ", "abcde"}, {"\nmanager ok\n", "manager ok"}};
    for (const Case& c : cases) {
        msgs.Clear();
        // The trailing line breaks are deliberate: the violation box must show the text unchanged.
        frmPolicyOverridePrompt* prompt = Show(QStringLiteral("Line 1:\n- Price is zero\n\n"));
        EXPECT_EQ(Control<QPlainTextEdit>("txtViolation")->toPlainText(), "Line 1:\n- Price is zero\n\n");
        Control<QPlainTextEdit>("txtReason")->setPlainText(QString::fromLatin1(c.typed));
        Click("cmdOverride");
        // An empty expected reason marks a refusal. Then mReason must stay empty, the prompt must
        // stay visible and one message must appear.
        const bool accepted = *c.reason != 0;
        EXPECT_EQ(prompt->mApproved, accepted) << c.typed;
        EXPECT_EQ(prompt->mReason, QString::fromLatin1(c.reason));
        EXPECT_EQ(prompt->isVisible(), !accepted);
        EXPECT_EQ(msgs.texts, accepted ? QStringList() : QStringList{"Please provide a reason (at least 5 characters)."});
    }
}

// A reason long enough to be accepted is typed first, so an empty mReason afterwards shows that
// Esc hands nothing back.
TEST_F(PolicyOverridePromptTest, EscCancelsAndTheNextOpeningStartsAfresh)
{
    frmPolicyOverridePrompt* prompt = Show({});
    Control<QPlainTextEdit>("txtReason")->setPlainText(QStringLiteral("good reason"));
    Control<QPlainTextEdit>("txtReason")->setFocus();
    // The key goes to the multi-line box itself, which must let Esc through to close the prompt.
    QTest::keyClick(Control<QPlainTextEdit>("txtReason"), Qt::Key_Escape);
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_FALSE(prompt->mApproved);
    EXPECT_TRUE(prompt->mReason.isEmpty());

    // The approval is set by hand so that only show() can clear it. The box still holds "good
    // reason" from the cancelled round and must be emptied too.
    prompt->mApproved = true;
    prompt->show();
    EXPECT_FALSE(prompt->mApproved);
    EXPECT_TRUE(Control<QPlainTextEdit>("txtReason")->toPlainText().isEmpty());
}

class LoyaltyRedeemTest : public InventoryTest {
protected:
    // The refusal test relies on these seeded defaults: at least 100 points, and a cap of 50% of
    // the subtotal.
    void SetUp() override
    {
        InventoryTest::SetUp();
        ASSERT_TRUE(mdlSalesEngineTables::SeedLoyaltyDefaults(tenant));
    }
    frmLoyaltyRedeem* Show(int balance, const char* subtotal)
    {
        // Every call adds a new customer, so one case's balance cannot affect the next.
        const int customer = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, LoyaltyPoints) "
                                    "VALUES (?, 'ANN', 1, ?)",
                                    {tenant, balance}, "PartyID");
        auto* dialog = new frmLoyaltyRedeem;
        dialog->mCustomerID = customer;
        dialog->mInvoiceSubtotal = Q(subtotal);
        form = dialog;
        dialog->show();
        return dialog;
    }
    QString Preview() const { return Control<QLabel>("lblPreview")->text(); }
};

// A point is worth 1.00 here and the discount stops at half the subtotal. 700 points on 1000 are
// cut to 500; 100 percent on 500 is cut to 50%, giving 250.00, and the preview names the reduced
// percentage.
TEST_F(LoyaltyRedeemTest, FixedAndPercentPreviewAndReturnWhatTheEngineWouldRedeem)
{
    struct Case {
        const char* subtotal;
        const char* typed;
        bool percent;
        const char* preview;
        int points;
        const char* value;
    } cases[] = {{"1000", "400", false, "= 400.00 off for 400 points", 400, "400.00"},
                 {"1000", "700", false, "= 500.00 off for 500 points", 500, "500.00"},
                 {"103", "100", false, "= 51.00 off for 51 points", 51, "51.00"}, // whole points within the cap of 51.50
                 {"101", "100", false, "= 50.00 off for 50 points", 50, "50.00"},
                 {"400", "25", true, "= 100.00 off (25%) for 100 points", 100, "100.00"},
                 {"500", "100", true, "= 250.00 off (50%) for 250 points", 250, "250.00"}};
    // Half of 101 is 50.50, which leaves 50 whole points, exactly the lowered minimum. Under the
    // seeded minimum of 100 this case and the 103 one would be refused.
    Exec("UPDATE tbl_LoyaltyConfig SET MinPointsForRedeem = 50 WHERE TenantID = ?", {tenant}); // the cap's 50 points
    for (const Case& c : cases) {
        frmLoyaltyRedeem* dialog = Show(500, c.subtotal);
        // The two modes are one choice: a FIXED redemption is chosen again after PERCENT was tried.
        Control<QRadioButton>("optPercent")->click();
        if (!c.percent)
            Control<QRadioButton>("optFixed")->click();
        EXPECT_NE(Control<QRadioButton>("optFixed")->isChecked(), Control<QRadioButton>("optPercent")->isChecked());
        Type("txtPoints", QString::fromLatin1(c.typed));
        EXPECT_EQ(Preview(), QString::fromLatin1(c.preview)) << c.subtotal << c.typed;
        // The box says what is typed into it: the points, or the percent off.
        EXPECT_EQ(Control<QLabel>("lblPoints")->text(), c.percent ? "Percent off:" : "Points to redeem:");
        Click("cmdOK");
        EXPECT_TRUE(dialog->mResultConfirmed) << c.subtotal << c.typed;
        EXPECT_EQ(dialog->mResultPoints, c.points) << c.subtotal << c.typed;
        EXPECT_EQ(dialog->mResultMode, c.percent ? "PERCENT" : "FIXED");
        EXPECT_EQ(dialog->mResultValue.ToString(2), c.value);
    }
    // The messages are not cleared between cases, so this one check covers the whole loop.
    EXPECT_TRUE(msgs.texts.isEmpty());
    // Confirming only fills the result members; the dialog itself books no loyalty transaction.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_LoyaltyTransaction"), 0);
}

TEST_F(LoyaltyRedeemTest, RefusalsKeepTheDialogOpenAndUnconfirmed)
{
    // An empty box gets the minimum message, not the whole-number one. The 90 case fails although
    // the balance covers it, because 90 is below the minimum of 100.
    struct Case {
        int balance;
        const char* typed;
        bool percent;
        const char* message;
    } cases[] = {{500, "", false, "Minimum 100 points required to redeem."},
                 {90, "90", false, "Minimum 100 points required to redeem."},
                 {500, "5", true, "Minimum 100 points required to redeem."}, // 5 % costs 50 points
                 {500, "12.5", false, "Enter the points to redeem as a whole number."},
                 {500, "abc", false, "Enter the points to redeem as a whole number."}};
    for (const Case& c : cases) {
        msgs.Clear();
        frmLoyaltyRedeem* dialog = Show(c.balance, "1000");
        if (c.percent)
            Control<QRadioButton>("optPercent")->click();
        Type("txtPoints", QString::fromLatin1(c.typed));
        Click("cmdOK");
        EXPECT_FALSE(dialog->mResultConfirmed) << c.typed;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(c.message)}) << c.typed;
    }
    // These checks read the dialog of the last case, still open with "abc" typed: text that is no
    // number previews as zero.
    EXPECT_EQ(Preview(), "= 0.00 off");
    EXPECT_TRUE(Control<QLabel>("lblBalance")->text().startsWith("Customer: ANN   |   Available: 500 pts"));
    EXPECT_EQ(Control<QLabel>("lblSubtotal")->text(), "Invoice subtotal: 1,000.00   |   Max redeem cap: 50% = 500.00");
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

} // namespace sale_dialogs_test
