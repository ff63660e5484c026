#pragma once
// The CSV export stands in services/, below every area that exports.
#include "services/mdlCsvExport.h"
