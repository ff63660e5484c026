#include "mdlVCLoan.h"

namespace mdlVCLoan {

// Loans are not built yet.
int MarkOverdueVCLoans()
{
    return 0;
}

} // namespace mdlVCLoan
