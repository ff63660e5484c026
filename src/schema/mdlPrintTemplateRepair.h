#pragma once
// Templates that the two seedings left twice, once under each spelling of a document
// type (SALES_INVOICE and SALESINVOICE ...), become one: the type the printing code
// reads stays, a tenant's edits made to the other move to it. A type whose default
// template has no body gets one of its templates that has a body as its default, and
// known faults of earlier seeded bodies are mended in the stored text.
namespace mdlPrintTemplateRepair {

// Every tenant, each in one transaction; false when a statement failed (that tenant
// keeps its rows as they were). Run once per version.
bool RepairPrintTemplates();

} // namespace mdlPrintTemplateRepair
