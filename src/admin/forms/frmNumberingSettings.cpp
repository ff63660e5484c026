/*
 * Lists the entity keys with their numbering modes and switches the mode of the key clicked last.
 * The constructor builds the controls before it checks the PRODUCT_EDIT right; the rows are loaded
 * and m_loaded set only once that passes, and showEvent closes the form otherwise. A click stores
 * the key in m_selectedKey and presets the radio buttons; Apply then writes the chosen mode
 * through mdlNumbering and redraws that one row.
 */
#include "frmNumberingSettings.h"
#include "core/base/MsgBox.h"
#include "services/mdlNumbering.h"
#include "services/mdlPermission.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/Twips.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <type_traits>

namespace {

VORN_REGISTER_FORM(frmNumberingSettings);

// Serves both as the header background and as the list's text colour for a mode other than MANUAL,
// so a change shows in both places.
const QColor kHeaderGreen(51, 102, 0);
const QColor kSubtitleText(192, 255, 192);
const QColor kEditBackground(230, 251, 255);
const QColor kManualColour(118, 82, 26);
constexpr int kModeColumn = 1;

// The fill flag is needed because a child widget does not paint its Window colour by default.
// Leaving out the text colour passes an invalid QColor, which keeps the widget's current text
// colour.
void Paint(QWidget* widget, const QColor& background, const QColor& text = {})
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    if (text.isValid())
        palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

// The branch is chosen at compile time: a QLabel or QPushButton takes the text in its constructor,
// while a QTreeWidget has no such constructor and the text is dropped. The control starts without
// a parent and gets one when its layout is placed on a widget, so each result must be added to a
// layout.
template <typename T> T* Make(const QString& name, const QString& text = {})
{
    T* control = nullptr;
    if constexpr (std::is_constructible_v<T, QString>)
        control = new T(text);
    else
        control = new T;
    control->setObjectName(name);
    return control;
}

} // namespace

frmNumberingSettings::frmNumberingSettings(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmNumberingSettings"));
    setWindowTitle(QStringLiteral("Numbering Settings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    fraMain = Make<QGroupBox>(QStringLiteral("fraMain"));
    outer->addWidget(fraMain);
    auto* layout = new QVBoxLayout(fraMain);

    auto* fraHeader = Make<QFrame>(QStringLiteral("fraHeader"));
    auto* header = new QVBoxLayout(fraHeader);
    auto* lblTitle = Make<QLabel>(QStringLiteral("lblTitle"), QStringLiteral("NUMBERING SETTINGS"));
    lblTitle->setFont(FormLook::UiFont(14, true));
    auto* lblSub = Make<QLabel>(QStringLiteral("lblSub"),
                                QStringLiteral("Set AUTO or MANUAL numbering per entity "
                                               "(product code, batch code, variant code etc)."));
    header->addWidget(lblTitle);
    header->addWidget(lblSub);
    layout->addWidget(fraHeader);

    lvSettings = Make<QTreeWidget>(QStringLiteral("lvSettings"));
    lvSettings->setRootIsDecorated(false);
    lvSettings->setAllColumnsShowFocus(true);
    lvSettings->setHeaderLabels({"Entity", "Mode", "Description"});
    // Widths are in twips, 1440 to the inch, so 4500 stands for 3.125 inches; the order matches
    // the header labels.
    const int widths[] = {4500, 1700, 3000};
    for (int i = 0; i < 3; ++i)
        lvSettings->setColumnWidth(i, Twips::ToPx(widths[i]));
    layout->addWidget(lvSettings, 1);

    fraEdit = Make<QGroupBox>(QStringLiteral("fraEdit"), QStringLiteral("Change selected entity"));
    auto* edit = new QHBoxLayout(fraEdit);
    optAuto = Make<QRadioButton>(QStringLiteral("optAuto"), QStringLiteral("AUTO  (system generates the code)"));
    optManual = Make<QRadioButton>(QStringLiteral("optManual"), QStringLiteral("MANUAL  (user types the code)"));
    cmdSave = Make<QPushButton>(QStringLiteral("cmdSave"), QStringLiteral("Apply (Ctrl+S)"));
    cmdClose = Make<QPushButton>(QStringLiteral("cmdClose"), QStringLiteral("Close (Esc)"));
    for (QWidget* w : {static_cast<QWidget*>(optAuto), static_cast<QWidget*>(optManual)})
        edit->addWidget(w);
    edit->addStretch(1);
    for (QWidget* w : {static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdClose)})
        edit->addWidget(w);
    layout->addWidget(fraEdit);

    connect(lvSettings, &QTreeWidget::itemClicked, this, &frmNumberingSettings::OnRowClicked);
    connect(cmdSave, &QPushButton::clicked, this, &frmNumberingSettings::Apply);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        // Tests the Control bit rather than the whole modifier set, so Ctrl+Shift+S applies as
        // well.
        if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
            Apply();
            return true;
        }
        return false;
    });

    // A constructor cannot call off its own form, so a refusal returns with the list empty and
    // m_loaded still false, and showEvent does the closing.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("PRODUCT_EDIT"))) {
        MsgBox(mdlPermission::DeniedRight(QStringLiteral("PRODUCT_EDIT")), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The form-wide style goes first so that it cannot overwrite the header and edit colours
    // painted after it.
    FormLook::ApplyFormStyle(this);
    for (QWidget* w :
         {static_cast<QWidget*>(fraHeader), static_cast<QWidget*>(lblTitle), static_cast<QWidget*>(lblSub)})
        Paint(w, kHeaderGreen, w == lblSub ? kSubtitleText : QColor(Qt::white));
    for (QWidget* w :
         {static_cast<QWidget*>(fraEdit), static_cast<QWidget*>(optAuto), static_cast<QWidget*>(optManual)})
        Paint(w, kEditBackground);
    LoadRows();
    m_loaded = true;
}

// Acts on the refusal recorded by the constructor: without m_loaded, every attempt to show the
// form closes it again.
void frmNumberingSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded)
        close();
}

// The key is stored under UserRole as well as shown, and OnRowClicked and Apply read it from
// there, so the visible text of column 0 can change without breaking them. The mode cell starts
// empty and is filled by ShowMode.
void frmNumberingSettings::LoadRows()
{
    lvSettings->clear();
    for (const mdlNumbering::EntityKey& entry : mdlNumbering::EntityKeys()) {
        const QString key = QString::fromLatin1(entry.key);
        auto* item = new QTreeWidgetItem(lvSettings, {key, QString(), QString::fromLatin1(entry.caption)});
        item->setData(0, Qt::UserRole, key);
        ShowMode(item, mdlNumbering::GetNumberingMode(key));
    }
}

// Case is ignored for the colour but kept in the text: "Manual" is shown as spelled, in the manual
// colour. Any other value, an empty one included, gets the green.
void frmNumberingSettings::ShowMode(QTreeWidgetItem* item, const QString& mode)
{
    const bool manual = mode.toUpper() == QLatin1String("MANUAL");
    item->setText(kModeColumn, mode);
    item->setForeground(kModeColumn, manual ? kManualColour : kHeaderGreen);
}

// Only remembers the key and presets the choice; nothing is stored until Apply. A mode other than
// MANUAL ticks AUTO, matching the colour rule in ShowMode.
void frmNumberingSettings::OnRowClicked(QTreeWidgetItem* item)
{
    if (!item)
        return;
    m_selectedKey = item->data(0, Qt::UserRole).toString();
    (item->text(kModeColumn).toUpper() == QLatin1String("MANUAL") ? optManual : optAuto)->setChecked(true);
    fraEdit->setTitle(QStringLiteral("Change ") + m_selectedKey + QStringLiteral(" (") + item->text(2)
                      + QLatin1Char(')'));
}

// The mode is stored before the row is touched, so after a failed save the list still shows the
// old mode while the radio buttons keep the new choice for another try.
void frmNumberingSettings::Apply()
{
    // The key is empty until the first row is clicked.
    if (m_selectedKey.isEmpty()) {
        MsgBox(QStringLiteral("Pick an entity from the list first."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    const QString mode = optManual->isChecked() ? QStringLiteral("MANUAL") : QStringLiteral("AUTO");
    QString error;
    if (!mdlNumbering::SetNumberingMode(m_selectedKey, mode, &error)) {
        MsgBox(QStringLiteral("Save error: ") + error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // Finds the row by its stored key and updates it in place, which keeps the list's selection
    // and scroll position where a full reload would lose them.
    for (int i = 0; i < lvSettings->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvSettings->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toString() == m_selectedKey) {
            ShowMode(item, mode);
            break;
        }
    }
    MsgBox(m_selectedKey + QStringLiteral(" set to ") + mode, MsgButtons::OK, MsgIcon::Information);
}
