/*
 * Runs each screen check on two small shown forms, one built with the fault it looks for and one
 * without, and expects one finding and then none. Each table row pairs a check with its two
 * builders; FormWith makes the form, lets the builder fill it and shows it before the check reads
 * it. The contrast formula is tested apart, at its two extremes.
 */
#include "ScreenChecks.h"
#include "widgets/HeaderBand.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// A shown form holding one control that `place` makes.
std::unique_ptr<QWidget> FormWith(const std::function<void(QWidget* form)>& place)
{
    auto form = std::make_unique<QWidget>();
    // The layout has to exist before place runs, since Add reaches it through form->layout().
    new QVBoxLayout(form.get());
    place(form.get());
    form->resize(400, 200);
    form->show();
    return form;
}

void Add(QWidget* form, QWidget* control)
{
    form->layout()->addWidget(control);
}

} // namespace

TEST(ScreenChecksTest, EachCheckFindsItsFaultAndPassesTheSoundControl)
{
    const struct {
        const char* what;
        QStringList (*find)(QWidget* root);
        std::function<void(QWidget*)> faulty;
        std::function<void(QWidget*)> sound;
    } cases[] = {
        {"a label narrower than its text", ScreenChecks::CutTexts,
         [](QWidget* f) {
             auto* label = new QLabel(QStringLiteral("PENDING SETTLEMENTS"), f);
             // Half of the label's own size hint cuts the text whatever font or style the test
             // runs under; a fixed pixel width might not.
             label->setFixedWidth(label->sizeHint().width() / 2);
             Add(f, label);
         },
         [](QWidget* f) { Add(f, new QLabel(QStringLiteral("PENDING SETTLEMENTS"), f)); }},
        {"a button narrower than its caption", ScreenChecks::CutTexts,
         [](QWidget* f) {
             auto* button = new QPushButton(QStringLiteral("Post GRN (Add to Stock)"), f);
             button->setFixedWidth(button->sizeHint().width() / 2);
             Add(f, button);
         },
         [](QWidget* f) { Add(f, new QPushButton(QStringLiteral("Post GRN (Add to Stock)"), f)); }},
        {"a frame whose \" & \" is a shortcut", ScreenChecks::SwallowedAmpersands,
         [](QWidget* f) { Add(f, new QGroupBox(QStringLiteral("VEHICLE & SUPPLIER"), f)); },
         [](QWidget* f) { Add(f, new QGroupBox(QStringLiteral("VEHICLE && SUPPLIER"), f)); }},
        {"dark title on a dark band", ScreenChecks::DimBandTitles,
         [](QWidget* f) {
             // By the WCAG formula this grey on the teal fill comes to about 1.9:1, while the
             // white of the sound case comes to about 6.8:1.
             Add(f, HeaderBand::Make(f, QStringLiteral("DASHBOARD"), {}, {QColor(0, 102, 102), QColor(50, 50, 50), {}}));
         },
         [](QWidget* f) {
             Add(f, HeaderBand::Make(f, QStringLiteral("DASHBOARD"), {}, {QColor(0, 102, 102), Qt::white, {}}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary form lives until the end of the full statement, so the raw pointer stays
        // valid while the check runs.
        EXPECT_EQ(c.find(FormWith(c.faulty).get()).size(), 1);
        EXPECT_EQ(c.find(FormWith(c.sound).get()), QStringList{});
    }
    // The WCAG figures: black on white is 21:1, a colour on itself 1:1.
    EXPECT_DOUBLE_EQ(ScreenChecks::ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ScreenChecks::ContrastRatio(QColor(0, 51, 102), QColor(0, 51, 102)), 1.0);
}
