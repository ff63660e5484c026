/*
 * Shows a text report on whether inventory documents reach the ledger and runs three repairs, each
 * followed by a new report. The constructor builds the buttons from one table, has OfferRepairs
 * hide those the user has no right to, and runs the first report once the user is admitted. The
 * checking, posting and wording lie in mdlInventoryGLDiag; the form adds the cursor, the questions
 * and the messages.
 */
#include "frmInventoryGLDiag.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/LookOnlyNote.h"
#include "widgets/NamedControls.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

using namespace NamedControls;

namespace {

VORN_REGISTER_FORM(frmInventoryGLDiag);

// The busy cursor while a call runs.
template <typename Call>
auto WithBusyCursor(Call call)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The call must return a value, since a void result cannot be held here. The cursor is back
    // before the caller sees the result, so a message box it opens has the normal one.
    auto result = call();
    QApplication::restoreOverrideCursor();
    return result;
}

} // namespace

frmInventoryGLDiag::frmInventoryGLDiag(QWidget* parent)
    : GuardedForm(QStringLiteral("frmInventoryGLDiag"), QStringLiteral("Inventory <-> Accounts GL Diagnostic"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QStringLiteral("Inventory <-> Accounts GL Diagnostic"),
                                       QStringLiteral("Run a diagnostic to verify Inventory transactions are reaching "
                                                      "the General Ledger. Backfill missing entries safely."),
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    auto* buttons = new QHBoxLayout;
    // The order is fixed: the buttons are reached below by their place in this table, 0 for the
    // diagnostic, 1 to 3 for the repairs and 4 for Close. A new entry in the middle moves the
    // numbers after it.
    const std::pair<const char*, QString> captions[] = {
        {"cmdDiagnose", QStringLiteral("Run Diagnostic (F5)")},
        {"cmdEnsureAccounts", QStringLiteral("Ensure Inventory Accounts")},
        {"cmdBackfillSI", QStringLiteral("Backfill Posted Sales Invoices")},
        {"cmdBackfillGRN", QStringLiteral("Backfill Posted GRNs")},
        {"cmdClose", QStringLiteral("Close (Esc)")}};
    QList<QPushButton*> made;
    for (const auto& [name, caption] : captions) {
        made << MakeButton(fraMain, name, caption);
        buttons->addWidget(made.last());
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Called between the button row and the report box, so that a note, if there is one, stands
    // between them.
    OfferRepairs({made[1], made[2], made[3]}, layout);
    txtReport = MakeNamed<QPlainTextEdit>(fraMain, "txtReport");
    txtReport->setReadOnly(true);
    txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    HeaderBand::Fill(txtReport, Qt::white);
    layout->addWidget(txtReport, 1);

    connect(made[0], &QPushButton::clicked, this, &frmInventoryGLDiag::RunDiagnostic);
    connect(made[1], &QPushButton::clicked, this, &frmInventoryGLDiag::EnsureAccounts);
    connect(made[2], &QPushButton::clicked, this, [this] { Backfill(mdlInventoryGLDiag::Kind::SalesInvoices); });
    connect(made[3], &QPushButton::clicked, this, [this] { Backfill(mdlInventoryGLDiag::Kind::Grns); });
    connect(made[4], &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5)
            RunDiagnostic();
        else if (e->key() == Qt::Key_F1)
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("GL_DIAG"));
        else
            return false;
        return true;
    });
    // Repairs are hidden before this point, so a refused user sees the bare screen without a
    // report.
    if (Admit(QStringLiteral("REPORTS_VIEW")))
        RunDiagnostic();
}

// A repair is offered to a role holding its right; one that may do none reads the report as a look only.
void frmInventoryGLDiag::OfferRepairs(const QList<QPushButton*>& repairs, QVBoxLayout* layout)
{
    using mdlInventoryGLDiag::Kind;
    // Runs parallel to the repairs passed in: accounts, sales invoices, GRNs. A fourth button
    // needs a fourth right here, or the loop reads past the end.
    const QString rights[] = {mdlInventoryGLDiag::AccountsRight(), mdlInventoryGLDiag::RightOf(Kind::SalesInvoices),
                              mdlInventoryGLDiag::RightOf(Kind::Grns)};
    QStringList missing;
    for (int i = 0; i < repairs.size(); ++i) {
        if (mdlPermission::IsActionAllowed(rights[i]))
            continue;
        repairs[i]->hide();
        missing << mdlPermission::MissingRightAndWhoMay(repairs[i]->text(), rights[i]);
    }
    // The note comes only when all three repairs are hidden. With one or two missing, the buttons
    // are simply not there and nothing is said.
    if (missing.size() == repairs.size())
        layout->addWidget(LookOnlyNote::Make(this, missing.join(u' ')));
}

void frmInventoryGLDiag::RunDiagnostic()
{
    txtReport->setPlainText(WithBusyCursor([] { return mdlInventoryGLDiag::Report(); }));
}

// The message is shown whatever it says, and the report is then made anew, so it includes accounts
// this call has added.
void frmInventoryGLDiag::EnsureAccounts()
{
    const QString message = WithBusyCursor([] { return mdlInventoryGLDiag::EnsureAccounts(); });
    MsgBox(message, MsgButtons::OK, MsgIcon::Information);
    RunDiagnostic();
}

void frmInventoryGLDiag::Backfill(mdlInventoryGLDiag::Kind kind)
{
    // The question is asked from inside the call through this callback, which returns true on Yes
    // alone.
    const mdlInventoryGLDiag::Outcome outcome = mdlInventoryGLDiag::Backfill(kind, [](const auto& texts) {
        return MsgBox(texts.question, MsgButtons::YesNo, MsgIcon::Question, texts.title) == MsgResult::Yes;
    });
    // A refusal ends it with its own message; the report on the screen still holds, so it is not
    // rerun.
    if (!outcome.refusal.isEmpty()) {
        MsgBox(outcome.refusal, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Not refused and not run: nothing changed, so nothing is told.
    if (!outcome.run)
        return;
    // An error does not end the method: the count is still told after it and the report rerun, as
    // a run may bring both.
    if (!outcome.error.isEmpty())
        MsgBox(outcome.error, MsgButtons::OK, MsgIcon::Exclamation);
    MsgBox(QString::number(outcome.count) + mdlInventoryGLDiag::TextsOf(kind).result, MsgButtons::OK,
           MsgIcon::Information);
    RunDiagnostic();
}
