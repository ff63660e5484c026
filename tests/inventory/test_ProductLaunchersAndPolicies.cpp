/*
 * Covers the menu launchers that pick a product and open an editor, help opened from such an
 * editor, and the price code and global policy screens. Modal dialogs block the calling test, so a
 * zero-interval timer drives them from inside their own event loop and closes them. The price code
 * and policy tests work both through the module functions and through the screens, then read the
 * tables, the audit rows or the policy engine to see what was really stored. Rights are granted
 * and revoked within a test, so the order of its steps matters.
 */
#include "ProductEditorFixture.h"
#include "services/mdlPermission.h"
#include "FaultSweep.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "pricing/mdlGlobalPolicySettings.h"
#include "pricing/mdlSellingPolicy.h"
#include "pricing/mdlPriceCodeMaster.h"
#include "widgets/FormDispatch.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace launchers_policies_test {

using mdlPriceCodeMaster::PriceCode;

// Adds a way to run a launcher to its end without a user, and short forms for saving and finding
// price codes. The price code helpers are static because they need nothing from the fixture
// object.
class LaunchersPoliciesTest : public ProductEditorTest {
protected:
    // The editor the menu key opened (name, product, header text), closed again; empty when none.
    QString Launch(const char* menuKey)
    {
        // The product search comes first; the editor is the next modal window.
        QString opened;
        // OpenFormByName doesn't return while a modal editor is open, so the timer has to be
        // running before that call.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&opened] {
            // Passes over moments with no modal window and windows of another name, and simply
            // looks again at the next tick.
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->objectName().startsWith(QLatin1String("frmProduct")))
                return;
            // Name and product are read before the dialog is closed, since it may be gone
            // afterwards.
            opened = dialog->objectName() + QStringLiteral(" %1 ").arg(dialog->property("mProductID").toInt())
                   + dialog->property("mProductName").toString();
            // Ends the dialog's modal loop; without this OpenFormByName would never come back and
            // the test would hang. The cast relies on each frmProduct window being a QDialog.
            static_cast<QDialog*>(dialog)->reject();
        });
        watcher.start(0);
        // The form name is taken from the menu table rather than written here, so a wrong menu row
        // makes the test fail too.
        const QString formName =
            ExecScalar(QStringLiteral("SELECT FormName FROM tbl_SystemMenu WHERE MenuKey = ?"), {QString::fromLatin1(menuKey)})
                .toString();
        OpenFormByName(formName);
        watcher.stop();
        return opened;
    }
    // The id that a save reports is dropped here; tests that need it look it up with CodeId.
    static bool SaveCode(PriceCode code, QString* message)
    {
        int id = 0;
        return mdlPriceCodeMaster::SavePriceCode(code, &id, message);
    }
    // Several rows may share a code once some are inactive. MAX picks the newest of those in the
    // given state.
    static int CodeId(const char* code, int active)
    {
        return Count("SELECT MAX(PriceCodeID) FROM tbl_PriceCode WHERE Code = ? AND IsActive = ?",
                     {QString::fromLatin1(code), active});
    }
};

TEST_F(LaunchersPoliciesTest, EachLauncherPicksAProductThenOpensItsEditor)
{
    // The pricing and policy editors are other screens; stand-ins show they get the product.
    FormRegistry::Factory previous[2];
    const char* standIns[] = {"frmProductPricing", "frmProductPolicy"};
    for (int i = 0; i < 2; ++i)
        previous[i] = FormRegistry::RegisterForm(QString::fromLatin1(standIns[i]), [name = standIns[i]] {
            auto* dialog = new QDialog;
            dialog->setObjectName(QString::fromLatin1(name));
            return dialog;
        });
    const struct {
        const char* menuKey;
        const char* editor;
    } launchers[] = {
        {"INV_MGR_VARIANT", "frmProductVariant"},     {"INV_MGR_UOM", "frmProductUOM"},
        {"INV_MGR_CUSTPRICE", "frmProductPricing"},   {"INV_MGR_FREEISSUE", "frmProductFreeIssue"},
        {"INV_MGR_SUBSTITUTE", "frmProductSubstitute"}, {"INV_MGR_POLICY", "frmProductPolicy"},
    };
    for (const auto& l : launchers) {
        // Product 0 plays a cancelled search: no editor may open. The second round picks a
        // product, and id and name must both reach the editor, as in "frmProductUOM 7 P2 - SAW" if
        // the id were 7.
        ChooseProduct(0, {}, {});
        EXPECT_EQ(Launch(l.menuKey), QString()) << l.menuKey;
        ChooseProduct(saw, QStringLiteral("P2"), QStringLiteral("SAW"));
        EXPECT_EQ(Launch(l.menuKey), QStringLiteral("%1 %2 P2 - SAW").arg(QLatin1String(l.editor)).arg(saw)) << l.menuKey;
    }
    // Cancelling the search must be silent. The checks up to here are EXPECT and not ASSERT, since
    // a failed ASSERT would leave the function before the factories are restored.
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    for (int i = 0; i < 2; ++i)
        FormRegistry::RegisterForm(QString::fromLatin1(standIns[i]), previous[i]);
}

TEST_F(LaunchersPoliciesTest, HelpFromAnEditorLeavesTheWorkspaceFormOpen)
{
    ASSERT_TRUE(OpenMenuRow("INV_PRICE_CODE"));
    // A QPointer turns null when its widget is destroyed, so it can tell afterwards whether the
    // form survived.
    const QPointer<QWidget> workspace = form;
    // F1 in the editor, then the help window closed, then the editor closed.
    int step = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const QString name = modal->objectName();
        // Each branch asks for both the step and the window name. The editor is seen twice, first
        // to press F1 and again once help is closed, and the step tells these two visits apart.
        if (step == 0 && name == QLatin1String("frmProductUOM")) {
            // The key goes to the focused field, as it would for a user, or to the dialog itself
            // if nothing has focus.
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1);
            step = 1;
        } else if (step == 1 && name == QLatin1String("frmHelp")) {
            modal->close();
            step = 2;
        } else if (step == 2 && name == QLatin1String("frmProductUOM")) {
            static_cast<QDialog*>(modal)->reject();
            step = 3;
        }
    });
    watcher.start(0);
    FormRegistry::ShowDialog(QStringLiteral("frmProductUOM"), form, [this](QWidget* editor) {
        editor->setProperty("mProductID", hammer);
        editor->setProperty("mProductName", QStringLiteral("P1 - HAMMER"));
    });
    watcher.stop();
    // Step 3 is reached only if help opened, closed and gave the editor back. A lower number tells
    // where the sequence stopped.
    EXPECT_EQ(step, 3);
    ASSERT_FALSE(workspace.isNull());
    EXPECT_EQ(gWorkspaceForm.data(), workspace.data());
}

TEST_F(LaunchersPoliciesTest, PriceCodesAreUniqueAmongActiveOnesAndCanBeReactivated)
{
    QString message;
    // The blanks around the code are trimmed before it is stored, which is why CodeId can find it
    // as "a1" below.
    ASSERT_TRUE(SaveCode({0, " a1 ", "First", Currency::FromString("12.5")}, &message)) << message.toStdString();
    // A negative price is accepted.
    ASSERT_TRUE(SaveCode({0, "B2", "", Currency::FromString("-3"), QDate(2026, 1, 1)}, &message));
    const int a1 = CodeId("a1", 1);
    const int b2 = CodeId("B2", 1);
    // Differs from the stored code in case alone and still counts as a duplicate.
    EXPECT_FALSE(SaveCode({0, "A1", "", {}}, &message));
    EXPECT_EQ(message, QStringLiteral("Code 'A1' already exists."));
    EXPECT_FALSE(SaveCode({b2, "A1", "", {}}, &message)); // an edit cannot take another active code
    EXPECT_EQ(message, QStringLiteral("Code 'A1' already exists."));
    EXPECT_FALSE(SaveCode({0, "  ", "", {}}, &message));
    EXPECT_EQ(message, QStringLiteral("Code is required."));

    // Deactivated, the code may be added anew, and the old row may not come back beside it.
    ASSERT_TRUE(mdlPriceCodeMaster::DeactivatePriceCode(a1, &message));
    ASSERT_TRUE(SaveCode({0, "A1", "Second", Currency::FromString("20")}, &message));
    // The trailing true asks for the old row to become active again. That is refused while the
    // newer A1 is active and works once that one is deactivated: at most one active row may hold a
    // code.
    EXPECT_FALSE(SaveCode({a1, "A1", "First", Currency::FromString("12.5"), {}, {}, true}, &message));
    ASSERT_TRUE(mdlPriceCodeMaster::DeactivatePriceCode(CodeId("A1", 1), &message));
    EXPECT_TRUE(SaveCode({a1, "A1", "First", Currency::FromString("12.5"), {}, {}, true}, &message));
    EXPECT_EQ(Field("tbl_PriceCode", "PriceCodeID", a1, "IsActive").toInt(), 1);

    // Another tenant's code is neither a duplicate nor editable.
    const int other = AddTenant("OTHERPC");
    // Written straight to the table with a code this tenant also uses. Trying to save over its id
    // must fail and leave the row as it was.
    const int foreign = Insert("INSERT INTO tbl_PriceCode (TenantID, Code, Price, IsActive) VALUES (?, 'B2', 1, 1)",
                               {other}, "PriceCodeID");
    EXPECT_FALSE(SaveCode({foreign, "Z9", "", {}}, &message));
    EXPECT_EQ(Field("tbl_PriceCode", "PriceCodeID", foreign, "Code").toString(), QStringLiteral("B2"));
    RevokeAll();
    // Viewing and editing are not enough to create a code; the refusal names the add right.
    Grant({"PRODUCT_VIEW", "PRODUCT_EDIT"});
    EXPECT_FALSE(SaveCode({0, "C3", "", {}}, &message));
    EXPECT_EQ(message, mdlPermission::DeniedText(mdlPermission::Right::Add, "PRODUCT_ADD"));
    // The six changes that went through: two first saves, a deactivation, the second A1, its
    // deactivation and the reactivation. Refused saves leave no audit row.
    EXPECT_EQ(AuditRows("tbl_PriceCode"), 6);
}

TEST_F(LaunchersPoliciesTest, ThePriceCodeScreenListsSavesAndMarksInactive)
{
    ASSERT_TRUE(OpenMenuRow("INV_PRICE_CODE"));
    // Tells the fixture which list ColumnTexts and ClickRow work on, so it is set before either is
    // used.
    listName = "lvData";
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QLineEdit>("txtPrice")->text(), QStringLiteral("0.00"));
    Type("txtCode", QStringLiteral("A1"));
    Type("txtPrice", QStringLiteral("ABC"));
    // The shortcut is pressed while the price field still has focus, so the save must read what
    // was just typed there.
    Control<QLineEdit>("txtPrice")->setFocus();
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Price must be numeric.")});
    msgs.Clear();
    Type("txtPrice", QStringLiteral("1234.5"));
    // Ticking the box without choosing a date must give a day one year from now. The unticked
    // start date is listed as a dash.
    Control<QCheckBox>("chkValidTo")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(ColumnTexts(2), QStringList{QStringLiteral("1,234.50")});
    EXPECT_EQ(ColumnTexts(4), QStringList{QDate::currentDate().addYears(1).toString("yyyy-MM-dd")});
    EXPECT_EQ(ColumnTexts(3), QStringList{QStringLiteral("-")});

    ClickRow(QStringLiteral("A1"), 0);
    // The list groups thousands but the field doesn't, so the same price reads 1,234.50 there and
    // 1234.50 here.
    EXPECT_EQ(Control<QLineEdit>("txtPrice")->text(), QStringLiteral("1234.50"));
    // The answer has to be queued before the click, because the deletion asks for confirmation
    // straight away.
    msgs.answers = {MsgResult::Yes};
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Mark this price code inactive?")});
    // Deleting doesn't remove the row; it stays in the list with its state changed.
    EXPECT_EQ(ColumnTexts(5), QStringList{QStringLiteral("Inactive")});
    msgs.Clear();

    // Selected again, ticking Active brings it back.
    ClickRow(QStringLiteral("A1"), 0);
    EXPECT_FALSE(Control<QCheckBox>("chkActive")->isChecked());
    Control<QCheckBox>("chkActive")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(ColumnTexts(5), QStringList{QStringLiteral("Active")});
    // After the save the screen no longer edits the old row. Typing the same code is therefore a
    // new entry, and it collides with the active one.
    Type("txtCode", QStringLiteral("A1"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Code 'A1' already exists.")});
}

TEST_F(LaunchersPoliciesTest, AGlobalPolicySetOnTheScreenIsReadByTheEngine)
{
    Grant({"SETTINGS_EDIT"});
    ASSERT_TRUE(OpenMenuRow("INV_GLOBAL_POLICY"));
    listName = "lvPolicies";
    ExpectTidyLayout(form);
    // The list shows the known policies even when nothing is stored for them.
    EXPECT_EQ(ColumnTexts(0), (QStringList{"ZERO_PRICE", "DECIMAL_QTY", "OVER_SELL", "UNDER_COST"}));
    EXPECT_EQ(ColumnTexts(2), (QStringList{"(not set)", "(not set)", "(not set)", "(not set)"}));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Select a policy from the list first.")});
    msgs.Clear();

    QString source;
    // With nothing stored, selling at a zero price is blocked by default, so the later change to
    // allowed can come only from the saved row.
    EXPECT_TRUE(mdlSellingPolicy::IsPolicyAllowed(hammer, mdlSellingPolicy::kZeroPrice, &source) == false);
    ClickRow(QStringLiteral("ZERO_PRICE"), 0);
    Control<QRadioButton>("optAllow")->setChecked(true);
    Type("txtNotes", QStringLiteral("  Promo week  "));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Saved.")});
    EXPECT_EQ(ColumnTexts(2).first(), QStringLiteral("ALLOWED"));
    EXPECT_EQ(ColumnTexts(5).first(), QStringLiteral("Promo week"));
    EXPECT_TRUE(mdlSellingPolicy::IsPolicyAllowed(hammer, mdlSellingPolicy::kZeroPrice, &source));
    EXPECT_EQ(source, QStringLiteral("GLOBAL"));
    EXPECT_EQ(AuditRows("tbl_GlobalPolicy"), 1);

    // A write that fails at any statement changes nothing and is no success.
    const auto snapshot = [] {
        // The audit count is part of the snapshot, so a policy change rolled back without its
        // audit row, or the other way round, would be noticed.
        return SnapshotOf({"SELECT PolicyKey, IsAllowed, Notes FROM tbl_GlobalPolicy ORDER BY PolicyKey",
                           "SELECT COUNT(*) FROM tbl_AuditLog WHERE TableName = 'tbl_GlobalPolicy'"});
    };
    FailEachStatementInTurn(
        [] {
            QString message;
            return mdlGlobalPolicySettings::SavePolicy(mdlSellingPolicy::kZeroPrice, false, {}, {}, {}, &message);
        },
        snapshot);
    // The sweep finishes with the save going through, which leaves the policy blocked.
    EXPECT_FALSE(mdlSellingPolicy::IsPolicyAllowed(hammer, mdlSellingPolicy::kZeroPrice, &source));
    // Allows the policy again first. Otherwise the refused attempt to block it below would change
    // nothing visible and prove nothing.
    ClickRow(QStringLiteral("ZERO_PRICE"), 0);
    Control<QRadioButton>("optAllow")->setChecked(true);
    Click("cmdSave");
    // Without SETTINGS_EDIT nothing is saved and nothing says so.
    RevokeAll();
    Grant({"PRODUCT_VIEW"});
    msgs.Clear();
    Control<QRadioButton>("optBlock")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{mdlPermission::DeniedText(mdlPermission::Right::Edit, "SETTINGS_EDIT")});
    EXPECT_TRUE(mdlSellingPolicy::IsPolicyAllowed(hammer, mdlSellingPolicy::kZeroPrice, &source));

    Grant({"SETTINGS_EDIT"});
    msgs.Clear();
    // Choosing the default is listed differently from a policy that was never set, but the engine
    // treats both as blocked and names DEFAULT as the source.
    Control<QRadioButton>("optDefault")->setChecked(true);
    Click("cmdSave");
    EXPECT_EQ(ColumnTexts(2).first(), QStringLiteral("(use default)"));
    EXPECT_FALSE(mdlSellingPolicy::IsPolicyAllowed(hammer, mdlSellingPolicy::kZeroPrice, &source));
    EXPECT_EQ(source, QStringLiteral("DEFAULT"));
}

} // namespace launchers_policies_test
