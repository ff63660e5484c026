#pragma once
// Shared by the budget tests: the statement fixture's tenant allowed the budget screen and
// its write key, budgets made through the service or stored as another program left them.
#include "ReportFixture.h"
#include "reports/mdlBudget.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlAuditLog.h"

class BudgetTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        Grant({"BUDGET_VIEW", mdlSeedBookKeys::kBudgetSave});
    }

public:
    // The screen stays allowed, the write key is taken away.
    void DenyWriteKey()
    {
        Exec("DELETE FROM tbl_ActionPermission WHERE TenantID = ? AND RoleID = ? AND ActionKey = ?",
             {tenant, role, mdlSeedBookKeys::kBudgetSave});
        Grant({}); // reloads the cache
    }
    void SetStartMonth(int month) const
    {
        Exec("UPDATE tbl_Tenant SET FiscalYearStartMonth = ? WHERE TenantID = ?", {month, tenant});
    }
    // A budget made as the screen makes it; 0 when refused.
    static int Create(const QString& name, const QDate& today)
    {
        const mdlBookResult::Result r = mdlBudget::CreateBudget(name, today);
        EXPECT_TRUE(r.IsDone()) << r.message.toStdString();
        return r.value;
    }
    // A budget row alone, as written outside the program (NULL stays NULL).
    int StoreBudget(const QVariant& name, const QVariant& fiscalYear, const QVariant& status,
                    const QVariant& start = QStringLiteral("2025-04-01"), int tenantId = 0) const
    {
        return Insert("INSERT INTO tbl_Budget (TenantID, BudgetName, FiscalYear, StartDate, EndDate, Status) "
                      "VALUES (?, ?, ?, ?, '2026-03-31', ?)",
                      {tenantId ? tenantId : tenant, name, fiscalYear, start, status}, "BudgetID");
    }
    // Every month of the budget's line of `head` at `monthly`.
    void SetMonthly(int budgetId, int head, const char* monthly) const
    {
        QStringList sets;
        for (int month = 1; month <= mdlBudget::kMonths; ++month)
            sets << mdlBudget::MonthColumn(month) + QStringLiteral(" = ?");
        QVariantList params(mdlBudget::kMonths, QVariant::fromValue(Money(monthly)));
        params << budgetId << head;
        Exec(QStringLiteral("UPDATE tbl_BudgetLine SET %1 WHERE BudgetID = ? AND AccountHeadID = ?")
                 .arg(sets.join(QStringLiteral(", ")))
                 .toUtf8()
                 .constData(),
             params);
    }
    int LineId(int budgetId, int head) const
    {
        return ExecScalar("SELECT BudgetLineID FROM tbl_BudgetLine WHERE BudgetID = ? AND AccountHeadID = ?",
                          {budgetId, head})
            .toInt();
    }
    // "Amount01 .. Amount12 | AnnualTotal" of a line, two decimals each.
    static QString LineAmounts(int lineId)
    {
        auto rs = gConn.Query(QStringLiteral("SELECT * FROM tbl_BudgetLine WHERE BudgetLineID = ?"), {lineId});
        if (!rs || rs->Eof())
            return QStringLiteral("missing");
        QStringList months;
        for (int month = 1; month <= mdlBudget::kMonths; ++month)
            months << rs->Money(mdlBudget::MonthColumn(month)).ToString(2);
        return months.join(QLatin1Char(' ')) + QStringLiteral(" | ") + rs->Money(QStringLiteral("AnnualTotal")).ToString(2);
    }
    QString UserName() const
    {
        return ExecScalar("SELECT Username FROM tbl_User WHERE UserID = ?", {user}).toString();
    }
    // "action|old|new|user name|description" of this month's audit rows of one table, oldest first.
    static QStringList AuditRows(const char* table)
    {
        mdlAuditLog::AuditFilter filter;
        filter.tableName = QString::fromLatin1(table);
        QList<mdlAuditLog::AuditRow> rows;
        QString error;
        EXPECT_TRUE(mdlAuditLog::LoadAuditLog(filter, &rows, &error)) << error.toStdString();
        QStringList texts;
        for (const mdlAuditLog::AuditRow& r : rows)
            texts.prepend(QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(r.action)
                              .arg(r.oldRefId)
                              .arg(r.newRefId)
                              .arg(r.username, r.description));
        return texts;
    }
    // Twelve equal months (the last one differs when given) and the annual amount.
    static QString Months(const char* each, const char* last, const char* annual)
    {
        QStringList months(mdlBudget::kMonths - 1, QString::fromLatin1(each));
        months << QString::fromLatin1(last);
        return months.join(QLatin1Char(' ')) + QStringLiteral(" | ") + QString::fromLatin1(annual);
    }
};
