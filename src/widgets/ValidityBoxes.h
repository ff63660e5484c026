#pragma once
// A rule's validity window: "Valid From" and "Valid To" date boxes that may stay empty
// (an open side) and "No expiry", for a window open on both sides. A date typed unticks
// "No expiry"; a date left under it is refused, never dropped.
#include <QDate>
#include <QString>

class OptionalDateEdit;
class QCheckBox;
class QWidget;

class ValidityBoxes {
public:
    explicit ValidityBoxes(QWidget* parent);

    OptionalDateEdit* From() const { return txtValidFrom; }
    OptionalDateEdit* To() const { return txtValidTo; }
    QCheckBox* NoExpiry() const { return chkNoExpiry; }

    // The two sides, invalid where open. False, with `message`, when a box holds text
    // that is no date (refused, never taken as open), a date under "No expiry", no date
    // with "No expiry" unticked, or an end before the start.
    bool Read(QDate* from, QDate* to, QString* message) const;
    // A stored window: "No expiry" when both sides are open.
    void Show(const QDate& from, const QDate& to);
    // Both boxes empty and "No expiry" ticked.
    void Reset();

private:
    OptionalDateEdit* txtValidFrom = nullptr;
    OptionalDateEdit* txtValidTo = nullptr;
    QCheckBox* chkNoExpiry = nullptr;
};
