/*
 * Provides the shared dialog for adding or editing one booking line: a master record, a supplier,
 * details and pricing. The constructor builds the frames and wires the signals, and the Add and
 * Build helpers put further fields into them. Nothing is read until the first show, when Load
 * fills the lists and, if EditItemID is set, the stored line. Edits in amount, count and linked
 * date boxes lead to Recalc, while m_loading holds back the automatic choices during loading. Save
 * runs its checks in a fixed order, writes through SaveItem and leaves the resulting ID in
 * SavedItemID.
 */
#include "frmBookingLineBase.h"
#include "widgets/DialogParts.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "frmPartyQuickAdd.h"
#include "ticketing/mdlHotel.h"
#include "ticketing/mdlTicketBookingLines.h"
#include "ticketing/mdlTicketInvoice.h"
#include "ticketing/mdlTicketLines.h"
#include "widgets/FormLook.h"
#include "widgets/FormPrompts.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace NamedControls;

namespace {

// The upper limit in ValidCount: 32767 is accepted, 32768 gives 0.
constexpr int kLargestCount = 32767;

// Puts widgets side by side without margins. The first one takes the spare width and the others
// keep their own size, so a list grows while its buttons do not.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w, w == *widgets.begin() ? 1 : 0);
    return row;
}

} // namespace

frmBookingLineBase::frmBookingLineBase(const QString& formName, const Texts& texts, QWidget* parent)
    : QDialog(parent), m_texts(texts)
{
    auto* page = DialogParts::StartDialog(this, formName, texts.newCaption, texts.title, texts.subtitle, 14);

    m_masters = MakeNamed<QGroupBox>(this, "fraMasters", texts.masterFrame);
    // AddField casts the frame's layout to QFormLayout, so a frame passed to it needs one from the
    // start; the same holds for the two frames below.
    new QFormLayout(m_masters);
    cmbMaster = MakeNamed<QComboBox>(m_masters, texts.masterName);
    cmbSupplier = MakeNamed<QComboBox>(m_masters, "cmbSupplier");
    // The dialog grows to show the longest entry rather than cutting the lists' texts.
    for (QComboBox* list : {cmbMaster, cmbSupplier}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    }
    auto* cmdAddMaster = MakeButton(m_masters, texts.addName, QStringLiteral("+ Add"));
    auto* cmdRefresh = MakeButton(m_masters, texts.refreshName, QStringLiteral("Refresh"));
    auto* cmdAddSupplier = MakeButton(m_masters, "cmdAddSupplier", QStringLiteral("+ Add"));
    AddField(m_masters, texts.masterLabel, cmbMaster, Row(m_masters, {cmdAddMaster, cmdRefresh}));
    AddField(m_masters, QStringLiteral("Supplier: *"), cmbSupplier, cmdAddSupplier);
    page->addWidget(m_masters);

    m_details = MakeNamed<QGroupBox>(this, "fraDetails", texts.detailsFrame);
    new QFormLayout(m_details);
    page->addWidget(m_details);
    m_pricing = MakeNamed<QGroupBox>(this, "fraPricing", QStringLiteral("  PRICING  "));
    new QFormLayout(m_pricing);
    page->addWidget(m_pricing);

    auto* cmdSave = DialogParts::AddSaveAndCancel(this, page, texts.saveCaption);

    // This signal also comes from changes made in code, so m_loading keeps a list being refilled
    // or a stored line being shown from counting as a choice. The placeholder has ID 0 and is
    // ignored too.
    connect(cmbMaster, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading && MasterID() > 0)
            MasterChosen(MasterID());
    });
    connect(cmdAddMaster, &QPushButton::clicked, this, &frmBookingLineBase::AddMasterClicked);
    // The chosen ID is read before the list is reloaded, so the same master can be selected again
    // afterwards.
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { LoadMasters(MasterID()); });
    connect(cmdAddSupplier, &QPushButton::clicked, this, &frmBookingLineBase::AddSupplier);
    connect(cmdSave, &QPushButton::clicked, this, &frmBookingLineBase::Save);
    InputHelpers::InstallKeyHandler(cmbSupplier, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F4) {
            SearchPickers::PickPartyIntoCombo(cmbSupplier, QStringLiteral("SUPPLIER"));
            return true;
        }
        return InputHelpers::MoveNextOnEnter(this, e);
    });
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });
}

// The optional second widget shares the row with the field, which gets the spare width.
void frmBookingLineBase::AddField(QGroupBox* frame, const QString& caption, QWidget* field, QWidget* beside)
{
    // The static cast is unchecked, so the frame must already have a QFormLayout.
    auto* form = static_cast<QFormLayout*>(frame->layout());
    form->addRow(caption, beside ? Row(frame, {field, beside}) : field);
}

QLineEdit* frmBookingLineBase::AddAmountBox(QGroupBox* frame, const char* name, const QString& caption)
{
    auto* box = MakeTextBox(frame, name);
    // Set before the signal is connected, so building the dialog does not call Recalc while other
    // boxes are still to be made.
    box->setText(QStringLiteral("0.00"));
    box->setAlignment(Qt::AlignRight);
    InputHelpers::InstallKeyRule(box, InputHelpers::FilterNumericKey);
    connect(box, &QLineEdit::textChanged, this, [this] { Recalc(); });
    AddField(frame, caption, box);
    return box;
}

QLineEdit* frmBookingLineBase::AddCountBox(QGroupBox* frame, const char* name, const QString& caption)
{
    auto* box = MakeTextBox(frame, name);
    // As with the amount boxes, the starting text comes before the connection. A count starts at 1
    // so that a rate multiplied by it is not wiped out.
    box->setText(QStringLiteral("1"));
    box->setAlignment(Qt::AlignRight);
    InputHelpers::InstallKeyRule(box, [](int key, const QString&) { return InputHelpers::FilterDigitKey(key); });
    connect(box, &QLineEdit::textChanged, this, [this] { Recalc(); });
    AddField(frame, caption, box);
    return box;
}

QLineEdit* frmBookingLineBase::AddUpperBox(QGroupBox* frame, const char* name, const QString& caption, int maxLength)
{
    auto* box = MakeTextBox(frame, name);
    box->setMaxLength(maxLength);
    // Upper-casing hangs on the text change, so pasted text and text set in code are covered as
    // well as typing.
    connect(box, &QLineEdit::textChanged, this, [box] { InputHelpers::UpperCaseTextBox(box); });
    InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
    AddField(frame, caption, box);
    return box;
}

QDateEdit* frmBookingLineBase::AddDateBox(QGroupBox* frame, const char* name, const QString& caption, QWidget* beside)
{
    auto* picker = MakeDatePicker(frame, name, QDate::currentDate());
    AddField(frame, caption, picker, beside);
    return picker;
}

QLabel* frmBookingLineBase::AddShownAmount(QGroupBox* frame, const char* name, const QString& caption,
                                           const QString& hint)
{
    auto* label = MakeLabel(frame, name, QStringLiteral("0.00"), 0, true);
    // Without a hint the label fills the row alone.
    AddField(frame, caption, label, hint.isEmpty() ? nullptr : new QLabel(hint, frame));
    return label;
}

// Adds an optional first amount box, handed back through the pointer, and then the common pricing
// boxes. LoadItem and Save use those boxes, so this must have run before the dialog is shown.
void frmBookingLineBase::BuildPricing(QLineEdit** first, const char* firstName, const QString& firstCaption)
{
    if (first)
        *first = AddAmountBox(m_pricing, firstName, firstCaption);
    txtServiceFee = AddAmountBox(m_pricing, "txtServiceFee", QStringLiteral("Service Fee:"));
    txtDiscount = AddAmountBox(m_pricing, "txtDiscount", QStringLiteral("Discount:"));
    txtSelling = AddAmountBox(m_pricing, "txtSelling", QStringLiteral("Selling Price: *"));
    lblProfit = AddShownAmount(m_pricing, "lblProfit", QStringLiteral("Profit:"));
}

// Keeps a count in step with two dates: 10 March to 13 March gives 3. Equal or reversed dates
// leave the count as it was, and so does loading, so a stored count that differs from the dates
// survives.
void frmBookingLineBase::LinkDatesToCount(QDateEdit* from, QDateEdit* to, QLineEdit* count)
{
    const auto changed = [this, from, to, count] {
        const qint64 days = from->date().daysTo(to->date());
        if (!m_loading && days > 0)
            count->setText(QString::number(days));
        // Called even when the count did not change, because the count box then sends no signal of
        // its own.
        Recalc();
    };
    connect(from, &QDateEdit::dateChanged, this, changed);
    connect(to, &QDateEdit::dateChanged, this, changed);
}

void frmBookingLineBase::FillMasters(const QList<QPair<int, QString>>& masters, int selectID)
{
    // The earlier value is kept and put back, not simply set to false, because Load may already
    // have the flag on and still needs it afterwards.
    const bool loading = m_loading;
    m_loading = true; // emptying the list chooses nothing
    cmbMaster->clear();
    cmbMaster->addItem(m_texts.masterPlaceholder, 0);
    for (const auto& [id, text] : masters)
        cmbMaster->addItem(text, id);
    cmbMaster->setCurrentIndex(0);
    m_loading = loading;
    // Done after the flag is restored: outside loading, selecting a listed master sends the change
    // signal and so runs MasterChosen, while during Load it does not.
    SelectComboItem(cmbMaster, selectID);
}

// Falls back to entry 0, the placeholder, when the ID is zero, negative or not in the list.
// findData returns -1 for an unknown ID, which takes the same path.
void frmBookingLineBase::SelectComboItem(QComboBox* combo, int id)
{
    const int index = id > 0 ? combo->findData(id) : -1;
    combo->setCurrentIndex(index > 0 ? index : 0);
}

int frmBookingLineBase::MasterID() const
{
    return cmbMaster->currentData().toInt();
}

int frmBookingLineBase::SupplierID() const
{
    return cmbSupplier->currentData().toInt();
}

// For live figures: text that cannot be read as an amount counts as zero, so a half-typed value
// does not stop the calculation. Checks before saving need RequiredAmount instead.
Currency frmBookingLineBase::ShownAmount(const QLineEdit* box)
{
    return TypedAmount::Whole(box->text()).value_or(Currency());
}

// Empty, non-numeric or overflowing text gives 0.
int frmBookingLineBase::ShownCount(const QLineEdit* box)
{
    bool ok = false;
    const int count = box->text().trimmed().toInt(&ok);
    return ok ? count : 0;
}

// Returns no value for a blank box, so a missing amount can be told from a typed zero. Save treats
// a blank fee or discount differently, as none.
std::optional<Currency> frmBookingLineBase::RequiredAmount(const QLineEdit* box)
{
    if (box->text().trimmed().isEmpty())
        return std::nullopt;
    return TypedAmount::Whole(box->text());
}

// Returns 0 for a count that may not be saved; valid counts start at 1, so 0 cannot be mistaken
// for one.
int frmBookingLineBase::ValidCount(const QLineEdit* box)
{
    const int count = ShownCount(box);
    return count >= 1 && count <= kLargestCount ? count : 0;
}

// Setting the text sends textChanged, so a changed amount in a box made by AddAmountBox also runs
// Recalc.
void frmBookingLineBase::SetAmount(QLineEdit* box, const Currency& amount)
{
    box->setText(amount.ToString(2));
}

// Profit is the selling price less the given cost: 1200 sold at a cost of 1000 shows 200 in green.
// Below zero it turns red; exactly zero stays green. Fee and discount play no part here, so a
// caller that wants them counted must put them into the cost.
void frmBookingLineBase::ShowProfit(const Currency& cost)
{
    const Currency profit = ShownAmount(txtSelling) - cost;
    lblProfit->setText(profit.Format());
    lblProfit->setStyleSheet(profit < Currency() ? QStringLiteral("color: rgb(192,0,0);")
                                                 : QStringLiteral("color: rgb(0,102,51);"));
}

// Cost is the rate times both counts, for example 50 by 2 by 3 gives 300, and the profit follows
// from that cost.
void frmBookingLineBase::ShowCostAndProfit(QLabel* label, const Currency& rate, int first, int second)
{
    // Worked out wide: the boxes take more digits than an amount can hold.
    static const __int128 kLargest = static_cast<__int128>(100'000'000'000'000LL) * 10000;
    // The product is made in 128 bits, where a 64-bit amount times two 32-bit counts always fits.
    // The limit is 10^18 raw units, below the 64-bit maximum of about 9.2 times 10^18, so the
    // narrowing cast loses nothing. Beyond the limit the cost becomes zero.
    const __int128 raw = static_cast<__int128>(rate.Raw()) * first * second;
    const Currency cost = raw > kLargest || raw < -kLargest ? Currency() : Currency::FromRaw(static_cast<int64_t>(raw));
    label->setText(cost.Format());
    ShowProfit(cost);
}

// Always returns false, so a check can warn, move the focus and fail in one return statement.
bool frmBookingLineBase::Refuse(const QString& text, QWidget* focus)
{
    FormPrompts::Warn(text);
    focus->setFocus();
    return false;
}

// Loads on the first show only, so hiding and showing the dialog again keeps what was typed.
// EditItemID must be set before that first show.
void frmBookingLineBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Load();
    }
}

void frmBookingLineBase::Load()
{
    // Stays on until the lists and stored values are in, so MasterChosen and the date link do not
    // overwrite them.
    m_loading = true;
    SavedItemID = 0;
    FormLook::ApplyFormStyle(this);
    LoadMasters(0);
    LoadSuppliers(0);
    // The lists come first because LoadItem can only select a supplier that is already listed.
    if (EditItemID > 0) {
        LoadItem();
        setWindowTitle(m_texts.editCaption);
    }
    m_loading = false;
    // Runs once more at the end, since earlier calls during loading saw only part of the values.
    Recalc();
}

void frmBookingLineBase::LoadSuppliers(int selectID)
{
    cmbSupplier->clear();
    // The placeholder must be entry 0 with ID 0, because SelectComboItem falls back to it and
    // SupplierID then reports 0 for no choice.
    cmbSupplier->addItem(QStringLiteral("-- Select Supplier --"), 0);
    for (const mdlHotel::Supplier& supplier : mdlHotel::ListSuppliers())
        cmbSupplier->addItem(supplier.name, supplier.partyId);
    SelectComboItem(cmbSupplier, selectID);
}

void frmBookingLineBase::LoadItem()
{
    QString error;
    auto rs = mdlTicketBookingLines::LoadBookingLine(EditItemID, m_texts.itemType, &error);
    if (!rs) {
        // A failed read and a line that no longer exists both set this flag, and Save then
        // refuses, so the dialog's default values cannot be written over the line.
        m_itemMissing = true;
        MsgBox(m_texts.loadError + error);
        return;
    }
    if (rs->Eof()) {
        m_itemMissing = true;
        FormPrompts::Warn(m_texts.notFound);
        return;
    }
    // The invoice is taken from the stored line, so Save checks the state of the invoice the line
    // belongs to.
    invoiceID = rs->Int(QStringLiteral("InvoiceID"));
    SelectComboItem(cmbSupplier, rs->Int(QStringLiteral("SupplierPartyID")));
    SetAmount(txtServiceFee, rs->Money(QStringLiteral("ServiceFeeAmt")));
    SetAmount(txtDiscount, rs->Money(QStringLiteral("Discount")));
    SetAmount(txtSelling, rs->Money(QStringLiteral("SellingPrice")));
    // Comes after the shared fields, with the row still current and m_loading still on.
    ShowItem(*rs);
}

void frmBookingLineBase::AddSupplier()
{
    frmPartyQuickAdd add(this);
    // Must be set before exec, while the dialog has yet to run.
    add.RestrictType = QStringLiteral("SUPPLIER");
    add.exec();
    // Reloads the whole list so the new supplier is in it and can be selected. With no resulting
    // ID the present choice stays.
    if (add.ResultPartyID > 0)
        LoadSuppliers(add.ResultPartyID);
}

// An ID of zero or less from AddMaster means nothing to select, so the list and its choice are
// left alone.
void frmBookingLineBase::AddMasterClicked()
{
    const int id = AddMaster();
    if (id > 0)
        LoadMasters(id);
}

// Checks run in order: line present, entries, user rights, invoice state, then fee and discount.
// The first refusal ends the save with the dialog still open, so nothing typed is lost.
void frmBookingLineBase::Save()
{
    if (m_itemMissing) {
        FormPrompts::Warn(m_texts.notFound);
        return;
    }
    if (!CheckEntry())
        return;
    const bool isNew = EditItemID <= 0;
    const QString refusal = mdlTicketLines::RightsRefusal(isNew);
    if (!refusal.isEmpty()) {
        FormPrompts::Warn(refusal);
        return;
    }
    // Asked at the moment of saving rather than on opening, since the invoice may have changed
    // while the dialog was open.
    const QString state = mdlTicketInvoice::LineChangeRefusal(invoiceID);
    if (!state.isEmpty()) {
        FormPrompts::Warn(state);
        return;
    }
    // An empty fee or discount is none.
    const auto fee = TypedAmount::Whole(txtServiceFee->text());
    if (!fee) {
        Refuse(QStringLiteral("Service fee must be numeric"), txtServiceFee);
        return;
    }
    const auto discount = TypedAmount::Whole(txtDiscount->text());
    if (!discount) {
        Refuse(QStringLiteral("Discount must be numeric"), txtDiscount);
        return;
    }
    int itemID = 0;
    QString message;
    // On failure the message filled in by SaveItem is shown and SavedItemID stays as it was.
    if (!SaveItem(*fee, *discount, itemID, message)) {
        MsgBox(QStringLiteral("Save failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // A new line takes the ID that SaveItem handed back; an edited one keeps its own. It is set
    // before accept, so a caller can read it once the dialog closes.
    SavedItemID = isNew ? itemID : EditItemID;
    FormPrompts::Inform(isNew ? m_texts.saved : m_texts.updated);
    accept();
}

// Reached through the key preview the constructor installs on the dialog; the helper's answer is
// passed back unchanged.
bool frmBookingLineBase::OnPreviewKey(QKeyEvent* event)
{
    return InputHelpers::UpperCaseKeyPress(this, event);
}
