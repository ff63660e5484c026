#include "frmFlightSchedule.h"
#include "core/base/MsgBox.h"
#include "widgets/BoxAmounts.h"
#include "widgets/ComboHelpers.h"
#include "widgets/DateTyping.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <tuple>

namespace {

VORN_REGISTER_FORM(frmFlightSchedule);

const QString kAll = QStringLiteral("All");

QWidget* Strip(const QList<QWidget*>& widgets)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w, qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) ? 0 : 1);
    return row;
}

QComboBox* Combo(const QString& name)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    InputHelpers::InstallKeyRule(combo, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    return combo;
}

QDateTimeEdit* Picker(const char* name)
{
    auto* picker = new QDateTimeEdit;
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm AP"));
    picker->setCalendarPopup(true);
    DateTyping::Install(picker);
    return picker;
}

} // namespace

frmFlightSchedule::frmFlightSchedule(QWidget* parent)
    : RegisterForm(QStringLiteral("frmFlightSchedule"), QStringLiteral("FLIGHT SCHEDULE"),
                   {.view = QStringLiteral("FLIGHTSCHEDULE_VIEW"), .add = QStringLiteral("FLIGHTSCHEDULE_ADD"),
                    .edit = QStringLiteral("FLIGHTSCHEDULE_EDIT"), .del = QStringLiteral("FLIGHTSCHEDULE_DELETE")},
                   {}, parent)
{
    cmbAirline = Combo(QStringLiteral("cmbAirline"));
    AddField(cmbAirline, QStringLiteral("Airline"));
    m_from = AddSide("From", QStringLiteral("FROM"));
    m_to = AddSide("To", QStringLiteral("TO"));
    txtFlightNo = AddTextBox("txtFlightNo", QStringLiteral("Flight No"));
    dtDeparture = Picker("dtDeparture");
    dtArrival = Picker("dtArrival");
    AddField(Strip({dtDeparture, new QLabel(QStringLiteral("Arrival")), dtArrival}), QStringLiteral("Departure"));
    txtDuration = AddTextBox("txtDuration", QStringLiteral("Duration"));
    txtFare = AddTextBox("txtFare", QStringLiteral("Fare"));
    const QStringList dayNames = {"Monday", "Tueseday", "Wednesday", "Thurseday", "Friday", "Saturday", "Sunday"};
    const QStringList dayBoxes = {"chkMon", "chkTue", "chkWed", "chkThu", "chkFri", "chkSat", "chkSun"};
    QList<QWidget*> dayRow;
    for (size_t i = 0; i < m_days.size(); ++i) {
        m_days[i] = new QCheckBox(dayNames[i]);
        m_days[i]->setObjectName(dayBoxes[i]);
        dayRow << m_days[i];
    }
    chkActive = new QCheckBox(QStringLiteral("Active"));
    chkActive->setObjectName(QStringLiteral("chkActive"));
    AddField(Strip(dayRow << chkActive), {});
    AddButtons(Save | New | Delete);

    AddSearchWidget(new QLabel(QStringLiteral("Name")));
    AddSearchBox();
    cmbFilter = Combo(QStringLiteral("cmbFilter"));
    AddSearchWidget(Strip({new QLabel(QStringLiteral("Type")), cmbFilter}));
    SetColumns({{QStringLiteral("ID"), 800},
                {QStringLiteral("Flight No"), 1800},
                {QStringLiteral("Airline"), 2500},
                {QStringLiteral("From"), 1200},
                {QStringLiteral("To"), 1200},
                {QStringLiteral("Departure"), 1500},
                {QStringLiteral("Arrival"), 1500},
                {QStringLiteral("Days"), 2000},
                {QStringLiteral("Fare"), 1500},
                {QStringLiteral("Status"), 1200}});

    UpperCaseOnChange(txtFlightNo);
    InputHelpers::InstallKeyRule(txtFare, [](int key, const QString&) { return InputHelpers::FilterDigitKey(key); });
    connect(cmbFilter, &QComboBox::activated, this, [this] { LoadList(); });
    connect(List(), &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { ShowEntry(item->text(0).toInt()); });
    Load();
}

frmFlightSchedule::Side frmFlightSchedule::AddSide(const char* prefix, const QString& label)
{
    const QString p = QString::fromLatin1(prefix);
    Side side{Combo(QStringLiteral("cmb%1Country").arg(p)), Combo(QStringLiteral("cmb%1City").arg(p)),
              Combo(QStringLiteral("cmb%1Airport").arg(p))};
    AddField(Strip({new QLabel(QStringLiteral("Country")), side.country, new QLabel(QStringLiteral("City")), side.city,
                  new QLabel(QStringLiteral("Airport")), side.airport}),
             label);
    connect(side.country, &QComboBox::activated, this,
            [side] { ComboHelpers::FillCityCombo(side.city, ComboHelpers::GetComboID(side.country)); });
    connect(side.city, &QComboBox::activated, this,
            [side] { ComboHelpers::FillAirportCombo(side.airport, ComboHelpers::GetComboID(side.city)); });
    return side;
}

void frmFlightSchedule::FillChoices()
{
    cmbFilter->clear();
    cmbFilter->addItems({kAll, QStringLiteral("Active"), QStringLiteral("Inactive")});
    cmbFilter->setCurrentIndex(0);
    ComboHelpers::FillAirlineCombo(cmbAirline);
    ComboHelpers::FillCountryCombo(m_from.country);
    ComboHelpers::FillCountryCombo(m_to.country);
}

void frmFlightSchedule::LoadList()
{
    QList<mdlFlightSchedule::ListRow> schedules;
    QString message;
    if (!mdlFlightSchedule::LoadFlightSchedules(SearchText(), cmbFilter->currentText(), &schedules, &message)) {
        MsgBox(message);
        return;
    }
    const QString timeFormat = QStringLiteral("hh:mm AP");
    QList<RegisterForm::Row> rows;
    for (const mdlFlightSchedule::ListRow& r : schedules) {
        const mdlFlightSchedule::FlightSchedule& s = r.schedule;
        rows << RegisterForm::Row{QString::number(s.flightScheduleId), s.flightNo, r.airlineName, r.fromCode, r.toCode,
                                  s.departure.toString(timeFormat), s.arrival.toString(timeFormat), s.days,
                                  s.fare.ToString(2), s.active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")};
    }
    FillList(rows);
}

void frmFlightSchedule::ShowEntry(int id)
{
    mdlFlightSchedule::Entry entry;
    if (!mdlFlightSchedule::LoadFlightSchedule(id, &entry))
        return;
    const mdlFlightSchedule::FlightSchedule& s = entry.schedule;
    ClearEntry();
    SetCurrentId(id);
    m_editId = id;
    ComboHelpers::SelectComboByID(cmbAirline, s.airlineId);
    for (auto [side, country, city, airport] :
         {std::tuple{m_from, entry.fromCountryId, entry.fromCityId, s.fromAirportId},
          std::tuple{m_to, entry.toCountryId, entry.toCityId, s.toAirportId}}) {
        ComboHelpers::SelectComboByID(side.country, country);
        ComboHelpers::FillCityCombo(side.city, country);
        ComboHelpers::SelectComboByID(side.city, city);
        ComboHelpers::FillAirportCombo(side.airport, city);
        ComboHelpers::SelectComboByID(side.airport, airport);
    }
    txtFlightNo->setText(s.flightNo);
    dtDeparture->setDateTime(s.departure);
    dtArrival->setDateTime(s.arrival);
    txtDuration->setText(s.duration);
    txtFare->setText(s.fare.Round(0).ToString(0));
    const mdlFlightSchedule::WeekDays days = mdlFlightSchedule::ParseDaysText(s.days);
    for (size_t i = 0; i < m_days.size(); ++i)
        m_days[i]->setChecked(days[i]);
    chkActive->setChecked(s.active);
}

void frmFlightSchedule::ClearEntry()
{
    m_editId = 0;
    SetCurrentId(0);
    for (QComboBox* combo : {cmbAirline, m_from.country, m_to.country})
        combo->setCurrentIndex(-1);
    for (QComboBox* combo : {m_from.city, m_from.airport, m_to.city, m_to.airport})
        combo->clear();
    for (QLineEdit* box : {txtFlightNo, txtDuration, txtFare})
        box->clear();
    for (QCheckBox* day : m_days)
        day->setChecked(false);
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    dtDeparture->setDateTime(today);
    dtArrival->setDateTime(today);
    chkActive->setChecked(true);
    txtFlightNo->setFocus();
}

void frmFlightSchedule::NewRecord()
{
    RegisterForm::NewRecord();
    FocusFirstInput();
}

bool frmFlightSchedule::EntryComplete()
{
    const auto chosen = [](const QComboBox* combo) { return combo->currentIndex() >= 0; };
    return Require(chosen(cmbAirline), QStringLiteral("Select Airline"), cmbAirline)
           && Require(chosen(m_from.country), QStringLiteral("Select From Country"), m_from.country)
           && Require(chosen(m_from.city), QStringLiteral("Select From City"), m_from.city)
           && Require(chosen(m_from.airport), QStringLiteral("Select From Airport"), m_from.airport)
           && Require(chosen(m_to.country), QStringLiteral("Select To Country"), m_to.country)
           && Require(chosen(m_to.city), QStringLiteral("Select To City"), m_to.city)
           && Require(chosen(m_to.airport), QStringLiteral("Select To Airport"), m_to.airport)
           && Require(!txtFlightNo->text().isEmpty(), QStringLiteral("Enter Flight Number"), txtFlightNo)
           && Require(!txtDuration->text().isEmpty(), QStringLiteral("Enter Duration"), txtDuration);
}

void frmFlightSchedule::SaveRecord()
{
    if (!EntryComplete())
        return;
    if (txtFare->text().isEmpty())
        txtFare->setText(QStringLiteral("0"));
    BoxAmounts typed(TypedAmount::Separators::Kept, TypedAmount::Sign::ZeroOrAbove);
    const qint64 fare = typed.Whole(txtFare);
    if (typed.Refused(QStringLiteral("Please enter a valid number.")))
        return;
    mdlFlightSchedule::WeekDays days{};
    for (size_t i = 0; i < m_days.size(); ++i)
        days[i] = m_days[i]->isChecked();
    const mdlFlightSchedule::FlightSchedule s{.flightScheduleId = m_editId,
                                              .airlineId = ComboHelpers::GetComboID(cmbAirline),
                                              .fromAirportId = ComboHelpers::GetComboID(m_from.airport),
                                              .toAirportId = ComboHelpers::GetComboID(m_to.airport),
                                              .flightNo = txtFlightNo->text(),
                                              .departure = dtDeparture->dateTime(),
                                              .arrival = dtArrival->dateTime(),
                                              .duration = txtDuration->text(),
                                              .days = mdlFlightSchedule::BuildDaysText(days),
                                              .fare = Currency::FromUnits(fare),
                                              .active = chkActive->isChecked()};
    QString message;
    const bool saved = mdlFlightSchedule::SaveFlightSchedule(s, &message);
    MsgBox(message);
    // A refused entry stays as typed, to be put right.
    if (saved)
        ReloadAll();
}

void frmFlightSchedule::DeleteRecord()
{
    if (!Permits(Right::Delete))
        return;
    if (CurrentId() == 0) {
        MsgBox(QStringLiteral("Select Flight Schedule"));
        return;
    }
    if (MsgBox(QStringLiteral("Delete Flight Schedule?"), MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
        QString message;
        mdlFlightSchedule::DeleteFlightSchedule(CurrentId(), &message);
        MsgBox(message);
    }
    ReloadAll();
}

void frmFlightSchedule::ReloadAll()
{
    LoadList();
    ClearEntry();
}
