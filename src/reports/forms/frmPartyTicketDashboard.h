#pragma once
// "MY TICKETS PORTAL": a party user's own ticket invoices (of the chosen period) with what
// was paid and is due, its refunds, its credit notes and five figures. Only a party login
// holding PARTY_DASHBOARD_VIEW opens it. Make Payment and View Statement open the portal's
// screens in the workspace. Apply, REFRESH and F5 read everything again; Esc closes.
#include "widgets/GuardedForm.h"

class QBoxLayout;
class QDateEdit;
class QLabel;
class QTreeWidget;

class frmPartyTicketDashboard : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPartyTicketDashboard(QWidget* parent = nullptr);

private:
    void BuildFilter(QWidget* parent, QBoxLayout* layout);
    void BuildLists(QWidget* parent, QBoxLayout* layout);
    bool AdmitParty();
    void RefreshPortalTickets();
    void LoadPortalCards();
    void LoadMyTickets();
    void LoadMyRefunds();
    void LoadMyCreditNotes();

    QList<QLabel*> m_cards;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QTreeWidget* m_tickets = nullptr;
    QTreeWidget* m_refunds = nullptr;
    QTreeWidget* m_creditNotes = nullptr;
};
