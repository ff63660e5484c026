#pragma once
// Zakat assessments: one per family of the tenant and Hijri year, with a wealth line per
// member, the nisab fixed when the assessment was made, the 2.5 % due once the family's
// total reaches it, and the payments recorded against it.
#include "core/db/Currency.h"
#include "services/mdlAuditLog.h"
#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace mdlVCZakat {

inline const QString kViewKey = QStringLiteral("VCZAKAT_VIEW");
inline const QString kCalcKey = QStringLiteral("VCZAKAT_CALC");
inline const QString kPaidKey = QStringLiteral("VCZAKAT_PAID");
inline const QString kRatesKey = QStringLiteral("VCZAKAT_RATES");

// The nisab from the tenant's settings: the manual override when above 0, else the rate of
// the metal ("GOLD" in any case; anything else is silver) times its weight. 0 when a
// setting does not read as a number.
Currency GetNisabAmount(const QString& metal);
// The tenant's zakat settings, which the worksheet keeps under kRatesKey (the society's
// own manager sets them there, not on the settings screen).
struct Rates {
    Currency goldPerGram;
    Currency silverPerGram;
    Currency manualNisab; // 0: the nisab follows the silver rate
};
// As stored; a value that does not read as a number reads 0.
Rates LoadZakatRates();
// Stores the three together; a figure below 0 is refused naming it. False with `message`.
bool SaveZakatRates(const Rates& rates, QString* message);
// Who sets the rates: "The zakat rates are set by a VC Manager or Manager (Zakat Rates on
// this screen)."
QString RatesSetBy();

// floor((year - 622) * 33 / 32).
int GetHijriYear(int gregorianYear);

// The years an assessment is made for: the calendar's years near today, from ten years
// back to the next one. Empty when `hijriYear` is one of them, else the refusal with its
// reason.
QString HijriYearProblem(int hijriYear, int currentHijri);
// The Hijri year typed on the worksheet (blanks aside), or 0 with `problem`: letters or
// signs are refused in words, and so is a year outside HijriYearProblem's years.
int TypedHijriYear(const QString& typed, int currentHijri, QString* problem);

// The tenant's assessment of the family and year (0 or less: the current Hijri year),
// made with today's silver nisab when there is none. Its id, or 0 with `message`; a
// year HijriYearProblem refuses is refused, nothing stored.
int CreateZakatHeader(int familyId, int hijriYear, QString* message);
// The same on a given connection and login with the nisab given; two workstations
// asking at once get the one assessment.
int CreateZakatHeader(db::Connection& conn, const mdlAuditLog::Author& author, int familyId, int hijriYear,
                      Currency nisab, QString* message);

struct Wealth {
    Currency cashOnHand;
    Currency cashInBank;
    Currency goldGrams; // recorded, not counted
    Currency goldValue;
    Currency silverGrams; // recorded, not counted
    Currency silverValue;
    Currency businessInventory;
    Currency businessCash;
    Currency investments;
    Currency livestock;
    Currency debtsToMember;
    Currency debtsByMember; // subtracted
    Currency personalUse;   // recorded, not counted
};

struct Line {
    int detailId = 0; // 0: a new line
    int zakatId = 0;
    int memberId = 0; // 0: none
    Wealth wealth;
    QString notes;
};

// Stores the line in its assessment (the tenant's; the member must be of its family) and
// recomputes the assessment, all or nothing. The line's id, or 0 with `message`.
int SaveZakatDetail(const Line& line, QString* message);
// Brings the assessment's total, due and status up to date from its lines; an assessment
// without a nisab (none was set when it was made) takes the nisab the settings give now.
bool RecomputeZakatHeader(int zakatId, QString* message);
// Records a payment of at most what is still unpaid.
bool MarkZakatPaid(int zakatId, Currency amount, const QDate& paidDate, QString* message);

struct Summary {
    int familyId = 0;
    Currency nisab;
    Currency total;
    Currency due;
    Currency paid;
    QString status;
};
bool LoadSummary(int zakatId, Summary* summary);

struct LineRow {
    int detailId = 0;
    QString memberName; // "(unknown)" without a member of the family
    Currency zakatable;
};
bool LoadLines(int zakatId, QList<LineRow>* rows);
// One line of the tenant's assessment.
bool LoadLine(int zakatId, int detailId, Line* line);

} // namespace mdlVCZakat
