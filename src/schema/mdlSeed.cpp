#include "mdlSeed.h"
namespace mdlSeed {
void SeedAll() {}
}
