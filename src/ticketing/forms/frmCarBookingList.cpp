/*
 * Registers the car list and gives its base the car design.
 */
#include "frmCarBookingList.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmCarBookingList);
}

frmCarBookingList::frmCarBookingList(QWidget* parent) : frmBookingList(mdlBookingList::Car(), parent) {}
