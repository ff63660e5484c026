#pragma once
// Document number series: one counter per tenant, branch and document type, handed
// out as prefix-year-counter (RCT-2025-00001) or prefix-counter.
#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace mdlNumberSeries {

// Hands out and consumes the next number of the active series of `docType` in the
// branch (0: the login's branch; for a login without one, the tenant's first active branch), of the year of `documentDate` (today when invalid) where
// the series has a year; a branch without one gets a default series at its
// first draw. The draw is one atomic update, so two clients never get the same number;
// inside the caller's transaction it is given back when the caller rolls back.
// On failure returns "" and fills `error` with the message to show ("GetNextNumber
// Error : ..."); the caller then saves nothing.
QString GetNextNumber(const QString& docType, int branchId, QString* error = nullptr,
                      const QDate& documentDate = {});

// The number GetNextNumber would give next; nothing is written or reserved. "" on error.
QString PreviewNextNumber(const QString& docType, int branchId, const QDate& documentDate = {});

// The draw of GetNextNumber on a given connection for a given tenant and branch
// (worker threads have connections of their own).
QString DrawNextNumber(db::Connection& conn, int tenantId, int branchId, const QString& docType,
                       QString* error = nullptr, const QDate& documentDate = {});

// The prefix of a default series: RECEIPT -> RCT, PAYMENT -> PAY, ...; other types
// their first three characters, upper-cased, without a trailing "_" ("VC_TOKEN" -> VC).
QString DefaultPrefix(const QString& docType);
// prefix-yyyy-counter (the year of `day`), or prefix-counter; the counter zero-filled to
// `padding` digits.
QString FormatNumber(const QString& prefix, int counter, int padding, bool useYear, const QDate& day);

// The document types offered by the series register, in order.
const QStringList& RegisterDocTypes();

struct NumberSeries {
    int seriesId = 0;   // 0: a new series
    int branchId = 0;   // 0: no branch
    QString branchName; // "ALL" for a series without a (still existing) branch
    QString docType;
    QString prefix;
    int lastNumber = 0;
    int padding = 5;
    bool useYear = true;
    bool isActive = true;
};

// The register operations fill `message` with what the form shows: the success
// text, the refusal, or the operation's label followed by the error. Saving, resetting
// and deleting need SETTINGS_EDIT ("Add/Edit/Delete Permission Denied"); a branch other
// than 0 must be the tenant's ("Branch not found").

// Every series of the current tenant, by document type and branch name.
bool LoadNumberSeriesList(QList<NumberSeries>* rows, QString* message);
// One series of the current tenant; false with an empty message when there is none.
bool LoadNumberSeriesByID(int seriesId, NumberSeries* series, QString* message);
// Inserts (seriesId 0) or updates one series; doc type and prefix are stored upper-cased.
bool SaveNumberSeries(const NumberSeries& series, QString* message);
// Sets the counter of every series of the type in the branch (0: the login's branch)
// back to 0, active or not. The caller asks first.
bool ResetNumberSeries(const QString& docType, int branchId, QString* message);
// Deletes one series of the current tenant. The caller asks first.
bool DeleteNumberSeries(int seriesId, QString* message);

} // namespace mdlNumberSeries
