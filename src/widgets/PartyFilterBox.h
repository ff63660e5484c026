#pragma once
// A report's party filter: the chosen party's name in a box the user cannot type into, "..."
// (or F4 in the box) opens the party search of its kind, Clear goes back to every party. The
// parties are found by the search as the user types, never listed whole, so a tenant of tens
// of thousands of customers opens its reports at once.
#include <QString>
#include <QWidget>

class QLineEdit;

class PartyFilterBox : public QWidget {
    Q_OBJECT
public:
    // `boxName` names the text box; `partyType` as SearchPickers::PickParty takes it;
    // `allParties` is shown while no party is chosen.
    PartyFilterBox(QWidget* parent, const char* boxName, const QString& partyType, const QString& allParties);

    // The chosen party; 0 for every party.
    int PartyId() const { return m_partyId; }
    QLineEdit* Box() const { return m_box; }
    // Opens the party search; a party chosen there replaces the one shown.
    void Pick();
    void Clear();
    // The search of another kind of party, every party chosen again.
    void SetPartyType(const QString& partyType);
    // A party the caller found (its name read for the signed-in tenant).
    void Choose(int partyId, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Room for every party's text and a name of two dozen letters, in the box's own font.
    void FitBox();

    QLineEdit* m_box = nullptr;
    QString m_partyType;
    QString m_allParties;
    int m_partyId = 0;
};
