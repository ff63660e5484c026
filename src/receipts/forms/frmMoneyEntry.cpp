/*
 * Builds the entry form for one money document and carries it from typing to storage, with the
 * differences between document kinds held in the traits `t`. The id `m_id` steers the form: 0
 * stands for a new document, any other value for a stored one, and it decides which right SAVE
 * needs and whether PRINT may run. SaveRecord gathers the header from the boxes and the lines from
 * the grid, checks them, and passes both either to the handler registered for the reference type
 * or to mdlMoneyDoc. LoadDocument goes the other way and fills the boxes from storage. Key
 * handling is hooked on after the controls exist, because the hooks take their pointers.
 */
#include "frmMoneyEntry.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "fraPaymentGrid.h"
#include "receipts/mdlReceiptReferenceTypes.h"
#include "services/mdlPermission.h"
#include "services/mdlSettings.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormLook.h"
#include "widgets/InputHelpers.h"
#include "widgets/LookOnlyNote.h"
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
#include <algorithm>
#include <limits>

namespace {

using namespace NamedControls;

} // namespace

// The controls and hooks are built before the right is checked, so a refused form still has valid
// pointers, but its party list and date are not filled.
frmMoneyEntry::frmMoneyEntry(const Traits& traits, QWidget* parent)
    : GuardedForm(traits.formName, traits.caption, parent), t(traits)
{
    auto* fraMain = MakeMainFrame();
    fraTop = MakeNamed<QGroupBox>(fraMain, "fraTop");
    fraList = MakeNamed<QGroupBox>(fraMain, "fraList");
    BuildHeader();
    BuildList();
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(fraTop);
    main->addWidget(fraList, 1);
    InstallFieldHooks();

    if (!Admit(t.viewKey))
        return;
    OfferSave();
    ComboHelpers::FillPartyCombo(cmbParty, {});
    cmbParty->setCurrentIndex(-1);
    dtpDate->setDate(QDate::currentDate());
    txtTotal->setText(QStringLiteral("0.00"));
    // The number shown is the one the save draws: of the document's own year.
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] {
        // The preview is renewed only for a new document whose number box already shows one. A
        // stored document keeps its number when its date is changed, and a box that is still empty
        // stays empty until StartNextDocument fills it.
        if (m_id == 0 && !txtNumber->text().isEmpty())
            txtNumber->setText(mdlMoneyDoc::PreviewNumber(t.kind, dtpDate->date()));
    });
}

void frmMoneyEntry::BuildHeader()
{
    txtNumber = new QLineEdit(fraTop);
    // The object name comes from the traits, so each kind of document keeps its own name for this
    // box, such as txtPaymentNo.
    txtNumber->setObjectName(QString::fromLatin1(t.numberBox));
    cmbParty = new QComboBox(fraTop);
    cmbParty->setObjectName(QStringLiteral("cmbParty"));
    dtpDate = MakeDatePicker(fraTop, "dtpDate");
    cmbReferenceType = new QComboBox(fraTop);
    cmbReferenceType->setObjectName(QStringLiteral("cmbReferenceType"));
    cmbReferenceType->addItems({QStringLiteral("GENERAL"), QStringLiteral("BOOKING"), QStringLiteral("POS"),
                                QStringLiteral("DONATION"), QStringLiteral("VC_COLLECTION")});
    // The registered types follow the fixed ones in the same box; ReferenceHandler later finds a
    // type's handler by this very text.
    cmbReferenceType->addItems(mdlReceiptReferenceTypes::Types(t.kind));
    cmbReferenceType->setCurrentIndex(-1);
    txtReference = new QLineEdit(fraTop);
    txtReference->setObjectName(QStringLiteral("txtReference"));
    txtRemarks = new QLineEdit(fraTop);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));

    auto* fields = new QFormLayout(fraTop);
    fields->addRow(t.numberLabel, txtNumber);
    fields->addRow(QStringLiteral("Party"), cmbParty);
    fields->addRow(QStringLiteral("Date"), dtpDate);
    fields->addRow(QStringLiteral("Reference Type"), cmbReferenceType);
    fields->addRow(QStringLiteral("Reference Number"), txtReference);
    fields->addRow(QStringLiteral("Remark"), txtRemarks);
}

void frmMoneyEntry::BuildList()
{
    using Column = fraPaymentGrid::Column;
    grdPayment = new fraPaymentGrid("grdPayment",
                                    {{Column::MethodId, QStringLiteral("MethodID"), 0},
                                     {Column::Method, QStringLiteral("Method"), 3000},
                                     {Column::Amount, QStringLiteral("Amount"), 1800},
                                     {Column::Reference, QStringLiteral("Reference"), 3500}},
                                    true, fraList);
    cmdSave = MakeButton(fraList, "cmdSave", QStringLiteral("SAVE"));
    cmdNew = MakeButton(fraList, "cmdNew", QStringLiteral("NEW"));
    cmdCancel = MakeButton(fraList, "cmdCancel", QStringLiteral("CANCEL"));
    txtTotal = new QLineEdit(fraList);
    txtTotal->setObjectName(QStringLiteral("txtTotal"));
    // The box is for display: the grid's totalChanged signal writes it, while SaveRecord adds up
    // the lines itself and does not read it.
    txtTotal->setEnabled(false);
    cmdPrint = MakeButton(fraList, "cmdPrint", QStringLiteral("PRINT"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdNew);
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdPrint);
    // A role that may neither enter nor change one reads a document opened from its list.
    if (!mdlPermission::IsActionAllowed(t.addKey) && !mdlPermission::IsActionAllowed(t.editKey)) {
        // NEW disappears only when both rights are missing; a role with just one of them keeps the
        // button, and OfferSave decides about SAVE by the current id.
        cmdNew->hide();
        bottom->addWidget(LookOnlyNote::ForRight(fraList, t.addKey), 1);
    }
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Total Amount"), fraList));
    bottom->addWidget(txtTotal);
    auto* layout = new QVBoxLayout(fraList);
    layout->addWidget(grdPayment, 1);
    layout->addLayout(bottom);

    connect(cmdSave, &QPushButton::clicked, this, &frmMoneyEntry::SaveRecord);
    connect(cmdNew, &QPushButton::clicked, this, &frmMoneyEntry::NewRecord);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMoneyEntry::Print);
    connect(grdPayment, &fraPaymentGrid::totalChanged, this,
            [this](const Currency& total) { txtTotal->setText(mdlPaymentLine::AmountText(total)); });
    // Once entry in the grid has ended, the focus goes to SAVE, so a document can be entered and
    // saved from the keyboard.
    connect(grdPayment, &fraPaymentGrid::entryEnded, cmdSave, qOverload<>(&QWidget::setFocus));
}

void frmMoneyEntry::InstallFieldHooks()
{
    using namespace InputHelpers;
    const auto moveOn = [this](QKeyEvent* e) { return MoveNextOnEnter(this, e); };
    InstallKeyHandler(txtNumber, moveOn);
    InstallKeyHandler(dtpDate, moveOn);
    InstallKeyHandler(cmbReferenceType, moveOn);
    // F4 would open the popup of a QComboBox; here it opens the party search, which puts its
    // choice into the same box.
    InstallKeyHandler(cmbParty, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F4)
            return MoveNextOnEnter(this, e);
        SearchPickers::PickPartyIntoCombo(cmbParty, {});
        return true;
    });
    if (t.receiptStyle) {
        // The numbers of the documents paid (ticket invoices) are typed as they are
        // printed; any other reference is a document's id, and what it cannot take is refused.
        InstallKeyHandler(txtReference, [this](QKeyEvent* e) {
            // The handler is looked up at each key press, so a change of reference type switches
            // between free text and digits at once.
            if (ReferenceHandler())
                return MoveNextOnEnter(this, e);
            if (IsEnter(e))
                return RequireNumericOnEnter(this, txtReference, e);
            const int key = TypedChar(e);
            // Keys that type no character, and characters the numeric filter accepts, go on to the
            // box. The rest are refused and swallowed here.
            if (key == 0 || FilterNumericKey(key, txtReference->text()) != 0)
                return false;
            RefuseKey(txtReference, key);
            return true;
        });
        // Listening to the text rather than to keys also catches pasted remarks and those
        // LoadDocument puts in.
        connect(txtRemarks, &QLineEdit::textChanged, this, [this] { UpperCaseTextBox(txtRemarks); });
        for (QWidget* w : {static_cast<QWidget*>(txtNumber), static_cast<QWidget*>(txtReference),
                           static_cast<QWidget*>(txtRemarks), static_cast<QWidget*>(txtTotal),
                           static_cast<QWidget*>(cmbParty), static_cast<QWidget*>(cmbReferenceType)})
            FormLook::InstallFocusHighlight(w);
        // The grid's editors are found by object name, so BuildList must have run before this, and
        // the names here must match those the grid gives its editors.
        for (const char* editor : {"txtGridAmount", "txtGridRef", "cmbGridMethod"})
            FormLook::InstallFocusHighlight(grdPayment->findChild<QWidget*>(QString::fromLatin1(editor)));
    } else {
        InstallKeyHandler(txtReference, moveOn);
    }
    // Remarks is the last header field, so Enter goes on into the first payment line instead of to
    // the next control.
    InstallKeyHandler(txtRemarks, [this](QKeyEvent* e) {
        if (!IsEnter(e))
            return false;
        grdPayment->StartFirstLine();
        return true;
    });
    InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });
}

// Sees the keys of the whole form before its own shortcuts are tried. The conversion to capitals
// comes first, and a key it handles goes no further.
bool frmMoneyEntry::OnPreviewKey(QKeyEvent* event)
{
    if (InputHelpers::UpperCaseKeyPress(this, event))
        return true;
    if (t.receiptStyle)
        return InputHelpers::HandleFormShortcuts(this, event);
    // The payment form answers only Ctrl+S, Ctrl+N and Esc.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier
        && (event->key() == Qt::Key_S || event->key() == Qt::Key_N)) {
        // The keypad flag is ignored in the test, but a further modifier is not: Ctrl+Shift+S does
        // not save.
        event->key() == Qt::Key_S ? SaveRecord() : NewRecord();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

bool frmMoneyEntry::ReferenceId(int* id) const
{
    // The leading number of the text; none is 0. The box takes no sign, so a pasted
    // negative one is none too.
    const std::optional<qint64> number = TypedAmount::LeadingWhole(txtReference->text());
    // A number of 2147483647 still fits and is returned; 2147483648 answers false and leaves `*id`
    // untouched, so the caller must check the result before using it.
    if (!number || *number > std::numeric_limits<int>::max())
        return false;
    *id = static_cast<int>(std::max<qint64>(*number, 0));
    return true;
}

const mdlReceiptReferenceTypes::Handler* frmMoneyEntry::ReferenceHandler() const
{
    return mdlReceiptReferenceTypes::Find(t.kind, cmbReferenceType->currentText());
}

// SAVE is offered to whoever may save what stands on the screen: a new document or a change.
void frmMoneyEntry::OfferSave()
{
    // Reads `m_id`, so it has to be called again after each change of the current id.
    cmdSave->setVisible(mdlPermission::IsActionAllowed(m_id ? t.editKey : t.addKey));
}

// Checks in a fixed order: right, party, total, reference. Each failed check returns before
// anything is handed over and leaves the entries on the screen.
void frmMoneyEntry::SaveRecord()
{
    // An amount still being typed in the grid's editor must reach the lines first, or the total
    // and the saved lines would lack it.
    grdPayment->CommitEditor();
    const Currency total = mdlPaymentLine::Total(grdPayment->Lines());
    // The right is read afresh, so a server that is away is told as such, never as a refusal.
    const QString& right = m_id ? t.editKey : t.addKey;
    if (!mdlPermission::HasActionPermission(right)) {
        MsgBox(mdlPermission::RefusedWithRight(m_id ? QStringLiteral("No Edit Permission")
                                                    : QStringLiteral("No Add Permission"),
                                               right));
        return;
    }
    if (cmbParty->currentIndex() < 0 || ComboHelpers::GetComboID(cmbParty) <= 0) {
        MsgBox(QStringLiteral("Select Party"));
        cmbParty->setFocus();
        return;
    }
    // A total of zero or below is refused whatever the single lines hold: lines of 50 and -50 add
    // up to 0 and are not saved.
    if (total <= Currency()) {
        MsgBox(t.noTotalText);
        return;
    }
    const mdlReceiptReferenceTypes::Handler* handler = ReferenceHandler();
    int referenceId = 0;
    // Only a reference without a handler has to be a number. With a handler the id in the header
    // stays 0, and the text of the box is passed on separately.
    if (!handler && !ReferenceId(&referenceId)) {
        MsgBox(t.saveErrorLabel + QStringLiteral("Overflow"));
        return;
    }
    const mdlMoneyDoc::Header header{.id = m_id,
                                     .date = QDateTime(dtpDate->date(), QTime(0, 0)),
                                     .partyId = ComboHelpers::GetComboID(cmbParty),
                                     .referenceType = cmbReferenceType->currentText(),
                                     .referenceId = referenceId,
                                     .remarks = txtRemarks->text()};
    if (handler) {
        // A handler may have no question function, or may answer with an empty text; in both cases
        // the save goes on unasked. Anything but Yes stops it before the save.
        if (const QString question = handler->question ? handler->question(header.partyId, total, txtReference->text())
                                                       : QString();
            !question.isEmpty()
            && MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, t.caption) != MsgResult::Yes)
            return;
        QString message;
        // An answer of 0 means nothing was saved. The handler's message is shown if it gave one,
        // and the form keeps its entries for another try.
        if (handler->save(header, grdPayment->Lines(), txtReference->text(), message) == 0) {
            if (!message.isEmpty())
                MsgBox(message);
            return;
        }
    } else if (mdlMoneyDoc::Save(t.kind, header, grdPayment->Lines()) == 0) {
        return;
    }
    MsgBox(t.savedText);
    // Sets the current id back to 0, so pressing SAVE again creates a further document instead of
    // changing the one just stored.
    StartNextDocument();
    InputHelpers::FocusFirstInput(this);
}

void frmMoneyEntry::NewRecord()
{
    // NEW is another party's document; after a save the next one keeps the party.
    StartNextDocument();
    cmbParty->setCurrentIndex(-1);
}

void frmMoneyEntry::StartNextDocument()
{
    // The id is cleared before OfferSave, which chooses between the add and the edit right by it.
    m_id = 0;
    OfferSave();
    txtNumber->setText(mdlMoneyDoc::PreviewNumber(t.kind, dtpDate->date()));
    // The number is not typed: SaveRecord leaves it out of the header, so this box shows a preview
    // and nothing more.
    txtNumber->setEnabled(false);
    txtReference->clear();
    txtRemarks->clear();
    grdPayment->Clear();
}

bool frmMoneyEntry::LoadDocument(int id)
{
    mdlMoneyDoc::Document doc;
    if (!mdlMoneyDoc::Load(t.kind, id, &doc))
        return false;
    const mdlMoneyDoc::Header& h = doc.header;
    // The id is set before the date below. Otherwise the dateChanged handler would still see a new
    // document and could put a preview into the number box.
    m_id = id;
    OfferSave();
    txtNumber->setText(h.number);
    txtNumber->setEnabled(false);
    dtpDate->setDate(h.date.date());
    ComboHelpers::SelectComboByData(cmbParty, h.partyId);
    ComboHelpers::SelectComboByText(cmbReferenceType, h.referenceType);
    // The reference type must already be selected here, because ReferenceHandler reads it from the
    // box. A handler supplies the reference text for the document's id; without one the stored
    // reference id is shown.
    const mdlReceiptReferenceTypes::Handler* handler = ReferenceHandler();
    txtReference->setText(handler ? handler->shownReference(id) : QString::number(h.referenceId));
    txtRemarks->setText(h.remarks);
    grdPayment->SetLines(doc.lines);
    return true;
}

// Prints by document id from what is stored, so changes still on the screen are not handed to the
// printout.
void frmMoneyEntry::Print()
{
    if (m_id == 0) {
        MsgBox(QStringLiteral("Save first before printing."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // An empty setting falls back to A4.
    const QString size = mdlSettings::GetSetting(QStringLiteral("DEFAULT_PRINT_SIZE"), 0);
    mdlPrintEngine::PrintDocument(t.printDocType, size.isEmpty() ? QStringLiteral("A4") : size, t.printData(m_id));
}
