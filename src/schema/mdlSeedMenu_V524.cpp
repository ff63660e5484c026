/*
 * Defines a single function with an empty body, so calling it changes nothing.
 */
#include "mdlSeedMenu_V524.h"
namespace mdlSeedMenu_V524 {
void SeedMenusV524() {}
}
