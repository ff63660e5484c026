#pragma once
// One side of a validity window: a check box decides whether the date picker beside it
// counts. An unticked side is open (stored as NULL); the picker keeps its date either way.
#include <QDate>
#include <QString>

class QCheckBox;
class QDateEdit;
class QWidget;

class CheckedDate {
public:
    CheckedDate(QWidget* parent, const char* checkName, const QString& caption, const char* pickerName);

    QCheckBox* Check() const { return m_check; }
    QDateEdit* Picker() const { return m_picker; }

    // The picker's day when ticked; invalid when open.
    QDate Value() const;
    // A stored day: ticked with the day; invalid unticks and leaves the picker.
    void Show(const QDate& stored);
    // Unticked, the picker at `day`.
    void Reset(const QDate& day);

private:
    QCheckBox* m_check = nullptr;
    QDateEdit* m_picker = nullptr;
};
