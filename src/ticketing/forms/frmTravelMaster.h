#pragma once
// The shared shape of the travel reference masters (countries, airlines, cities,
// airports): the entry above a list with a status filter and a search box, SAVE, NEW and
// DELETE, a country box where the master has one, and a whole, fresh list with a cleared
// entry after every write or delete attempt. A refused save keeps what was typed.
#include "ledger/forms/frmChartRegister.h"
#include <functional>

class frmTravelMaster : public frmChartRegister {
    Q_OBJECT
public:
    // NEW: the entry cleared and the focus in its first input.
    void NewRecord() override;

protected:
    using frmChartRegister::frmChartRegister;

    // SAVE, NEW, DELETE and the "Type" filter with the "Name" search box above the list.
    void AddListControls();
    // cmbCountry, labelled "Country"; Enter does nothing in it.
    QComboBox* AddCountryBox();
    // The active countries, none chosen.
    void FillCountries(QComboBox* countries);
    // Chooses the item of `id`; none when the box lacks it (a deleted or inactive
    // record), so a save cannot give the record what was shown before.
    static void ShowChoice(QComboBox* box, int id);

    // After a save: the whole list and a cleared entry.
    void AfterWrite();
    // DELETE: the right, then `selectText` without a current row, then `remove`; the
    // whole list and a cleared entry follow whatever `remove` answered.
    void DeleteCurrent(const QString& selectText, const std::function<bool(int id)>& remove);
    // The list, or `label` + " Error: " and the reason when it cannot be read.
    template <typename Record>
    void ShowRows(const QString& label, bool read, const QString& error, const QList<Record>& records,
                  const std::function<Row(const Record&)>& rowOf)
    {
        QList<Row> rows;
        for (const Record& record : records)
            rows.append(rowOf(record));
        FillList(rows);
        if (!read)
            ShowLoadError(label, error);
    }

private:
    static void ShowLoadError(const QString& label, const QString& error);
};
