/*
 * Joins a check box and a date picker into one optional date, where an invalid QDate stands for an
 * unticked box.
 */
#include "CheckedDate.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>

CheckedDate::CheckedDate(QWidget* parent, const char* checkName, const QString& caption, const char* pickerName)
    : m_check(NamedControls::MakeNamed<QCheckBox>(parent, checkName, caption)),
      m_picker(NamedControls::MakeDatePicker(parent, pickerName, QDate::currentDate()))
{
}

QDate CheckedDate::Value() const
{
    return m_check->isChecked() ? m_picker->date() : QDate();
}

void CheckedDate::Show(const QDate& stored)
{
    m_check->setChecked(stored.isValid());
    // Without a stored day the picker stays put, so ticking the box again offers its former date.
    if (stored.isValid())
        m_picker->setDate(stored);
}

void CheckedDate::Reset(const QDate& day)
{
    m_check->setChecked(false);
    m_picker->setDate(day);
}
