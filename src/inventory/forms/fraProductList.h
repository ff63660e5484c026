#pragma once
// The product master's list of the tenant's active products, narrowed as the search box
// changes, and the product's picture with Browse and Clear. A clicked row is offered to
// the form through `productChosen`.
#include <QGroupBox>

class QLabel;
class QLineEdit;
class QTreeWidget;

class fraProductList : public QGroupBox {
    Q_OBJECT
public:
    explicit fraProductList(QWidget* parent = nullptr);

    void LoadProductList();

    // The stored picture path of the loaded product ("" for none); shows the picture
    // when the path leads to a readable file of the tenant's picture folder.
    void ShowStoredPicture(const QString& storedPath);
    QString StoredPicture() const;
    // A file chosen with Browse since, to be copied in at the next save.
    QString NewPictureFile() const { return m_newFile; }
    // Browse and Clear change what a save stores: shown only where the screen offers a save.
    void OfferPictureChange(bool offered);

signals:
    void productChosen(int productID);

private:
    void BrowseImage();
    void ClearImage();
    void ChooseRow();

    QLineEdit* txtListSearch = nullptr;
    QTreeWidget* lvProductList = nullptr;
    QLabel* picProductImage = nullptr;
    QLineEdit* txtImagePath = nullptr;
    QString m_newFile;
};
