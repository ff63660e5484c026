/*
 * Checks the fixed asset screen: adding assets, posting the month's depreciation, showing the
 * schedule and disposing of an asset. The long test works on two assets through the form and
 * checks messages, list rows and table counts after the steps, so its amounts and row positions
 * depend on what was done before. The other tests cover the opening defaults with the layout at a
 * normal window size, and the refusal without the view right.
 */
#include "FixedAssetFixture.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class FixedAssetFormTest : public FixedAssetTest {
protected:
    QTreeWidget* Assets() const { return Control<QTreeWidget>("lvwAssets"); }
    // A row that does not exist gives an empty list, so a comparison fails without a crash.
    QStringList RowTexts(int row) const
    {
        QStringList texts;
        QTreeWidgetItem* item = Assets()->topLevelItem(row);
        for (int column = 0; item && column < item->columnCount(); ++column)
            texts << item->text(column);
        return texts;
    }
    // Selects by a real mouse click on the name cell. The header gives the horizontal place and
    // the item's rectangle the vertical one; the hidden key column is thus never what gets
    // clicked.
    void ClickAsset(const QString& name) const
    {
        const auto found = Assets()->findItems(name, Qt::MatchExactly, 2);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        const QRect cell = Assets()->visualItemRect(found.first());
        QTest::mouseClick(Assets()->viewport(), Qt::LeftButton, {},
                          QPoint(Assets()->header()->sectionViewportPosition(2) + 10, cell.center().y()));
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }
    // Fills in name, cost, method and a fixed purchase date, then clicks Add. Code, category,
    // salvage, life and rate stay as the form holds them, so a caller sets those first.
    void Enter(const char* name, const char* cost, const char* method = "STRAIGHT") const
    {
        Type("txtName", QString::fromLatin1(name));
        Type("txtCost", QString::fromLatin1(cost));
        Choose("cmbMethod", QString::fromLatin1(method));
        Control<QDateEdit>("dtpPurchase")->setDate(QDate(2024, 3, 1));
        Click("cmdAdd");
    }
};

const QString kAdded = QStringLiteral("Asset added. Purchase posted: DR Asset / CR Cash.\n"
                                      "Adjust via Journal Voucher if paid by bank/loan.");
const QString kRunQuestion = QStringLiteral("Post monthly depreciation for all ACTIVE assets for current month?\n"
                                            "Posts: DR Depreciation Expense / CR Accumulated Depreciation");

TEST_F(FixedAssetFormTest, OpensFromItsMenuRowWithItsCaptionDefaultsAndATidyLayout)
{
    ASSERT_TRUE(OpenMenuRow("FIXED_ASSET"));
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(form->objectName(), "frmFixedAsset");
    EXPECT_EQ(form->windowTitle(), " FIXED ASSETS");
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "FIXED ASSETS REGISTER");
    EXPECT_EQ(Control<QGroupBox>("fraAdd")->title(), "  ADD ASSET");
    EXPECT_EQ(Control<QGroupBox>("fraRegister")->title(), "  ASSET REGISTER");
    EXPECT_EQ(Text("txtSalvage"), "0");
    EXPECT_EQ(Text("txtLife"), "5");
    EXPECT_EQ(Text("txtDepRate"), "20");
    EXPECT_EQ(Text("txtCost"), "");
    EXPECT_EQ(Control<QComboBox>("cmbMethod")->currentText(), "STRAIGHT");
    EXPECT_EQ(Control<QComboBox>("cmbMethod")->count(), 2);
    EXPECT_EQ(Control<QDateEdit>("dtpPurchase")->date(), QDate::currentDate());
    QStringList headers;
    for (int i = 0; i < Assets()->columnCount(); ++i)
        headers << Assets()->headerItem()->text(i);
    EXPECT_EQ(headers, (QStringList{"ID", "Code", "Name", "Category", "Purchase Date", "Cost", "Method", "Accum Dep",
                                    "NBV", "Status"}));
    EXPECT_EQ(Assets()->columnWidth(0), 0) << "the key column is not shown";

    // A normal window holds every control, none on another, the register taking the room left.
    const QSize normal(1024, 700);
    // Were the smallest size larger than the window, the resize below could not reach it.
    EXPECT_LE(form->minimumSizeHint().width(), normal.width());
    EXPECT_LE(form->minimumSizeHint().height(), normal.height());
    // A maximized window would not take the new size, so the state is reset first; the layout is
    // settled by processing events before anything is measured.
    form->setWindowState(Qt::WindowNoState);
    form->resize(normal);
    QApplication::processEvents();
    QList<QRect> placed;
    for (const char* name : {"txtCode", "txtName", "txtCategory", "dtpPurchase", "txtCost", "txtSalvage", "txtLife",
                             "cmbMethod", "txtDepRate", "cmdAdd", "cmdPostDepreciation", "cmdDispose", "cmdViewSchedule",
                             "lvwAssets"}) {
        SCOPED_TRACE(name);
        auto* w = form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        // Positions are mapped to the form, because controls in different group boxes have
        // different origins and could not be compared otherwise.
        const QRect rect(w->mapTo(form.data(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(form->rect().contains(rect));
        EXPECT_GE(w->width(), w->minimumSizeHint().width());
        // Each control is compared with those placed before it, which covers every pair once.
        for (const QRect& other : placed)
            EXPECT_FALSE(rect.intersects(other));
        placed << rect;
    }
    EXPECT_GT(Assets()->height(), normal.height() / 2);
}

TEST_F(FixedAssetFormTest, StaysClosedWithoutTheViewRight)
{
    RevokeAll();
    EXPECT_FALSE(OpenMenuRow("FIXED_ASSET"));
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Fixed Asset Register\" (FIXED_ASSET_VIEW). No role holds it yet."});
}

TEST_F(FixedAssetFormTest, AddsRunsTheMonthShowsTheScheduleAndDisposes)
{
    // Another tenant's asset, which must not show in the register or in the counts below.
    Insert("INSERT INTO tbl_FixedAsset (TenantID, AssetName, PurchaseCost) VALUES (?, 'ALIEN VAN', 9000)",
           {AddTenant("OTHER")}, "AssetID");
    ASSERT_TRUE(Open("frmFixedAsset"));
    EXPECT_EQ(Assets()->topLevelItemCount(), 0);

    Type("txtCode", "VAN-1");
    Type("txtCategory", "VEHICLES");
    // A cost of 0 reads as a number but is still refused.
    Enter("DELIVERY VAN", "0");
    EXPECT_EQ(msgs.texts, QStringList{"Enter valid cost"});
    EXPECT_EQ(Text("txtName"), "DELIVERY VAN") << "a refusal keeps the entry";
    // A cost, salvage or rate that is no number adds nothing, never the number it begins with.
    const struct {
        const char *box, *typed, *refusal;
    } refusals[] = {{"txtCost", "12000abc", "The amount \"12000abc\" is not a number."},
                    {"txtCost", "12.000,00", "The amount \"12.000,00\" has a comma that does not separate thousands."},
                    {"txtSalvage", "1,5", "The amount \"1,5\" has a comma that does not separate thousands."},
                    {"txtDepRate", "20%", "The amount \"20%\" is not a number."}};
    for (const auto& [box, typed, refusal] : refusals) {
        SCOPED_TRACE(typed);
        // Cost and salvage are made valid again in each round, so that the box under test is the
        // only wrong one. The rate comes last in the table and is put right after the loop.
        Type("txtCost", "12000");
        Type("txtSalvage", "0");
        Type(box, QString::fromLatin1(typed));
        msgs.Clear();
        Click("cmdAdd");
        EXPECT_EQ(msgs.texts, QStringList{QString::fromLatin1(refusal)});
        EXPECT_EQ(Rows("tbl_FixedAsset"), 0);
    }
    Type("txtSalvage", "0");
    Type("txtDepRate", "20");
    msgs.Clear();
    Enter("DELIVERY VAN", "12000");
    EXPECT_EQ(msgs.texts, QStringList{kAdded});
    // A successful add empties these four boxes, unlike the refusal above.
    for (const char* box : {"txtCode", "txtName", "txtCategory", "txtCost"})
        EXPECT_EQ(Text(box), "") << box;
    // The highest id within this tenant is the van just added; the other tenant's asset cannot be
    // picked up.
    const QString van = QString::number(ExecScalar("SELECT MAX(AssetID) FROM tbl_FixedAsset WHERE TenantID = ?", {tenant}).toInt());
    EXPECT_EQ(RowTexts(0), (QStringList{van, "VAN-1", "DELIVERY VAN", "VEHICLES", "01/03/2024", "12,000.00", "STRAIGHT",
                                        "0.00", "12,000.00", "ACTIVE"}));
    EXPECT_EQ(Assets()->topLevelItem(0)->textAlignment(5), int(Qt::AlignRight | Qt::AlignVCenter));
    Enter("PRINTING PRESS", "10000", "REDUCING");
    EXPECT_EQ(Control<QComboBox>("cmbMethod")->currentText(), "REDUCING") << "the method stays for the next asset";
    // The newest asset comes first, so the van is in row 1 from here on.
    EXPECT_EQ(RowTexts(0).at(2), "PRINTING PRESS");

    // No leaves the schedule empty; the two clicks after it run with the default yes.
    msgs.Clear();
    msgs.answers = {MsgResult::No};
    Click("cmdPostDepreciation");
    EXPECT_EQ(msgs.texts, QStringList{kRunQuestion});
    EXPECT_EQ(Rows("tbl_DepreciationSchedule"), 0);
    Click("cmdPostDepreciation");
    Click("cmdPostDepreciation");
    // The first run posts both assets. The second finds the month already posted for both and
    // skips them, so running it again does not double the depreciation.
    EXPECT_EQ(msgs.texts, (QStringList{kRunQuestion, kRunQuestion,
                                       "Depreciation posted.\nPosted: 2\nSkipped (already posted/fully depreciated): 0",
                                       kRunQuestion,
                                       "Depreciation posted.\nPosted: 0\nSkipped (already posted/fully depreciated): 2"}));
    // 12,000 over the default 5 years is 60 months of 200.00, leaving 11,800.00. Though the van
    // was bought in March 2024, the run posts the current month alone and does not make up for
    // earlier ones.
    EXPECT_EQ(RowTexts(1).mid(7), (QStringList{"200.00", "11,800.00", "ACTIVE"}));

    msgs.Clear();
    Click("cmdViewSchedule");
    EXPECT_EQ(msgs.texts, QStringList{"Select an asset"});
    ClickAsset("DELIVERY VAN");
    Click("cmdViewSchedule");
    // The request to select an asset and the schedule itself, which is also shown as a message.
    ASSERT_EQ(msgs.requests.size(), 2);
    EXPECT_EQ(msgs.requests.last().title, "Depreciation Schedule");
    // The last line of the schedule gives the month, its depreciation, the accumulated
    // depreciation and the book value.
    EXPECT_TRUE(msgs.texts.last().endsWith(QLocale(QLocale::English).standaloneMonthName(QDate::currentDate().month(), QLocale::ShortFormat)
                                           + QStringLiteral(" %1      200.00    200.00    11,800.00\n").arg(QDate::currentDate().year())))
        << msgs.texts.last().toStdString();

    msgs.Clear();
    // The dispose button asks for the amount first and the day second.
    msgs.inputs = {QStringLiteral("11000"), QDate::currentDate().toString("dd/MM/yyyy")};
    Click("cmdDispose");
    // The book value is 11,800.00, so a sale for 11,000.00 gives a loss: 11,000 - 11,800 = -800.
    EXPECT_EQ(msgs.texts, (QStringList{"Dispose asset 'DELIVERY VAN' for 11,000.00?\n\n"
                                       "Posts: DR Cash + DR Accum Dep / CR Asset + (Gain or Loss)",
                                       "Asset disposed. Gain/Loss: -800.00"}));
    EXPECT_EQ(RowTexts(1).last(), "DISPOSED");
    msgs.Clear();
    ClickAsset("DELIVERY VAN");
    Click("cmdDispose");
    ClickAsset("PRINTING PRESS");
    Click("cmdDispose"); // the amount box is cancelled
    msgs.inputs = {QStringLiteral("-5")};
    Click("cmdDispose");
    // Three more attempts, two messages: the cancelled amount box says nothing. The press stays
    // ACTIVE after both of its attempts.
    EXPECT_EQ(msgs.texts, (QStringList{"Already disposed", "Disposal amount cannot be negative"}));
    EXPECT_EQ(RowTexts(0).last(), "ACTIVE");
    // Disposal changes the status and keeps the row.
    EXPECT_EQ(Rows("tbl_FixedAsset"), 2);

    // Escape has to close the form even while a text box has the focus.
    Control<QLineEdit>("txtName")->setFocus();
    QTest::keyClick(Control<QLineEdit>("txtName"), Qt::Key_Escape);
    EXPECT_TRUE(form.isNull() || !form->isVisible());
}

} // namespace
