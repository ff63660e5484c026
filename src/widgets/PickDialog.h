#pragma once
// The results every search dialog gives its picker: SelectedID (0: nothing chosen) and
// SelectedName, read when the dialog hides.
#include <QDialog>

class PickDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int SelectedID READ SelectedID)
    Q_PROPERTY(QString SelectedName READ SelectedName)
public:
    int SelectedID() const { return m_selectedID; }
    QString SelectedName() const { return m_selectedName; }

protected:
    explicit PickDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {}

    int m_selectedID = 0;
    QString m_selectedName;
};
