#pragma once
// The ticket invoice screens over a tenant selling tickets: the customer, supplier and
// agent flagged for their lists, an airline, the screens' rights, and the helpers that
// drive the screens by control name.
#include "TicketMoneyFixture.h"
#include <functional>

class QDialog;
class QTreeWidget;

class TicketScreenTest : public TicketMoneyTest {
protected:
    void SetUp() override;

public: // the cases of a table drive the fixture too
    // Opens the menu row's screen as the workspace form at 1200 x 800.
    QWidget* OpenScreen(const char* menuKey);
    // A click on a label that acts as a button (the invoice's tab strip).
    void ClickLabel(const char* name) const;
    // A key pressed on the focused control of the form (the form when none).
    void Key(Qt::Key key) const;
    QString Text(const char* name) const; // a label's or a box's text
    bool Enabled(const char* name) const;
    QTreeWidget* ListOf(const char* name) const;
    // Selects the row of the list that shows `text` in `column`.
    void Select(const char* list, const QString& text, int column) const;
    // Runs `act` on the modal dialog of that name once it shows.
    static void OnDialog(const char* name, std::function<void(QDialog*)> act);
    // The invoice form with a saved header of the customer; its id.
    int SavedHeader();
    // The Ticket tab filled with the standard line: fare 100, tax 20, STD comm 5, ADM 2,
    // service fee 10, extra 3, CC 1.5, discount 4, agent comm 6.
    void TypeStandardLine(const QString& ticketNo = QStringLiteral("176-1000000001")) const;
    static int Invoices() { return Count("SELECT COUNT(*) FROM tbl_TicketInvoice"); }

    int airline = 0;
};
