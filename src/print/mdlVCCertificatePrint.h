#pragma once
// The printed certificates of Village Care members (marriage, death, birth, character)
// and the family registration form, filled or blank.
#include "print/mdlPrintEngine.h"

namespace mdlVCCertificatePrint {

using mdlPrintEngine::PrintData;

// The certificate's values, its type's keys among them; empty when the certificate is
// not the current tenant's.
PrintData BuildVCCertificatePrintData(int certId);

// The registration form of the family, its members in rows (at least five); a family id
// of 0 or below gives the blank form with eight empty rows.
PrintData BuildVCFamilyRegPrintData(int familyId);

} // namespace mdlVCCertificatePrint
