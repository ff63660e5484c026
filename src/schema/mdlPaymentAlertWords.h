#pragma once
// The words of the stored portal payment alerts seeded before a payment made into a receipt
// at once was told apart from one awaiting verification.

namespace mdlPaymentAlertWords {

// Every stored PARTY_PAYMENT_RECEIVED e-mail whose closing line still asks to "verify and
// create receipt", and every SMS still asking to "Verify in admin panel.", as the seeded ones
// did, closes with {NextStep}: that request for a payment
// awaiting verification, the receipt's number for one made at once. A line the user worded
// otherwise stays. The templates changed; -1 when the statement failed.
int TellWhatHappened();

} // namespace mdlPaymentAlertWords
