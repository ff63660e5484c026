/*
 * Runs the search-and-choose cycle that derived dialogs complete with their own columns and rows.
 * A derived class calls SetColumns first, because AddRow aligns cells by m_columns, and then
 * Refresh, which calls RunSearch, selects the first row and shows or hides the no-match label.
 * Keys pressed in the search box go through eventFilter before the box sees them. Choosing ends in
 * Select, where TakeRow copies the result before the dialog is accepted; leaving ends in Cancel,
 * which clears the result.
 */
#include "frmPickSearch.h"
#include "core/base/MsgBox.h"
#include "widgets/FormLook.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TypingPause.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmPickSearch::frmPickSearch(const char* formName, const QString& hint, QWidget* filter, QWidget* parent)
    : PickDialog(parent)
{
    setObjectName(QString::fromLatin1(formName));
    resize(760, 480);

    auto* outer = new QFrame(this);
    outer->setObjectName(QStringLiteral("fraOuter"));
    // The selector keeps the white background to this frame instead of passing it to the widgets
    // inside.
    outer->setStyleSheet(QStringLiteral("#fraOuter { background: white; }"));
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(outer);
    auto* layout = new QVBoxLayout(outer);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(NamedControls::MakeLabel(outer, "lblSearchHdr", QStringLiteral("Search:")));
    txtSearch = NamedControls::MakeNamed<QLineEdit>(outer, "txtSearch");
    searchRow->addWidget(txtSearch, 1);
    if (filter) {
        // The caller creates the filter; the frame takes it over here and, as its parent, deletes
        // it.
        filter->setParent(outer);
        searchRow->addWidget(filter);
    }
    layout->addLayout(searchRow);

    lvResults = NamedControls::MakeNamed<QTreeWidget>(outer, "lvResults");
    lvResults->setRootIsDecorated(false);
    lvResults->setAllColumnsShowFocus(true);
    lvResults->setSelectionMode(QAbstractItemView::SingleSelection);
    lvResults->header()->setSectionsClickable(false);
    layout->addWidget(lvResults, 1);
    // Said in the list's place when nothing matches.
    lblNoMatch = NamedControls::MakeLabel(lvResults->viewport(), "lblNoMatch", {});
    // Clicks pass through the label to the list beneath it.
    lblNoMatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblNoMatch->setStyleSheet(QStringLiteral("color: gray;"));
    (new QVBoxLayout(lvResults->viewport()))->addWidget(lblNoMatch, 0, Qt::AlignCenter);
    lblNoMatch->hide();

    QLabel* lblHint = NamedControls::MakeLabel(outer, "lblHint", hint);
    lblHint->setStyleSheet(QStringLiteral("color: gray;"));
    layout->addWidget(lblHint);

    auto* buttons = new QHBoxLayout;
    QPushButton* cmdSelect = NamedControls::MakeButton(outer, "cmdSelect", QStringLiteral("&Select (Enter)"), true);
    QPushButton* cmdCancel = NamedControls::MakeButton(outer, "cmdCancel", QStringLiteral("Cancel (Esc)"));
    cmdSelect->setDefault(true);
    cmdSelect->setStyleSheet(QStringLiteral("color: rgb(0,128,0);"));
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    setTabOrder(txtSearch, filter ? filter : lvResults);
    if (filter)
        setTabOrder(filter, lvResults);
    setTabOrder(lvResults, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);

    connect(cmdSelect, &QPushButton::clicked, this, [this] { Select(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(lvResults, &QTreeWidget::itemDoubleClicked, this, [this] { Select(); });
    TypingPause::SearchWhenPaused(txtSearch, [this](const QString&) { Refresh(); });
    txtSearch->installEventFilter(this);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return InputHelpers::UpperCaseKeyPress(this, e); });
    FormLook::ApplyFormStyle(this);
    txtSearch->setFocus();
}

void frmPickSearch::SetColumns(const QList<Column>& columns)
{
    m_columns = columns;
    lvResults->clear();
    // setHeaderLabels adds columns but does not remove surplus ones, so the count goes to zero
    // first; otherwise a shorter set would keep old columns at its end.
    lvResults->setColumnCount(0);
    QStringList titles;
    for (const Column& c : columns)
        titles << c.title;
    lvResults->setHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i) {
        lvResults->setColumnWidth(i, columns.at(i).width);
        if (columns.at(i).rightAligned)
            lvResults->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
}

QTreeWidgetItem* frmPickSearch::AddRow(const QStringList& texts)
{
    auto* item = new QTreeWidgetItem(texts);
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).rightAligned)
            item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    lvResults->addTopLevelItem(item);
    return item;
}

void frmPickSearch::ClearRows()
{
    lvResults->clear();
}

void frmPickSearch::SelectRow(int row)
{
    // An index outside the list gives null and changes nothing, which lets Refresh ask for row 0
    // of an empty list.
    if (QTreeWidgetItem* item = lvResults->topLevelItem(row)) {
        lvResults->setCurrentItem(item);
        lvResults->scrollToItem(item);
    }
}

void frmPickSearch::Refresh()
{
    RunSearch(txtSearch->text());
    SelectRow(0);
    const QString text = txtSearch->text().trimmed();
    lblNoMatch->setText(text.isEmpty() ? QStringLiteral("Nothing to choose from yet.")
                                       : QStringLiteral("No match for \"%1\".").arg(text));
    lblNoMatch->setVisible(lvResults->topLevelItemCount() == 0);
}

void frmPickSearch::SearchTyped(const QString& text)
{
    txtSearch->setText(text.trimmed()); // searched at once, as the program set it
    // Counted after setText has run the search, so it reflects the new text. Two matches, or none,
    // leave it false and exec opens the dialog as usual.
    m_takeSoleRow = lvResults->topLevelItemCount() == 1;
}

int frmPickSearch::exec()
{
    if (!m_takeSoleRow)
        return PickDialog::exec();
    // Never drawn: shown only so that hiding it hands the caller its results.
    setAttribute(Qt::WA_DontShowOnScreen);
    show();
    // Refresh has already made the sole row current, so Select takes it, and accept sets the
    // result returned below.
    Select();
    return result();
}

QString frmPickSearch::SearchText() const
{
    return txtSearch->text();
}

void frmPickSearch::Select()
{
    if (!lvResults->currentItem()) {
        if (lvResults->topLevelItemCount() == 0) {
            if (const QString warning = EmptyListWarning(); !warning.isEmpty())
                MsgBox(warning, MsgButtons::OK, MsgIcon::Exclamation);
            txtSearch->setFocus();
            return;
        }
        // Rows are there but none is current, so the first one is taken.
        SelectRow(0);
    }
    TakeRow(lvResults->currentItem());
    accept();
}

void frmPickSearch::Cancel()
{
    // A choice made earlier must not reach the caller after a cancel.
    m_selectedID = 0;
    m_selectedName.clear();
    reject();
}

bool frmPickSearch::MoveSelection(int key)
{
    const int count = lvResults->topLevelItemCount();
    // The position counts from 1 while SelectRow counts from 0. At position 3 of 8, Down passes 3,
    // the fourth row; Up passes 1, the second; Page Down gives min(13, 8) - 1 = 7, the last; Page
    // Up gives max(-7, 1) - 1 = 0, the first. With no current row, Down selects the first.
    const int position = lvResults->indexOfTopLevelItem(lvResults->currentItem()) + 1; // 0: none
    switch (key) {
    case Qt::Key_Down:
        if (position < count)
            SelectRow(position);
        return true;
    case Qt::Key_Up:
        if (position > 1)
            SelectRow(position - 2);
        return true;
    case Qt::Key_PageDown:
        if (!m_pageKeys)
            return false;
        if (count > 0)
            SelectRow(qMin(position + 10, count) - 1);
        return true;
    case Qt::Key_PageUp:
        if (!m_pageKeys)
            return false;
        if (count > 0)
            SelectRow(qMax(position - 10, 1) - 1);
        return true;
    default:
        return false;
    }
}

bool frmPickSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtSearch || event->type() != QEvent::KeyPress)
        return PickDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (InputHelpers::IsEnter(key)) {
        Select();
        return true;
    }
    // False hands the key on to the search box, so letters and the left and right arrows still
    // edit the text.
    return MoveSelection(key->key());
}

void frmPickSearch::keyPressEvent(QKeyEvent* event)
{
    // Handled here so that Cancel clears the result before the dialog closes.
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    if (InputHelpers::IsEnter(event)) {
        Select();
        return;
    }
    PickDialog::keyPressEvent(event);
}
