// The help browser: trees by opening key, the first topic, live search, Esc, and help
// asked from a modal dialog.
#include "AdminFixture.h"
#include "ScreenChecks.h"
#include "help/forms/frmHelp.h"
#include "help/mdlHelp.h"
#include "widgets/FormRegistry.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class HelpBrowserTest : public AdminFormTest {
protected:
    // Opens help through the registered operation, as other forms can, and keeps the workspace
    // form in `form` for the checks that follow. The result is null when the workspace holds no
    // form, so callers assert on it first.
    QWidget* OpenHelp(const QString& key)
    {
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), key);
        form = gWorkspaceForm.data();
        return form.data();
    }
    // Captions come in tree order, so comparing the lists checks the order of the groups too.
    QStringList RootCaptions() const
    {
        QStringList captions;
        auto* tree = Control<QTreeWidget>("tvTopics");
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            captions << tree->topLevelItem(i)->text(0);
        return captions;
    }
    // Needs a current item in the tree; there is no check for null.
    QString Selected() const { return Control<QTreeWidget>("tvTopics")->currentItem()->text(0); }
    QString Content() const { return Control<QPlainTextEdit>("txtContent")->toPlainText(); }
    QString Title() const { return Control<QLabel>("lblTitle")->text(); }
    // The expected text of a topic. QPlainTextEdit gives its lines back with "\n" only, so a topic
    // holding "\r\n" would never compare equal without the replacement.
    static QString Shown(const char* key)
    {
        return mdlHelp::GetHelpContent(QString::fromLatin1(key)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    // Sends one key at a time, so the live search runs on every partial word. Keys are added to
    // what the box already holds: "module" followed by "xyz" searches for MODULEXYZ.
    void TypeSearch(const QString& text) const
    {
        auto* box = Control<QLineEdit>("txtSearch");
        box->setFocus();
        QTest::keyClicks(box, text);
    }
};

TEST_F(HelpBrowserTest, UserGuideShowsEveryGroupExpandedAtTheWelcomeTopic)
{
    ASSERT_NE(OpenMenuRow("HELP_USER_GUIDE"), nullptr);
    EXPECT_EQ(RootCaptions(),
              (QStringList{"Welcome to VORN", "Getting Started", "Accounts Module", "Ticketing Module",
                           "Village Care Module", "Inventory Module", "Sales Module", "Purchase Module",
                           "Point of Sale", "Admin & System", "General Tips"}));
    auto* tree = Control<QTreeWidget>("tvTopics");
    // Roots without children are let through, as they have nothing to expand.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        EXPECT_TRUE(tree->topLevelItem(i)->childCount() == 0 || tree->topLevelItem(i)->isExpanded());
    EXPECT_EQ(Selected(), QStringLiteral("Welcome to VORN"));
    EXPECT_EQ(Content(), Shown("WELCOME"));
    EXPECT_EQ(Title(), QStringLiteral("HELP CENTER"));
    ExpectTidyLayout(form);
}

// One menu row and what it must open. `children` counts the direct children of the root, and
// `topic` is the help key whose text must be showing.
struct GroupOpening {
    const char* menuKey;
    const char* root;
    int children;
    const char* title;
    const char* topic;
};

class HelpMenuRow : public HelpBrowserTest, public ::testing::WithParamInterface<GroupOpening> {};

TEST_P(HelpMenuRow, OpensItsGroupAndTheGeneralTips)
{
    const GroupOpening& g = GetParam();
    ASSERT_NE(OpenMenuRow(g.menuKey), nullptr);
    auto* tree = Control<QTreeWidget>("tvTopics");
    // An assertion, because the lines below use both root items without checking them for null.
    ASSERT_EQ(RootCaptions(), (QStringList{QString::fromLatin1(g.root), "General Tips"}));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), g.children);
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 5);
    EXPECT_EQ(Selected(), QString::fromLatin1(g.root));
    EXPECT_EQ(Title(), QString::fromLatin1(g.title));
    EXPECT_EQ(Content(), Shown(g.topic));
}

// The menu key becomes the test's name, so it must be unique and hold only letters, digits and
// underscores. Adding or removing a node directly under one of these roots means changing its
// count here.
INSTANTIATE_TEST_SUITE_P(
    Groups, HelpMenuRow,
    ::testing::Values(GroupOpening{"HELP_ACC", "Accounts Module", 23, "ACCOUNTS HELP", "ACCOUNTS"},
                      GroupOpening{"HELP_TKT", "Ticketing Module", 13, "TICKETING HELP", "TICKETING"},
                      GroupOpening{"HELP_VC", "Village Care Module", 25, "VILLAGECARE HELP", "VILLAGECARE"},
                      GroupOpening{"HELP_ADM", "Admin & System", 7, "ADMIN HELP", "ADMIN"},
                      GroupOpening{"INV_HELP", "Inventory Module", 17, "INVENTORY HELP", "INVENTORY"},
                      GroupOpening{"SAL_HELP", "Sales Module", 5, "SALES HELP", "SALES"},
                      GroupOpening{"PURCH_HELP", "Purchase Module", 5, "PURCHASE HELP", "PURCHASE"}),
    [](const auto& info) { return std::string(info.param.menuKey); });

TEST_F(HelpBrowserTest, WelcomeKeyShowsTheTwoWelcomeRootsUnderTheCentreTitle)
{
    // The key is given in small letters and still finds its group. Its title is the general one,
    // not "WELCOME HELP" as the pattern of the other keys would give.
    ASSERT_NE(OpenHelp(QStringLiteral("welcome")), nullptr);
    EXPECT_EQ(RootCaptions(), (QStringList{"Welcome to VORN", "Getting Started", "General Tips"}));
    EXPECT_EQ(Selected(), QStringLiteral("Welcome to VORN"));
    EXPECT_EQ(Title(), QStringLiteral("HELP CENTER"));
}

TEST_F(HelpBrowserTest, TopicKeyShowsItsTopicBesideTheGeneralTips)
{
    ASSERT_NE(OpenHelp(QStringLiteral("acc_receipt")), nullptr);
    // A key that names a single topic brings no group of its own, so the tree holds only the tips.
    // The selected node and the text shown therefore differ here: General Tips is selected while
    // the receipt topic is displayed.
    EXPECT_EQ(RootCaptions(), QStringList{"General Tips"});
    EXPECT_EQ(Selected(), QStringLiteral("General Tips"));
    EXPECT_EQ(Title(), QStringLiteral("ACC_RECEIPT HELP"));
    EXPECT_EQ(Content(), Shown("ACC_RECEIPT"));

    // Unknown keys show the not-found text with the key as passed.
    ASSERT_NE(OpenHelp(QStringLiteral("no_such_topic")), nullptr);
    // The title turns the key into capitals, but this message keeps it as it was passed.
    EXPECT_TRUE(Content().startsWith(QStringLiteral("Help topic 'no_such_topic' not yet available.")));

    // A plain opening afterwards has no key left over from the last one.
    ASSERT_NE(OpenMenuRow("HELP_ABOUT"), nullptr);
    // Eleven roots are the full tree; a key left over from the last opening would have given a
    // single root.
    EXPECT_EQ(RootCaptions().size(), 11);
}

TEST_F(HelpBrowserTest, SearchSelectsTheFirstMatchingCaptionAsTyped)
{
    ASSERT_NE(OpenMenuRow("HELP_USER_GUIDE"), nullptr);
    TypeSearch(QStringLiteral("rec"));
    EXPECT_EQ(Control<QLineEdit>("txtSearch")->text(), QStringLiteral("REC")); // typed in capitals
    EXPECT_EQ(Selected(), QStringLiteral("Receipts (Money In)"));
    EXPECT_EQ(Content(), Shown("ACC_RECEIPT"));

    // Without this the next word would be added to REC.
    Control<QLineEdit>("txtSearch")->clear();
    TypeSearch(QStringLiteral("module"));
    // The first match in tree order wins: several groups have "Module" in their caption, and
    // Accounts comes before the others.
    EXPECT_EQ(Selected(), QStringLiteral("Accounts Module"));

    TypeSearch(QStringLiteral("xyz"));
    EXPECT_EQ(Content(), QStringLiteral("No topics match: MODULEXYZ\n\nTry different keywords like 'receipt', "
                                        "'invoice', 'cheque', 'family', etc."));
    // A search without a match changes only the text; the node found before stays selected.
    EXPECT_EQ(Selected(), QStringLiteral("Accounts Module"));

    // Clearing expands every node again and keeps the content.
    Control<QTreeWidget>("tvTopics")->collapseAll();
    // The tree was collapsed just before, so an expanded node can only be the work of this click.
    // Root 2, checked below, is the Accounts group, which has children.
    Click("cmdClear");
    EXPECT_TRUE(Control<QLineEdit>("txtSearch")->text().isEmpty());
    EXPECT_TRUE(Control<QTreeWidget>("tvTopics")->topLevelItem(2)->isExpanded());
    EXPECT_TRUE(Content().startsWith(QStringLiteral("No topics match: ")));
}

TEST_F(HelpBrowserTest, SearchOnlyLooksAtTheGroupShown)
{
    ASSERT_NE(OpenHelp(QStringLiteral("pos")), nullptr);
    EXPECT_EQ(Title(), QStringLiteral("POS HELP"));
    // The full tree has a match for this word, "Receipts (Money In)", but the tree opened for this
    // key does not.
    Control<QLineEdit>("txtSearch")->setText(QStringLiteral("RECEIPT"));
    EXPECT_TRUE(Content().startsWith(QStringLiteral("No topics match: RECEIPT\n")));
    EXPECT_EQ(Selected(), QStringLiteral("Point of Sale"));
}

TEST_F(HelpBrowserTest, ClickingANodeShowsItsTopic)
{
    ASSERT_NE(OpenMenuRow("HELP_USER_GUIDE"), nullptr);
    auto* tree = Control<QTreeWidget>("tvTopics");
    // Without the recursive flag only root items are searched, which is enough for this caption.
    const auto general = tree->findItems(QStringLiteral("General Tips"), Qt::MatchExactly);
    ASSERT_EQ(general.size(), 1);
    // Emitting the signal runs the click handler without a mouse event, so the node need not be
    // scrolled into view.
    emit tree->itemClicked(general.first(), 0);
    EXPECT_EQ(Content(), Shown("GENERAL"));
    // Inventory nodes without a topic of their own show the one they stand for.
    const std::pair<const char*, const char*> stands[] = {{"*** Quick Start Guide ***", "INVENTORY"},
                                                          {"Product Form Shortcuts", "SHORTCUTS"},
                                                          {"Batch & Expiry Tracking", "BATCH_TRACKING"}};
    for (const auto& [caption, topic] : stands) {
        // These nodes may lie below a root, so the search is recursive. The size check makes sure
        // that the caption is unique and that first() has something to return.
        const auto nodes = tree->findItems(QString::fromLatin1(caption), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(nodes.size(), 1) << caption;
        emit tree->itemClicked(nodes.first(), 0);
        EXPECT_EQ(Content(), Shown(topic)) << caption;
    }
}

TEST_F(HelpBrowserTest, EscClosesTheBrowser)
{
    ASSERT_NE(OpenMenuRow("HELP_USER_GUIDE"), nullptr);
    // The key goes to the tree, which has to let it through to the browser.
    QTest::keyClick(Control<QTreeWidget>("tvTopics"), Qt::Key_Escape);
    QApplication::processEvents();
    // Closing may delete the form or just hide it; `form` turns null by itself in the first case,
    // so both are accepted.
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    EXPECT_TRUE(gWorkspaceForm.isNull());
}

TEST_F(HelpBrowserTest, HelpFromADialogOpensAboveItAndKeepsTheFormUnderIt)
{
    ASSERT_NE(OpenMenuRow("HELP_ACC"), nullptr);
    // A guarded pointer, so that a form wrongly deleted by the second help call shows up as null
    // instead of dangling.
    QPointer<QWidget> underneath = form;
    QDialog dialog;
    dialog.setModal(true);
    // show() returns at once, where exec() would block the test; setModal still makes it the
    // active modal widget.
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("ACC_TB"));
    QApplication::processEvents();
    EXPECT_EQ(gWorkspaceForm.data(), underneath.data());
    ASSERT_FALSE(underneath.isNull());
    EXPECT_TRUE(underneath->isVisible());
    // Help must be a child of the dialog: a window outside it would be blocked by the modal dialog
    // and could not be used.
    auto* help = dialog.findChild<frmHelp*>();
    ASSERT_NE(help, nullptr);
    // A child that is not a window would be drawn inside the dialog instead of above it.
    EXPECT_TRUE(help->isWindow());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->findChild<QPlainTextEdit*>(QStringLiteral("txtContent"))->toPlainText(), Shown("ACC_TB"));
    QPointer<frmHelp> helpWindow = help;
    QTest::keyClick(help->findChild<QTreeWidget*>(QStringLiteral("tvTopics")), Qt::Key_Escape);
    QApplication::processEvents();
    // processEvents() does not carry out deleteLater() requests here, so they are sent explicitly
    // before checking that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(helpWindow.isNull());
    // Esc would close a QDialog too, so the key must stop at the help window and not reach its
    // parent.
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
