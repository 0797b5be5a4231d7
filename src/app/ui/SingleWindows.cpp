/*
 * Builds a plain dialog that shows its caption as title and as label; the Close button has the
 * reject role, so pressing it hides the window.
 */
#include "app/ui/SingleWindows.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TSingleWindow::TSingleWindow(const QString& formName, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(caption, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

