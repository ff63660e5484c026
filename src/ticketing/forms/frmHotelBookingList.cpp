/*
 * Sets up the shared booking list with the description from mdlBookingList::Hotel().
 */
#include "frmHotelBookingList.h"
#include "widgets/FormRegistry.h"

namespace {
VORN_REGISTER_FORM(frmHotelBookingList);
}

frmHotelBookingList::frmHotelBookingList(QWidget* parent) : frmBookingList(mdlBookingList::Hotel(), parent) {}
