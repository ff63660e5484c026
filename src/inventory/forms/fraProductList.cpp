/*
 * Builds a group box that pairs a searchable product list with a picture area. Typing or Refresh
 * refills the list through LoadProductList, and a click passes through ChooseRow, which sends out
 * the product id kept in the row. The picture side rests on two strings: the hidden txtImagePath,
 * which StoredPicture returns, and m_newFile, which names a file just browsed for.
 * ShowStoredPicture resets both for a newly shown product, BrowseImage points both at the chosen
 * file and ClearImage empties both.
 */
#include "fraProductList.h"
#include "core/base/MsgBox.h"
#include "core/db/Currency.h"
#include "inventory/mdlProductMaster.h"
#include "inventory/mdlProductPicture.h"
#include "widgets/FileDialogs.h"
#include "widgets/FormLook.h"
#include "widgets/GuardedForm.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include "widgets/TypingPause.h"
#include <QHBoxLayout>
#include <QImageReader>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* kProductListCaption = "Product List - click a row to edit";
// A twip is 1/1440 inch, so 1800 twips are 1.25 inches, or 120 pixels at 96 dpi.
constexpr int kProductPictureTwips = 1800;

} // namespace

fraProductList::fraProductList(QWidget* parent) : QGroupBox(QString::fromLatin1(kProductListCaption), parent)
{
    setObjectName(QStringLiteral("fraProductList"));
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    txtListSearch = NamedControls::MakeTextBox(this, "txtListSearch");
    NamedControls::AddLabelledField(search, this, "lblListSearch", QStringLiteral("Search:"), txtListSearch, 1);
    QPushButton* cmdListRefresh = NamedControls::MakeButton(this, "cmdListRefresh", QStringLiteral("Refresh"));
    search->addWidget(cmdListRefresh);
    layout->addLayout(search);
    lvProductList = GuardedForm::MakeReportList(this, "lvProductList",
                                                {{QStringLiteral("Code"), 1800},
                                                 {QStringLiteral("Name"), 3800},
                                                 {QStringLiteral("Category"), 2000},
                                                 {QStringLiteral("Sales Price"), 1500}});
    layout->addWidget(lvProductList, 1);

    auto* picture = new QHBoxLayout;
    picProductImage = NamedControls::MakeNamed<QLabel>(this, "picProductImage");
    picProductImage->setFixedSize(Twips::ToPx(kProductPictureTwips), Twips::ToPx(kProductPictureTwips));
    picProductImage->setFrameShape(QFrame::Box);
    picProductImage->setAlignment(Qt::AlignCenter);
    picture->addWidget(picProductImage);
    auto* pictureButtons = new QVBoxLayout;
    QPushButton* cmdBrowseImage = NamedControls::MakeButton(this, "cmdBrowseImage", QStringLiteral("Browse..."));
    QPushButton* cmdClearImage = NamedControls::MakeButton(this, "cmdClearImage", QStringLiteral("Clear"));
    pictureButtons->addWidget(cmdBrowseImage);
    pictureButtons->addWidget(cmdClearImage);
    pictureButtons->addStretch(1);
    picture->addLayout(pictureButtons);
    picture->addStretch(1);
    layout->addLayout(picture);
    // Holds the stored path; never shown, so no path can be typed.
    txtImagePath = NamedControls::MakeTextBox(this, "txtImagePath");
    txtImagePath->hide();

    FormLook::InstallFocusHighlight(txtListSearch);
    // The text handed over is ignored because LoadProductList reads the box itself, so typing and
    // Refresh run the same search. Nothing is loaded by this constructor; the list stays empty
    // until LoadProductList is called.
    TypingPause::SearchWhenPaused(txtListSearch, [this](const QString&) { LoadProductList(); });
    connect(cmdListRefresh, &QPushButton::clicked, this, [this] { LoadProductList(); });
    connect(lvProductList, &QTreeWidget::itemClicked, this, [this] { ChooseRow(); });
    connect(lvProductList, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseRow(); });
    connect(cmdBrowseImage, &QPushButton::clicked, this, [this] { BrowseImage(); });
    connect(cmdClearImage, &QPushButton::clicked, this, [this] { ClearImage(); });
}

void fraProductList::LoadProductList()
{
    // Emptied before the query, so a failed read leaves a blank list under the error title and not
    // rows from an earlier search.
    lvProductList->clear();
    QString error;
    const std::optional<db::Recordset> rs = mdlProductMaster::ListProducts(txtListSearch->text(), &error);
    if (!rs) {
        setTitle(QStringLiteral("Product List - load error: ") + error);
        return;
    }
    QList<QTreeWidgetItem*> items;
    // The loop walks a copy because rs is const and MoveNext changes the cursor.
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        auto* item = new QTreeWidgetItem(
            QStringList{r.Text(QStringLiteral("ProductCode")), r.Text(QStringLiteral("ProductName")),
                        r.Text(QStringLiteral("Category")),
                        Currency::FromVariant(r.Value(QStringLiteral("SalesPrice"))).Format()});
        // The id travels in column 0 under UserRole, where ChooseRow looks for it; it has no
        // column of its own.
        item->setData(0, Qt::UserRole, r.Int(QStringLiteral("ProductID")));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    lvProductList->addTopLevelItems(items);
    // The title doubles as the status line, so a good load also replaces an earlier error. With 12
    // rows it ends in "(12 shown)".
    setTitle(QStringLiteral("%1   (%2 shown)").arg(QLatin1String(kProductListCaption)).arg(items.size()));
}

void fraProductList::ChooseRow()
{
    const QTreeWidgetItem* row = lvProductList->currentItem();
    // No current row gives 0, and so does a row without an id; neither is sent out.
    const int id = row ? row->data(0, Qt::UserRole).toInt() : 0;
    if (id > 0)
        emit productChosen(id);
}

void fraProductList::OfferPictureChange(bool offered)
{
    // The buttons are found by the object names set in the constructor, so a name changed there
    // must be changed here too, or findChild returns null.
    for (const char* name : {"cmdBrowseImage", "cmdClearImage"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setVisible(offered);
}

void fraProductList::ShowStoredPicture(const QString& storedPath)
{
    // A file browsed for under the previous product must not be carried into the save of this one.
    m_newFile.clear();
    // The path is kept even when no picture can be shown for it, so StoredPicture hands back what
    // was passed in.
    txtImagePath->setText(storedPath);
    const QString file = mdlProductPicture::ResolveStoredPath(storedPath);
    const QPixmap pixmap = file.isEmpty() ? QPixmap() : QPixmap(file);
    // Scaling keeps the proportions: a 400 x 200 image in a 120 x 120 label becomes 120 x 60. A
    // null pixmap skips the scaling and blanks the label.
    picProductImage->setPixmap(pixmap.isNull() ? QPixmap()
                                               : pixmap.scaled(picProductImage->size(), Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation));
}

QString fraProductList::StoredPicture() const
{
    return txtImagePath->text();
}

void fraProductList::BrowseImage()
{
    const QString file = FileDialogs::BrowseForFile(
        this, QStringLiteral("Image files|*.jpg;*.jpeg;*.png;*.bmp;*.gif|All files|*.*"));
    // Cancelling the dialog leaves the picture and both paths as they were.
    if (file.isEmpty())
        return;
    // The file is decoded before any field changes, and the reader is kept because its errorString
    // explains a failure.
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        MsgBox(QStringLiteral("Could not load image: ") + reader.errorString(), MsgButtons::OK, MsgIcon::Exclamation);
        ClearImage();
        return;
    }
    txtImagePath->setText(file);
    m_newFile = file;
    picProductImage->setPixmap(QPixmap::fromImage(image).scaled(picProductImage->size(), Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation));
}

void fraProductList::ClearImage()
{
    m_newFile.clear();
    txtImagePath->clear();
    picProductImage->setPixmap(QPixmap());
}
