/*
 * Lists the requests that mdlPartyRequest::MyRequests returns for the signed-in party, one row
 * each and read-only. The constructor builds the list, connects the button and F5 to
 * LoadMyRequests, and makes the first load only once AdmitParty has agreed. Each load empties the
 * list and fills it again, so no row outlives a refresh.
 */
#include "frmPartyRequestList.h"
#include "selfservice/mdlPartyRequest.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QLocale>
#include <QTreeWidget>

namespace {
VORN_REGISTER_FORM(frmPartyRequestList);
}

frmPartyRequestList::frmPartyRequestList(QWidget* parent)
    : frmPortalForm(QStringLiteral("frmPartyRequestList"), QStringLiteral(" MY REQUESTS"), parent)
{
    using namespace NamedControls;
    QGroupBox* fraMain = MakeMainFrame();
    auto* cmdRefresh = MakeButton(fraMain, "cmdRefresh", QStringLiteral("REFRESH"), true);
    lvwMain = MakeReportList(fraMain, "lvwMain",
                             {{QStringLiteral("Date"), 1500}, {QStringLiteral("Module"), 1200},
                              {QStringLiteral("Type"), 1300}, {QStringLiteral("Subject"), 3000},
                              {QStringLiteral("Priority"), 1100}, {QStringLiteral("Status"), 1300},
                              {QStringLiteral("Resolved"), 1500}, {QStringLiteral("Notes"), 3000}});
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(cmdRefresh);
    auto* layout = new QVBoxLayout(fraMain);
    layout->addLayout(top);
    layout->addWidget(lvwMain, 1);

    connect(cmdRefresh, &QPushButton::clicked, this, &frmPartyRequestList::LoadMyRequests);
    ReloadOnF5([this] { LoadMyRequests(); });
    if (!AdmitParty(QStringLiteral("PARTY_REQUEST_VIEW"), QStringLiteral("This form is for Party Portal users only.")))
        return;
    LoadMyRequests();
}

void frmPartyRequestList::LoadMyRequests()
{
    // Cleared before loading, because AddRow appends and a refresh would otherwise show the
    // requests twice.
    lvwMain->clear();
    QList<mdlPartyRequest::ListedRequest> rows;
    QString error;
    if (!mdlPartyRequest::MyRequests(&rows, &error))
        return;
    // The created column follows the default locale's short format, while the resolved column has
    // the fixed form of ShownDate.
    const QLocale locale;
    // ShownDate turns an invalid date into today's, so the resolved date is tested first; without
    // the test an undecided request would appear resolved today. It stays blank instead.
    for (const mdlPartyRequest::ListedRequest& r : rows)
        AddRow(lvwMain, {r.created.isValid() ? locale.toString(r.created, QLocale::ShortFormat) : QString(),
                         r.moduleKey, r.requestType, r.subject, r.priority, r.status,
                         r.resolved.isValid() ? ShownDate(r.resolved) : QString(), r.notes});
}
