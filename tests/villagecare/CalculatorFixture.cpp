/*
 * Prepares a tenant for the calculator tests and gives them a way to prove that a failed call
 * changes nothing. The sweep arms one failing statement at a time, runs the call and compares the
 * table text from before and after.
 */
#include "CalculatorFixture.h"
#include "core/db/mdlDB.h"
#include "services/mdlSettings.h"
#include "villagecare/mdlVCUluhiya.h"
#include "villagecare/mdlVCZakat.h"

void CalculatorTest::SetUp()
{
    VCRegisterTest::SetUp();
    Grant({mdlVCZakat::kViewKey, mdlVCZakat::kCalcKey, mdlVCZakat::kPaidKey, mdlVCUluhiya::kViewKey,
           mdlVCUluhiya::kRegisterKey, mdlVCUluhiya::kShareKey, mdlVCUluhiya::kDistKey, "SETTINGS_EDIT"});
    cash = AddCashMethod(&cashHead);
}

void CalculatorTest::SetSetting(const QString& key, const QString& value)
{
    QString error;
    // A refused setting ends this helper only; the calling test goes on with the failure recorded.
    ASSERT_TRUE(mdlSettings::SaveSettingValue(key, value, 0, &error)) << error.toStdString();
}

int CalculatorTest::AddAdult(int familyId, const QString& name, const QDate& dob, bool head)
{
    const int id = AddMember(familyId, name, {}, head);
    if (dob.isValid())
        Exec("UPDATE tbl_VC_Member SET DOB = ? WHERE MemberID = ?", {db::DateText(dob), id});
    return id;
}

QString CalculatorTest::Snapshot()
{
    // The order by first column keeps two readings comparable, and the bar after each value keeps
    // 1, 23 apart from 12, 3.
    QString text;
    for (const char* table : {"tbl_VC_ZakatHeader", "tbl_VC_ZakatDetail", "tbl_VC_Uluhiya", "tbl_VC_UluhiyaShare",
                              "tbl_VC_UluhiyaDistribution"}) {
        auto rs = gConn.Query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
        text += QLatin1String(table) + QLatin1Char('\n');
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            for (int i = 0; i < rs->FieldCount(); ++i)
                text += rs->Value(i).toString() + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    }
    return text;
}

int CalculatorTest::FailEachStatementInTurn(const std::function<bool()>& call, int limit)
{
    for (int failing = 1; failing <= limit; ++failing) {
        // Taken before the fault is armed, so its own queries are not counted. For the same reason
        // the fault is switched off before the second reading. A call of three statements that
        // fails on each comes through at 4.
        const QString before = Snapshot();
        gConn.FailNthStatement(failing);
        const bool done = call();
        gConn.FailNthStatement(0);
        if (done)
            return failing;
        EXPECT_EQ(Snapshot(), before) << "statement " << failing;
    }
    ADD_FAILURE() << "the call never came through";
    return 0;
}
