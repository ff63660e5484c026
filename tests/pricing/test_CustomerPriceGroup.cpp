#include "CatalogFixture.h"
#include "ScreenChecks.h"
#include "core/base/MsgBox.h"
#include "core/db/mdlDB.h"
#include "widgets/FormDispatch.h"
#include "widgets/FormRegistry.h"
#include "widgets/TextRowsModel.h"
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

class CustomerPriceGroupTest : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        Grant({"PARTY_EDIT", "QUOTATION_APPROVE"});
        Exec("DELETE FROM tbl_PriceGroup WHERE TenantID = ?", {tenant});
        wholesale = AddGroup("WHOLESALE", "12.5");
        vip = AddGroup("VIP", "5");
        alice = AddParty("ALICE", "0771", QVariant(1), QVariant(), wholesale);
        bob = AddParty("BOB", "0772", QVariant(), QStringLiteral("Customer"));
        AddParty("CAROL", "0773", QVariant(0), QVariant());
        const int dave = AddParty("DAVE", "0774", QVariant(1), QVariant());
        Exec("UPDATE tbl_Party SET IsActive = 0 WHERE PartyID = ?", {dave});
    }
    int AddGroup(const char* name, const char* pct, int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_PriceGroup (TenantID, GroupCode, GroupName, DefaultDiscountPct) VALUES (?, ?, ?, ?)",
                      {tenantId ? tenantId : tenant, QString::fromLatin1(name).left(3), QString::fromLatin1(name),
                       QString::fromLatin1(pct)},
                      "GroupID");
    }
    int AddParty(const char* name, const char* phone, const QVariant& isCustomer, const QVariant& type,
                 const QVariant& group = {}) const
    {
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, Phone, IsCustomer, PartyType, PriceGroupID) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {tenant, QString::fromLatin1(name), QString::fromLatin1(phone), isCustomer, type, group}, "PartyID");
    }
    static QVariant GroupOf(int party)
    {
        return ExecScalar(QStringLiteral("SELECT PriceGroupID FROM tbl_Party WHERE PartyID = ?"), {party});
    }
    // Opens the screen as the party master does (0: as the menu does) and runs `steps` on it.
    void OpenFor(int customer, const std::function<void(QDialog* dialog)>& steps)
    {
        if (customer > 0)
            FormRegistry::State(QStringLiteral("frmCustomerPriceGroup")).insert(QStringLiteral("mCustomerID"), customer);
        bool ran = false;
        WhenShown([&](QWidget* shown) {
            auto* dialog = qobject_cast<QDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "frmCustomerPriceGroup");
            steps(dialog);
            ran = true;
            dialog->reject();
        });
        OpenMenuRow("ASSIGN_PRICEGRP");
        EXPECT_TRUE(ran);
    }
    template <typename T>
    static T* In(QWidget* dialog, const char* name)
    {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QStringList Column(QWidget* dialog, int column)
    {
        QStringList texts;
        const TextRowsModel* model = TextRows::ModelOf(In<QTreeView>(dialog, "lvCustomers"));
        for (int i = 0; i < model->rowCount(); ++i)
            texts << model->RowAt(i).texts.value(column);
        return texts;
    }
    static void ClickCustomer(QWidget* dialog, const QString& name)
    {
        auto* list = In<QTreeView>(dialog, "lvCustomers");
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list->setCurrentIndex(found.first());
        emit list->clicked(found.first());
    }

    int wholesale = 0, vip = 0, alice = 0, bob = 0;
};

} // namespace

TEST_F(CustomerPriceGroupTest, AssignsAndRemovesTheChosenCustomer)
{
    OpenFor(alice, [&](QDialog* dialog) {
        dialog->resize(1200, 800);
        ExpectTidyLayout(dialog);
        EXPECT_EQ(Column(dialog, 0), (QStringList{"ALICE", "BOB"}));
        EXPECT_EQ(Column(dialog, 2), (QStringList{"WHOLESALE", "(none)"}));
        EXPECT_EQ(Column(dialog, 3), (QStringList{"12.5", "-"}));
        const QAbstractItemModel* rows = In<QTreeView>(dialog, "lvCustomers")->model();
        EXPECT_EQ(rows->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(51, 102, 0));
        EXPECT_EQ(rows->index(1, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(128, 128, 128));
        EXPECT_EQ(In<QLabel>(dialog, "lblSelectedCust")->text(), "Selected: ALICE (current: WHOLESALE)");
        auto* group = In<QComboBox>(dialog, "cboGroup");
        EXPECT_EQ(group->currentText(), "WHOLESALE (12.5%)");

        group->setCurrentIndex(0); // (none)
        In<QPushButton>(dialog, "cmdSave")->click();
        EXPECT_TRUE(GroupOf(alice).isNull());
        EXPECT_EQ(Column(dialog, 2), (QStringList{"(none)", "(none)"}));
        EXPECT_EQ(In<QLabel>(dialog, "lblSelectedCust")->text(), "Selected: ALICE (current: (none))");

        ClickCustomer(dialog, "BOB");
        group->setCurrentIndex(group->findData(vip));
        In<QPushButton>(dialog, "cmdSave")->click();
        EXPECT_EQ(GroupOf(bob).toInt(), vip);
        EXPECT_EQ(Column(dialog, 3), (QStringList{"-", "5"}));

        In<QLineEdit>(dialog, "txtSearch")->setText("0772");
        EXPECT_EQ(Column(dialog, 0), QStringList{"BOB"});
        In<QLineEdit>(dialog, "txtSearch")->clear();
        auto* filter = In<QComboBox>(dialog, "cboFilterGroup");
        filter->setCurrentIndex(1); // (none assigned)
        emit filter->activated(1);
        EXPECT_EQ(Column(dialog, 0), QStringList{"ALICE"});
    });
    OpenFor(0, [&](QDialog* dialog) {
        EXPECT_EQ(In<QLabel>(dialog, "lblSelectedCust")->text(), "(no customer selected)");
        msgs.Clear();
        In<QPushButton>(dialog, "cmdSave")->click();
        EXPECT_EQ(msgs.texts, QStringList{"Pick a customer from the list first."});
    });
    // A customer's group sets what she pays: the manager's, refused naming the key.
    RevokeAll();
    Grant({"PARTY_EDIT"});
    OpenFor(bob, [&](QDialog* dialog) {
        msgs.Clear();
        auto* group = In<QComboBox>(dialog, "cboGroup");
        group->setCurrentIndex(group->findData(wholesale));
        In<QPushButton>(dialog, "cmdSave")->click();
        ASSERT_EQ(msgs.texts.size(), 1);
        EXPECT_TRUE(msgs.texts.first().contains("needs the right \"Quotation Approve\" (QUOTATION_APPROVE)")) << msgs.texts.first().toStdString();
        EXPECT_EQ(GroupOf(bob).toInt(), vip);
    });
}

TEST_F(CustomerPriceGroupTest, ManagingGroupsKeepsTheCustomerWhereItIs)
{
    Grant({"PRODUCT_VIEW", "PRODUCT_EDIT"});
    OpenFor(alice, [&](QDialog* dialog) {
        WhenShown([](QWidget* groups) {
            EXPECT_NE(groups->findChild<QWidget*>(QStringLiteral("frmPriceGroup")), nullptr);
            groups->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        });
        In<QPushButton>(dialog, "cmdManageGroups")->click();
        EXPECT_EQ(In<QComboBox>(dialog, "cboGroup")->currentText(), "WHOLESALE (12.5%)");
        In<QPushButton>(dialog, "cmdSave")->click();
        EXPECT_EQ(GroupOf(alice).toInt(), wholesale);
    });

    RevokeAll();
    OpenFor(alice, [&](QDialog* dialog) {
        msgs.Clear();
        In<QPushButton>(dialog, "cmdSave")->click();
        EXPECT_EQ(msgs.texts, QStringList{"Access Denied."});
    });
}

TEST_F(CustomerPriceGroupTest, TheCountSaysWhenMoreCustomersMatchThanAreListed)
{
    db::Transaction tx(gConn);
    for (int i = 0; i < 500; ++i)
        Exec("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer) VALUES (?, ?, 1)",
             {tenant, QStringLiteral("ZED %1").arg(i, 3, 10, QLatin1Char('0'))});
    ASSERT_TRUE(tx.Commit());
    OpenFor(0, [&](QDialog* dialog) {
        EXPECT_EQ(In<QTreeView>(dialog, "lvCustomers")->model()->rowCount(), 500);
        EXPECT_EQ(In<QLabel>(dialog, "lblCount")->text(),
                  "The first 500 customers are shown; more match. Narrow the search.");
        In<QLineEdit>(dialog, "txtSearch")->setText("ZED 49");
        EXPECT_EQ(In<QLabel>(dialog, "lblCount")->text(), "10 customer(s)");
    });
}
