/*
 * Builds the help window, fills its topic tree and shows the text of the topic chosen by click,
 * search or opening key. The opening key travels through the form's FormRegistry state:
 * ShowHelpTopic stores it, the constructor takes it out, and the tree, the title and the first
 * topic all follow from it. Each tree node carries its topic key under Qt::UserRole, and
 * LoadTopicContent turns such a key into text.
 */
#include "frmHelp.h"
#include "help/mdlHelp.h"
#include "help/mdlHelpTree.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmHelp);

const QString kHelpForm = QStringLiteral("frmHelp");
const QString kInitialModule = QStringLiteral("mInitialModule");

// Makes the help reachable by operation name, for callers that do not include this form. It
// reports true whatever the key, since an unknown topic still opens the browser with the not-found
// text.
const FormRegistry::OperationRegistrar kShowHelpTopic("ShowHelpTopic", [](const QString& key) {
    frmHelp::ShowHelpTopic(key);
    return true;
});

const QColor kHeaderColour(153, 102, 0);

// QFont's constructors take whole point sizes, so a size such as 9.75 is set on a copy.
QFont PointSizeF(QFont font, qreal pointSize)
{
    font.setPointSizeF(pointSize);
    return font;
}

// Calls itself for the children, so nesting of any depth is shown; a topic with an empty list ends
// the descent. The parent item owns the new ones.
void AddNodes(QTreeWidgetItem* parent, const QList<mdlHelpTree::TopicNode>& nodes)
{
    for (const mdlHelpTree::TopicNode& node : nodes) {
        auto* item = new QTreeWidgetItem(parent, {node.caption});
        item->setData(0, Qt::UserRole, node.key);
        AddNodes(item, node.children);
    }
}

QString NodeKey(const QTreeWidgetItem* node)
{
    return node->data(0, Qt::UserRole).toString();
}

} // namespace

frmHelp::frmHelp(QWidget* parent) : QWidget(parent)
{
    setObjectName(kHelpForm);
    setWindowTitle(QStringLiteral(" HELP"));
    auto* fraHeader = MakeNamed<QFrame>(this, "fraHeader");
    fraHeader->setAutoFillBackground(true);
    QPalette band = fraHeader->palette();
    band.setColor(QPalette::Window, kHeaderColour);
    fraHeader->setPalette(band);
    lblTitle = MakeLabel(fraHeader, "lblTitle", QStringLiteral("HELP CENTER"));
    lblTitle->setStyleSheet(QStringLiteral("color: white;"));
    auto* lblSub = MakeLabel(fraHeader, "lblSub", QStringLiteral("Search for help topics"));
    lblSub->setStyleSheet(QStringLiteral("color: rgb(255,224,176);"));
    auto* header = new QVBoxLayout(fraHeader);
    header->addWidget(lblTitle);
    header->addWidget(lblSub);

    auto* lblSearchHint = MakeLabel(this, "lblSearchHint", QStringLiteral("Search topics:"));
    lblSearchHint->setStyleSheet(QStringLiteral("color: rgb(85,85,85);"));
    txtSearch = MakeTextBox(this, "txtSearch");
    cmdClear = MakeButton(this, "cmdClear", QStringLiteral("Clear"));
    tvTopics = MakeNamed<QTreeWidget>(this, "tvTopics");
    tvTopics->setHeaderHidden(true);
    txtContent = MakeNamed<QPlainTextEdit>(this, "txtContent");
    txtContent->setReadOnly(true);
    txtContent->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    auto* search = new QHBoxLayout;
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdClear);
    auto* left = new QVBoxLayout;
    left->addWidget(lblSearchHint);
    left->addLayout(search);
    left->addWidget(tvTopics, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addWidget(txtContent, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(fraHeader);
    main->addLayout(body, 1);
    setTabOrder(txtSearch, cmdClear);
    setTabOrder(cmdClear, tvTopics);
    setTabOrder(tvTopics, txtContent);

    FormLook::ApplyFormStyle(this);
    lblTitle->setFont(FormLook::UiFont(14, true));
    // The topics are aligned in columns, so they need the fixed-width face.
    txtContent->setFont(PointSizeF(QFontDatabase::systemFont(QFontDatabase::FixedFont), 9.75));
    tvTopics->setFont(PointSizeF(QFontDatabase::systemFont(QFontDatabase::GeneralFont), 9.75));
    // Room for 48 characters of the tree's font, so it is measured after that font is set.
    tvTopics->setFixedWidth(QFontMetrics(tvTopics->font()).horizontalAdvance(QLatin1Char('x')) * 48);

    // Selecting a node from code does not emit itemClicked, which is why the search and the
    // opening code load the text themselves.
    connect(tvTopics, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { LoadTopicContent(NodeKey(node)); });
    connect(txtSearch, &QLineEdit::textChanged, this, &frmHelp::SearchTopics);
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        // Clearing emits textChanged, so SearchTopics runs with an empty term and expands the tree
        // again.
        txtSearch->clear();
        txtSearch->setFocus();
    });
    // Escape closes the help; other keys go to UpperCaseKeyPress. Upper-cased input does not
    // disturb the search, which compares in lower case.
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        return InputHelpers::UpperCaseKeyPress(this, e);
    });

    // The key belongs to this opening: a later plain opening shows the whole tree.
    const QString initialKey = FormRegistry::State(kHelpForm).take(kInitialModule).toString();
    // The tree comes first, because the initial topic is looked up among its nodes.
    BuildTopicTree(initialKey);
    if (!initialKey.isEmpty())
        SelectInitialTopic(initialKey);
    else if (tvTopics->topLevelItemCount() > 0) {
        SelectNode(tvTopics->topLevelItem(0));
        LoadTopicContent(NodeKey(tvTopics->topLevelItem(0)));
    }
}

void frmHelp::ShowHelpTopic(const QString& key)
{
    // Stored before either way of opening, because the constructor takes the key while it runs.
    FormRegistry::State(kHelpForm).insert(kInitialModule, key);
    // An open modal dialog blocks the other windows, so a workspace form could not be used under
    // it. The help then becomes a child window of that dialog, application-modal itself so that it
    // receives input.
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) {
        OpenWorkspaceForm(kHelpForm);
        return;
    }
    auto* help = new frmHelp(dialog);
    // Without this flag a widget with a parent would be drawn inside the dialog.
    help->setWindowFlags(Qt::Window);
    // No pointer is kept here: closing the window deletes it, and so does the end of the dialog,
    // its parent.
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->setWindowModality(Qt::ApplicationModal);
    help->resize(1000, 760);
    help->show();
}

void frmHelp::BuildTopicTree(const QString& initialKey)
{
    tvTopics->clear();
    for (const mdlHelpTree::TopicNode& root : mdlHelpTree::BuildTopicTree(initialKey)) {
        auto* item = new QTreeWidgetItem(tvTopics, {root.caption});
        item->setData(0, Qt::UserRole, root.key);
        AddNodes(item, root.children);
    }
    tvTopics->expandAll();
    lblTitle->setText(mdlHelpTree::BrowserTitle(initialKey));
}

// A group key selects its own node. For any other key, such as ACC_TB, the tree holds the general
// tips alone, so the first root is selected while the text of the requested topic is loaded.
void frmHelp::SelectInitialTopic(const QString& key)
{
    const QString upper = key.toUpper();
    if (mdlHelpTree::IsGroupKey(upper)) {
        if (QTreeWidgetItem* node = FindNode(upper)) {
            SelectNode(node);
            LoadTopicContent(upper);
            return;
        }
    }
    if (tvTopics->topLevelItemCount() > 0)
        SelectNode(tvTopics->topLevelItem(0));
    // Passed in its original case, so that the not-found text can quote it as the opener gave it.
    LoadTopicContent(key);
}

QTreeWidgetItem* frmHelp::FindNode(const QString& key) const
{
    // An empty key would otherwise match a node that carries none.
    if (key.isEmpty())
        return nullptr;
    for (QTreeWidgetItemIterator it(tvTopics); *it; ++it)
        if (NodeKey(*it).toUpper() == key.toUpper())
            return *it;
    return nullptr;
}

void frmHelp::LoadTopicContent(const QString& key)
{
    txtContent->setPlainText(mdlHelp::GetHelpContent(key));
    txtContent->moveCursor(QTextCursor::Start);
}

// Runs at each change of the search box and looks only at captions of the tree as built for the
// opening key. The first match from the top wins: in the full tree, "cheque" stops at Cheque
// Lifecycle, ahead of Opening Cheques.
void frmHelp::SearchTopics(const QString& typed)
{
    const QString term = typed.trimmed().toLower();
    if (term.isEmpty()) {
        // The topic text stays as it was; only the tree opens up again.
        tvTopics->expandAll();
        return;
    }
    for (QTreeWidgetItemIterator it(tvTopics); *it; ++it)
        if ((*it)->text(0).toLower().contains(term)) {
            SelectNode(*it);
            LoadTopicContent(NodeKey(*it));
            return;
        }
    txtContent->setPlainText(mdlHelpTree::NoMatchText(typed));
}

void frmHelp::SelectNode(QTreeWidgetItem* node)
{
    tvTopics->setCurrentItem(node);
    tvTopics->scrollToItem(node);
}
