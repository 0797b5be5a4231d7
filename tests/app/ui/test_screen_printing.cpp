/*
 * Paints a solid blue 480 by 272 image into a temporary PDF and expects more than 500 bytes on
 * disk, so a missing file fails.
 */
#include "app/ui/ScreenPrinting.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ScreenPrinting, PaintsTheScreenOnAPage)
{
    QTemporaryDir dir;
    QImage image(480, 272, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("screen.pdf"));
    PaintScreenPage(printer, image);
    EXPECT_GT(QFileInfo(dir.filePath("screen.pdf")).size(), 500);
}
