#pragma once
// The catalogue of settings a user can see and change, with their defaults.
#include <span>

namespace mdlSeedSettingDefs {

struct Definition {
    const char* key;
    const char* label;
    const char* category;
    const char* inputType;
    const char* choices; // COMBO only, separated by '|'
    const char* defaultValue;
};

// Adds every built-in definition whose key is missing; false when a statement failed.
bool SeedSettingDefinitions();

// Adds the given definitions whose key is missing, sort orders counted from 0 in
// list order; false when a statement failed.
bool InsertDefinitions(std::span<const Definition> definitions);

} // namespace mdlSeedSettingDefs
