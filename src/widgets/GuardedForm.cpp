#include "GuardedForm.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "widgets/FormLook.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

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
    if ((superOnly && !mdlPermission::IsSuperScope()) || (!viewKey.isEmpty() && !mdlPermission::IsActionAllowed(viewKey))) {
        MsgBox(deniedText.isEmpty() ? QStringLiteral("Access Denied: You do not have permission to view this form.")
                                    : deniedText,
               MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    }
    m_caption->setText(windowTitle());
    FormLook::ApplyOwnLook(this);
    // A screen with a header band of its own carries its title there, not twice.
    if (findChild<QFrame*>(QStringLiteral("fraHeader")))
        m_caption->hide();
    m_loaded = true;
    return true;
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
