// The sales and purchase document reports: each is a design shown on the one report screen.
#include "frmDocReportForm.h"
#include "reports/mdlDocAgingReport.h"
#include "reports/mdlDocHistoryReport.h"
#include "reports/mdlDocItemReport.h"
#include "reports/mdlPurchaseRegisterReport.h"
#include "widgets/FormRegistry.h"

namespace {

template <const mdlDocReport::Design& (*design)()>
FormRegistry::Registrar DocReport()
{
    return {design().screen.formName, [] { return new frmDocReportForm(design()); }};
}

const FormRegistry::Registrar kRegister_DocReports[] = {
    DocReport<mdlDocHistoryReport::SalesHistory>(),      DocReport<mdlDocHistoryReport::PurchaseHistory>(),
    DocReport<mdlDocItemReport::SalesItems>(),           DocReport<mdlDocItemReport::PurchaseItems>(),
    DocReport<mdlDocAgingReport::CustomerAging>(),       DocReport<mdlDocAgingReport::SupplierAging>(),
    DocReport<mdlPurchaseRegisterReport::PurchaseRegister>(),
};

} // namespace
