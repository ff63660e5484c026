/*
 * Shows the list m_lines as table rows and, when editable, lets one line at a time be typed
 * through three editors laid over the cells. The lines are the data and the table items only text
 * drawn from them by ShowLine, so a change goes into the line first and is shown afterwards.
 * BeginCellEdit opens an editor and records its line in m_row, which the handlers for Enter,
 * choice and commit then write to. Owners follow the entry through totalChanged and entryEnded.
 */
#include "fraPaymentGrid.h"
#include "widgets/FormPrompts.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "frmDetailDialog.h"
#include "receipts/mdlPaymentDetail.h"
#include "widgets/BoxAmounts.h"
#include "widgets/InputHelpers.h"
#include "widgets/Twips.h"
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using mdlPaymentLine::PaymentLine;

fraPaymentGrid::fraPaymentGrid(const char* tableName, const QList<ColumnDef>& columns, bool editable, QWidget* parent)
    : QWidget(parent), m_columns(columns), m_editable(editable)
{
    setObjectName(QStringLiteral("fraPaymentGrid"));
    m_table = new QTableWidget(0, static_cast<int>(columns.size()), this);
    m_table->setObjectName(QString::fromLatin1(tableName));
    m_table->verticalHeader()->hide();
    // Qt's own cell editing stays off, as text typed into an item would never reach m_lines.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    QStringList titles;
    for (const ColumnDef& c : columns)
        titles << c.title;
    m_table->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i) {
        m_table->setColumnWidth(i, Twips::ToPx(columns.at(i).twips));
        m_table->setColumnHidden(i, columns.at(i).column == Column::MethodId);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);

    if (editable) {
        // The editors are children of the viewport because visualRect, which places them, gives
        // viewport coordinates. In a read-only grid they are never made and their pointers stay
        // null.
        QWidget* cells = m_table->viewport();
        cmbGridMethod = new QComboBox(cells);
        cmbGridMethod->setObjectName(QStringLiteral("cmbGridMethod"));
        txtGridAmount = new QLineEdit(cells);
        txtGridAmount->setObjectName(QStringLiteral("txtGridAmount"));
        txtGridRef = new QLineEdit(cells);
        txtGridRef->setObjectName(QStringLiteral("txtGridRef"));
        // The activated signal comes only from the user's choice, so filling or resetting the list
        // in BeginCellEdit does not change the line.
        connect(cmbGridMethod, &QComboBox::activated, this, &fraPaymentGrid::OnMethodChosen);
        connect(m_table, &QTableWidget::cellClicked, this, &fraPaymentGrid::BeginCellEdit);
        // Enter and Tab leave a cell for the next one, Shift+Tab for the one before.
        const auto leaving = [this](Column column, std::function<void()> forward) {
            return [this, column, forward = std::move(forward)](QKeyEvent* e) {
                // Qt reports Shift+Tab as a key of its own, Key_Backtab, so it is tested before
                // Enter and Tab.
                if (e->key() == Qt::Key_Backtab) {
                    StepBack(column);
                    return true;
                }
                if (!InputHelpers::IsEnter(e) && e->key() != Qt::Key_Tab)
                    return false;
                forward();
                return true;
            };
        };
        InputHelpers::InstallKeyHandler(cmbGridMethod, leaving(Column::Method, [this] { OnMethodEnter(); }));
        InputHelpers::InstallKeyHandler(txtGridRef, leaving(Column::Reference, [this] { OnReferenceEnter(); }));
        // With no editor focused, Enter on the table opens the current cell, for instance the
        // first method cell that SetLines made current.
        InputHelpers::InstallKeyHandler(m_table, [this](QKeyEvent* e) {
            if (!InputHelpers::IsEnter(e))
                return false;
            BeginCellEdit(m_table->currentRow(), m_table->currentColumn());
            return true;
        });
        const auto amountLeaves = leaving(Column::Amount, [this] { OnAmountEnter(); });
        txtGridAmount->installEventFilter(this);
        // The keys that leave the cell are tried first and so skip the number filter. Of the
        // others, a key that types no character passes, and one for which the filter answers 0 is
        // refused.
        InputHelpers::InstallKeyHandler(txtGridAmount, [this, amountLeaves](QKeyEvent* e) {
            if (amountLeaves(e))
                return true;
            const int key = InputHelpers::TypedChar(e);
            if (key == 0 || InputHelpers::FilterNumericKey(key, txtGridAmount->text()) != 0)
                return false;
            InputHelpers::RefuseKey(txtGridAmount, key);
            return true;
        });
    }
    // Gives an editable grid its first empty line. The total sent here reaches no owner, since
    // none can connect before the constructor ends.
    SetLines({});
}

int fraPaymentGrid::ColumnIndex(Column column) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).column == column)
            return i;
    // A grid need not have every column; BeginCellEdit takes -1 as nothing to open.
    return -1;
}

QString fraPaymentGrid::CellText(const PaymentLine& line, int row, Column column) const
{
    // An untouched line shows an empty amount, but one with a method shows its amount even when
    // that is zero.
    const bool blank = line.methodId == 0 && line.amount.IsZero();
    switch (column) {
    case Column::MethodId:
        return line.methodId ? QString::number(line.methodId) : QString();
    case Column::Number:
        return QString::number(row + 1);
    case Column::Method:
        return line.methodName;
    case Column::Amount:
        return blank ? QString() : mdlPaymentLine::AmountText(line.amount);
    case Column::AmountShown:
        return line.amount.Format();
    case Column::ChequeNo:
        return mdlPaymentLine::Detail(line, QStringLiteral("CHEQUE_NO"));
    case Column::ChequeDate:
        return mdlPaymentLine::Detail(line, QStringLiteral("CHEQUE_DATE"));
    case Column::Bank:
        return mdlPaymentLine::Detail(line, QStringLiteral("BANK_NAME"));
    case Column::Reference:
        return line.reference;
    case Column::Remarks:
        return line.remarks;
    }
    return {};
}

void fraPaymentGrid::ShowLine(int row)
{
    for (int c = 0; c < m_columns.size(); ++c) {
        // Items are made on first use and reused afterwards. The table must already have the row,
        // so callers raise the row count before calling this.
        QTableWidgetItem* item = m_table->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            if (m_columns.at(c).column == Column::AmountShown)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(row, c, item);
        }
        item->setText(CellText(m_lines.at(row), row, m_columns.at(c).column));
    }
}

void fraPaymentGrid::SetLines(const mdlPaymentLine::PaymentLines& lines)
{
    m_lines = lines;
    if (m_editable && m_lines.isEmpty())
        m_lines.append(PaymentLine{});
    m_table->setRowCount(static_cast<int>(m_lines.size()));
    for (int row = 0; row < m_lines.size(); ++row)
        ShowLine(row);
    HideEditors();
    // Only makes the cell current; the editor opens on Enter, on a click or through
    // StartFirstLine.
    if (m_editable)
        m_table->setCurrentCell(0, ColumnIndex(Column::Method));
    NotifyTotal();
}

void fraPaymentGrid::AddLine(const PaymentLine& line)
{
    m_lines.append(line);
    m_table->setRowCount(static_cast<int>(m_lines.size()));
    ShowLine(static_cast<int>(m_lines.size()) - 1);
    NotifyTotal();
}

void fraPaymentGrid::RemoveLine(int index)
{
    if (index < 0 || index >= m_lines.size())
        return;
    // Goes through SetLines so that the later rows get their new position numbers and an emptied
    // editable grid gets its empty line back. An index of -1, as SelectedLine gives without a
    // selection, has already been ignored.
    mdlPaymentLine::PaymentLines rest = m_lines;
    rest.removeAt(index);
    SetLines(rest);
}

int fraPaymentGrid::SelectedLine() const
{
    const QList<QTableWidgetItem*> selected = m_table->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

void fraPaymentGrid::StartFirstLine()
{
    m_table->setFocus();
    BeginCellEdit(0, ColumnIndex(Column::Method));
}

void fraPaymentGrid::HideEditors()
{
    // Hides without storing; text that is to be kept must be written to its line beforehand.
    for (QWidget* editor : {static_cast<QWidget*>(cmbGridMethod), static_cast<QWidget*>(txtGridAmount),
                            static_cast<QWidget*>(txtGridRef)})
        if (editor)
            editor->hide();
}

void fraPaymentGrid::CommitEditor()
{
    // Must come first, as the editors tested below are null in a read-only grid.
    if (!m_editable)
        return;
    // Visibility tells which editor is open. The method needs no step here, because OnMethodChosen
    // has already stored a choice when it was made.
    if (txtGridAmount->isVisible())
        SetAmount(m_row, txtGridAmount->text());
    if (txtGridRef->isVisible()) {
        m_lines[m_row].reference = txtGridRef->text();
        ShowLine(m_row);
    }
    HideEditors();
    NotifyTotal();
}

// Opens the editor for a cell, or only makes the cell current when its column has none. It stores
// nothing from an editor that was open before: the Enter handlers and StepBack do that before they
// call it.
void fraPaymentGrid::BeginCellEdit(int row, int column)
{
    HideEditors();
    if (row < 0 || row >= m_lines.size() || column < 0 || column >= m_columns.size())
        return;
    // Set only after the range check, so m_row stays a valid index into m_lines for the handlers.
    m_row = row;
    m_table->setCurrentCell(row, column);
    const Column kind = m_columns.at(column).column;
    QWidget* editor = kind == Column::Method ? static_cast<QWidget*>(cmbGridMethod)
        : kind == Column::Amount             ? static_cast<QWidget*>(txtGridAmount)
        : kind == Column::Reference          ? static_cast<QWidget*>(txtGridRef)
                                             : nullptr;
    if (!editor)
        return;
    // Read after setCurrentCell, which can scroll the table and so move the cell. The editor takes
    // the cell's width but its own natural height.
    const QRect cell = m_table->visualRect(m_table->model()->index(row, column));
    editor->setGeometry(cell.left(), cell.top(), cell.width(), editor->sizeHint().height());
    editor->show();
    editor->raise();
    editor->setFocus();
    if (kind == Column::Method) {
        // The methods are read anew at each opening, and m_methodTypes is rebuilt with them so
        // that it matches the ids in the list.
        QList<mdlPaymentLine::MethodOption> methods;
        QString error;
        if (!mdlPaymentLine::ActiveMethods(&methods, &error))
            MsgBox(QStringLiteral("LoadCombo Error : ") + error);
        cmbGridMethod->clear();
        m_methodTypes.clear();
        for (const mdlPaymentLine::MethodOption& m : methods) {
            cmbGridMethod->addItem(m.name, m.id);
            m_methodTypes.insert(m.id, m.type);
        }
        // Opens with nothing chosen, whatever the line holds; OnMethodEnter takes an index still
        // at -1 as the end of the entry.
        cmbGridMethod->setCurrentIndex(-1);
        return;
    }
    auto* box = static_cast<QLineEdit*>(editor);
    // A line without an amount opens empty: what is typed is the amount, never added to "0.00".
    const bool noAmount = kind == Column::Amount && m_lines.at(row).amount.IsZero();
    box->setText(noAmount ? QString() : m_table->item(row, column)->text());
    box->selectAll();
    // Set last, once the text is in and selected; from here eventFilter guards the selection until
    // a key is pressed.
    m_amountOpened = kind == Column::Amount;
}

bool fraPaymentGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The click that opened the amount cell, or one more on it, keeps its text selected until typing starts.
    if (watched == txtGridAmount && m_amountOpened) {
        if (event->type() == QEvent::KeyPress)
            m_amountOpened = false;
        // Swallowing the mouse events keeps the line edit from placing its cursor, which would
        // drop the selection. After the first key press the mouse works as usual.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
            || event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove) {
            txtGridAmount->setFocus();
            txtGridAmount->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void fraPaymentGrid::StepBack(Column from)
{
    CommitEditor();
    // Reference leads back to amount and amount to method, on the same line. From the method there
    // is no step to an earlier line; the editors just close.
    if (from != Column::Method)
        BeginCellEdit(m_row, ColumnIndex(from == Column::Reference ? Column::Amount : Column::Method));
}

void fraPaymentGrid::OnMethodChosen(int index)
{
    if (index < 0)
        return;
    PaymentLine& line = m_lines[m_row];
    const int id = cmbGridMethod->itemData(index).toInt();
    const QString type = m_methodTypes.value(id);
    // Details belong to a type, not to a method: going from one CARD method to another keeps them,
    // going from CARD to CHEQUE clears them.
    if (line.methodType != type)
        line.details.clear();
    line.methodId = id;
    line.methodName = cmbGridMethod->itemText(index);
    line.methodType = type;
    ShowLine(m_row);
}

void fraPaymentGrid::OnMethodEnter()
{
    if (cmbGridMethod->currentIndex() < 0) {
        HideEditors();
        emit entryEnded();
        return;
    }
    // Repeats the choice made through activated without harm: the type is now the same, so the
    // details stay.
    OnMethodChosen(cmbGridMethod->currentIndex());
    BeginCellEdit(m_row, ColumnIndex(Column::Amount));
}

// Returns whether the text was taken. It does not send the total; callers do that once they have
// finished.
bool fraPaymentGrid::SetAmount(int row, const QString& text)
{
    // No number, one too large for money, beyond the cent or negative: the line keeps what it had.
    BoxAmounts amounts(TypedAmount::Separators::Kept, TypedAmount::Sign::ZeroOrAbove);
    const Currency amount = amounts.Money(text);
    if (amounts.Refused())
        return false;
    m_lines[row].amount = amount;
    ShowLine(row);
    return true;
}

void fraPaymentGrid::OnAmountEnter()
{
    if (!SetAmount(m_row, txtGridAmount->text())) {
        // A refused text keeps the editor open and selected, so the next typing replaces it and
        // the entry cannot move on.
        txtGridAmount->selectAll();
        return;
    }
    NotifyTotal();
    BeginCellEdit(m_row, ColumnIndex(Column::Reference));
}

void fraPaymentGrid::OnReferenceEnter()
{
    PaymentLine& line = m_lines[m_row];
    line.reference = txtGridRef->text();
    HideEditors();
    ShowLine(m_row);
    // Asked only after the reference is stored and shown. False means the type has no details or
    // the dialog was not confirmed, and in both cases the line keeps the details it had.
    if (PaymentDetailPrompt::AskDetails(line.methodType, window())) {
        const mdlPaymentDetail::PaymentDetailBuffer& buffer = mdlPaymentDetail::gPaymentDetail;
        line.details = line.methodType == QLatin1String("CARD") ? mdlPaymentDetail::CardPairs(buffer.card)
                                                                : mdlPaymentDetail::ChequePairs(buffer.cheque);
    }
    // A line without a method ends the entry, so no further empty line is added after it.
    if (line.methodName.trimmed().isEmpty()) {
        emit entryEnded();
        return;
    }
    if (m_row == m_lines.size() - 1) {
        m_lines.append(PaymentLine{});
        m_table->setRowCount(static_cast<int>(m_lines.size()));
        ShowLine(m_row + 1);
    }
    BeginCellEdit(m_row + 1, ColumnIndex(Column::Method));
}

void fraPaymentGrid::NotifyTotal()
{
    // Recomputed from all lines each time, so no running sum can drift from the rows.
    emit totalChanged(mdlPaymentLine::Total(m_lines));
}
