/*
 * Builds the parts that statement windows share and leaves their content to the derived class. The
 * constructor lays out the main frame with the filter group on top; a derived window adds its
 * statement to body and calls Start for the view permission. Grids come from MakeGrid and are
 * refilled by FillGrid, which reads the alignment back from the headers. For printing, CheckLoaded
 * guards the command, GridRows lifts the texts off the screen and ShowPreview displays the report
 * made from them.
 */
#include "frmStatementForm.h"
#include "widgets/TextRowsModel.h"
#include "core/base/MsgBox.h"
#include "frmPrintPreview.h"
#include "services/mdlPermission.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include "widgets/TypedWork.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

frmStatementForm::frmStatementForm(const QString& formName, const QString& title, const QString& filterTitle,
                                   QWidget* parent)
    : GuardedForm(formName, title, parent)
{
    TypedWork::LeaveUnwatched(this); // its boxes are filters: leaving it loses nothing
    fraMain = MakeMainFrame();
    fraFilter = NamedControls::MakeNamed<QGroupBox>(fraMain, "fraFilter", filterTitle);
    body = new QVBoxLayout(fraMain);
    body->addWidget(fraFilter);
}

// With a refusal text of its own, the caller gets the permission test here, so that this text is
// shown, and Admit then receives an empty key. Without one, Admit is given viewKey to test.
bool frmStatementForm::Start(const QString& viewKey, const QString& refusal)
{
    if (!refusal.isEmpty() && !mdlPermission::IsActionAllowed(viewKey)) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return false; // never admitted: the form closes as it is shown
    }
    if (!Admit(refusal.isEmpty() ? viewKey : QString()))
        return false;
    Caption()->setText(windowTitle().trimmed());
    return true;
}

QTableWidget* frmStatementForm::MakeGrid(QWidget* parent, const char* name, const QList<GridColumn>& columns)
{
    auto* grid = NamedControls::MakeNamed<QTableWidget>(parent, name);
    grid->setColumnCount(static_cast<int>(columns.size()));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(false);
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn& c = columns.at(i);
        auto* header = new QTableWidgetItem(c.title);
        header->setTextAlignment((c.amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        grid->setHorizontalHeaderItem(i, header);
        grid->setColumnWidth(i, Twips::ToPx(c.twips));
        // A hidden column keeps its cells, so a row's id can sit in column 0 unseen and still be
        // read back from the grid.
        grid->setColumnHidden(i, c.twips == 0);
    }
    // Comes last because FillGrid takes the alignment of its cells from the header items set
    // above.
    FillGrid(grid, {});
    return grid;
}

void frmStatementForm::FillGrid(QTableWidget* grid, const QList<QStringList>& rows)
{
    grid->clearContents();
    // For an empty list qMax(1, 0) gives one row without cell items, so code reading the grid must
    // expect item() to return null.
    grid->setRowCount(qMax(1, static_cast<int>(rows.size())));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size() && c < grid->columnCount(); ++c) {
            auto* cell = new QTableWidgetItem(rows.at(r).at(c));
            cell->setTextAlignment(Qt::Alignment(grid->horizontalHeaderItem(c)->textAlignment()));
            grid->setItem(r, c, cell);
        }
    TextRows::FitShownRows(grid);
}

QLineEdit* frmStatementForm::AddFigure(QBoxLayout* row, QWidget* parent, const char* labelName, const QString& label,
                                       const char* name)
{
    auto* box = NamedControls::MakeTextBox(parent, name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(Twips::ToPx(2400));
    NamedControls::AddLabelledField(row, parent, labelName, label, box);
    return box;
}

void frmStatementForm::SetTextColour(QWidget* control, const QColor& colour)
{
    // Labels paint their text with WindowText and line edits with Text, so both roles are set.
    // Changing a copy of the control's palette keeps its other colours.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

bool frmStatementForm::CheckLoaded(bool loaded)
{
    if (!loaded)
        MsgBox(QStringLiteral("No data to print. Please LOAD first."));
    return loaded;
}

// A missing item becomes an empty text, so each row has columnCount() - 1 cells. The filler row of
// an empty grid comes back as one row of blanks.
QList<QStringList> frmStatementForm::GridRows(const QTableWidget* grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        rows << cells;
    }
    return rows;
}

// mid(1) drops the id. Unlike the grid overload, an empty list gives no rows at all.
QList<QStringList> frmStatementForm::GridRows(const QTreeView* list)
{
    const TextRowsModel* model = TextRows::ModelOf(list);
    QList<QStringList> rows;
    rows.reserve(model->rowCount());
    for (int r = 0; r < model->rowCount(); ++r)
        rows << model->RowAt(r).texts.mid(1);
    return rows;
}

void frmStatementForm::ShowPreview(const QString& reportName, std::function<mdlReportPages::ScreenReport()> content)
{
    frmPrintPreview preview(this);
    preview.Preview(reportName);
    // Set before exec(), which returns only when the preview is closed.
    preview.SetContentSource(std::move(content));
    preview.exec();
}
