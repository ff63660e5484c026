#include "frmServiceBookingList.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmServiceBookingList);
}

frmServiceBookingList::frmServiceBookingList(QWidget* parent) : frmBookingList(mdlBookingList::Service(), parent) {}
