#include "frmPOSTerminal.h"
#include "frmPOSRights.h"
#include "core/db/TypedAmount.h"
#include "core/base/Session.h"
#include "frmPOSCloseDrawer.h"
#include "frmPOSXReport.h"
#include "frmPOSZReport.h"
#include "pos/mdlPOSTerminal.h"
#include "pos/mdlPOSShift.h"
#include "pos/mdlPOSTerminalRegister.h"
#include "pos/mdlTillStation.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPOSTerminal);

using namespace NamedControls;

void Tell(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Information);
}

// A typed amount; nothing after "Invalid amount." or for a blank answer.
std::optional<Currency> AskAmount(const QString& prompt, const QString& title)
{
    const QString answer = InputBox(prompt, title, QStringLiteral("0.00"));
    if (answer.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Currency> amount = TypedAmount::Whole(answer);
    if (!amount)
        MsgBox(QStringLiteral("Invalid amount."), MsgButtons::OK, MsgIcon::Exclamation);
    return amount;
}

} // namespace

frmPOSTerminal::frmPOSTerminal(QWidget* parent)
    : GuardedForm(QStringLiteral("frmPOSTerminal"), QStringLiteral(" POS TERMINAL MANAGEMENT"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(HeaderBand::Make(fraMain, QStringLiteral("POS Terminal Management"),
                                     QStringLiteral("Manage POS terminals: open shifts with cash float, close with cash "
                                                    "count, view X/Z reports per terminal."),
                                     {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    auto* fraToolbar = MakeNamed<QGroupBox>(fraMain, "fraToolbar");
    HeaderBand::Fill(fraToolbar, QColor(255, 247, 240));
    // Two rows, so every caption keeps its room beside the menu.
    auto* bar = new QGridLayout(fraToolbar);
    struct Command {
        const char* name;
        const char* caption;
        int key;
        std::function<void()> run;
    };
    const QList<Command> commands = {
        {"cmdNew", "New Terminal (F2)", Qt::Key_F2, [this] { NewTerminal(); }},
        {"cmdOpenShift", "Open Shift (F3)", Qt::Key_F3, [this] { OpenShift(); }},
        {"cmdCloseShift", "Close Shift (F4)", Qt::Key_F4, [this] { CloseShift(); }},
        {"cmdXReport", "X Report (F6)", Qt::Key_F6, [this] { XReport(); }},
        {"cmdZReport", "Z Report (F7)", Qt::Key_F7, [this] { ZReport(); }},
        {"cmdEdit", "Edit (F8)", Qt::Key_F8, [this] { EditTerminal(); }},
        {"cmdUseHere", "Use Here (F9)", Qt::Key_F9, [this] { UseOnThisWorkstation(); }},
        {"cmdRefresh", "Refresh (F5)", Qt::Key_F5, [this] { LoadList(); }},
        {"cmdHelp", "Help (F1)", Qt::Key_F1,
         [] { FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("POS_TERMINAL")); }},
        {"cmdClose", "Close (Esc)", 0, [this] { close(); }},
    };
    constexpr int kPerRow = 5;
    for (int i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        QPushButton* button = MakeButton(fraToolbar, c.name, QString::fromLatin1(c.caption));
        connect(button, &QPushButton::clicked, this, c.run);
        bar->addWidget(button, i / kPerRow, i % kPerRow);
    }
    bar->setColumnStretch(kPerRow, 1);
    page->addWidget(fraToolbar);

    lvData = MakeReportList(fraMain, "lvData",
                            {{QStringLiteral("Terminal No"), 1500}, {QStringLiteral("Terminal Name"), 2500},
                             {QStringLiteral("Branch"), 1800}, {QStringLiteral("Status"), 1200},
                             {QStringLiteral("Opening Bal"), 1500}, {QStringLiteral("Current Bal"), 1500},
                             {QStringLiteral("Opened By"), 1500}, {QStringLiteral("Opened Date"), 1700}});
    for (int c : {4, 5})
        lvData->headerItem()->setTextAlignment(c, Qt::AlignRight);
    page->addWidget(lvData, 1);
    auto* fraStatus = MakeNamed<QGroupBox>(fraMain, "fraStatus");
    HeaderBand::Fill(fraStatus, QColor(230, 251, 255));
    lblStatus = MakeLabel(fraStatus, "lblStatus");
    (new QHBoxLayout(fraStatus))->addWidget(lblStatus);
    page->addWidget(fraStatus);

    connect(lvData, &QTreeWidget::itemDoubleClicked, this, [this] { OpenShift(); });
    PreviewKeys([commands](QKeyEvent* e) {
        for (const Command& c : commands)
            if (c.key != 0 && e->key() == c.key) {
                c.run();
                return true;
            }
        return false;
    });
    if (!Admit(QStringLiteral("POSTERMINAL_VIEW")))
        return;
    LoadList();
}

void frmPOSTerminal::LoadList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lvData->clear();
    QList<mdlPOSTerminalRegister::TerminalRow> rows;
    QString error;
    const bool read = mdlPOSTerminalRegister::ListTerminals(&rows, &error);
    int open = 0;
    for (const mdlPOSTerminalRegister::TerminalRow& t : rows) {
        auto* row = new QTreeWidgetItem(
            lvData, {t.number, t.name, t.branch, t.status, t.opening.Format(), t.current.Format(), t.openedBy,
                     t.openedAt.isValid() ? t.openedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("-")});
        row->setData(0, Qt::UserRole, t.id);
        row->setTextAlignment(4, Qt::AlignRight);
        row->setTextAlignment(5, Qt::AlignRight);
        const bool isOpen = t.status == QLatin1String("OPEN");
        open += isOpen ? 1 : 0;
        row->setForeground(0, isOpen ? QColor(51, 102, 0) : QColor(96, 96, 96));
    }
    lblStatus->setText(QStringLiteral("%1 terminal(s) - %2 open, %3 closed").arg(rows.size()).arg(open).arg(rows.size() - open));
    QApplication::restoreOverrideCursor();
    if (!read)
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

int frmPOSTerminal::Selected() const
{
    const QTreeWidgetItem* row = lvData->currentItem();
    if (!row) {
        Tell(QStringLiteral("Select a terminal first."));
        return 0;
    }
    return row->data(0, Qt::UserRole).toInt();
}

void frmPOSTerminal::NewTerminal()
{
    if (!PermittedAtCounter(QStringLiteral("POSTERMINAL_MANAGE")))
        return;
    const QString title = QStringLiteral("New POS Terminal");
    const QString number = InputBox(QStringLiteral("Enter new Terminal Number (e.g. POS1, T01):"), title);
    if (number.trimmed().isEmpty())
        return;
    const QString fallback = QStringLiteral("Terminal ") + number;
    QString name = InputBox(QStringLiteral("Enter Terminal Name (e.g. Front Counter):"), title, fallback);
    if (name.trimmed().isEmpty())
        name = fallback;
    QString error;
    if (mdlPOSTerminalRegister::AddTerminal(number.trimmed(), name.trimmed(), &error) <= 0) {
        MsgBox(QStringLiteral("Could not create the terminal: ") + error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    Tell(QStringLiteral("Terminal '") + number + QStringLiteral("' created."));
    LoadList();
}

void frmPOSTerminal::EditTerminal()
{
    if (!PermittedAtCounter(QStringLiteral("POSTERMINAL_MANAGE")))
        return;
    const int terminal = Selected();
    if (terminal == 0)
        return;
    const QString current = mdlPOSTerminalRegister::TerminalName(terminal);
    const QString answer = InputBox(QStringLiteral("Edit terminal name:"), QStringLiteral("Edit Terminal"), current);
    if (answer == current || answer.trimmed().isEmpty())
        return;
    QString error;
    if (mdlPOSTerminalRegister::RenameTerminal(terminal, answer.trimmed(), &error))
        LoadList();
}

void frmPOSTerminal::OpenShift()
{
    if (!PermittedAtCounter(QStringLiteral("POSTERMINAL_OPEN")))
        return;
    const int terminal = Selected();
    if (terminal == 0)
        return;
    if (mdlPOSTerminalRegister::TerminalStatus(terminal) == QLatin1String("OPEN")) {
        Tell(QStringLiteral("Terminal is already OPEN."));
        return;
    }
    const std::optional<Currency> amount =
        AskAmount(QStringLiteral("Enter opening cash float for this shift:"), QStringLiteral("Open Shift"));
    if (!amount)
        return;
    QString error;
    if (mdlPOSShift::OpenShift(terminal, gUserID, *amount, &error) <= 0) {
        MsgBox(error, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    Tell(QStringLiteral("Shift opened. Cash float: ") + amount->Format());
    LoadList();
}

// A cashier shift closes with its count and approval; a day opened without one closes here.
void frmPOSTerminal::CloseShift()
{
    if (!PermittedAtCounter(QStringLiteral("POSTERMINAL_CLOSE")))
        return;
    const int terminal = Selected();
    if (terminal == 0)
        return;
    if (mdlPOSTerminalRegister::TerminalStatus(terminal) != QLatin1String("OPEN")) {
        Tell(QStringLiteral("Terminal is not OPEN."));
        return;
    }
    if (mdlPOSShift::HasOpenShift(terminal)) {
        frmPOSCloseDrawer dialog(this);
        dialog.mTerminalID = terminal;
        dialog.exec();
        if (dialog.mResultClosed)
            LoadList();
        return;
    }
    const std::optional<Currency> counted =
        AskAmount(QStringLiteral("Enter closing cash count (actual money in drawer):"), QStringLiteral("Close Shift"));
    if (!counted || mdlPOSTerminal::CloseTerminal(terminal, *counted) <= 0)
        return;
    Tell(QStringLiteral("Shift closed."));
    LoadList();
}

void frmPOSTerminal::UseOnThisWorkstation()
{
    if (!PermittedAtCounter(QStringLiteral("POSTERMINAL_MANAGE")))
        return;
    const int terminal = Selected();
    if (terminal == 0)
        return;
    QString error;
    if (!mdlTillStation::KeepTerminal(terminal, &error)) {
        MsgBox(error, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    Tell(QStringLiteral("This workstation now sells on terminal ") + mdlPOSTerminal::TerminalNo(terminal)
         + QStringLiteral("."));
}

void frmPOSTerminal::XReport()
{
    if (!PermittedAtCounter(QStringLiteral("POSREPORT_XREPORT")))
        return;
    const int terminal = Selected();
    if (terminal == 0)
        return;
    if (const int report = mdlPOSTerminal::GenerateXReport(terminal); report > 0) {
        frmPOSXReport view(this);
        view.ShowReport(report);
    }
}

// The terminal's newest Z report, the day close's or the cashier's, as the menu's Z view reads them.
void frmPOSTerminal::ZReport()
{
    if (!PermittedAtCounter(QStringLiteral("POSREPORT_ZREPORT")))
        return;
    const int terminal = Selected();
    if (terminal == 0)
        return;
    const int report = mdlPOSReportView::LatestTerminalReport(terminal, mdlPOSReportView::ZReportTypes());
    if (report <= 0) {
        Tell(QStringLiteral("No Z report for this terminal yet."));
        return;
    }
    frmPOSZReport view(this);
    view.ShowReport(report);
}
