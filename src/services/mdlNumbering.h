#pragma once
// Numbering modes (AUTO: the system makes the code, MANUAL: the user types it) and the
// entity code sequences (PRD0001, BAT0001 ...) of the current tenant, by entity key.
#include <QString>
#include <QVariant>
#include <span>

namespace mdlNumbering {

struct EntityKey {
    const char* key; // PRODUCT_CODE, GRN_NO ...
    const char* caption; // "Product Code"
    const char* prefix; // of a new code sequence
};
// The keys the settings form lists, in order.
std::span<const EntityKey> EntityKeys();
// The prefix of a new sequence for the key (any case); "DOC" for a key not listed.
QString DefaultPrefix(const QString& entityKey);

// Start-up schema steps, each making its table as declared (an older one given what it
// lacks); both never fail towards the caller.
void EnsureV533Schema();
void EnsureNumberingSequenceTable();

// "MANUAL" or "AUTO" (no row, or anything but "MANUAL" in any case).
QString GetNumberingMode(const QString& entityKey);
// The same as a caller's read takes it: the read of the key's Mode (its parameters the tenant
// and the key), and the mode of a stored value.
QString NumberingModeSql();
QString ModeOf(const QVariant& stored);
// Stores the upper-cased mode for the key; needs PRODUCT_EDIT (its screen's key) and
// SETTINGS_EDIT ("Edit Permission Denied"). False with `error` filled when it was not
// stored; the old mode then stays in force.
bool SetNumberingMode(const QString& entityKey, const QString& mode, QString* error = nullptr);

// Hands out and consumes the next code: prefix + number zero-filled to the padding
// (PRD0007, PRD10000). One atomic update on the sequence row, so two users never get the
// same code. "" when no code could be made.
QString GetNextEntityNumber(const QString& entityKey);

// For a save: true when the caller has a code, the typed one (`code` not blank, left
// as is) or, in AUTO mode, a new one written into `code`; false in MANUAL mode with an
// empty code, or when no code could be made (`code` then empty).
bool AutoFillEntityCode(const QString& entityKey, QString& code);

} // namespace mdlNumbering
