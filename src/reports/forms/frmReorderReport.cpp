/*
 * Lists products that need reordering and turns picked rows into draft purchase orders. Generate
 * rebuilds the suggestions and then calls LoadSuggestions, which fills both m_rows and the view's
 * model. The two must keep the same order, because CreateOrders uses a picked view row as an index
 * into m_rows. Export writes m_rows as well, so it covers the whole loaded list and ignores the
 * selection. The database work is left to mdlReorderOrders; the code here asks, reports and
 * reloads.
 */
#include "frmReorderReport.h"
#include "core/base/MsgBox.h"
#include "services/mdlCsvExport.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/StoppableProgress.h"
#include "widgets/TextRowsModel.h"
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QTreeView>

using namespace NamedControls;

namespace {

VORN_REGISTER_FORM(frmReorderReport);

const QColor kReorderBand(153, 102, 0);

// A row at or below no stock is drawn in red.
TextRowsModel::Row ShownRow(const mdlReorderOrders::Suggestion& row)
{
    TextRowsModel::Row shown{row.suggestionId, mdlReorderOrders::Shown(row)};
    // Compared with a zero amount: stock of 0 or -3 colours the whole row, stock of 1 leaves it
    // plain even when it is below the reorder level.
    if (row.currentStock <= Currency())
        for (int column = 0; column < shown.texts.size(); ++column)
            shown.colours.append({column, QColor(255, 0, 0)});
    return shown;
}

} // namespace

frmReorderReport::frmReorderReport(QWidget* parent)
    : GuardedForm(QStringLiteral("frmReorderReport"), QStringLiteral("Reorder Suggestions"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("Reorder Suggestions"),
                                       QStringLiteral("Products at or below their reorder level - click Generate to "
                                                      "refresh"),
                                       {kReorderBand, Qt::white, QColor(255, 224, 176)}));
    auto* fraTop = MakeNamed<QFrame>(fraMain, "fraTop");
    HeaderBand::Fill(fraTop, QColor(255, 247, 240));
    auto* buttons = new QHBoxLayout(fraTop);
    // The order matters: the connect calls below pick buttons by position, made[0] being Generate
    // and made[4] Close. Moving or inserting a caption means renumbering them.
    const std::pair<const char*, QString> captions[] = {
        {"cmdGenerate", QStringLiteral("Generate (F5)")}, {"cmdCreatePO", QStringLiteral("Create POs (selected)")},
        {"cmdRefresh", QStringLiteral("Refresh List")},   {"cmdExport", QStringLiteral("Export CSV")},
        {"cmdClose", QStringLiteral("Close (Esc)")}};
    QList<QPushButton*> made;
    for (const auto& [name, caption] : captions) {
        made << MakeButton(fraTop, name, caption);
        buttons->addWidget(made.last());
    }
    buttons->addStretch(1);
    lblCount = MakeLabel(fraTop, "lblCount", mdlReorderOrders::CountText(0), 0, true);
    HeaderBand::Colour(lblCount, kReorderBand);
    buttons->addWidget(lblCount);
    layout->addWidget(fraTop);

    // These eight columns must stand in the order in which mdlReorderOrders::Shown returns its
    // texts.
    lvSuggestions = TextRows::MakeView(fraMain, "lvSuggestions",
                                       {{QStringLiteral("Branch"), 1800},
                                        {QStringLiteral("Product Code"), 1500},
                                        {QStringLiteral("Product Name"), 3600},
                                        {QStringLiteral("Current Stock"), 1400, Qt::AlignRight},
                                        {QStringLiteral("Reorder Level"), 1400, Qt::AlignRight},
                                        {QStringLiteral("Suggested Qty"), 1400, Qt::AlignRight},
                                        {QStringLiteral("Last Cost"), 1400, Qt::AlignRight},
                                        {QStringLiteral("Generated"), 1800}});
    // Several rows can be picked, with Ctrl or Shift, so that one run of CreateOrders can cover
    // them all.
    lvSuggestions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(lvSuggestions, 1);
    layout->addWidget(MakeLabel(fraMain, "lblFooter",
                                QStringLiteral("F5 Generate | F1 Help | Esc Close   |   Click Generate first to scan "
                                               "stock levels.")));

    connect(made[0], &QPushButton::clicked, this, &frmReorderReport::Generate);
    connect(made[1], &QPushButton::clicked, this, &frmReorderReport::CreateOrders);
    connect(made[2], &QPushButton::clicked, this, &frmReorderReport::LoadSuggestions);
    connect(made[3], &QPushButton::clicked, this, &frmReorderReport::Export);
    connect(made[4], &QPushButton::clicked, this, &QWidget::close);
    // The lambda returns true for the two keys it handles and false for others, which then take
    // their usual course.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5)
            Generate();
        else if (e->key() == Qt::Key_F1)
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        else
            return false;
        return true;
    });
    // Shows the suggestions already stored; a new stock scan waits for Generate.
    if (Admit(QStringLiteral("STOCKLEVEL_REPORT")))
        LoadSuggestions();
}

void frmReorderReport::LoadSuggestions()
{
    TextRowsModel* model = TextRows::ModelOf(lvSuggestions);
    // Rows and count are emptied before loading, so a failure cannot leave old suggestions on
    // display.
    model->SetRows({});
    FigureBoxes::ClearFigures(this, {lblCount});
    QString error;
    if (!mdlReorderOrders::Load(&m_rows, &error)) {
        // Keeps m_rows as empty as the view, so Export then says there is nothing to export.
        m_rows = {};
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    // View row n is m_rows entry n; sorting or filtering just one of them would make CreateOrders
    // order the wrong products.
    model->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(m_rows, ShownRow));
    lblCount->setText(mdlReorderOrders::CountText(static_cast<int>(m_rows.size())));
}

void frmReorderReport::Generate()
{
    QString message;
    StoppableProgress progress(this, QStringLiteral("Generating reorder suggestions..."));
    // The callback passes each step to the progress window and hands its answer back, which is how
    // a stop by the user reaches the generator.
    const int count = mdlReorderOrders::Generate(
        &message, [&progress](int done, int total) { return progress.Step(done, total); });
    // A negative count means the run did not finish. A stop by the user is shown as information,
    // anything else as an error; a count of 0 is a normal result and goes on to the reload.
    if (count < 0) {
        MsgBox(message, MsgButtons::OK, progress.Stopped() ? MsgIcon::Information : MsgIcon::Critical);
        return;
    }
    // Reloaded before the message, so the new rows are already in the list when the count is
    // announced.
    LoadSuggestions();
    MsgBox(QStringLiteral("Generated %1 reorder suggestion(s).").arg(count), MsgButtons::OK, MsgIcon::Information);
}

void frmReorderReport::CreateOrders()
{
    // Top to bottom, whatever order they were picked in.
    QModelIndexList picked = lvSuggestions->selectionModel()->selectedRows();
    std::sort(picked.begin(), picked.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<mdlReorderOrders::Suggestion> chosen;
    // Copies the suggestions out of m_rows, so the reload further down cannot disturb them. An
    // empty selection is passed on as an empty list.
    for (const QModelIndex& index : picked)
        chosen << m_rows.at(index.row());
    const mdlReorderOrders::OrdersOutcome outcome =
        mdlReorderOrders::CreateDraftOrders(chosen, [](int orders, int rows) {
            // Puts the two counts to the user, for example 3 orders from 8 lines, and gives back
            // true on Yes alone.
            return MsgBox(QStringLiteral("%1 purchase order(s) will be created from %2 selected lines. Continue?")
                              .arg(orders)
                              .arg(rows),
                          MsgButtons::YesNo, MsgIcon::Question)
                == MsgResult::Yes;
        });
    for (const QString& message : outcome.messages)
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    // With 2 orders created, the count is shown and the list reloaded. With none created but asked
    // set and a message returned, it still reports 0 and reloads. With asked false and none
    // created, the messages above are all the user sees.
    if (outcome.created > 0 || (outcome.asked && !outcome.messages.isEmpty())) {
        MsgBox(QStringLiteral("%1 PO(s) created. View them via Purchases > Purchase Orders.").arg(outcome.created),
               MsgButtons::OK, MsgIcon::Information);
        LoadSuggestions();
    }
}

void frmReorderReport::Export()
{
    if (m_rows.isEmpty()) {
        MsgBox(QStringLiteral("No suggestions to export."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    // The empty list was answered above in this form's own words, so the helper is told there is
    // data.
    mdlCsvExport::ExportAndTell(true, [this](QString* error) {
        return mdlCsvExport::ExportNew(QStringLiteral("reorder_suggestions"), mdlReorderOrders::CsvLines(m_rows),
                                       error);
    });
}
