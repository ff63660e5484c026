#pragma once
// The zakat and uluhiya calculators: a signed-in tenant with every calculator right, its
// zakat settings, and the rows of the calculator tables to see what a call left behind.
#include "VCRegisterFixture.h"
#include "core/db/Currency.h"
#include <functional>

class CalculatorTest : public VCRegisterTest {
protected:
    void SetUp() override;

public:
    static Currency M(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
    // A tenant-level setting of the signed-in tenant.
    static void SetSetting(const QString& key, const QString& value);
    // A member of the family born on `dob` (invalid: no birth date).
    int AddAdult(int familyId, const QString& name, const QDate& dob = {}, bool head = false);
    // Every row of the zakat and uluhiya tables, to see that a failed call left nothing.
    static QString Snapshot();
    // Runs `call` with its 1st, 2nd, ... statement failing until a run succeeds; each
    // failed run must leave the snapshot as it was. The number of the statement the call
    // came through with.
    static int FailEachStatementInTurn(const std::function<bool()>& call, int limit = 30);

    int cashHead = 0;
    int cash = 0;
};
