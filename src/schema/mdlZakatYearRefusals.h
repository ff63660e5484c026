#pragma once
// From this release a zakat assessment is made only for a Hijri year near the day it is made
// (ten years back to the next one). A desk of an earlier release takes any year typed (99999,
// a year twelve ahead); the database refuses such an assessment, naming the release it needs.
// Assessments stored before stay as they were.
#include <QString>

namespace mdlZakatYearRefusals {

// The refusal the older desk is shown.
QString YearRefusal();

// The refusing trigger, where missing.
void EnsureTriggers();

} // namespace mdlZakatYearRefusals
