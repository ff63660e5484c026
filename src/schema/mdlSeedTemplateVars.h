#pragma once
// Reference list of the placeholders print templates of each document type may use.
namespace mdlSeedTemplateVars {

// Fills the catalogue once; the presence of any RECEIPT row means it is seeded.
bool SeedTemplateVariables();

} // namespace mdlSeedTemplateVars
