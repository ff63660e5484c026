/*
 * Turns a mdlDocReport::Design into a working report window, with filter, list, optional lower
 * list of lines, totals and buttons all built from it. RunReport is the way a report gets loaded:
 * it collects the field texts, has them checked, runs the report into m_shown and fills the list
 * and totals. The CSV export writes that same m_shown. A click on a row loads its lines, and a
 * double click opens another form on the row's id. The chosen party is held both as box text and
 * as m_partyId, so a change to one has to settle the other.
 */
#include "frmDocReportForm.h"
#include "core/base/MsgBox.h"
#include "help/forms/frmHelp.h"
#include "services/mdlCsvExport.h"
#include "widgets/FigureBoxes.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/TextRowsModel.h"
#include "widgets/Twips.h"
#include "widgets/Workspace.h"
#include "widgets/TypedWork.h"
#include <QKeyEvent>
#include <QTreeView>

using namespace NamedControls;
using DocSlot = mdlDocReport::Slot;

namespace {

// Translates the report's column descriptions into those of the list widget, so that designs need
// not know Qt's alignment flags.
QTreeView* DocReportList(QWidget* parent, const char* name, const QList<mdlDocReport::Column>& columns)
{
    QList<TextRows::Column> shown;
    for (const mdlDocReport::Column& c : columns)
        shown.append({c.title, c.twips, c.rightAligned ? Qt::AlignRight : Qt::AlignLeft});
    return TextRows::MakeView(parent, name, shown);
}

// This QColor constructor ignores the alpha byte, so a plain red-green-blue number gives an opaque
// colour.
QColor DocReportColour(quint32 rgb)
{
    return QColor(QRgb(rgb));
}

// A report row as the list shows it: a whole-row tint colours each of the `columns` cells.
TextRowsModel::Row ShownRow(const mdlDocReport::Row& row, int columns)
{
    // The report's key becomes the row id, which ShowLines and OpenRow later use to find the
    // document behind a row.
    TextRowsModel::Row shown{row.key, row.shown};
    for (const mdlDocReport::Tint& tint : row.tints) {
        const QColor colour = DocReportColour(tint.rgb);
        // A negative column stands for the whole row. In a list of four columns, column 2 adds one
        // colour entry, while -1 adds four, for cells 0 to 3.
        if (tint.column >= 0) {
            shown.colours.append({tint.column, colour});
            continue;
        }
        for (int c = 0; c < columns; ++c)
            shown.colours.append({c, colour});
    }
    return shown;
}

// Date fields are the ones that get a starting day, a limited width and no stretch in the filter
// row.
bool IsDateSlot(DocSlot slot)
{
    return slot == DocSlot::From || slot == DocSlot::To || slot == DocSlot::AsOf;
}

} // namespace

// The controls are built before the right is tested. A refusal returns before Style and before any
// report is run, so a design with loadsOnOpen reads nothing for a user without the view right.
frmDocReportForm::frmDocReportForm(const mdlDocReport::Design& design, QWidget* parent)
    : GuardedForm(QString::fromLatin1(design.screen.formName), design.screen.title, parent), m_design(design)
{
    TypedWork::LeaveUnwatched(this); // its boxes are filters: leaving it loses nothing
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, design.screen.title, design.screen.sub,
                                       {DocReportColour(design.screen.band), Qt::white, DocReportColour(design.screen.subColour)}));
    layout->addWidget(BuildFilter(fraMain));
    m_list = DocReportList(fraMain, design.listName, design.columns);
    layout->addWidget(m_list, 2);
    connect(m_list, &QTreeView::clicked, this, &frmDocReportForm::ShowLines);
    connect(m_list, &QTreeView::doubleClicked, this, &frmDocReportForm::OpenRow);
    // A design without lines gets no lower list; RunReport and ShowLines test m_lines before using
    // it.
    if (design.lines) {
        m_linesHeader = MakeLabel(fraMain, design.lines->headerName, design.lines->headerText, 0, true);
        m_lines = DocReportList(fraMain, design.lines->listName, design.lines->columns);
        layout->addWidget(m_linesHeader);
        layout->addWidget(m_lines, 1);
    }
    layout->addWidget(BuildTotals(fraMain));
    if (!design.footer.isEmpty())
        layout->addWidget(MakeLabel(fraMain, "lblFooter", design.footer));
    layout->addWidget(BuildButtons(fraMain));
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });

    if (!Admit(design.screen.viewKey))
        return;
    Style();
    if (design.loadsOnOpen)
        RunReport();
}

// Builds one control for each field of the design and files it in m_fields under its slot, from
// where RunReport reads it. A slot should appear once in a design: a second field would replace
// the first in m_fields, and the first one's text would no longer be read.
QWidget* frmDocReportForm::BuildFilter(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter");
    auto* row = new QHBoxLayout(fraFilter);
    // Read once before the loop, so that the starting days of all date fields are worked out from
    // the same day even around midnight.
    const QDate today = QDate::currentDate();
    for (const mdlDocReport::Field& field : m_design.fields) {
        QWidget* control = nullptr;
        if (field.slot == DocSlot::Status) {
            control = MakeChoice(fraFilter, field.name, field.choices);
        } else {
            QLineEdit* box = MakeEntryBox(fraFilter, field.name);
            if (IsDateSlot(field.slot)) {
                box->setText(mdlDocReport::ShownDay(mdlDocReport::StartOf(field.start, today)));
                box->setMaximumWidth(Twips::ToPx(1500));
            }
            if (field.slot == DocSlot::Party) {
                m_party = box;
                // With a picker the box is read-only and the name comes from a selection. The
                // signal connected below has to be textEdited, not textChanged: textEdited is
                // silent on setText, so the id that NarrowToParty stores is not reset when it
                // fills in the name.
                box->setReadOnly(!m_design.partyPicker.isEmpty());
                // A typed name replaces a party chosen elsewhere.
                connect(box, &QLineEdit::textEdited, this, [this] { m_partyId = 0; });
            }
            control = box;
        }
        m_fields.insert(field.slot, control);
        // Date boxes have a stretch of 0 and keep to their width; the other fields share the room
        // left in the row.
        AddLabelledField(row, fraFilter, field.labelName, field.caption, control, IsDateSlot(field.slot) ? 0 : 1);
        if (field.slot == DocSlot::Party && !m_design.partyPicker.isEmpty()) {
            auto* cmdSelect = MakeButton(fraFilter, "cmdSelectCustomer", QStringLiteral("..."));
            cmdSelect->setMaximumWidth(Twips::ToPx(450));
            auto* cmdClear = MakeButton(fraFilter, "cmdClearFilter", QStringLiteral("Clear"));
            row->addWidget(cmdSelect);
            row->addWidget(cmdClear);
            connect(cmdSelect, &QPushButton::clicked, this, &frmDocReportForm::PickParty);
            connect(cmdClear, &QPushButton::clicked, this, &frmDocReportForm::ClearParty);
        }
    }
    auto* cmdRun = MakeButton(fraFilter, m_design.runName, m_design.runCaption, true);
    row->addWidget(cmdRun);
    connect(cmdRun, &QPushButton::clicked, this, &frmDocReportForm::RunReport);
    if (!m_design.csvStem.isEmpty()) {
        auto* cmdExport = MakeButton(fraFilter, "cmdExport", QStringLiteral("Export CSV"));
        row->addWidget(cmdExport);
        // Exports the rows of the last run, not the filter as it now stands: a date changed since
        // then has no effect until the report is run again. The row test is made at the click, not
        // when the button is built.
        connect(cmdExport, &QPushButton::clicked, this, [this] {
            mdlCsvExport::ExportAndTell(!m_shown.rows.isEmpty(), [this](QString* error) {
                return mdlDocReport::ExportCsv(m_design, m_shown, error);
            });
        });
    }
    return fraFilter;
}

// Labels are appended to m_totals in the order of the design's totals. RunReport matches them to
// the texts by position, so totalTexts must return its texts in this same order.
QWidget* frmDocReportForm::BuildTotals(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, m_design.totalsFrame);
    auto* row = new QHBoxLayout(frame);
    for (const mdlDocReport::Total& total : m_design.totals) {
        // A total without a caption name gets just its value label.
        if (total.captionName)
            row->addWidget(MakeLabel(frame, total.captionName, total.caption));
        QLabel* value = MakeLabel(frame, total.name, total.start, 0, true);
        row->addWidget(value, 1);
        m_totals.append(value);
    }
    return frame;
}

QWidget* frmDocReportForm::BuildButtons(QWidget* parent)
{
    auto* fraButtons = MakeNamed<QWidget>(parent, "fraButtons");
    auto* row = new QHBoxLayout(fraButtons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    if (!m_design.printHint.isEmpty()) {
        auto* cmdPrint = MakeButton(fraButtons, "cmdPrint", QStringLiteral("Print"));
        row->addWidget(cmdPrint);
        connect(cmdPrint, &QPushButton::clicked, this,
                [this] { MsgBox(m_design.printHint, MsgButtons::OK, MsgIcon::Information); });
    }
    auto* cmdClose = MakeButton(fraButtons, "cmdClose", m_design.closeCaption);
    row->addWidget(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return fraButtons;
}

// Finds the two frames by object name, so these names must match the ones given in BuildFilter and
// BuildTotals.
void frmDocReportForm::Style()
{
    HeaderBand::Fill(findChild<QWidget*>(QStringLiteral("fraFilter")), QColor(255, 247, 240));
    HeaderBand::Fill(findChild<QWidget*>(QString::fromLatin1(m_design.totalsFrame)), QColor(230, 251, 255));
}

// Fills either list. The column count is taken from the list's own model and captured by value,
// since ShownRow needs it to spread a whole-row tint over the cells.
void frmDocReportForm::Show(QTreeView* list, const mdlDocReport::Report& report)
{
    TextRowsModel* model = TextRows::ModelOf(list);
    const int columns = model->columnCount();
    model->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(
        report.rows, [columns](const mdlDocReport::Row& row) { return ShownRow(row, columns); }));
}

// Used by the run button, F5, opening and the party methods. A refused filter returns before
// anything on screen changes, so the earlier rows and totals stay in view with the message.
void frmDocReportForm::RunReport()
{
    QMap<DocSlot, QString> typed;
    // The type of the control tells how to read it: entry boxes give their text, the status choice
    // gives its selected entry.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        if (auto* box = qobject_cast<QLineEdit*>(it.value()))
            typed.insert(it.key(), box->text());
        else if (auto* choice = qobject_cast<QComboBox*>(it.value()))
            typed.insert(it.key(), choice->currentText());
    }
    mdlDocReport::Filter filter;
    // The id goes in beside the typed name. It is 0 when no party was picked or the name was typed
    // by hand.
    filter.partyId = m_partyId;
    const QString refusal = mdlDocReport::ReadFilter(m_design, typed, &filter);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Placed before the run so that totals of the previous filter do not stand beside a failed
    // load.
    FigureBoxes::ClearFigures(this, m_totals);
    QString error;
    if (!mdlDocReport::Run(m_design, filter, &m_shown, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    Show(m_list, m_shown);
    const QStringList texts = m_design.totalTexts(m_shown);
    // Stops at the shorter of the two lists: with three labels and two texts, the third label is
    // left alone.
    for (int i = 0; i < m_totals.size() && i < texts.size(); ++i)
        m_totals.at(i)->setText(texts.at(i));
    if (m_lines) {
        // The lines belonged to a row of the previous run, so the lower list is emptied and its
        // heading goes back to the general text.
        TextRows::ModelOf(m_lines)->SetRows({});
        m_linesHeader->setText(m_design.lines->headerText);
    }
}

// Empties the lower list before anything is loaded, so neither a failed load nor a row without an
// id can leave another document's lines showing.
void frmDocReportForm::ShowLines(const QModelIndex& index)
{
    if (!m_lines || !index.isValid())
        return;
    TextRows::ModelOf(m_lines)->SetRows({});
    const TextRowsModel::Row row = TextRows::ModelOf(m_list)->RowAt(index.row());
    // Ids start at 1; a row with 0 or less has no document whose lines could be loaded.
    if (row.id <= 0)
        return;
    const mdlDocReport::Lines& lines = *m_design.lines;
    // The heading is made from the row's first cell; value(0) gives an empty text instead of
    // failing if the row has no cells.
    m_linesHeader->setText(lines.headerFor + row.texts.value(0) + QLatin1Char(':'));
    mdlDocReport::Report report;
    QString error;
    if (!mdlDocReport::RunLines(lines, row.id, &report, &error)) {
        // The error goes into the heading instead of a message box, so clicking through the list
        // is not interrupted.
        m_linesHeader->setText(lines.failedText + error);
        return;
    }
    Show(m_lines, report);
}

void frmDocReportForm::OpenRow(const QModelIndex& index)
{
    if (!m_design.opens || !index.isValid())
        return;
    // The row is copied out of the model before the other form opens, since that form takes over
    // this one's place.
    const TextRowsModel::Row row = TextRows::ModelOf(m_list)->RowAt(index.row());
    const mdlDocReport::Opens& opens = *m_design.opens;
    // The opened form takes this one's place.
    QWidget* form = OpenWorkspaceForm(QString::fromLatin1(opens.formName));
    if (!form)
        return;
    // The method is looked up by name at run time. It must be a slot or Q_INVOKABLE of the opened
    // form and take exactly an int, or an int and a QString when withText is set; the compiler
    // cannot check this. The direct connection makes the call finish before invokeMethod returns.
    if (opens.withText)
        QMetaObject::invokeMethod(form, opens.method, Qt::DirectConnection, Q_ARG(int, row.id),
                                  Q_ARG(QString, row.texts.value(0)));
    else
        QMetaObject::invokeMethod(form, opens.method, Qt::DirectConnection, Q_ARG(int, row.id));
}

// Sets id and name together and runs the report at once. The call does nothing on a form that is
// not loaded or whose design has no party field.
void frmDocReportForm::NarrowToParty(int partyID, const QString& name)
{
    if (!IsLoaded() || !m_party)
        return;
    m_partyId = partyID;
    m_party->setText(name);
    RunReport();
}

void frmDocReportForm::PickParty()
{
    QString name;
    const int id = SearchPickers::PickParty(m_design.partyPicker, &name);
    // Without a positive id the current party and the report stay as they are.
    if (id > 0)
        NarrowToParty(id, name);
}

// Connected just to the Clear button, which is built together with a party box, so m_party needs
// no test here.
void frmDocReportForm::ClearParty()
{
    m_partyId = 0;
    m_party->clear();
    RunReport();
}

// Returns true for keys dealt with here and false for the rest. F2 counts just while the party box
// has the focus and the design names a picker; elsewhere it is reported as not handled.
bool frmDocReportForm::OnPreviewKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        RunReport();
        return true;
    case Qt::Key_F1:
        frmHelp::ShowHelpTopic(m_design.screen.helpTopic);
        return true;
    case Qt::Key_F2:
        if (m_design.partyPicker.isEmpty() || focusWidget() != m_party)
            return false;
        PickParty();
        return true;
    default:
        return false;
    }
}
