/*
 * Checks that service calls refuse a user who lacks the right, and that a refused call leaves the
 * stored data as it was. A table pairs a service call with the start of the refusal it must give;
 * one test runs the whole table under the fixture's bare role, another runs a named part of it as
 * the seeded Cashier. Around each call the tests snapshot Written(), clear the recorded messages,
 * compare the refusal text and compare the snapshot again. The remaining tests grant chosen keys
 * and pin the exact messages for discounts, the portal, manager's jobs and opening balances. The
 * role, login and cart are globals, so they are set or cleared explicitly between steps.
 */
#include "ServiceRightsFixture.h"
#include "admin/mdlPartyUser.h"
#include "admin/mdlUser.h"
#include "books/mdlFxRate.h"
#include "inventory/mdlInventory.h"
#include "inventory/mdlProductBarcode.h"
#include "ledger/mdlParty.h"
#include "ledger/mdlPaymentMethod.h"
#include "tenant/mdlTenantDelete.h"
#include "ticketing/mdlServiceType.h"
#include "ticketing/mdlVehicleType.h"
#include "pos/mdlPOSTerminalRegister.h"
#include "schema/mdlDefaultRoles.h"
#include "services/mdlNumbering.h"
#include "villagecare/mdlVCChargeGeneration.h"
#include "villagecare/mdlVCCollectionPosting.h"
#include "villagecare/mdlVCLifeEvent.h"
#include "villagecare/mdlVCWelfare.h"
#include "books/mdlOpeningCheque.h"
#include "books/mdlOpeningPartyBalance.h"
#include "books/mdlPeriodLock.h"
#include "books/mdlVoucher.h"
#include "inventory/mdlBarcodeRegister.h"
#include "pricing/mdlFreeIssueRules.h"
#include "pricing/mdlLoyalty.h"
#include "pricing/mdlLoyaltyBalance.h"
#include "pricing/mdlProductPricing.h"
#include "portal/mdlPartyAuth.h"
#include "sales/mdlSalesCreditNote.h"
#include "services/mdlCustomField.h"
#include "inventory/mdlProductSubstitutes.h"
#include "inventory/mdlProductUOMEditor.h"
#include "inventory/mdlProductVariantEditor.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "ledger/mdlAccountGroup.h"
#include "ledger/mdlAccountHead.h"
#include "pos/mdlPOS.h"
#include "pos/mdlPOSHeldBill.h"
#include "pos/mdlPOSSale.h"
#include "pos/mdlPOSShift.h"
#include "pos/mdlPOSTerminal.h"
#include "pos/mdlDrawerCashFlow.h"
#include "print/mdlPrintTemplate.h"
#include "receipts/mdlCheque.h"
#include "receipts/mdlMoneyDoc.h"
#include "receipts/mdlPayment.h"
#include "receipts/mdlReceipt.h"
#include "selfservice/mdlPartyProfile.h"
#include "selfservice/mdlPartyRequest.h"
#include "sales/mdlSales.h"
#include "services/mdlAttachment.h"
#include "services/mdlCurrency.h"
#include "services/mdlNumberSeries.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include "ticketing/mdlFlightSchedule.h"
#include "villagecare/mdlVCArea.h"
#include "villagecare/mdlVCAsset.h"
#include "villagecare/mdlVCCollection.h"
#include "villagecare/mdlVCFamily.h"
#include "villagecare/mdlVCMember.h"
#include "villagecare/mdlVCPhoto.h"
#include <QCoreApplication>
#include <functional>

namespace {

using T = ServiceRightsTest;

// One row per service call. The table is built before any fixture object exists, so a row can't
// hold ids: its lambda captures nothing and reads the party, cheque or terminal from the T& it
// gets when the test runs it. Rows are run in this order, on one fixture object per test.
const struct {
    // Used as the trace label on failure and as the key by which kBeyondTheCashier picks rows, so
    // renaming a case here means renaming it in that list too.
    const char* service;
    // Only the start of the expected text. "Access Denied" compares the first 13 characters, so
    // whatever the service adds after it, such as the name of the right, doesn't matter.
    QString refusal;
    // Gives the outcome as text: "(done)" when the service went through, otherwise the refusal. A
    // service that went through therefore fails the prefix comparison as well as the snapshot.
    std::function<QString(T&)> call;
} kCases[] = {
    {"new receipt", "Access Denied: This needs the right ",
     [](T& t) {
         // This service hands back no text, so Shown gets just the success flag and the refusal
         // has to come from the messages recorded during the call. That is why the loops clear
         // msgs first. A new id above 0 counts as success.
         return t.Shown(mdlReceipt::SaveReceipt({.date = QDateTime(QDate(2025, 2, 4), QTime(0, 0)), .partyId = t.party},
                                                {T::Line(t.cash, 40)}) > 0);
     }},
    {"new payment", "Access Denied: This needs the right ",
     [](T& t) {
         // Payments have their own save path beside receipts, so the same party, date and amount
         // are tried here separately.
         return t.Shown(mdlPayment::SavePayment({.date = QDateTime(QDate(2025, 2, 4), QTime(0, 0)), .partyId = t.party},
                                                {T::Line(t.cash, 40)}) > 0);
     }},
    {"changed receipt amount", "Access Denied: This needs the right ",
     [](T& t) {
         // Passing the id of an existing receipt makes this an edit: the amount would become 1. It
         // keeps the edit path from being left unguarded when only new receipts are checked.
         return t.Shown(mdlReceipt::SaveReceipt(
                            {.id = t.receipt, .date = QDateTime(QDate(2025, 2, 3), QTime(0, 0)), .partyId = t.party},
                            {T::Line(t.cash, 1)}) > 0);
     }},
    {"income voucher", "Add Permission Denied",
     [](T& t) {
         QString error;
         // Where a service fills an error string, the static Handed builds the outcome from the
         // success flag and that string alone, without the recorded messages.
         return T::Handed(mdlVoucher::SaveIncomeExpense(mdlVoucher::kIncome, QDateTime::currentDateTime(), t.spareHead,
                                                        t.cashHead, Currency::FromUnits(5), {}, {}, &error) > 0,
                          error);
     }},
    {"journal voucher", "Add Permission Denied",
     [](T& t) {
         QString error;
         // Debit and credit are both 5, so the entry balances and an uneven voucher can't be the
         // reason it is turned down.
         return T::Handed(mdlVoucher::SaveJournalVoucher(QDateTime::currentDateTime(), {}, QStringLiteral("MOVE"),
                                                         {{.accountHeadId = t.cashHead, .debit = Currency::FromUnits(5)},
                                                          {.accountHeadId = t.bankHead, .credit = Currency::FromUnits(5)}},
                                                         &error) > 0,
                          error);
     }},
    {"voucher cancel", "Access Denied",
     [](T& t) {
         QString error;
         // CancelVoucher returns a plain success flag rather than an id, so it goes to Handed
         // without a comparison with 0.
         return T::Handed(mdlVoucher::CancelVoucher(t.voucher, &error), error);
     }},
    {"period lock", "Access Denied",
     [](T& t) { return t.Shown(mdlPeriodLock::LockPeriod(QDate(2099, 12, 31), QStringLiteral("year end"))); }},
    {"opening cheque", "Access Denied",
     [](T& t) {
         QString error;
         // The cheque is complete, with party, number, bank, amount and date, so a message about a
         // missing field would mean that validation ran ahead of the right. Such a message would
         // fail the prefix.
         return T::Handed(mdlOpeningCheque::AddOpeningCheque({.chequeType = mdlCheque::kReceivable,
                                                              .partyId = t.party,
                                                              .chequeNo = QStringLiteral("O1"),
                                                              .bankAccountHeadId = t.bankHead,
                                                              .bankName = QStringLiteral("Bank Account - Main"),
                                                              .amount = Currency::FromUnits(70),
                                                              .chequeDate = QDate::currentDate()},
                                                             &error) > 0,
                          error);
     }},
    {"tenant setting", "Edit Permission Denied",
     [](T&) {
         QString error;
         // This row is also in kBeyondTheCashier, so the setting must be refused both to the bare
         // role and to the seeded Cashier.
         return T::Handed(mdlSettings::SaveSettingValue(QStringLiteral("COMPANY_NAME"), QStringLiteral("X"), 0, &error),
                          error);
     }},
    {"account head delete", "Access Denied: This needs the right ",
     [](T& t) { return t.Shown(mdlAccountHead::DeleteAccountHead(t.spareHead)); }},
    {"account group delete", "Access Denied: This needs the right ",
     [](T& t) { return t.Shown(mdlAccountGroup::DeleteAccountGroup(t.spareGroup)); }},
    {"print template delete", "Delete Permission Denied",
     [](T& t) {
         QString message;
         return T::Handed(mdlPrintTemplate::DeleteTemplate(t.printTemplate, &message), message);
     }},
    {"print template default", "Edit Permission Denied",
     [](T& t) {
         QString message;
         // The same template as in the delete case, but changing the default falls under the edit
         // right. The two rows tell the checks apart by "Edit" and "Delete" in the text.
         return T::Handed(mdlPrintTemplate::SetAsDefault(t.printTemplate, &message), message);
     }},
    {"family cancel", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         // The callback answers true to whatever it is asked, so a declined question can't be what
         // stops the cancel. Only the missing right may do that.
         return T::Handed(mdlVCFamily::CancelFamily(t.family, QStringLiteral("moved away"),
                                                    [](const QString&, const QString&) { return true; }, &message),
                          message);
     }},
    {"member remove", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         // The empty braces stand where a callback or other optional argument goes, so this case
         // brings no answer of its own; the refusal has to come through message.
         return T::Handed(mdlVCMember::RemoveMember(t.member, QStringLiteral("left"), false, {}, &message), message);
     }},
    {"member transfer", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         int newId = 0;
         // The target is a second family, since a transfer within one family would be no move.
         // newId is needed for the call but is not looked at; the snapshot shows whether a member
         // was written.
         return T::Handed(mdlVCMember::TransferMember(t.member, t.otherFamily, QDate::currentDate(),
                                                      QStringLiteral("married"), &newId, &message),
                          message);
     }},
    {"cheque deposit", "Access Denied",
     [](T& t) {
         QString error;
         // Deposit, clear, return and cancel are tried in turn on the same cheque. As each must be
         // refused, the next one finds the cheque unchanged; a service that did write here could
         // upset the cases after it as well.
         return T::Handed(mdlCheque::DepositCheque(t.cheque, QDateTime::currentDateTime(), t.bankHead, &error), error);
     }},
    {"cheque clear", "Access Denied",
     [](T& t) {
         QString error;
         return T::Handed(mdlCheque::ClearCheque(t.cheque, t.bankHead, QDateTime::currentDateTime(), &error), error);
     }},
    {"cheque return", "Access Denied",
     [](T& t) {
         QString error;
         return T::Handed(mdlCheque::ReturnCheque(t.cheque, QDateTime::currentDateTime(), QStringLiteral("bounced"), &error),
                          error);
     }},
    {"cheque cancel", "Access Denied",
     [](T& t) {
         QString error;
         return T::Handed(mdlCheque::CancelCheque(t.cheque, QStringLiteral("torn"), &error), error);
     }},
    {"currency delete", "Delete Permission Denied",
     [](T& t) {
         QString message;
         return T::Handed(mdlCurrency::DeleteCurrency(t.currency, &message), message);
     }},
    {"area delete", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         return T::Handed(mdlVCArea::DeleteArea(t.area, &message), message);
     }},
    {"street delete", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         return T::Handed(mdlVCArea::DeleteStreet(t.street, &message), message);
     }},
    {"asset delete", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         return T::Handed(mdlVCAsset::DeleteAsset(t.asset, &message), message);
     }},
    {"family register", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         int id = 0;
         // id merely gives the service somewhere to put a new key. Success is judged by the return
         // value, and a family written despite a refusal is left to the Written() comparison.
         return T::Handed(mdlVCFamily::SaveFamily({.familyName = QStringLiteral("NEW FAMILY"), .areaID = t.area,
                                                   .addressLine = QStringLiteral("MAIN ROAD")},
                                                  &id, &message),
                          message);
     }},
    {"family status", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         // A status change is a different entry point from saving or cancelling a family, so it
         // needs its own row to show that it asks for a right too.
         return T::Handed(mdlVCFamily::ChangeFamilyStatus(t.family, QStringLiteral("SUSPENDED"), QStringLiteral("away"),
                                                          &message),
                          message);
     }},
    {"asset save", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         int id = 0;
         return T::Handed(mdlVCAsset::SaveAsset({.familyID = t.family, .category = QStringLiteral("LAND"),
                                                 .assetName = QStringLiteral("ORCHARD")},
                                                &id, &message),
                          message);
     }},
    {"asset dispose", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         return T::Handed(mdlVCAsset::DisposeAsset(t.asset, QStringLiteral("sold"), &message), message);
     }},
    {"sales invoice void", "Access Denied",
     [](T& t) { return t.Shown(mdlSales::VoidSalesInvoice(1, QStringLiteral("wrong customer"))); }},
    {"opening party balance", "Access Denied",
     [](T& t) {
         QString message;
         const auto result = mdlOpeningPartyBalance::PostOpening({.partyId = t.party,
                                                                  .amount = Currency::FromUnits(300),
                                                                  .date = QDate(2025, 4, 1)},
                                                                 &message);
         // The service answers with an enum, so just Posted counts as done; any other result is
         // treated as not posted and its message is compared with the expected refusal.
         return T::Handed(result == mdlOpeningPartyBalance::PostResult::Posted, message);
     }},
    {"till day close", "No permission",
     [](T& t) { return t.Shown(mdlPOSTerminal::CloseTerminal(t.terminal, Currency::FromUnits(240)) > 0); }},
    {"till day open", "No permission",
     [](T& t) { return t.Shown(mdlPOSTerminal::OpenTerminal(t.terminal, Currency::FromUnits(200))); }},
    {"till bill hold", "No permission",
     [](T& t) {
         // Puts the discounted watch in the global cart first, so that there is a bill to hold and
         // an empty cart can't be the reason for the refusal.
         T::DiscountedWatch();
         return t.Shown(mdlPOSHeldBill::HoldBill(t.terminal, {}) > 0);
     }},
    {"till bill resume", "No permission", [](T& t) { return t.Shown(mdlPOSHeldBill::ResumeHeldBill(t.heldBill)); }},
    {"till bill drop", "No permission",
     [](T& t) {
         QString error;
         // Dropping a held bill reports through an error string, while holding and resuming go
         // through Shown, although the three cases belong to the same service.
         return T::Handed(mdlPOSHeldBill::DeleteHeldBill(t.heldBill, &error), error);
     }},
    {"till line discount", "(refused)",
     [](T&) {
         POSCartLine line;
         line.Quantity = 1;
         line.UnitPrice = Currency::FromUnits(1000);
         // Assigning the list replaces the whole cart, so index 0 in the next line is sure to be
         // this line of 1 x 1000, whatever an earlier step left behind. The loop's ClearCart
         // removes it afterwards.
         mdlPOS::gPOSCart = {line};
         // The service answers with a bool and this case reads no message from it, so it makes up
         // its own two words. The row's refusal is "(refused)" in full, which leaves no room for a
         // success to match.
         return mdlPOS::SetCartLineDiscount(0, 95) ? QStringLiteral("(done)") : QStringLiteral("(refused)");
     }},
    {"till sale", "No permission",
     [](T& t) {
         T::DiscountedWatch();
         // Cash of 50 covers the watch, whose cart line comes to 50 as the watch test below
         // confirms, so a short payment isn't the reason for the refusal.
         return t.Shown(mdlPOSSale::CompleteTransaction(t.terminal, 0, {{QStringLiteral("CASH"), Currency::FromUnits(50)}})
                        > 0);
     }},
    {"till cash out", "No permission",
     [](T& t) {
         QString error;
         // The result is an id, so a value above 0 would mean that a cash movement had been
         // recorded. It names both the shift and the terminal of the fixture.
         return T::Handed(mdlDrawerCashFlow::RecordCashFlow(t.shift, t.terminal, mdlDrawerCashFlow::kCashDrop, Currency::FromUnits(150),
                                                     QStringLiteral("safe"), &error)
                              > 0,
                          error);
     }},
    {"till shift open", "No permission",
     [](T& t) {
         QString error;
         return T::Handed(mdlPOSShift::OpenShift(t.terminal, t.user, Currency::FromUnits(200), &error) > 0, error);
     }},
    {"till shift close", "No permission",
     [](T& t) {
         QString summary, error;
         // The service has two text outputs. Only error carries the refusal, so summary is passed
         // along and ignored.
         return T::Handed(mdlPOSShift::CloseShift(t.shift, Currency::FromUnits(200), {}, 0, {}, &summary, &error), error);
     }},
    {"attachment add", "Add Permission Denied",
     [](T& t) {
         QString message;
         // The running test program attaches its own executable: a file that is certain to exist,
         // so a missing file can't stand in for the missing right, and no test data has to be
         // shipped.
         return T::Handed(mdlAttachment::SaveAttachment(QStringLiteral("VC_FAMILY"), t.family,
                                                        QCoreApplication::applicationFilePath(), {}, &message)
                              > 0,
                          message);
     }},
    {"attachment delete", "Delete Permission Denied",
     [](T& t) {
         QString message;
         return T::Handed(mdlAttachment::DeleteAttachment(t.attachment, &message), message);
     }},
    {"number series save", "Edit Permission Denied",
     [](T& t) {
         QString message;
         // A non-zero seriesId points at the fixture's existing series, which fits the expected
         // "Edit" refusal rather than an "Add" one.
         return T::Handed(mdlNumberSeries::SaveNumberSeries({.seriesId = t.series, .branchId = t.branch,
                                                             .docType = QStringLiteral("RECEIPT"),
                                                             .prefix = QStringLiteral("X"), .lastNumber = 0},
                                                            &message),
                          message);
     }},
    {"number series reset", "Edit Permission Denied",
     [](T& t) {
         QString message;
         return T::Handed(mdlNumberSeries::ResetNumberSeries(QStringLiteral("RECEIPT"), t.branch, &message), message);
     }},
    {"number series delete", "Delete Permission Denied",
     [](T& t) {
         QString message;
         return T::Handed(mdlNumberSeries::DeleteNumberSeries(t.series, &message), message);
     }},
    {"flight schedule delete", "Delete Permission Denied",
     [](T&) {
         QString message;
         // The id is a plain 1 and not a row taken from the fixture. Whether or not such a
         // schedule exists, the expected text is the permission refusal, so the right has to be
         // checked before a "not found" answer can be given.
         return T::Handed(mdlFlightSchedule::DeleteFlightSchedule(1, &message), message);
     }},
    {"member photo store", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         // This service returns a value that is empty on refusal, hence the negated test. The file
         // handed over is the test program itself, which exists but is no picture, so the right
         // must be checked before the content is judged.
         return T::Handed(!mdlVCPhoto::StoreMemberPhoto(t.member, QCoreApplication::applicationFilePath(), &message)
                               .isEmpty(),
                          message);
     }},
    {"member photo remove", "(refused)",
     [](T& t) {
         // Removal gives back only a bool, so the case turns it into the two words itself, as the
         // till line discount does.
         return mdlVCPhoto::RemoveMemberPhoto(t.member) ? QStringLiteral("(done)") : QStringLiteral("(refused)");
     }},
    {"collection settings", "Access Denied: This needs the right ",
     [](T&) {
         QString message;
         return T::Handed(mdlVCCollection::SaveCollectionConfig({.dueDay = 10}, &message), message);
     }},
    // The product editor's removals and the barcode register's.
    {"free issue rule remove", "Edit Permission Denied",
     [](T&) {
         QString message;
         // This and the following product removals pass the literal id 1. They look for the
         // refusal of the right, so a service that looked up the row first and reported it as
         // absent would fail here.
         return T::Handed(mdlFreeIssueRules::RemoveRule(1, &message), message);
     }},
    {"substitute remove", "Edit Permission Denied",
     [](T&) {
         QString message;
         return T::Handed(mdlProductSubstitutes::RemoveSubstitute(1, &message), message);
     }},
    {"unit remove", "Edit Permission Denied",
     [](T&) {
         QString message;
         return T::Handed(mdlProductUOMEditor::RemoveUnit(1, QStringLiteral("BOX"), &message), message);
     }},
    {"variant remove", "Edit Permission Denied",
     [](T&) {
         QString message;
         return T::Handed(mdlProductVariantEditor::RemoveVariant(1, &message), message);
     }},
    {"customer price remove", "You don't have permission to edit products",
     [](T&) {
         QString error;
         // The pricing services word their refusal differently from the other product removals, so
         // this text has to be kept in step with them and not with "Edit Permission Denied".
         return T::Handed(mdlProductPricing::RemoveCustomerPrice(1, &error), error);
     }},
    {"quantity break remove", "You don't have permission to edit products",
     [](T&) {
         QString error;
         return T::Handed(mdlProductPricing::RemoveQuantityBreak(1, &error), error);
     }},
    {"barcode remove", "Delete Permission Denied",
     [](T&) {
         QString message;
         return T::Handed(mdlBarcodeRegister::DeactivateBarcode(1, &message), message);
     }},
    {"user branches", "Access Denied: This needs the right ",
     [](T& t) {
         QString error;
         return T::Handed(mdlUser::SaveUserBranches(t.user, {t.branch, t.secondBranch}, &error), error);
     }},
    {"payment method account", "No Edit Permission",
     [](T& t) {
         // The first value is the id of an existing method, which makes this an edit and calls for
         // "No Edit Permission". The next case passes 0 there and must get "No Add Permission"
         // instead.
         return t.Shown(mdlPaymentMethod::SavePaymentMethod(
             {t.cash, QStringLiteral("CASH"), QStringLiteral("CASH"), t.spareHead, true}));
     }},
    {"new payment method", "No Add Permission",
     [](T& t) {
         return t.Shown(mdlPaymentMethod::SavePaymentMethod({0, QStringLiteral("TILL"), QStringLiteral("CASH"), t.spareHead}));
     }},
    {"stock transfer", "No permission to transfer stock",
     [](T& t) {
         return t.Shown(mdlInventory::TransferStock(t.product, Currency::FromUnits(1), 0, t.secondBranch, {}));
     }},
    {"charge waiver", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         // As with the family cancel, the callback agrees to everything, so the waiver can fail
         // only for want of the right.
         return T::Handed(mdlVCCollectionPosting::WaiveCharge(t.charge, QStringLiteral("hardship"),
                                                              [](const QString&, const QString&) { return true; }, &message),
                          message);
     }},
    {"new party with an opening", "No Add Permission",
     [](T& t) {
         // partyId is left at its default, so SaveParty treats the record as a new party and the
         // refusal speaks of adding. The opening of 50000 must not slip in either; the last test
         // follows that path with the add right held.
         mdlParty::PartyRecord party;
         party.partyName = QStringLiteral("FRIEND");
         party.isCustomer = true;
         party.openingBalance = Currency::FromUnits(50000);
         return t.Shown(mdlParty::SaveParty(party) > 0);
     }},
    {"party edit", "No Edit Permission",
     [](T& t) {
         mdlParty::PartyRecord party;
         // Setting partyId turns the same SaveParty call into an edit, so the refusal changes from
         // "Add" to "Edit".
         party.partyId = t.party;
         party.partyName = QStringLiteral("ACCOUNT PAID");
         party.isCustomer = true;
         return t.Shown(mdlParty::SaveParty(party) > 0);
     }},
    {"party quick add", "Access Denied: This needs the right ",
     [](T&) {
         mdlParty::PartyRecord party;
         party.partyName = QStringLiteral("QUICK");
         party.isSupplier = true;
         QString refusal;
         // AddParty is a second way to create a party, beside SaveParty, and gives its refusal as
         // a string. Both ways need a case, since a check in one says nothing about the other.
         return T::Handed(mdlParty::AddParty(party, QStringLiteral("QuickAdd party: QUICK"), &refusal) > 0, refusal);
     }},
    {"quotation approval", "No permission to approve",
     [](T& t) { return t.Shown(mdlSales::ApproveSalesDocument(t.quotation)); }},
    {"sales invoice post", "No permission to post", [](T& t) { return t.Shown(mdlSales::PostSalesInvoice(t.invoice)); }},
    {"numbering mode", "Access Denied: This needs the right ",
     [](T&) {
         QString error;
         return T::Handed(mdlNumbering::SetNumberingMode(QStringLiteral("INVOICE_NO"), QStringLiteral("MANUAL"), &error),
                          error);
     }},
    {"exchange rate", "Access Denied",
     [](T&) {
         const mdlBookResult::Result r = mdlFxRate::AddRate(QStringLiteral("USD"), QStringLiteral("LKR"),
                                                            QStringLiteral("999"), QDate::currentDate());
         // The result object carries both the outcome and its text, so it is unpacked here to fit
         // the pattern of the other cases.
         return T::Handed(r.IsDone(), r.message);
     }},
    {"currency save", "Access Denied: This needs the right ",
     [](T&) {
         QString message;
         return T::Handed(mdlCurrency::SaveCurrency({.code = QStringLiteral("EUR"), .name = QStringLiteral("Euro")}, &message),
                          message);
     }},
    {"default chart import", "Access Denied: This needs the right ",
     [](T&) {
         QString error;
         return T::Handed(mdlAccountGroup::ImportDefaultChart(&error), error);
     }},
    {"cheque import", "Access Denied", [](T&) { return mdlCheque::ImportUntrackedCheques().error; }},
    {"terminal add", "No permission",
     [](T&) {
         QString error;
         return T::Handed(mdlPOSTerminalRegister::AddTerminal(QStringLiteral("T9"), QStringLiteral("BACK"), &error) > 0,
                          error);
     }},
    {"terminal rename", "No permission",
     [](T& t) {
         QString error;
         return T::Handed(mdlPOSTerminalRegister::RenameTerminal(t.terminal, QStringLiteral("MINE"), &error), error);
     }},
    {"till X report", "No permission", [](T& t) { return t.Shown(mdlPOSTerminal::GenerateXReport(t.terminal) > 0); }},
    {"product barcode add", "Access Denied: This needs the right ",
     [](T& t) {
         // The number is a well-formed EAN-13, so a bad check digit can't cause the refusal: the
         // odd places sum to 20, the even ones to 23, and 20 + 3 x 23 = 89, which needs a 1 to
         // reach 90.
         return t.Shown(mdlProductBarcode::SaveBarcode(t.product, QStringLiteral("4006381333931"), QStringLiteral("EAN13"))
                        > 0);
     }},
    {"monthly charges", "Access Denied: This needs the right ",
     [](T&) {
         QString message;
         // The comparison is >= 0, unlike the > 0 used for ids: a run that creates no charges
         // still counts as done, and just a negative result is a refusal.
         return T::Handed(mdlVCChargeGeneration::GenerateMonthlyCharges({.year = 2025, .month = 2}, &message) >= 0,
                          message);
     }},
    {"member save", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         int id = 0;
         // The callback says yes to any question, so a warning the user might decline can't hide
         // the permission check.
         return T::Handed(mdlVCMember::SaveMember({.familyID = t.family, .fullName = QStringLiteral("NEW CHILD")}, &id,
                                                  [](const QString&, const QString&) { return true; }, &message),
                          message);
     }},
    {"family head", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         return T::Handed(mdlVCMember::SetFamilyHead(t.family, t.member, &message), message);
     }},
    {"area save", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         int id = 0;
         // The area's existing id is passed, so this tries to rename it. The street case below
         // passes 0 with the area as parent, and so tries to create one.
         return T::Handed(mdlVCArea::SaveArea(t.area, QStringLiteral("SOUTH"), {}, 0, {}, &id, &message), message);
     }},
    {"street save", "Access Denied: This needs the right ",
     [](T& t) {
         QString message;
         int id = 0;
         return T::Handed(mdlVCArea::SaveStreet(0, t.area, QStringLiteral("NEW LANE"), {}, &id, &message), message);
     }},
    {"welfare status", "Access Denied - You don't have permission to manage welfare status: This needs the right ",
     [](T& t) {
         QString message;
         // The braces start the flags from a cleared state, so the single flag set next is the one
         // switched on, and the remaining ones don't hold chance values.
         mdlVCWelfare::Flags shown{};
         shown[0] = true;
         return T::Handed(mdlVCWelfare::SaveWelfareChanges(t.member, {}, shown, &message), message);
     }},
    {"life event", "Access Denied - You don't have permission to record life events: This needs the right ",
     [](T& t) {
         QString message;
         int id = 0;
         // The event is tied to the fixture's member and dated today, so it names a real person in
         // the data and isn't in the future.
         return T::Handed(mdlVCLifeEvent::RecordLifeEvent({.eventType = QStringLiteral("DEATH"), .memberID = t.member,
                                                           .eventDate = QDate::currentDate()},
                                                          &id, &message),
                          message);
     }},
    {"service type price", "Access Denied: This needs the right ",
     [](T&) {
         QString error;
         int id = 0;
         return T::Handed(mdlServiceType::SaveServiceType({.name = QStringLiteral("VISA"),
                                                           .defaultPrice = Currency::FromUnits(999)},
                                                          &id, &error),
                          error);
     }},
    {"vehicle type rate", "Access Denied: This needs the right ",
     [](T&) {
         QString error;
         int id = 0;
         return T::Handed(mdlVehicleType::SaveVehicleType({.name = QStringLiteral("VAN"), .dailyRate = Currency::FromUnits(1)},
                                                          &id, &error),
                          error);
     }},
    {"portal login delete", "Access Denied",
     [](T& t) {
         QString error;
         return T::Handed(mdlTenantDelete::DeletePartyLogin(t.portalLogin, &error), error);
     }},
    {"portal login create", "Access Denied",
     [](T& t) {
         QString error;
         // Creating a login returns an id, so above 0 means that one was made. The family login
         // below goes through a separate function and has its own case for that reason.
         return T::Handed(mdlPartyUser::CreateLogin(t.party, QStringLiteral("visitor"), QStringLiteral("Secret#123"), 0, false, &error) > 0,
                          error);
     }},
    {"family portal login create", "Access Denied",
     [](T& t) {
         QString error;
         return T::Handed(mdlPartyUser::CreateFamilyLogin(t.family, QStringLiteral("family"),
                                                               QStringLiteral("Secret#123"), &error) > 0,
                          error);
     }},
    {"custom field value", "Access Denied: This needs the right ",
     [](T& t) {
         QString error;
         // The custom field here is the credit limit of a party, so writing it would change a sum
         // of money by a side door. The field is named by its id and its value is text.
         return T::Handed(mdlCustomField::SaveCustomFieldValues(QStringLiteral("PARTY"), t.party,
                                                                {{t.creditLimit, QStringLiteral("999999")}}, &error),
                          error);
     }},
    {"points by hand", "Access Denied: This needs the right ",
     [](T& t) {
         QString error;
         // Points can be changed by hand through this service and through mdlLoyalty in the next
         // case. Both have to refuse, or the guard on one could be got round by calling the other.
         return T::Handed(mdlLoyaltyBalance::Adjust(t.party, 100000, QStringLiteral("gift"), &error), error);
     }},
    {"points adjusted", "Access Denied: This needs the right ",
     [](T& t) {
         QString error;
         return T::Handed(mdlLoyalty::AdjustLoyaltyPoints(t.party, 100000, QStringLiteral("gift"), &error), error);
     }},
    {"points earned with no sale", "",
     [](T& t) {
         return t.Shown(mdlLoyalty::RecordLoyaltyEarn(t.party, 100000, QStringLiteral("SALES_INVOICE"), t.invoice,
                                                      QStringLiteral("INV-1"), {}));
     }},
    {"goodwill credit note", "No permission",
     [](T& t) {
         QString error;
         // With no rights at all the refusal is the general "No permission". Once CREDITNOTE_ADD
         // is held, a second check asks for CREDITNOTE_APPROVE with a longer text, which
         // AManagersJobNeedsTheManagersKeyBesideTheScreensRight pins.
         return T::Handed(mdlSalesCreditNote::CreateGoodwillCreditNote(t.party, Currency::FromUnits(500),
                                                                       QStringLiteral("sorry"), &error) > 0,
                          error);
     }},
    {"customer price", "You don't have permission to edit products",
     [](T& t) {
         QString error;
         return T::Handed(mdlProductPricing::AddCustomerPrice(t.product, t.party, QStringLiteral("1"), {}, &error), error);
     }},
};

// What the seeded Cashier is refused as well: a manager's writes, and what no till needs.
const QStringList kBeyondTheCashier = {
    "user branches", "payment method account", "new payment method", "stock transfer", "charge waiver",
    "new party with an opening", "party edit", "party quick add", "quotation approval", "sales invoice post",
    "numbering mode", "exchange rate", "currency save", "default chart import", "cheque import", "terminal add",
    "terminal rename", "product barcode add", "monthly charges", "member save", "family head", "area save",
    "street save", "welfare status", "life event", "service type price", "vehicle type rate", "portal login delete",
    "till day close", "till line discount", "tenant setting", "new receipt", "new payment",
    "journal voucher", "period lock", "number series save", "portal login create", "family portal login create",
    "custom field value", "points by hand", "points adjusted", "points earned with no sale", "goodwill credit note",
    "customer price"};

} // namespace

// Runs the whole table under the role the fixture sets up, with no grant. The checks are EXPECTs,
// so one service that lets the call through doesn't hide the cases after it.
TEST_F(ServiceRightsTest, ARoleWithoutTheRightIsRefusedByEveryServiceAndNothingIsWritten)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.service);
        // Taken afresh for each case. A row written by one service is then reported under that
        // service's name and not again by all the cases that follow.
        const QStringList before = Written();
        // Without this, Shown could report a message left by the case before, and a service that
        // refused in silence would seem to have spoken.
        msgs.Clear();
        const QString refusal = c.call(*this);
        // left() returns the whole string when it is shorter than the prefix, so "(done)" against
        // "Access Denied" is compared as it stands and fails. The full text is printed, since the
        // trace shows only the name of the case.
        EXPECT_EQ(refusal.left(c.refusal.size()), c.refusal) << refusal.toStdString(); // some say who can
        EXPECT_EQ(Written(), before);
        // Some cases fill the cart, which is a global and outlives the call. Left alone, the line
        // of 1000 from the discount case would still be there when later till cases run.
        mdlPOS::ClearCart();
    }
    // The cart isn't part of the fixture object, so a line left here could reach the next test in
    // the same process.
    EXPECT_TRUE(mdlPOS::gPOSCart.isEmpty());
}

// The role a new tenant's cashier is given: every manager's write refused, nothing written.
TEST_F(ServiceRightsTest, TheSeededCashierIsRefusedEveryManagersWrite)
{
    // An ASSERT, because without the seeded roles there is no Cashier to look up and the rest of
    // the test would have no meaning.
    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
    // Count returns the single value of the query, here the RoleID itself and not a number of
    // rows. The tenant is part of the condition, since other tenants may have a role of the same
    // name.
    gRoleID = Count("SELECT RoleID FROM tbl_Role WHERE TenantID = ? AND RoleName = 'Cashier'", {tenant});
    ASSERT_GT(gRoleID, 0);
    // Has to come after gRoleID is set: the action permissions are loaded for the role given, and
    // the calls below are meant to be judged by the Cashier's rights, not by those of the role
    // before.
    mdlPermission::LoadActionPermissions(gRoleID);
    int tried = 0;
    for (const auto& c : kCases) {
        // Cases outside the list are passed over because the Cashier may hold their right. "till X
        // report" is one of them, and the end of this test expects it to succeed.
        if (!kBeyondTheCashier.contains(QString::fromLatin1(c.service)))
            continue;
        SCOPED_TRACE(c.service);
        ++tried;
        const QStringList before = Written();
        msgs.Clear();
        const QString refusal = c.call(*this);
        EXPECT_EQ(refusal.left(c.refusal.size()), c.refusal) << refusal.toStdString(); // some say who can
        EXPECT_EQ(Written(), before);
        mdlPOS::ClearCart();
    }
    // Guards the list itself. A misspelt or renamed entry matches no row and would be skipped
    // without a word; here it leaves tried one short of the list's size. A name entered twice is
    // caught the same way.
    EXPECT_EQ(tried, kBeyondTheCashier.size()) << "every name is a case of the table";
    // What the till needs she holds: her X is written.
    EXPECT_GT(mdlPOSTerminal::GenerateXReport(terminal), 0);
}

// Holding the right to sell and to take payment isn't enough when a line in the cart is
// discounted. The sale itself has to check this, as the cart may have been filled by some way
// other than the discount function.
TEST_F(ServiceRightsTest, AWatchIsNotSoldBelowItsPriceWithoutTheDiscountRight)
{
    Grant({"POSSALE_ADD", "POSSALE_PAYMENT"});
    // Taken before the cart is filled, so the comparison at the end covers both preparing the bill
    // and the refused sale.
    const QStringList before = Written();
    DiscountedWatch();
    // Confirms the starting point: the line really stands at the reduced 50, which is also the sum
    // paid below. If it didn't, the refusal would prove nothing about discounts.
    EXPECT_EQ(mdlPOS::gPOSCart[0].LineAmount, Currency::FromUnits(50));
    EXPECT_EQ(mdlPOSSale::CompleteTransaction(terminal, 0, {{QStringLiteral("CASH"), Currency::FromUnits(50)}}), 0);
    // The whole list is compared, so there must be exactly one message with exactly this text. The
    // table's "till sale" case settles for the prefix "No permission", which fits other reasons
    // too.
    EXPECT_EQ(msgs.texts, QStringList{"No permission to apply discount"});
    EXPECT_EQ(Written(), before);
}

TEST_F(ServiceRightsTest, APortalUserWithoutThePortalRightRenamesNothingAndAsksNothing)
{
    // The role gets no row in tbl_PartyPermission, so it starts without any portal right. Insert
    // gives back the key from the column named in its last argument.
    const int partyRole = Insert("INSERT INTO tbl_PartyRole (TenantID, RoleName, IsActive) VALUES (?, 'VIEWER', 1)",
                                 {tenant}, "PartyRoleID");
    const int login = Insert("INSERT INTO tbl_PartyUser (TenantID, PartyID, Username, PasswordHash, PartyRoleID, IsActive) "
                             "VALUES (?, ?, 'acme', 'x', ?, 1)",
                             {tenant, party, partyRole}, "PartyUserID");
    const struct {
        const char* scope;
        // Two sessions are tried: the portal login itself, and a tenant user while the party and
        // party role globals are set. The second shows that being on the staff side doesn't open
        // the portal services.
        int userId;
    } sessions[] = {{"PARTY", login}, {"TENANT", user}};
    for (const auto& s : sessions) {
        SCOPED_TRACE(s.scope);
        // The four globals together make up the session, so all are set on each pass. With one
        // left out, the second pass would run on a mixture that includes the first user's login.
        gLoginScope = QString::fromLatin1(s.scope);
        gUserID = s.userId;
        gPartyID = party;
        gPartyRoleID = partyRole;
        // Taken after the role and login rows are inserted, so these don't count as writes of the
        // services. It covers both calls below, the rename and the request.
        const QStringList before = Written();
        QString message;
        EXPECT_FALSE(mdlPartyProfile::Save({.name = QStringLiteral("ACCOUNT PAID IN FULL")}, &message));
        EXPECT_EQ(message, "You don't have permission to access this feature.");
        // Submit returns an id, and 0 means that no request was made. It is tried beside Save
        // because the two are separate services that must each check the right.
        EXPECT_EQ(mdlPartyRequest::Submit({.moduleKey = QStringLiteral("ACCOUNTS"), .requestType = QStringLiteral("OTHER"),
                                           .subject = QStringLiteral("Refund")},
                                          &message),
                  0);
        EXPECT_EQ(message, "You don't have permission to access this feature.");
        EXPECT_EQ(Written(), before);
    }
    // The portal right lets the same login rename its party.
    gLoginScope = QStringLiteral("PARTY");
    // The loop ended in the TENANT session of the staff user, so scope and user are set back to
    // the portal login. Party and party role were the same on both passes and still hold.
    gUserID = login;
    // The only change between refusal and success is this row. Nothing is reloaded after it, so
    // the test also expects the service to take notice of a newly granted right at once.
    Exec("INSERT INTO tbl_PartyPermission (TenantID, PartyRoleID, ActionKey, IsAllowed) VALUES (?, ?, "
         "'PARTY_PROFILE_EDIT', 1)",
         {tenant, partyRole});
    QString message;
    EXPECT_TRUE(mdlPartyProfile::Save({.name = QStringLiteral("ACME RENAMED")}, &message)) << message.toStdString();
    // Reads the stored name back, since a true result alone wouldn't show that the rename reached
    // the table.
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT PartyName FROM tbl_Party WHERE PartyID = ?"), {party}).toString(),
              "ACME RENAMED");
}

// The screen's own right is not enough where the job is a manager's: each names the
// manager's key it lacks, writes nothing of that job, and goes through once it is held.
TEST_F(ServiceRightsTest, AManagersJobNeedsTheManagersKeyBesideTheScreensRight)
{
    // These keys get the calls past the first check, the one whose general refusals stand in the
    // table above. What then stops them is the second check, for the manager's key.
    Grant({"PARTY_ADD", "PARTY_EDIT", "CREDITNOTE_ADD", "PRODUCT_EDIT"});
    const struct {
        const char* job;
        const char* managersKey;
        QString refusal;
        // A query whose single value moves if the job is carried out. It is narrower than
        // Written() and is compared as text, so counts and sums can be handled alike.
        const char* written; // what the job alone writes
        std::function<QString(T&)> call;
    } cases[] = {
        {"goodwill credit note", "CREDITNOTE_APPROVE",
         "A goodwill credit note needs the right \"Credit Note Approve\" (CREDITNOTE_APPROVE). No role has it yet.",
         "SELECT COUNT(*) FROM tbl_CreditNote",
         [](T& t) {
             QString error;
             // The same call as in the table, which expects "No permission" there. Here
             // CREDITNOTE_ADD is held, so the answer must name CREDITNOTE_APPROVE.
             return T::Handed(mdlSalesCreditNote::CreateGoodwillCreditNote(t.party, Currency::FromUnits(500),
                                                                           QStringLiteral("sorry"), &error) > 0,
                              error);
         }},
        {"points by hand", "CREDITNOTE_APPROVE",
         "Adjusting points by hand needs the right \"Credit Note Approve\" (CREDITNOTE_APPROVE). No role has it yet.",
         "SELECT SUM(COALESCE(LoyaltyPoints, 0)) FROM tbl_Party",
         [](T& t) {
             QString error;
             // An adjustment may change a party that already has a row, and counting rows wouldn't
             // show it; so the query for this job sums the points, with COALESCE turning empty
             // ones into 0.
             return T::Handed(mdlLoyaltyBalance::Adjust(t.party, 100000, QStringLiteral("gift"), &error), error);
         }},
        {"customer price", "QUOTATION_APPROVE",
         "A customer's own price needs the right \"Quotation Approve\" (QUOTATION_APPROVE). No role has it yet.",
         "SELECT COUNT(*) FROM tbl_CustomerPricing",
         [](T& t) {
             QString error;
             // PRODUCT_EDIT is enough to edit products, yet a price for one customer asks for
             // QUOTATION_APPROVE on top, so the refusal changes from the general one in the table
             // to this one.
             return T::Handed(mdlProductPricing::AddCustomerPrice(t.product, t.party, QStringLiteral("1"), {}, &error),
                              error);
         }},
    };
    // All refusals are checked before any manager's key is granted. The first two jobs share
    // CREDITNOTE_APPROVE, so granting it within this loop would let the points through before
    // their refusal had been seen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        const QString before = ExecScalar(QString::fromLatin1(c.written)).toString();
        msgs.Clear();
        // Compared in full and not by prefix, because the message has to name the right key and
        // tell the user that no role holds it yet.
        EXPECT_EQ(c.call(*this), c.refusal);
        EXPECT_EQ(ExecScalar(QString::fromLatin1(c.written)).toString(), before);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        // Only the manager's key is added here, so the test relies on the screen's rights granted
        // at the start staying in force. For the second job the key is held already and is granted
        // again.
        Grant({QString::fromLatin1(c.managersKey)});
        msgs.Clear();
        // Repeats the very calls refused above, so the manager's key is the one thing that makes
        // the difference.
        EXPECT_EQ(c.call(*this), "(done)");
    }
}

// A party saved from its form with an opening: the party is kept, the opening is posted
// only under the opening screen's key, and the message says why it was not.
TEST_F(ServiceRightsTest, APartysOpeningIsPostedOnlyUnderTheOpeningKey)
{
    // The right to add and edit parties, but not the one for openings, so the save goes ahead
    // while the opening has to be held back.
    Grant({"PARTY_ADD", "PARTY_EDIT"});
    const QString openingRows = QStringLiteral("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OPENING'");
    // Kept as a base because the fixture may already have openings in the ledger; the later checks
    // go by the difference.
    const int before = ExecScalar(openingRows).toInt();
    const QString refused = QStringLiteral("Posting the opening balance needs the right \"Enter Opening Balances\" "
                                           "(OPENING_BALANCE_ENTRY). No role has it yet.");
    // Used for all three saves below. Its opening of 50000 stays set throughout, so each save asks
    // for the opening again, and what changes the outcome is the right held.
    mdlParty::PartyRecord friendly;
    friendly.partyName = QStringLiteral("FRIEND");
    friendly.isCustomer = true;
    friendly.openingBalance = Currency::FromUnits(50000);
    friendly.openingType = QStringLiteral("DR");
    msgs.Clear();
    // The new id is put back into the record, which makes the two later saves edits of this party
    // rather than further new parties.
    friendly.partyId = mdlParty::SaveParty(friendly);
    ASSERT_GT(friendly.partyId, 0);
    // Success and reason come as one message, the two parts set apart by a blank line. Two
    // separate messages would make a list of two and fail.
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Party Saved Successfully\n\n") + refused});
    EXPECT_EQ(ExecScalar(openingRows).toInt(), before);
    // The party's own column has to stay at 0 as well. Storing 50000 there without ledger rows
    // would leave the party showing a balance that the books don't have.
    EXPECT_EQ(ExecScalar("SELECT OpeningBalance FROM tbl_Party WHERE PartyID = ?", {friendly.partyId}).toDouble(), 0);

    // Nor is an existing party's opening changed by its form; the rest of the edit is kept.
    friendly.email = QStringLiteral("friend@vorn.test");
    msgs.Clear();
    // Getting the same id back shows that the party was updated and that no second one was
    // created.
    EXPECT_EQ(mdlParty::SaveParty(friendly), friendly.partyId);
    EXPECT_EQ(msgs.texts, QStringList{QStringLiteral("Party Updated Successfully\n\n") + refused});
    EXPECT_EQ(ExecScalar(openingRows).toInt(), before);
    // The e-mail was set just before this save, so finding it in the table proves that the refused
    // opening didn't undo the rest of the edit.
    EXPECT_EQ(ExecScalar("SELECT Email FROM tbl_Party WHERE PartyID = ?", {friendly.partyId}).toString(),
              "friend@vorn.test");

    Grant({"OPENING_BALANCE_ENTRY"});
    msgs.Clear();
    // The record is unchanged since the last save; with the opening key now held, the same call
    // also posts the opening that was held back twice.
    EXPECT_EQ(mdlParty::SaveParty(friendly), friendly.partyId);
    EXPECT_EQ(msgs.texts, QStringList{"Party Updated Successfully"});
    // One opening adds two ledger rows marked OPENING, so a base of 0 becomes 2. If one of the
    // refused saves had posted as well, or this one had posted twice, it would be 4.
    EXPECT_EQ(ExecScalar(openingRows).toInt(), before + 2);
}
