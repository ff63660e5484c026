/*
 * Builds the entry panel for one ticket line and moves its data both ways between widgets and
 * named columns. The constructor makes the widgets once, FillLists loads the choices, ShowLine
 * puts a stored row into the boxes, and Fields gives the typed values back under the same column
 * names. Run FillLists before ShowLine, which picks entries by ID, and CheckEntry before Fields,
 * which checks nothing itself. AmountFields ties the amount boxes to their columns for showing,
 * checking and reading. RecalcFareLabels derives the three figures on display, which are not part
 * of what Fields returns.
 */
#include "fraTicketLine.h"
#include "widgets/BoxAmounts.h"
#include "frmTicketFormParts.h"
#include "ticketing/mdlTicketAmounts.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include "widgets/FormPrompts.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QGridLayout>
#include <QHBoxLayout>

namespace {

using namespace NamedControls;

// The first entry of each fixed list is the one ResetList selects, so the order decides the
// default.
const QStringList kStockTypes{QStringLiteral("LCC"), QStringLiteral("SCHEDULED"), QStringLiteral("BSP")};
// Each entry must start with its own one-letter code, because Fields keeps only the first
// character: "Y - Economy" becomes "Y".
const QStringList kTravelClasses{QStringLiteral("Y - Economy"),          QStringLiteral("Q - Economy Discount"),
                                 QStringLiteral("W - Premium Economy"),  QStringLiteral("J - Business"),
                                 QStringLiteral("C - Business Discount"), QStringLiteral("F - First")};
const QStringList kTicketTypes{QStringLiteral("VMPD"), QStringLiteral("EMD"), QStringLiteral("OTH")};
const QStringList kGdsNames{QStringLiteral("Manual"), QStringLiteral("Online"), QStringLiteral("GDS 1"),
                            QStringLiteral("GDS 2"), QStringLiteral("GDS 3")};
// Stands at index 0 of the agent list; Fields turns that index into agent ID 0.
const QString kNoAgent = QStringLiteral("-- No Agent --");
const QString kFareZero = QStringLiteral("0.00");
const QString kAgentsRate = QStringLiteral("agent's rate");

// Rebuilds the list from scratch, so the current choice and entries added since are lost and the
// first entry is selected.
void ResetList(QComboBox* combo, const QStringList& entries)
{
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(0);
}

// An invalid date leaves the picker on the date it had, since a QDateEdit has no empty state.
void ShowDate(QDateEdit* picker, const QDate& date)
{
    if (date.isValid())
        picker->setDate(date);
}

} // namespace

fraTicketLine::fraTicketLine(QWidget* parent) : QGroupBox(QStringLiteral("  Ticket Details "), parent)
{
    setObjectName(QStringLiteral("fraTicketTab"));
    BuildFields();
}

// Boxes made here join m_amountBoxes, which Clear sets back to "0.00". A box that is also to be
// shown, checked and read needs an entry in AmountFields.
QLineEdit* fraTicketLine::AmountBox(const char* name)
{
    auto* box = MakeTextBox(this, name);
    box->setText(kFareZero);
    box->setAlignment(Qt::AlignRight);
    m_amountBoxes << box;
    return box;
}

// Right-aligned like the amount boxes, but a label, so the user cannot type into it;
// RecalcFareLabels supplies the text.
QLabel* fraTicketLine::FigureLabel(const char* name)
{
    auto* label = MakeLabel(this, name, kFareZero, 0, true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Runs once, from the constructor. The widgets must exist before the lists that lay them out and
// before the handlers that capture them, and the outer row comes last because it takes in the
// finished grid and frames.
void fraTicketLine::BuildFields()
{
    txtTicketNo = MakeTextBox(this, "txtTicketNo");
    cmbStockType = MakeChoice(this, "cmbStockType", kStockTypes);
    // These three get their entries in FillLists, as airlines and parties are read at run time and
    // not fixed here.
    cmbAirline = MakeNamed<QComboBox>(this, "cmbAirline");
    cmbSupplier = MakeNamed<QComboBox>(this, "cmbSupplier");
    cmbAgent = MakeNamed<QComboBox>(this, "cmbAgent");
    dtpIssueDate = MakeDatePicker(this, "dtpIssueDate", QDate::currentDate());
    dtpTravelDate = MakeDatePicker(this, "dtpTravelDate", QDate::currentDate());
    dtpReturnDate = MakeDatePicker(this, "dtpReturnDate", QDate::currentDate());
    cmbTravelClass = MakeChoice(this, "cmbTravelClass", kTravelClasses);
    txtSector = MakeTextBox(this, "txtSector");
    cmbTicketType = MakeChoice(this, "cmbTicketType", kTicketTypes);
    txtPNR = MakeTextBox(this, "txtPNR");
    txtPaxName = MakeTextBox(this, "txtPaxName");
    txtTravelerID = MakeTextBox(this, "txtTravelerID");
    cmbGDS = MakeChoice(this, "cmbGDS", kGdsNames);
    txtOrigIssue = MakeTextBox(this, "txtOrigIssue");
    txtTourCode = MakeTextBox(this, "txtTourCode");
    const QList<std::pair<const char*, QWidget*>> fields{
        {"Ticket No:", txtTicketNo},     {"Stock Type:", cmbStockType},   {"Airline:", cmbAirline},
        {"Supplier:", cmbSupplier},      {"Agent:", cmbAgent},            {"Issue Date:", dtpIssueDate},
        {"Travel Date:", dtpTravelDate}, {"Return Date:", dtpReturnDate}, {"Travel Class:", cmbTravelClass},
        {"Sector:", txtSector},          {"Ticket Type:", cmbTicketType}, {"PNR No:", txtPNR},
        {"Passenger:", txtPaxName},      {"Traveler ID:", txtTravelerID}, {"GDS:", cmbGDS},
        {"Original Issue:", txtOrigIssue}, {"Tour Code:", txtTourCode}};
    auto* grid = new QGridLayout;
    constexpr int kPairsPerRow = 2;
    // Two label and field pairs share a grid row. Supplier, at i = 3, lands in row 1 with its
    // label in column 2 and its box in column 3; Tour Code, at i = 16, stands alone on the left of
    // row 8.
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(fields[i].first), this), i / kPairsPerRow, (i % kPairsPerRow) * 2);
        grid->addWidget(fields[i].second, i / kPairsPerRow, (i % kPairsPerRow) * 2 + 1);
    }
    // The field columns share the spare width, and the label columns stay as narrow as their text.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Texts that are codes stay in capitals, pasted ones too.
    for (QLineEdit* box : {txtTicketNo, txtOrigIssue, txtSector, txtPNR, txtTourCode, txtTravelerID})
        connect(box, &QLineEdit::textChanged, box, [box] { InputHelpers::UpperCaseTextBox(box); });

    txtMarketFare = AmountBox("txtMarketFare");
    txtTax = AmountBox("txtTax");
    txtPublishedFare = AmountBox("txtPublishedFare");
    txtADMExp = AmountBox("txtADMExp");
    txtStdComm = AmountBox("txtStdComm");
    txtAgentComm = AmountBox("txtAgentComm");
    // Left empty, the agent's own rate applies at the commit; a typed 0 stays 0.
    txtAgentComm->clear();
    txtAgentComm->setPlaceholderText(kAgentsRate);
    txtServiceFee = AmountBox("txtServiceFee");
    txtCustomerBonus = AmountBox("txtCustomerBonus");
    txtExtraEarning = AmountBox("txtExtraEarning");
    txtCCCharges = AmountBox("txtCCCharges");
    txtDiscount = AmountBox("txtDiscount");
    lblSupplierAmt = FigureLabel("lblSupplierAmt");
    lblSellingPrice = FigureLabel("lblSellingPrice");
    lblProfit = FigureLabel("lblProfit");
    QGroupBox* cost = BuildFareFrame(QStringLiteral("  COST  (Pay to Supplier) "),
                                     {{"Market Fare:", txtMarketFare}, {"Tax:", txtTax},
                                      {"Published Fare:", txtPublishedFare}, {"ADM/ACM Exp:", txtADMExp},
                                      {"STD Comm:", txtStdComm}, {"Agent Comm:", txtAgentComm},
                                      {"Supplier Amount:", lblSupplierAmt}});
    cost->setObjectName(QStringLiteral("fraCost"));
    QGroupBox* selling = BuildFareFrame(QStringLiteral("  SELLING  (Charge to Customer) "),
                                        {{"Service Fee:", txtServiceFee}, {"Cust. Bonus:", txtCustomerBonus},
                                         {"Extra Earning:", txtExtraEarning}, {"CC Charges:", txtCCCharges},
                                         {"Discount:", txtDiscount}, {"Selling Price:", lblSellingPrice},
                                         {"Profit:", lblProfit}});
    selling->setObjectName(QStringLiteral("fraSelling"));
    // The figures follow a box when it is left, not every key.
    for (QLineEdit* box : {txtMarketFare, txtTax, txtStdComm, txtADMExp, txtServiceFee, txtExtraEarning, txtCCCharges,
                           txtDiscount, txtAgentComm})
        InputHelpers::InstallFocusHandler(box, [this](bool focused) {
            // The handler is called on entering a box as well; only leaving it recalculates.
            if (!focused)
                RecalcFareLabels();
        });

    cmdAddItem = MakeButton(this, "cmdAddItem", QStringLiteral("Add to Invoice"), true);
    cmdClearItem = MakeButton(this, "cmdClearItem", QStringLiteral("Clear"));
    cmdDeleteLine = MakeButton(this, "cmdDeleteLine", QStringLiteral("Delete Line"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddItem);
    buttons->addWidget(cmdClearItem);
    buttons->addWidget(cmdDeleteLine);
    buttons->addStretch(1);

    // Passing this installs the row as the panel's own layout, which also gives the parentless
    // grid and button column an owner. Spare width is split 5:2:2 between the details and the two
    // frames, and the buttons keep their natural width.
    auto* row = new QHBoxLayout(this);
    row->addLayout(grid, 5);
    row->addWidget(cost, 2);
    row->addWidget(selling, 2);
    row->addLayout(buttons);
}

// Lays out one labelled column of fields in a titled frame, in the order of the rows given. The
// field widgets must already exist; the text labels are made here.
QGroupBox* fraTicketLine::BuildFareFrame(const QString& title, const QList<std::pair<const char*, QWidget*>>& rows)
{
    auto* frame = new QGroupBox(title, this);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(rows[i].first), frame), i, 0);
        // The fields were created as children of the panel; from here the frame owns and deletes
        // them. Qt hides a widget when its parent changes, which does no harm here because the
        // panel is not yet on screen.
        rows[i].second->setParent(frame);
        grid->addWidget(rows[i].second, i, 1);
    }
    return frame;
}

// Loads the choices again. The fixed lists fall back to their first entry, so calling this after
// ShowLine would lose what the line had selected.
void fraTicketLine::FillLists()
{
    ResetList(cmbStockType, kStockTypes);
    ResetList(cmbTravelClass, kTravelClasses);
    ResetList(cmbTicketType, kTicketTypes);
    ResetList(cmbGDS, kGdsNames);
    using mdlTicketInvoiceRead::PartyRole;
    TicketFormParts::FillItems(cmbSupplier, mdlTicketInvoiceRead::ListParties(PartyRole::Supplier));
    // Only the agent is optional, so only this list gets an extra entry for none.
    TicketFormParts::FillItems(cmbAgent, mdlTicketInvoiceRead::ListParties(PartyRole::Agent), kNoAgent);
    TicketFormParts::FillItems(cmbAirline, mdlTicketInvoiceRead::ListAirlines());
}

// Readies the panel for the next ticket. Issue date, stock type, travel class, ticket type and GDS
// are left alone, so they carry over from the line before.
void fraTicketLine::Clear()
{
    for (QLineEdit* box : {txtTicketNo, txtOrigIssue, txtPaxName, txtTravelerID, txtSector, txtPNR, txtTourCode})
        box->clear();
    for (QLineEdit* box : m_amountBoxes)
        box->setText(kFareZero);
    // The loop above has written "0.00" here too, which would count as a typed commission of zero,
    // so the emptying must come after it.
    txtAgentComm->clear();
    dtpTravelDate->setDate(QDate::currentDate());
    dtpReturnDate->setDate(QDate::currentDate());
    // With index -1 nothing is chosen, and CheckEntry refuses the line until the user picks an
    // airline and a supplier. Agent index 0 is a valid answer.
    cmbAirline->setCurrentIndex(-1);
    cmbSupplier->setCurrentIndex(-1);
    cmbAgent->setCurrentIndex(0);
    // Setting text from code moves no focus, so the handlers do not run and the figures need this
    // call.
    RecalcFareLabels();
}

// Fills the panel from the row's current values, using the column names that Fields uses as keys.
void fraTicketLine::ShowLine(const db::Recordset& row)
{
    const auto text = [&row](const char* column) { return row.Text(QString::fromLatin1(column)); };
    txtTicketNo->setText(text("TicketNo"));
    txtOrigIssue->setText(text("OriginalTicketNo"));
    txtPaxName->setText(text("PaxName"));
    txtTravelerID->setText(text("TravelerID"));
    txtSector->setText(text("Sector"));
    txtPNR->setText(text("PNRNo"));
    txtTourCode->setText(text("TourCode"));
    // Amounts are cut to two decimals on display, and Fields reads the display: a stored 12.3456
    // shows as 12.35 and comes back as 12.35.
    for (const auto& [box, column] : AmountFields())
        box->setText(row.Money(QString::fromLatin1(column)).Round(2).ToString(2));
    // NULL means the agent's own rate and must not look like a commission of 0. This has to follow
    // the loop, which puts text in the box in either case.
    if (row.IsNull(QStringLiteral("AgentCommission")))
        txtAgentComm->clear();
    TicketFormParts::SelectEntryByID(cmbAirline, row.Int(QStringLiteral("AirlineID")));
    TicketFormParts::SelectEntryByID(cmbSupplier, row.Int(QStringLiteral("SupplierPartyID")));
    TicketFormParts::SelectEntryByID(cmbAgent, row.Int(QStringLiteral("AgentPartyID")));
    // MatchFixedString ignores case, so "lcc" finds "LCC". A type not in the list gives -1 and
    // leaves the current choice.
    const int stock = cmbStockType->findText(text("StockType"), Qt::MatchFixedString);
    if (stock >= 0)
        cmbStockType->setCurrentIndex(stock);
    ShowDate(dtpIssueDate, row.Date(QStringLiteral("IssueDate")));
    ShowDate(dtpTravelDate, row.Date(QStringLiteral("TravelDate")));
    ShowDate(dtpReturnDate, row.Date(QStringLiteral("ReturnDate")));
    // Fields stores just the class letter while the list shows the letter and a name, so this call
    // differs from the two below by its last argument.
    TicketFormParts::ShowStoredText(cmbTravelClass, static_cast<int>(kTravelClasses.size()), text("TravelClass"), true);
    TicketFormParts::ShowStoredText(cmbTicketType, static_cast<int>(kTicketTypes.size()), text("TicketType"));
    TicketFormParts::ShowStoredText(cmbGDS, static_cast<int>(kGdsNames.size()), text("GDS"));
    RecalcFareLabels();
}

// Stops at the first problem, warns and puts the focus on the field concerned. The agent is not
// asked for, and amounts may be zero.
bool fraTicketLine::CheckEntry()
{
    // Returns false so that each check can warn, set the focus and leave in one statement.
    const auto refuse = [](const QString& text, QWidget* focus) {
        FormPrompts::Warn(text);
        focus->setFocus();
        return false;
    };
    if (txtTicketNo->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Ticket number is required"), txtTicketNo);
    if (cmbAirline->currentIndex() < 0)
        return refuse(QStringLiteral("Airline is required"), cmbAirline);
    if (cmbSupplier->currentIndex() < 0)
        return refuse(QStringLiteral("Supplier is required"), cmbSupplier);
    if (txtPaxName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Passenger name is required"), txtPaxName);
    // An amount too large for money is refused, never added as 0.
    BoxAmounts amounts(TypedAmount::Separators::Dropped);
    // Every amount is passed through the same object first; a single refused box then fails the
    // whole entry.
    for (const auto& field : AmountFields())
        amounts(field.first);
    return !amounts.Refused();
}

// The one table of amount boxes and their columns. A name here serves both to read the stored row
// and as the key in Fields, so a change affects loading and saving together.
QList<std::pair<QLineEdit*, const char*>> fraTicketLine::AmountFields() const
{
    return {{txtMarketFare, "MarketFare"},       {txtPublishedFare, "PublishedFare"}, {txtTax, "TaxAmount"},
            {txtStdComm, "STDCommissionAmt"},    {txtADMExp, "ADMACMExp"},           {txtServiceFee, "ServiceFeeAmt"},
            {txtExtraEarning, "ExtraEarningAmt"}, {txtCCCharges, "CCChargesAmt"},     {txtDiscount, "Discount"},
            {txtAgentComm, "AgentCommission"},   {txtCustomerBonus, "CustomerBonus"}};
}

// Collects the entry as column names and values. Without a selection, currentData is invalid and
// the airline or supplier ID becomes 0, which is why CheckEntry has to pass first.
QVariantMap fraTicketLine::Fields() const
{
    QVariantMap fields{{QStringLiteral("StockType"), cmbStockType->currentText()},
            {QStringLiteral("TicketNo"), txtTicketNo->text().trimmed()},
            {QStringLiteral("OriginalTicketNo"), txtOrigIssue->text().trimmed()},
            {QStringLiteral("AirlineID"), cmbAirline->currentData().toInt()},
            {QStringLiteral("SupplierPartyID"), cmbSupplier->currentData().toInt()},
            {QStringLiteral("AgentPartyID"), cmbAgent->currentIndex() > 0 ? cmbAgent->currentData().toInt() : 0},
            {QStringLiteral("Sector"), txtSector->text()},
            {QStringLiteral("PaxName"), txtPaxName->text()},
            {QStringLiteral("TravelerID"), txtTravelerID->text()},
            {QStringLiteral("IssueDate"), dtpIssueDate->date()},
            {QStringLiteral("TravelDate"), dtpTravelDate->date()},
            {QStringLiteral("ReturnDate"), dtpReturnDate->date()},
            {QStringLiteral("TravelClass"), cmbTravelClass->currentText().left(1)},
            {QStringLiteral("TicketType"), cmbTicketType->currentText()},
            {QStringLiteral("PNRNo"), txtPNR->text()},
            {QStringLiteral("TourCode"), txtTourCode->text()},
            {QStringLiteral("GDS"), cmbGDS->currentText()}};
    // The amounts travel as typed values inside the QVariant, not as the text of the boxes.
    for (const auto& [box, column] : AmountFields())
        fields.insert(QString::fromLatin1(column), QVariant::fromValue(TicketFormParts::TypedAmountOf(box)));
    // Replaces the amount the loop has just inserted under this key, so it must stay below the
    // loop. An empty box gives a null value, while a typed 0 is kept as an amount.
    if (txtAgentComm->text().trimmed().isEmpty())
        fields.insert(QStringLiteral("AgentCommission"), QVariant()); // the agent's rate
    return fields;
}

// Works in a chain: the supplier amount feeds the selling price, and both feed the profit together
// with the agent commission. Published Fare and Customer Bonus enter none of these sums, so
// leaving those boxes triggers no recalculation.
void fraTicketLine::RecalcFareLabels()
{
    using namespace mdlTicketAmounts;
    using TicketFormParts::TypedAmountOf;
    const Currency supplier = CalcSupplierAmount(TypedAmountOf(txtMarketFare), TypedAmountOf(txtTax),
                                                 TypedAmountOf(txtStdComm), TypedAmountOf(txtADMExp));
    const Currency selling = CalcSellingPrice(supplier, TypedAmountOf(txtServiceFee), TypedAmountOf(txtExtraEarning),
                                              TypedAmountOf(txtCCCharges), TypedAmountOf(txtDiscount));
    lblSupplierAmt->setText(supplier.Format());
    lblSellingPrice->setText(selling.Format());
    lblProfit->setText(CalcLineProfit(selling, supplier, TypedAmountOf(txtAgentComm)).Format());
}
