#include "ReceiptsFixture.h"
#include "receipts/forms/frmDetailDialog.h"
#include "receipts/mdlPaymentDetail.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

using mdlPaymentDetail::gPaymentDetail;

class DetailDialogTest : public ReceiptsTest {
protected:
    template <typename T>
    static T* Find(QDialog* dialog, const char* name)
    {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Set(QDialog* d, const char* box, const QString& text) { Find<QLineEdit>(d, box)->setText(text); }
    static void Pick(QDialog* d, const char* combo, const QString& text)
    {
        auto* c = Find<QComboBox>(d, combo);
        c->setCurrentIndex(c->findText(text));
    }
    static void Ok(QDialog* d) { Find<QPushButton>(d, "cmdOK")->click(); }
};

TEST_F(DetailDialogTest, ChequeDialogRefusesUntilNumberAndBankThenHandsThemBack)
{
    AddMethod(QStringLiteral("CITY BANK"), QStringLiteral("BANK"), bankHead);
    QStringList banks;
    WhenDialogOpens([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), " Cheque Details");
        EXPECT_EQ(Find<QDateEdit>(d, "dtpChequeDate")->date(), QDate::currentDate());
        auto* bankBox = Find<QComboBox>(d, "cmbBank");
        for (int i = 0; i < bankBox->count(); ++i)
            banks << bankBox->itemText(i);
        EXPECT_EQ(bankBox->currentIndex(), -1);
        Set(d, "txtChequeNo", QStringLiteral("   "));
        Ok(d);
        Set(d, "txtChequeNo", QStringLiteral(" 004512 "));
        Ok(d);
        Pick(d, "cmbBank", QStringLiteral("MAIN BANK"));
        Find<QDateEdit>(d, "dtpChequeDate")->setDate(QDate(2030, 1, 2));
        Set(d, "txtRemarks", QStringLiteral(" post-dated "));
        Ok(d);
    });
    EXPECT_TRUE(PaymentDetailPrompt::AskDetails(QStringLiteral("cheque")));
    EXPECT_EQ(msgs.texts, (QStringList{"Enter Cheque No", "Select Bank"}));
    EXPECT_EQ(banks, (QStringList{"CITY BANK", "MAIN BANK"}));
    EXPECT_FALSE(gPaymentDetail.chequeCancelled);
    EXPECT_EQ(gPaymentDetail.cheque.chequeNo, "004512");
    EXPECT_EQ(gPaymentDetail.cheque.chequeDate, QDate(2030, 1, 2));
    EXPECT_EQ(gPaymentDetail.cheque.bank, "MAIN BANK");
    EXPECT_EQ(gPaymentDetail.cheque.remarks, " post-dated ");

    // A second showing starts afresh; closing it any way but OK counts as cancelled.
    WhenDialogOpens([&](QDialog* d) {
        EXPECT_TRUE(Find<QLineEdit>(d, "txtChequeNo")->text().isEmpty());
        d->close();
    });
    EXPECT_FALSE(PaymentDetailPrompt::AskDetails(QStringLiteral("CHEQUE")));
    EXPECT_TRUE(gPaymentDetail.chequeCancelled);
}

TEST_F(DetailDialogTest, CardDialogKeepsTheLastFourDigitsAndTheCharge)
{
    WhenDialogOpens([&](QDialog* d) {
        EXPECT_EQ(Find<QLineEdit>(d, "txtCharge")->text(), "0.00");
        Ok(d);
        Pick(d, "cmbCardType", QStringLiteral("MASTER"));
        Ok(d);
        Set(d, "txtApprovalNo", QStringLiteral(" ap77 "));
        Ok(d);
        Pick(d, "cmbBank", QStringLiteral("MAIN BANK"));
        Set(d, "txtCardNo", QStringLiteral("5500 0000 0000 0004"));
        Set(d, "txtCharge", QStringLiteral("99999999999999999"));
        Ok(d);
        Set(d, "txtCharge", QStringLiteral("12.5"));
        Ok(d);
    });
    EXPECT_TRUE(PaymentDetailPrompt::ShowPaymentMethodDetails(card));
    EXPECT_EQ(msgs.texts, (QStringList{"Select Card Type", "Enter Approval No", "Select Bank", "Invalid Deduction Value"}));
    EXPECT_EQ(gPaymentDetail.card.cardType, "MASTER");
    EXPECT_EQ(gPaymentDetail.card.cardNo, "0004");
    EXPECT_EQ(gPaymentDetail.card.approvalNo, "ap77");
    EXPECT_EQ(gPaymentDetail.card.charge, Money("12.5"));

    WhenDialogOpens([&](QDialog* d) {
        Pick(d, "cmbCardType", QStringLiteral("VISA"));
        Set(d, "txtApprovalNo", QStringLiteral("A1"));
        Pick(d, "cmbBank", QStringLiteral("MAIN BANK"));
        Set(d, "txtCharge", QString());
        Ok(d);
    });
    EXPECT_TRUE(PaymentDetailPrompt::ShowPaymentMethodDetails(card));
    EXPECT_EQ(gPaymentDetail.card.charge, Currency());
    EXPECT_TRUE(gPaymentDetail.card.cardNo.isEmpty());
}

TEST_F(DetailDialogTest, MethodsWithoutDetailsAskNothing)
{
    EXPECT_TRUE(PaymentDetailPrompt::ShowPaymentMethodDetails(cash));
    EXPECT_FALSE(PaymentDetailPrompt::ShowPaymentMethodDetails(0));
    EXPECT_FALSE(PaymentDetailPrompt::AskDetails(QStringLiteral("BANK")));
    const int mixed = AddMethod(QStringLiteral("AMEX DESK"), QStringLiteral("Card"), cardHead);
    WhenDialogOpens([](QDialog* d) { d->reject(); });
    EXPECT_FALSE(PaymentDetailPrompt::ShowPaymentMethodDetails(mixed));
    EXPECT_TRUE(gPaymentDetail.cardCancelled);
}

} // namespace
