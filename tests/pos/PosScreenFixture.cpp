/*
 * Prepares the counter screens for tests and offers short ways to type, click, scan and press keys
 * on them. Print jobs go to a receiver that notes the document type and deletes the file, so tests
 * can check what was printed in the printed list.
 */
#include "PosScreenFixture.h"
#include "pos/mdlPOSShift.h"
#include "schema/mdlSeedDefaultPrintTemplates.h"
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

void PosScreenTest::SetUp()
{
    PosTest::SetUp();
    Grant({QStringLiteral("POSSALE_ADD"), QStringLiteral("POSTERMINAL_OPEN"), QStringLiteral("POSTERMINAL_CLOSE"),
           QStringLiteral("POSTERMINAL_VIEW"), QStringLiteral("POSTERMINAL_MANAGE"), QStringLiteral("POSSALE_DISCOUNT"),
           QStringLiteral("POSSALE_PAYMENT"), QStringLiteral("POSRECEIPT_PRINT"), QStringLiteral("POSSALE_HOLD"),
           QStringLiteral("POSSALE_RESUME"), QStringLiteral("POSSALE_VOID"), QStringLiteral("POSREPORT_XREPORT"),
           QStringLiteral("POSREPORT_ZREPORT"), QStringLiteral("POS_DASHBOARD"), QStringLiteral("PRODUCT_VIEW")});
    ASSERT_TRUE(mdlSeedDefaultPrintTemplates::SeedDefaultPrintTemplates(tenant));
    soap = AddProduct(QStringLiteral("SOAP"), "10", "16", "6");
    AddStock(soap, "100");
    // The receiver holds a pointer to this fixture, so TearDown must put the previous one back
    // before the fixture is gone.
    previousReceiver = mdlPrintEngine::SetJobReceiver([this](const mdlPrintEngine::PrintJob& job) {
        printed << job.docType;
        QFile::remove(job.filePath);
    });
}

void PosScreenTest::TearDown()
{
    mdlPrintEngine::SetJobReceiver(previousReceiver);
    PosTest::TearDown();
}

void PosScreenTest::OpenShiftNow(const char* cash)
{
    QString error;
    // ASSERT ends this helper alone; the test itself goes on without a shift.
    ASSERT_GT(mdlPOSShift::OpenShift(terminal, user, M(cash), &error), 0) << error.toStdString();
}

void PosScreenTest::Press(QWidget* dialog, const char* button)
{
    if (auto* b = In<QAbstractButton>(dialog, button))
        b->click();
}

void PosScreenTest::Fill(QWidget* dialog, const char* box, const QString& text)
{
    if (auto* b = In<QLineEdit>(dialog, box))
        b->setText(text);
}

// Types the code and clicks the add button, without sending an Enter key.
void PosScreenTest::Scan(const QString& code) const
{
    Type("txtScan", code);
    Click("cmdAddItem");
}

void PosScreenTest::Key(Qt::Key key) const
{
    QWidget* focus = QApplication::focusWidget();
    // Focus outside the form, or none at all, sends the key to the form itself.
    QTest::keyClick(focus && form->isAncestorOf(focus) ? focus : form.data(), key);
}

QString PosScreenTest::Text(const char* label) const
{
    const QLabel* l = Control<QLabel>(label);
    return l ? l->text() : QString();
}
