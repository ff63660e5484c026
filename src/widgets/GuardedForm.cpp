#include "GuardedForm.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormLook.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/TextRowsModel.h"
#include "widgets/Twips.h"
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kFitRows = 300; // enough rows to find the widest of a kind
const char* const kFitPending = "columnFitPending";

// The report lists' rule (TextRows::FitShownRows) once the rows are in.
void FitShortColumns(QTreeWidget* list)
{
    list->setProperty(kFitPending, false);
    TextRows::FitShownRows(list, kFitRows);
}

} // namespace

GuardedForm::GuardedForm(const QString& formName, const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblFormCaption"));
    m_caption->setContentsMargins(Twips::ToPx(120), Twips::ToPx(60), 0, Twips::ToPx(60));
}

bool GuardedForm::Admit(const QString& viewKey, const QString& deniedText, bool superOnly)
{
    const bool superRefused = superOnly && !mdlPermission::IsSuperScope();
    if (superRefused || (!viewKey.isEmpty() && !mdlPermission::IsActionAllowed(viewKey))) {
        const QString plain = superRefused ? mdlPermission::DeniedSuperScope() : mdlPermission::DeniedRight(viewKey);
        MsgBox(deniedText.isEmpty() ? plain : deniedText, MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    m_caption->setText(windowTitle());
    FormLook::ApplyOwnLook(this);
    FigureBoxes::FitAsShown(this);
    // A screen with a header band of its own carries its title there, not twice.
    if (findChild<QFrame*>(QStringLiteral("fraHeader")))
        m_caption->hide();
    m_loaded = true;
    return true;
}

QHBoxLayout* GuardedForm::PeriodFilterRow(QGroupBox* frame, QDateEdit* from, QDateEdit* to)
{
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Date From"), frame));
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("Date To"), frame));
    row->addWidget(to);
    return row;
}

void GuardedForm::StackOverList(QGroupBox* main, QGroupBox* filters, QGroupBox* listFrame, QTreeWidget* list)
{
    (new QVBoxLayout(listFrame))->addWidget(list);
    auto* stack = new QVBoxLayout(main);
    stack->addWidget(filters);
    stack->addWidget(listFrame, 1);
}

QTreeWidget* GuardedForm::MakeReportList(QWidget* parent, const char* name, const QList<Column>& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setStretchLastSection(true); // the last column reaches the list's edge
    SetReportColumns(list, columns);
    // Rows come one at a time or all at once: the columns fit once they are in.
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, [list] {
        if (list->property(kFitPending).toBool())
            return;
        list->setProperty(kFitPending, true);
        QTimer::singleShot(0, list, [list] { FitShortColumns(list); });
    });
    return list;
}

void GuardedForm::SetReportColumns(QTreeWidget* list, const QList<Column>& columns)
{
    QStringList titles;
    for (const Column& c : columns)
        titles << c.title;
    list->setHeaderLabels(titles);
    // A designed width never cuts its own title; a hidden (0) column stays hidden.
    const QFontMetrics metrics = list->header()->fontMetrics();
    constexpr int kTitlePadding = 12;
    for (int i = 0; i < columns.size(); ++i) {
        const int designed = Twips::ToPx(columns.at(i).twips);
        // The header's least section width would otherwise show a sliver of a key column.
        list->setColumnHidden(i, designed <= 0);
        if (designed > 0)
            list->setColumnWidth(i, qMax(designed, metrics.horizontalAdvance(columns.at(i).title) + kTitlePadding));
    }
}

QGroupBox* GuardedForm::MakeMainFrame()
{
    auto* frame = NamedControls::MakeNamed<QGroupBox>(this, "fraMain");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_caption);
    layout->addWidget(frame, 1);
    return frame;
}

void GuardedForm::AddCloseRow(QBoxLayout* layout, QWidget* parent)
{
    auto* cmdClose = NamedControls::MakeButton(parent, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(cmdClose);
    layout->addLayout(closeRow);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void GuardedForm::CloseOnEscape()
{
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape)
            return false;
        close();
        return true;
    });
}

void GuardedForm::PreviewKeys(std::function<bool(QKeyEvent* event)> handler)
{
    InputHelpers::InstallKeyPreview(this, [this, handler = std::move(handler)](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape)
            return (handler && handler(e)) || InputHelpers::UpperCaseKeyPress(this, e);
        close();
        return true;
    });
}

void GuardedForm::PreviewKeysWithReload(std::function<void()> reload, std::function<bool(QKeyEvent* event)> handler)
{
    PreviewKeys([reload = std::move(reload), handler = std::move(handler)](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5) {
            reload();
            return true;
        }
        return handler && handler(e);
    });
}

void GuardedForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A refused form is never shown: the workspace keeps the form it had.
    if (!m_loaded)
        close();
}
