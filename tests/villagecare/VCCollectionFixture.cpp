/*
 * Supports the collection tests on two levels: opening screens and reading their widgets, and
 * writing families and charges whose postings are read back as short text. Setup provides one area
 * and one cash method, which the posting helper uses. Rows are inserted directly where a test
 * needs an exact state, while payments go through the posting service. The expectation helpers run
 * whole tables of cases on the open screen.
 */
#include "VCCollectionFixture.h"
#include "ScreenChecks.h"
#include "core/db/mdlDB.h"
#include "widgets/Workspace.h"
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

void VCCollectionTest::SetUp()
{
    VCRegisterTest::SetUp();
    Grant({"VCCOLLECTION_RECORD"});
    area = AddArea(QStringLiteral("NORTH"));
    cash = AddCashMethod(&cashHead);
}

void VCCollectionTest::TearDown()
{
    // The screen is closed first, while everything the base fixture set up is still there.
    CloseWorkspaceForm();
    VCRegisterTest::TearDown();
}

QWidget* VCCollectionTest::Screen(const char* menuKey)
{
    QWidget* opened = OpenMenuRow(menuKey);
    if (opened)
        ExpectTidyLayout(opened);
    // Drops what was said while opening, so a test sees only the messages of its own clicks. A
    // refusal can therefore be read only by calling OpenMenuRow directly, as the check of missing
    // rights does.
    msgs.Clear();
    return opened;
}

QString VCCollectionTest::Label(const char* name) const
{
    return Control<QLabel>(name)->text();
}

QString VCCollectionTest::Text(const char* name) const
{
    return Control<QLineEdit>(name)->text();
}

QString VCCollectionTest::Cell(const char* grid, int row, int column) const
{
    const QTableWidgetItem* item = Control<QTableWidget>(grid)->item(row, column);
    // A cell that was never filled has no item; the marker tells it apart from a cell with empty
    // text.
    return item ? item->text() : QStringLiteral("<none>");
}

void VCCollectionTest::ExpectScreensOpenAndRefuse(const QList<MenuScreen>& screens)
{
    for (const MenuScreen& s : screens) {
        ASSERT_NE(Screen(s.menuKey), nullptr) << s.menuKey;
        EXPECT_EQ(gWorkspaceForm->objectName(), s.form);
        EXPECT_EQ(Label("lblFormCaption"), s.caption);
        EXPECT_EQ(form->windowTitle(), s.title);
    }
    // The first pass needs the rights and the second needs them gone, so every screen is opened
    // before any is refused.
    RevokeAll();
    for (const MenuScreen& s : screens) {
        // No screen from an earlier step may stay open while the refusal is tested.
        CloseWorkspaceForm();
        msgs.Clear();
        EXPECT_EQ(OpenMenuRow(s.menuKey), nullptr) << s.menuKey;
        EXPECT_TRUE(msgs.OnlyARightRefused()) << msgs.texts.join(u'|').toStdString();
    }
}

void VCCollectionTest::ExpectCloses(const QList<CloseCase>& cases, const char* statusSql)
{
    // All cases act on the same screen and record, so a case starts from the status the one before
    // it left. Cases that are refused belong before the one that closes.
    for (const CloseCase& c : cases) {
        msgs.Clear();
        // Replaces the whole queue, so answers left unused by one case cannot reach the next.
        msgs.inputs = std::deque<QString>(c.inputs.begin(), c.inputs.end());
        Click("cmdClose");
        EXPECT_EQ(msgs.texts, c.said) << c.inputs.join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(ExecScalar(QString::fromLatin1(statusSql)).toString(), c.status);
    }
}

QStringList VCCollectionTest::Ledger(int receiptId)
{
    // One line per entry as head|debit|credit, in posting order: 500 debited to head 12 reads
    // 12|500.00|0.00.
    QStringList out;
    auto rs = gConn.Query(QStringLiteral("SELECT AccountHeadID, Debit, Credit FROM tbl_Ledger WHERE RefType = 'RECEIPT' "
                                         "AND RefID = ? ORDER BY LedgerID"),
                          {receiptId});
    for (; rs && !rs->Eof(); rs->MoveNext())
        out << QStringLiteral("%1|%2|%3")
                   .arg(rs->Int(QStringLiteral("AccountHeadID")))
                   .arg(rs->Money(QStringLiteral("Debit")).ToString(2), rs->Money(QStringLiteral("Credit")).ToString(2));
    return out;
}

int VCCollectionTest::Family(const QString& token, int areaId, const char* charge, bool exempt, const QString& status)
{
    const int id = AddFamily(token, areaId);
    // The family is added first and then given its charge, exemption and status by a direct
    // update, so any combination can be set up.
    Exec("UPDATE tbl_VC_Family SET MonthlyCharge = ?, IsExempt = ?, Status = ? WHERE FamilyID = ?",
         {QVariant::fromValue(Money(charge)), exempt ? 1 : 0, status, id});
    return id;
}

int VCCollectionTest::Charge(int familyId, int year, int month, const char* due, const char* paid,
                             const QString& status, const QString& dueDate)
{
    // Without a due date the charge falls due on the 10th of its month, and the month is padded to
    // two digits: year 2025 and month 3 give 2025-03-10.
    return Insert("INSERT INTO tbl_VC_ChargeSchedule (TenantID, FamilyID, PeriodYear, PeriodMonth, DueDate, AmountDue, "
                  "AmountPaid, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {tenant, familyId, year, month,
                   dueDate.isEmpty() ? QVariant(QStringLiteral("%1-%2-10").arg(year).arg(month, 2, 10, QLatin1Char('0')))
                                     : QVariant(dueDate),
                   QVariant::fromValue(Money(due)), QVariant::fromValue(Money(paid)), status},
                  "ScheduleID");
}

int VCCollectionTest::Post(int familyId, const char* amount, QString* message, const QDate& date)
{
    // Stands in when the caller passes no message pointer. An invalid date likewise becomes today.
    QString ignored;
    return mdlVCCollectionPosting::PostCollection({.familyId = familyId,
                                                   .date = date.isValid() ? date : QDate::currentDate(),
                                                   .methodId = cash,
                                                   .amount = Money(amount)},
                                                  Yes(), message ? message : &ignored);
}

QStringList VCCollectionTest::Charges(int familyId) const
{
    // One line per month, oldest first. The month is not padded here, so March 2025 paid with 500
    // reads 2025/3 PAID 500.00.
    QStringList out;
    auto rs = gConn.Query(QStringLiteral("SELECT PeriodYear, PeriodMonth, Status, AmountPaid FROM tbl_VC_ChargeSchedule "
                                         "WHERE FamilyID = ? ORDER BY PeriodYear, PeriodMonth"),
                          {familyId});
    for (; rs && !rs->Eof(); rs->MoveNext())
        out << QStringLiteral("%1/%2 %3 %4")
                   .arg(rs->Int(QStringLiteral("PeriodYear")))
                   .arg(rs->Int(QStringLiteral("PeriodMonth")))
                   .arg(rs->Text(QStringLiteral("Status")), rs->Money(QStringLiteral("AmountPaid")).ToString(2));
    return out;
}

QString VCCollectionTest::Snapshot()
{
    // Counting rows would miss a change to an existing one. The paid total and the number of PAID
    // or WAIVED charges therefore show altered charges, and the sum of LastNumber shows a number
    // that was used up. COALESCE gives 0 for an empty table, so every position holds a figure.
    QStringList parts;
    for (const char* sql :
         {"SELECT COUNT(*) FROM tbl_Receipt", "SELECT COUNT(*) FROM tbl_ReceiptDetail", "SELECT COUNT(*) FROM tbl_Ledger",
          "SELECT COUNT(*) FROM tbl_VC_CollectionPayment", "SELECT COUNT(*) FROM tbl_VC_FamilyAdvance",
          "SELECT COUNT(*) FROM tbl_AuditLog",
          "SELECT COUNT(*) FROM tbl_AccountHead", "SELECT COUNT(*) FROM tbl_AccountGroup", "SELECT COUNT(*) FROM tbl_Party",
          "SELECT COUNT(*) FROM tbl_VC_CollectionConfig", "SELECT COUNT(*) FROM tbl_NotificationLog",
          "SELECT COUNT(*) FROM tbl_VC_ChargeSchedule",
          "SELECT COALESCE(SUM(AmountPaid), 0) FROM tbl_VC_ChargeSchedule",
          "SELECT COUNT(*) FROM tbl_VC_ChargeSchedule WHERE Status IN ('PAID', 'WAIVED')",
          "SELECT COALESCE(SUM(LastNumber), 0) FROM tbl_NumberSeries"})
        parts << ExecScalar(QString::fromLatin1(sql)).toString();
    return parts.join(QLatin1Char(' '));
}
