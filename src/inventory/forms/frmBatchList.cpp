/*
 * Shows the batches that match three filters and, below them, how far the batch register and the
 * stock rows disagree. Every trigger, whether a filter change, a refresh or a return from the
 * entry dialog, ends in LoadBatches, which reads the filters afresh from the controls. The
 * controls are wired before access is checked, so mReady holds loading back until Admit has let
 * the user in.
 */
#include "frmBatchList.h"
#include "inventory/forms/ProductListView.h"
#include "inventory/mdlBatchList.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/TextRowsModel.h"
#include "widgets/TypingPause.h"
#include <QKeyEvent>
#include <QTreeView>

namespace {

VORN_REGISTER_FORM(frmBatchList);

using namespace NamedControls;

} // namespace

frmBatchList::frmBatchList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmBatchList"), QStringLiteral("Batches & Expiry"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("BATCH & EXPIRY TRACKING"),
                                       QStringLiteral("Track inventory by batch, expiry, and FEFO (First-Expire-First-Out) picking"),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    auto* filters = new QHBoxLayout;
    txtSearch = MakeEntryBox(fraMain, "txtSearch");
    // The choices come from mdlBatchList and the chosen text goes back to it as the filter, so the
    // captions double as filter values and have to stay in step with that module.
    cboStatus = MakeChoice(fraMain, "cboStatus", mdlBatchList::StatusChoices());
    cboExpiryFilter = MakeChoice(fraMain, "cboExpiryFilter", mdlBatchList::ExpiryChoices());
    AddLabelledField(filters, fraMain, "lblSearch", QStringLiteral("Search:"), txtSearch, 2);
    AddLabelledField(filters, fraMain, "lblStatus", QStringLiteral("Status:"), cboStatus, 1);
    AddLabelledField(filters, fraMain, "lblExpiry", QStringLiteral("Expiry:"), cboExpiryFilter, 1);
    auto* cmdRefresh = MakeButton(fraMain, "cmdRefresh", QStringLiteral("Refresh (F5)"));
    auto* cmdNew = MakeButton(fraMain, "cmdNew", QStringLiteral("New Batch (Ctrl+N)"));
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close (Esc)"));
    for (QPushButton* b : {cmdRefresh, cmdNew, cmdClose})
        filters->addWidget(b);
    layout->addLayout(filters);
    lvBatches = TextRows::MakeView(fraMain, "lvBatches", {});
    layout->addWidget(lvBatches, 1);
    lblDifferences = MakeLabel(fraMain, "lblDifferences", {});
    layout->addWidget(lblDifferences);
    layout->addWidget(MakeLabel(fraMain, "lblFooter", QStringLiteral("F1 Help   F5 Refresh   Ctrl+N New   Esc Close")));
    // Typing reloads after a pause rather than at each key, while the two choices below reload at
    // once. They are connected after being filled, so filling them starts no load.
    TypingPause::SearchWhenPaused(txtSearch, [this](const QString&) { LoadBatches(); });
    connect(cboStatus, &QComboBox::currentIndexChanged, this, &frmBatchList::LoadBatches);
    connect(cboExpiryFilter, &QComboBox::currentIndexChanged, this, &frmBatchList::LoadBatches);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmBatchList::LoadBatches);
    connect(cmdNew, &QPushButton::clicked, this, &frmBatchList::NewBatch);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F1) {
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
            return true;
        }
        if (e->key() == Qt::Key_F5) {
            LoadBatches();
            return true;
        }
        // Wants Ctrl alone: Ctrl+Shift+N is passed on, like the other keys not handled here.
        if (e->key() == Qt::Key_N && e->modifiers() == Qt::ControlModifier) {
            NewBatch();
            return true;
        }
        return false;
    });

    // On a refusal the constructor ends with mReady still false, and later filter changes or
    // refreshes then read nothing.
    if (!Admit(QStringLiteral("STOCKLEVEL_REPORT")))
        return;
    // Has to come before the first load, which would otherwise return at its opening test.
    mReady = true;
    LoadBatches();
}

void frmBatchList::LoadBatches()
{
    if (!mReady)
        return;
    mdlBatchList::Filter filter;
    filter.status = cboStatus->currentText();
    filter.expiry = cboExpiryFilter->currentText();
    filter.search = txtSearch->text();
    // The lambda refers to the local filter, so it may run only while this method is still active.
    ProductListView::Load(lvBatches, [&filter](QString* error) { return mdlBatchList::ListBatches(filter, error); });
    QString error;
    // The count takes no filter, so the line below the list does not narrow with the search or the
    // choices.
    const std::optional<int> differences = mdlBatchList::CountDifferences(&error);
    // An empty result means the count failed and error says why; it must be tested first, since
    // the later branches read the value. A result of 0 reports agreement, and 3 gives "3 batch(es)
    // differ".
    lblDifferences->setText(!differences ? QStringLiteral("Load error: ") + error
                            : *differences == 0
                            ? QStringLiteral("The batch register agrees with the stock rows.")
                            : QStringLiteral("%1 batch(es) differ between the batch register (On Hand) and the stock rows "
                                             "(Stock Rows).")
                                  .arg(*differences));
}

// The reload does not look at how the dialog ended, so a cancelled entry refreshes the list too.
void frmBatchList::NewBatch()
{
    ProductListView::OpenDialog(QStringLiteral("frmBatchEntry"), this);
    LoadBatches();
}
