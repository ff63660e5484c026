// The welcome tour: when the login shows it, the stored choice, and its pages.
#include "AdminFixture.h"
#include "ScreenChecks.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "help/forms/frmWelcomeTour.h"
#include "help/mdlHelp.h"
#include "widgets/FormDispatch.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using TourAction = std::function<void(frmWelcomeTour* tour)>;

// The tour is a modal dialog, so each test hands its steps to WithTour as a callback instead of
// running them after the opening call. Stored choices are rows in tbl_UserSetting, written by
// Store and read back by Stored.
class WelcomeTourTest : public AdminFormTest {
protected:
    // A plain INSERT that replaces nothing: a test that stores a second value for the same tenant
    // has to delete the first row itself. The tenant is a parameter so that the same user id can
    // be given a row elsewhere.
    void Store(const QString& value, int tenantId)
    {
        Exec("INSERT INTO tbl_UserSetting (TenantID, UserID, SettingKey, SettingValue) VALUES (?, ?, ?, ?)",
             {tenantId, user, QStringLiteral("SHOW_WELCOME_TOUR"), value});
    }
    // Returns every matching row, not just the first, so comparing with a one-item list also
    // proves that saving left no duplicate. No row gives an empty list.
    QStringList Stored() const
    {
        QStringList values;
        auto rs = OpenRS(QStringLiteral("SELECT SettingValue FROM tbl_UserSetting WHERE TenantID = ? AND UserID = ? "
                                        "AND SettingKey = 'SHOW_WELCOME_TOUR'"),
                         {tenant, user});
        for (; rs && !rs->Eof(); rs->MoveNext())
            values << rs->Text(QStringLiteral("SettingValue"));
        return values;
    }
    // Runs `open`; when the tour window comes up, `act` drives it (and it is closed if
    // `act` left it open). True when the tour was shown.
    static bool WithTour(const std::function<void()>& open, const TourAction& act)
    {
        bool shown = false;
        // Must be queued before open(), which does not return while the modal tour is running. The
        // timer then fires inside the tour's own event loop, where the tour is the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            // Gives null both when no modal widget is up and when it is of another class, so
            // `shown` stays false in either case.
            auto* tour = qobject_cast<frmWelcomeTour*>(QApplication::activeModalWidget());
            if (!tour)
                return;
            shown = true;
            act(tour);
            // A tour left open would keep open() from returning, and the test would hang.
            if (tour->isVisible())
                tour->done(QDialog::Rejected);
        });
        open();
        // The timer must also not outlive this call, because its lambda refers to `shown` and
        // `act` here.
        QApplication::processEvents(); // the timer fires now when no tour took it
        return shown;
    }
    static bool AtLogin(const TourAction& act = {})
    {
        // An empty std::function throws when called, so a missing action is replaced by one that
        // does nothing.
        return WithTour([] { mdlHelp::ShowWelcomeTourAtLogin(); }, act ? act : [](frmWelcomeTour*) {});
    }
    // Finds a control by object name and type. Callers use the result unchecked, so the names in
    // these tests must match those set in the form.
    template <typename T>
    static T* Part(frmWelcomeTour* tour, const char* name)
    {
        return tour->findChild<T*>(QString::fromLatin1(name));
    }
    // The box is cleared first because the press may close the tour, and the choice is saved from
    // the box as it stands then.
    static void ClearAndPress(frmWelcomeTour* tour, const char* button)
    {
        Part<QCheckBox>(tour, "chkShowAgain")->setChecked(false);
        Part<QPushButton>(tour, button)->click();
    }
};

TEST_F(WelcomeTourTest, NeverShownToTheSystemAdministratorOrAPartyUser)
{
    for (const char* scope : {"SUPER", "PARTY"}) {
        gLoginScope = QString::fromLatin1(scope);
        EXPECT_FALSE(AtLogin()) << scope;
    }
    // The counter-check: with the same data and only the scope changed the tour does appear, so
    // the refusals above come from the scope.
    gLoginScope = QStringLiteral("TENANT");
    EXPECT_TRUE(AtLogin());
}

TEST_F(WelcomeTourTest, OnlyAStoredOneOfThisTenantAndUserShowsIt)
{
    const int otherTenant = AddTenant("OTHER1");
    // This tenant has no row at this point. The tour must still show, so a missing row counts as
    // yes and the other tenant's "0" is not picked up.
    Store(QStringLiteral("0"), otherTenant); // the same user id in another tenant
    EXPECT_TRUE(AtLogin());
    // The comparison is exact: " 1" and "1 " are not trimmed to "1" and keep the tour away.
    for (const char* value : {"0", " 1", "1 ", "yes", ""}) {
        Exec("DELETE FROM tbl_UserSetting WHERE TenantID = ?", {tenant});
        Store(QString::fromLatin1(value), tenant);
        EXPECT_FALSE(AtLogin()) << '"' << value << '"';
    }
    Exec("DELETE FROM tbl_UserSetting WHERE TenantID = ?", {tenant});
    Store(QStringLiteral("1"), tenant);
    EXPECT_TRUE(AtLogin());
}

TEST_F(WelcomeTourTest, AClearedBoxKeepsItAwayWhileTheMenuStillShowsIt)
{
    for (const char* leave : {"cmdSkip", "Esc"}) {
        // The "0" saved in the first round would keep the tour from opening in the second.
        Exec("DELETE FROM tbl_UserSetting WHERE TenantID = ?", {tenant});
        ASSERT_TRUE(AtLogin([leave](frmWelcomeTour* tour) {
            Part<QCheckBox>(tour, "chkShowAgain")->setChecked(false);
            // Esc is sent to a button inside the tour, so the key has to travel up from the child
            // to the dialog.
            if (QByteArray(leave) == "Esc")
                QTest::keyClick(Part<QPushButton>(tour, "cmdNext"), Qt::Key_Escape);
            else
                Part<QPushButton>(tour, leave)->click();
            EXPECT_FALSE(tour->isVisible());
        }));
        // Both ways of leaving save the cleared box, as exactly one row.
        EXPECT_EQ(Stored(), QStringList{"0"}) << leave;
        EXPECT_FALSE(AtLogin()) << leave;
    }

    // From the help menu it shows whatever is stored, with the box checked; finishing
    // with the box checked turns it on again.
    bool boxChecked = false;
    // The form name is read from the menu table, so the test opens whatever the menu row itself
    // names.
    const QString menuForm =
        ExecScalar(QStringLiteral("SELECT FormName FROM tbl_SystemMenu WHERE MenuKey = 'HELP_WELCOME_TOUR'")).toString();
    EXPECT_TRUE(WithTour([&] { OpenFormByName(menuForm); }, [&](frmWelcomeTour* tour) {
        boxChecked = Part<QCheckBox>(tour, "chkShowAgain")->isChecked();
        // Five clicks go from page 1 to page 6; the sixth presses the same button, by then FINISH,
        // and closes the tour.
        for (int page = 1; page <= 6; ++page)
            Part<QPushButton>(tour, "cmdNext")->click();
        EXPECT_FALSE(tour->isVisible());
    }));
    EXPECT_TRUE(boxChecked);
    // The "0" left by the loop above is replaced, not joined by a second row.
    EXPECT_EQ(Stored(), QStringList{"1"});
    EXPECT_TRUE(AtLogin());
}

TEST_F(WelcomeTourTest, BackAndNextWalkTheSixPages)
{
    ASSERT_TRUE(AtLogin([](frmWelcomeTour* tour) {
        auto* back = Part<QPushButton>(tour, "cmdBack");
        auto* next = Part<QPushButton>(tour, "cmdNext");
        const QStringList titles = {"Welcome to VORN!", "Receipts (Money In)", "Ticket Invoices",
                                    "Cheque Handling", "Reports", "Help is Always Available"};
        // The layout is checked at the smallest size the tour allows, where controls are most
        // likely to collide.
        tour->resize(tour->minimumSize());
        ExpectTidyLayout(tour);
        EXPECT_FALSE(back->isEnabled());
        back->click(); // nothing happens on page 1
        for (int page = 1; page <= 6; ++page) {
            EXPECT_EQ(Part<QLabel>(tour, "lblStep")->text(), QStringLiteral("Step %1 of 6").arg(page));
            EXPECT_EQ(Part<QLabel>(tour, "lblTitle")->text(), titles[page - 1]);
            EXPECT_EQ(back->isEnabled(), page > 1);
            EXPECT_EQ(next->text(), page == 6 ? QStringLiteral("FINISH") : QStringLiteral("NEXT >"));
            // On page 6 another press would finish the tour and end the walk before the way back
            // is tested.
            if (page < 6)
                next->click();
        }
        // From page 6 to page 5, where the button must change back from FINISH.
        back->click();
        EXPECT_EQ(next->text(), QStringLiteral("NEXT >"));
        EXPECT_EQ(Part<QLabel>(tour, "lblStep")->text(), QStringLiteral("Step 5 of 6"));
        // Skipping halfway, on page 5, saves the choice as well.
        ClearAndPress(tour, "cmdSkip");
    }));
    EXPECT_EQ(Stored(), QStringList{"0"});
}

// A society signed up as one is told of its register and collections, never of tickets.
TEST_F(WelcomeTourTest, TheTourSpeaksOfTheKindOfBusinessSignedUp)
{
    // Returns seven strings: the title of page 1, the first line of its text, then the titles of
    // pages 2 to 6. A null kind leaves the setting without a row.
    const auto titles = [this](const char* kind) {
        Exec("DELETE FROM tbl_SystemSettings WHERE TenantID = ? AND SettingKey = 'BUSINESS_KIND'", {tenant});
        if (kind)
            Exec("INSERT INTO tbl_SystemSettings (TenantID, SettingKey, SettingValue) VALUES (?, 'BUSINESS_KIND', ?)",
                 {tenant, QString::fromLatin1(kind)});
        QStringList shown;
        EXPECT_TRUE(AtLogin([&shown](frmWelcomeTour* tour) {
            for (int page = 1; page <= 6; ++page) {
                shown << Part<QLabel>(tour, "lblTitle")->text();
                if (page == 1)
                    shown << Part<QLabel>(tour, "lblContent")->text().section(QLatin1Char('\n'), 0, 0);
                // Stops on page 6 with the box untouched; WithTour then closes the tour, and the
                // next call can show it again.
                if (page < 6)
                    Part<QPushButton>(tour, "cmdNext")->click();
            }
        }));
        return shown;
    };
    EXPECT_EQ(titles("SOCIETY"),
              (QStringList{"Welcome to VORN!", "VORN keeps your society's register, its collections and its books in one place.",
                           "Families and Members", "Monthly Collections", "Donations, Relief and Loans",
                           "Certificates and Calculators", "Help is Always Available"}));
    // Without a known society kind the general wording is used. Three strings are enough to tell:
    // the first title, the opening sentence and the title of page 2.
    for (const char* other : {"GENERAL", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(titles(other).mid(0, 3),
                  (QStringList{"Welcome to VORN!", "VORN is a multi-tenant ERP for travel agencies and small businesses.",
                               "Receipts (Money In)"}))
            << (other ? other : "(none)");
}

} // namespace
