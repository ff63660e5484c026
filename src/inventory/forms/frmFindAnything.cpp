/*
 * Searches several kinds of record for one typed text and opens the chosen hit in a form that
 * suits its kind. Typing, the type filter and F5 all lead to RunSearch, which rebuilds the list
 * and the count from nothing. Each row carries a hidden tag with its kind and id, and
 * OpenSelectedResult works from that tag alone, not from the visible cells. OnKey links the two
 * halves: Enter in the search box moves to the first row, and Enter in the list opens it.
 */
#include "frmFindAnything.h"
#include "inventory/mdlFindAnything.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/SansSerifFont.h"
#include "widgets/TypingPause.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmFindAnything);

// Shorter text, counted after trimming, is not searched: " a " has one character left and leaves
// the list empty.
constexpr int kFindMinimumLength = 2;
// The tag sits under this role in column 0; RunSearch writes it and OpenSelectedResult reads it
// back.
constexpr int kFindTagRole = Qt::UserRole;

// The type entries after "All", in the order of the kinds.
const QStringList kFindTypeEntries{"Products", "Customers", "Suppliers", "Categories", "Sub-Categories", "Units",
                               "Price Groups"};

} // namespace

frmFindAnything::frmFindAnything(QWidget* parent) : GuardedForm(QStringLiteral("frmFindAnything"), QStringLiteral("Find Anything"), parent)
{
    QGroupBox* main = MakeMainFrame();
    auto* layout = new QVBoxLayout(main);
    layout->addWidget(NamedControls::MakeNamed<QLabel>(nullptr, "lblSub", QStringLiteral(
                                          "Type to search. Filter dropdown narrows results. Click row or press Enter to open.")));

    auto* fraSearch = NamedControls::MakeNamed<QGroupBox>(nullptr, "fraSearch");
    auto* searchRow = new QHBoxLayout(fraSearch);
    txtSearch = NamedControls::MakeNamed<QLineEdit>(nullptr, "txtSearch");
    txtSearch->setFont(SansSerifFont(12, false));
    searchRow->addWidget(txtSearch, 1);
    cboType = NamedControls::MakeNamed<QComboBox>(nullptr, "cboType");
    cboType->addItem(QStringLiteral("All"));
    cboType->addItems(kFindTypeEntries);
    searchRow->addWidget(cboType);
    auto* cmdClose = NamedControls::MakeNamed<QPushButton>(nullptr, "cmdClose", QStringLiteral("Close (Esc)"));
    // In a dialog an auto-default button can be pressed by Enter, which here belongs to the search
    // box and the list.
    cmdClose->setAutoDefault(false);
    searchRow->addWidget(cmdClose);
    lblResultCount = NamedControls::MakeNamed<QLabel>(nullptr, "lblResultCount", QStringLiteral("0 results"));
    lblResultCount->setFont(SansSerifFont(10.5, true));
    searchRow->addWidget(lblResultCount);
    layout->addWidget(fraSearch);

    lvResults = MakeReportList(main, "lvResults",
                               {{QStringLiteral("Type"), 1500},
                                {QStringLiteral("Code"), 1800},
                                {QStringLiteral("Name"), 4500},
                                {QStringLiteral("Details"), 4500},
                                {QStringLiteral("Extra"), 1700}});
    layout->addWidget(lvResults, 1);
    layout->addWidget(NamedControls::MakeNamed<QLabel>(nullptr, "lblFooter", QStringLiteral(
                                             "Enter: open selected | Esc: close | F5: refresh | Min 2 characters to search")));

    TypingPause::SearchWhenPaused(txtSearch, [this](const QString&) { TextChanged(); });
    // The activated signal comes only from a choice by the user, so filling the box in code starts
    // no search.
    connect(cboType, &QComboBox::activated, this, [this] {
        if (txtSearch->text().trimmed().size() >= kFindMinimumLength)
            RunSearch();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lvResults, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelectedResult(); });
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    // The whole form is built before Admit is asked; on refusal just the caption font and the
    // starting focus are left out.
    if (!Admit(QStringLiteral("PRODUCT_VIEW")))
        return;
    Caption()->setFont(SansSerifFont(16.5, true));
    txtSearch->setFocus();
}

void frmFindAnything::TextChanged()
{
    if (txtSearch->text().trimmed().size() >= kFindMinimumLength) {
        RunSearch();
        return;
    }
    // Text that has become too short must also remove the hits of the longer text before it.
    lvResults->clear();
    lblResultCount->setText(QStringLiteral("0 results"));
}

void frmFindAnything::RunSearch()
{
    lvResults->clear();
    const QString text = txtSearch->text().trimmed();
    if (text.size() < kFindMinimumLength)
        return;
    const QString type = cboType->currentText();
    QList<mdlFindAnything::Hit> hits;
    int total = 0;
    // "All" lets every kind through. Otherwise the entry at the kind's own number must match:
    // "Suppliers" is entry 2, so only the kind numbered 2 is searched. New kinds therefore need
    // their entry at the same position. FindKind appends to the shared hits, which keeps the rows
    // grouped by kind.
    for (mdlFindAnything::Kind kind : mdlFindAnything::AllKinds())
        if (type == QLatin1String("All") || type == kFindTypeEntries.at(static_cast<int>(kind)))
            total += mdlFindAnything::FindKind(kind, text, &hits);
    QList<QTreeWidgetItem*> items;
    items.reserve(hits.size());
    for (const mdlFindAnything::Hit& hit : hits) {
        auto* item = new QTreeWidgetItem(
            QStringList{mdlFindAnything::TypeText(hit.kind), hit.code, hit.name, hit.details, hit.extra});
        // A product with id 42 gets the tag "PRODUCT|42".
        item->setData(0, kFindTagRole, mdlFindAnything::TagWord(hit.kind) + QLatin1Char('|') + QString::number(hit.id));
        items << item;
    }
    // The items are made without a parent and handed over in one call; from then on the tree owns
    // and deletes them.
    lvResults->addTopLevelItems(items);
    // The number is the sum of what FindKind returned, not a count of the rows.
    lblResultCount->setText(QString::number(total) + (total == 1 ? QStringLiteral(" result") : QStringLiteral(" results")));
}

void frmFindAnything::OpenSelectedResult()
{
    const QTreeWidgetItem* item = lvResults->currentItem();
    if (!item)
        return;
    const QStringList parts = item->data(0, kFindTagRole).toString().split(QLatin1Char('|'));
    // A row without a complete tag opens nothing.
    if (parts.size() < 2)
        return;
    const QString& word = parts.at(0);
    const int id = parts.at(1).toInt();
    if (word == QLatin1String("PRODUCT")) {
        // The product id is put into the form's registry state before the form is opened, so that
        // it is there when the form looks for it.
        FormRegistry::State(QStringLiteral("frmProductInfo")).insert(QStringLiteral("mProductID"), id);
        OpenWorkspaceForm(QStringLiteral("frmProductInfo"));
    } else if (word == QLatin1String("CUSTOMER") || word == QLatin1String("SUPPLIER")) {
        // The party form opens as a window of its own, on the hit, and this screen stays.
        if (QWidget* party = FormRegistry::CreateForm(QStringLiteral("frmParty"))) {
            // No pointer to this window is kept here, so it has to delete itself when closed.
            party->setAttribute(Qt::WA_DeleteOnClose);
            party->setWindowFlags(Qt::Window);
            party->show();
            // The method is called by name, so this file needs no header of the party form; the
            // name and its single int argument must stay as that form declares them. The direct
            // connection runs it at once, before invokeMethod returns.
            QMetaObject::invokeMethod(party, "LoadPartyIntoForm", Qt::DirectConnection, Q_ARG(int, id));
        }
    } else {
        static const QHash<QString, QString> masters{{"CATEGORY", "frmCategory"},
                                                     {"SUBCATEGORY", "frmSubCategory"},
                                                     {"UNIT", "frmUnit"},
                                                     {"PRICEGROUP", "frmPriceGroup"}};
        // For these kinds only the master screen is opened; the hit's id is not passed on. An
        // unknown word does nothing.
        if (masters.contains(word))
            OpenWorkspaceForm(masters.value(word));
    }
}

// Returning true marks the key as used up. In the search box Enter and Down count as used even
// when the list is empty, so they have no other effect there.
bool frmFindAnything::OnKey(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F5) {
        RunSearch();
        return true;
    }
    if (focusWidget() == txtSearch && (enter || e->key() == Qt::Key_Down)) {
        if (lvResults->topLevelItemCount() > 0) {
            lvResults->setFocus();
            lvResults->setCurrentItem(lvResults->topLevelItem(0));
        }
        return true;
    }
    if (focusWidget() == lvResults && enter) {
        OpenSelectedResult();
        return true;
    }
    return false;
}
