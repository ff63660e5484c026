/*
 * Sets up two products and lets tests swap registered forms for stubs, so a product view can be
 * tested without its real editors. A stubbed editor notes the product it was handed in a shared
 * list and closes itself, while a stubbed search accepts with a fixed product. The factories that
 * were replaced are kept by form name and put back in TearDown.
 */
#include "ProductViewFixture.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// Static because the stub editors are made by a factory that knows no fixture; SetUp empties it
// for each test.
QList<ProductViewTest::Handed> ProductViewTest::handed;

namespace {

// Reads what it was handed once it is shown, then closes.
class RecordingEditor : public QDialog {
public:
    explicit RecordingEditor(QString form) : m_form(std::move(form)) {}

protected:
    // The properties are read on showing, not in the constructor, because the opener can set them
    // only after the factory has returned. The reject waits for the event loop, so a modal run has
    // begun by the time it is ended.
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        ProductViewTest::handed.append(
            {m_form, property("mProductID").toInt(), property("mProductName").toString()});
        QTimer::singleShot(0, this, &QDialog::reject);
    }

private:
    QString m_form;
};

} // namespace

void ProductViewTest::SetUp()
{
    CatalogTest::SetUp();
    listName = "lvData";
    handed.clear();
    cola = AddProduct(QStringLiteral("BEV-1"), QStringLiteral("COLA"), QStringLiteral("DRINKS"));
    soap = AddProduct(QStringLiteral("HOM-1"), QStringLiteral("SOAP"), QStringLiteral("HOME"));
}

void ProductViewTest::TearDown()
{
    for (auto it = m_replaced.cbegin(); it != m_replaced.cend(); ++it)
        FormRegistry::RegisterForm(it.key(), it.value());
    // The product left by OpenInfo sits in state that outlives the test, so it is removed.
    FormRegistry::State(QStringLiteral("frmProductInfo")).remove(QStringLiteral("mProductID"));
    CatalogTest::TearDown();
}

void ProductViewTest::StubEditor(const char* formName)
{
    const QString name = QString::fromLatin1(formName);
    const auto previous = FormRegistry::RegisterForm(name, [name] { return new RecordingEditor(name); });
    // Only the first factory replaced is kept. If a test stubs the same form twice, the second
    // call gets the first stub back as the previous one, and storing that would leave a stub
    // registered after the test.
    if (!m_replaced.contains(name))
        m_replaced.insert(name, previous);
}

void ProductViewTest::StubProductSearch(int productId, const QString& code, const QString& name)
{
    // Captured by value, since the factory runs after this function has returned.
    const auto previous = FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), [=] {
        auto* dialog = new QDialog;
        dialog->setProperty("SelectedID", productId);
        dialog->setProperty("SelectedCode", code);
        dialog->setProperty("SelectedName", name);
        QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
        return dialog;
    });
    if (!m_replaced.contains(QStringLiteral("frmProductSearch")))
        m_replaced.insert(QStringLiteral("frmProductSearch"), previous);
}

QWidget* ProductViewTest::ShowEditor(const char* formName, int productId, const QString& productName)
{
    delete form.data();
    form = FormRegistry::CreateForm(QString::fromLatin1(formName));
    EXPECT_NE(form.data(), nullptr) << formName;
    if (!form)
        return nullptr;
    form->setProperty("mProductID", productId);
    form->setProperty("mProductName", productName);
    form->resize(1200, 800);
    form->show();
    return form.data();
}

// Call this before the step that opens the dialog, because a modal dialog blocks that step. The
// timer looks every 10 ms for an active modal whose object name matches and passes over others.
void ProductViewTest::WhenFormShown(const char* formName, std::function<void(QWidget* dialog)> steps)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name = QString::fromLatin1(formName), steps = std::move(steps)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != name)
            return;
        // Stopped before the steps run, since they may process events and a further tick would run
        // them twice.
        timer->stop();
        timer->deleteLater();
        steps(dialog);
    });
    timer->start(10);
}

// A tenantId of 0 means the fixture's own tenant. The name is the code with an S added, so "BOX"
// is stored as "BOXS".
int ProductViewTest::AddUom(int productId, const char* code, const char* factor, bool isBase, bool active, int tenantId)
{
    return Insert("INSERT INTO tbl_ProductUOM (TenantID, ProductID, UOMCode, UOMName, ConversionFactor, IsBase, "
                  "IsActive) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {tenantId ? tenantId : tenant, productId, QString::fromLatin1(code), QString::fromLatin1(code) + "S",
                   QString::fromLatin1(factor), isBase ? 1 : 0, active ? 1 : 0},
                  "ProductUOMID");
}

void ProductViewTest::AddBatch(int productId, const QString& code, const QString& expiry, const char* unitCost)
{
    // An empty expiry is stored as NULL, that is, a batch without an expiry date.
    Exec("INSERT INTO tbl_Batch (TenantID, ProductID, BatchCode, ExpiryDate, UnitCost) VALUES (?, ?, ?, ?, ?)",
         {tenant, productId, code, expiry.isEmpty() ? QVariant() : QVariant(expiry), QString::fromLatin1(unitCost)});
}

void ProductViewTest::AddStockRow(int productId, int branchId, const char* onHand, const char* reserved,
                                  const QString& batchCode)
{
    Exec("INSERT INTO tbl_Stock (TenantID, BranchID, ProductID, BatchCode, QuantityOnHand, QuantityReserved, "
         "QuantityAvailable) VALUES (?, ?, ?, ?, ?, ?, ?)",
         {tenant, branchId, productId, batchCode.isEmpty() ? QVariant() : QVariant(batchCode), QString::fromLatin1(onHand),
          QString::fromLatin1(reserved), QString::fromLatin1(onHand)});
}

QWidget* ProductViewTest::OpenInfo(int productId)
{
    // The product goes in through the form's shared state and must be there before the form is
    // opened by name.
    FormRegistry::State(QStringLiteral("frmProductInfo")).insert(QStringLiteral("mProductID"), productId);
    return OpenByName(QStringLiteral("PRODUCT_INFO"));
}

QString ProductViewTest::RowCount() const
{
    auto* label = Control<QLabel>("lblRowCount");
    // A missing label gives an empty text instead of a crash.
    return label ? label->text() : QString();
}
