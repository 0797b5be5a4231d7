/*
 * Fits one picture to a printer page and draws it, with PaintScreenPage shared by direct printing
 * and the preview so that both give the same layout. The print dialog sets up the printer before
 * anything is painted, while the preview calls back whenever it needs the page.
 */
#include "app/ui/ScreenPrinting.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

void PaintScreenPage(QPrinter& printer, const QImage& image)
{
    QPainter painter(&printer);
    if (!painter.isActive() || image.isNull())
        return;
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    // Halving the leftover space centres the picture: an 800x480 image on a 4000x6000 page scales
    // to 4000x2400 and starts 1800 below the top.
    const QRect target(page.x() + (page.width() - size.width()) / 2, page.y() + (page.height() - size.height()) / 2,
                       size.width(), size.height());
    painter.drawImage(target, image);
}

bool PrintScreen(QWidget* parent, const QImage& image, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PaintScreenPage(printer, image);
    return true;
}

void ShowScreenPrintPreview(QWidget* parent, const QImage& image, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&image](QPrinter* p) { PaintScreenPage(*p, image); });
    dialog.exec();
}
