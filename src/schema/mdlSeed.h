#pragma once
// Core catalogue seeding driver.
namespace mdlSeed {
void SeedAll();
}
