/*
 * Sets up a bare window with a title and size that Qt deletes on close.
 */
#include "frmLogin.h"
#include "widgets/Twips.h"

frmLogin::frmLogin(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VORN - Login"));
    resize(Twips::ToPx(14400), Twips::ToPx(9600));
}
