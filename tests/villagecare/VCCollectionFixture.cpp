#include "VCCollectionFixture.h"
#include "core/db/mdlDB.h"

void VCCollectionTest::SetUp()
{
    VCRegisterTest::SetUp();
    area = AddArea(QStringLiteral("NORTH"));
    cashHead = Insert("INSERT INTO tbl_AccountHead (TenantID, AccountName, IsActive) VALUES (?, 'Cash in Hand', 1)",
                      {tenant}, "AccountHeadID");
    cash = Insert("INSERT INTO tbl_PaymentMethod (TenantID, MethodName, MethodType, AccountHeadID, IsActive) "
                  "VALUES (?, 'CASH', 'CASH', ?, 1)",
                  {tenant, cashHead}, "PaymentMethodID");
}

int VCCollectionTest::Family(const QString& token, int areaId, const char* charge, bool exempt, const QString& status)
{
    const int id = AddFamily(token, areaId);
    Exec("UPDATE tbl_VC_Family SET MonthlyCharge = ?, IsExempt = ?, Status = ? WHERE FamilyID = ?",
         {QVariant::fromValue(Money(charge)), exempt ? 1 : 0, status, id});
    return id;
}

int VCCollectionTest::Charge(int familyId, int year, int month, const char* due, const char* paid,
                             const QString& status, const QString& dueDate)
{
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
    QString ignored;
    return mdlVCCollectionPosting::PostCollection({.familyId = familyId,
                                                   .date = date.isValid() ? date : QDate::currentDate(),
                                                   .methodId = cash,
                                                   .amount = Money(amount)},
                                                  Yes(), message ? message : &ignored);
}

QStringList VCCollectionTest::Charges(int familyId) const
{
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
    QStringList parts;
    for (const char* sql :
         {"SELECT COUNT(*) FROM tbl_Receipt", "SELECT COUNT(*) FROM tbl_ReceiptDetail", "SELECT COUNT(*) FROM tbl_Ledger",
          "SELECT COUNT(*) FROM tbl_VC_CollectionPayment", "SELECT COUNT(*) FROM tbl_AuditLog",
          "SELECT COUNT(*) FROM tbl_AccountHead", "SELECT COUNT(*) FROM tbl_AccountGroup", "SELECT COUNT(*) FROM tbl_Party",
          "SELECT COUNT(*) FROM tbl_VC_CollectionConfig", "SELECT COUNT(*) FROM tbl_NotificationLog",
          "SELECT COUNT(*) FROM tbl_VC_ChargeSchedule",
          "SELECT COALESCE(SUM(AmountPaid), 0) FROM tbl_VC_ChargeSchedule",
          "SELECT COUNT(*) FROM tbl_VC_ChargeSchedule WHERE Status IN ('PAID', 'WAIVED')",
          "SELECT COALESCE(SUM(LastNumber), 0) FROM tbl_NumberSeries"})
        parts << ExecScalar(QString::fromLatin1(sql)).toString();
    return parts.join(QLatin1Char(' '));
}
