#pragma once
// Workspace form: the tenant's flight timetable. A click on a row marks it for DELETE;
// a double click loads it into the entry, and SAVE then updates it. Any other entry is
// saved as a new schedule.
#include "ticketing/mdlFlightSchedule.h"
#include "widgets/RegisterForm.h"
#include <array>

class QDateTimeEdit;

class frmFlightSchedule : public RegisterForm {
    Q_OBJECT
public:
    explicit frmFlightSchedule(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;
    void DeleteRecord() override;

protected:
    void LoadList() override;
    void FillChoices() override;
    void ClearEntry() override;

private:
    // One side of the flight: country, then city, then airport.
    struct Side {
        QComboBox* country = nullptr;
        QComboBox* city = nullptr;
        QComboBox* airport = nullptr;
    };
    Side AddSide(const char* prefix, const QString& label);
    void ShowEntry(int id);
    void ReloadAll();
    bool EntryComplete();

    QComboBox* cmbAirline = nullptr;
    Side m_from;
    Side m_to;
    QLineEdit* txtFlightNo = nullptr;
    QDateTimeEdit* dtDeparture = nullptr;
    QDateTimeEdit* dtArrival = nullptr;
    QLineEdit* txtDuration = nullptr;
    QLineEdit* txtFare = nullptr;
    std::array<QCheckBox*, 7> m_days{};
    QCheckBox* chkActive = nullptr;
    QComboBox* cmbFilter = nullptr;
    int m_editId = 0; // the schedule the entry was loaded from; 0: a new one
};
