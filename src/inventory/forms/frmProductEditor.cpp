#include "frmProductEditor.h"
#include "inventory/forms/ProductPick.h"
#include "widgets/FormLook.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QColor kEditorHeaderBlue(0, 51, 102);
const QColor kEditorProductBand(230, 251, 255);

} // namespace

frmProductEditor::frmProductEditor(const Setup& setup, QWidget* parent) : QDialog(parent), m_setup(setup)
{
    using namespace NamedControls;
    setObjectName(QString::fromLatin1(setup.formName));
    setWindowTitle(setup.caption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    QFrame* band = HeaderBand::Make(this, setup.title, setup.subtitle, {kEditorHeaderBlue, Qt::white, QColor(176, 224, 255)});
    if (setup.subtitle.isEmpty())
        band->findChild<QLabel*>(QStringLiteral("lblSub"))->hide();
    layout->addWidget(band);

    auto* fraProduct = MakeNamed<QFrame>(this, "fraProduct");
    HeaderBand::Fill(fraProduct, kEditorProductBand);
    m_header = MakeLabel(fraProduct, setup.headerShowsId ? "lblProductInfo" : "lblProductName",
                         QStringLiteral("(no product loaded)"), 0, true);
    auto* cmdChangeProduct = MakeButton(fraProduct, "cmdChangeProduct", QStringLiteral("Change Product (F9)"));
    auto* productRow = new QHBoxLayout(fraProduct);
    productRow->addWidget(m_header, 1);
    productRow->addWidget(cmdChangeProduct);
    layout->addWidget(fraProduct);
    m_page = new QVBoxLayout;
    layout->addLayout(m_page, 1);
    connect(cmdChangeProduct, &QPushButton::clicked, this, &frmProductEditor::ChangeProduct);

    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        switch (e->key()) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_F1:
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), m_setup.helpTopic);
            return true;
        case Qt::Key_F9:
            ChangeProduct();
            return true;
        default:
            break;
        }
        return HandleKey(e) || InputHelpers::UpperCaseKeyPress(this, e);
    });
}

bool frmProductEditor::HandleKey(QKeyEvent*)
{
    return false;
}

void frmProductEditor::ProductChanged() {}

bool frmProductEditor::HandleEntryKeys(QKeyEvent* event, const QTreeWidget* list, const std::function<void()>& save,
                                       const std::function<void()>& remove)
{
    const bool ctrlS = event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier;
    if (event->key() == Qt::Key_F4 || ctrlS) {
        save();
        return true;
    }
    if (event->key() == Qt::Key_F5) {
        LoadList();
        return true;
    }
    if (event->key() == Qt::Key_Delete && list->currentItem()) {
        remove();
        return true;
    }
    return InputHelpers::HandleEnterAsTab(this, event);
}

void frmProductEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    FormLook::ApplyFormStyle(this);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        FormLook::InstallFocusHighlight(box);
    if (m_setup.closesWithoutProduct && mProductID <= 0) {
        FormPrompts::Warn(QStringLiteral("No product selected."));
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    m_header->setText(QStringLiteral("Product: ") + mProductName
                      + (m_setup.headerShowsId ? QStringLiteral(" (ID %1)").arg(mProductID) : QString()));
    LoadList();
    InputHelpers::FocusFirstControl(this);
}

void frmProductEditor::ChangeProduct()
{
    QString caption;
    const int productId = ProductPick::PickProductCaption(&caption);
    if (productId <= 0)
        return;
    mProductID = productId;
    mProductName = caption;
    m_header->setText(caption);
    ProductChanged();
    LoadList();
    InputHelpers::FocusFirstControl(this);
}
