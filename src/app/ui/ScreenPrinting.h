#pragma once
// Printing a screen: its picture centred on the page, as large as fits, proportional.
#include <QImage>
#include <QString>

class QPrinter;
class QWidget;

// Draws the picture on the printer's page.
void PaintScreenPage(QPrinter& printer, const QImage& image);
// The print dialog, then the page; false when cancelled.
bool PrintScreen(QWidget* parent, const QImage& image, const QString& title);
// The print preview of the page.
void ShowScreenPrintPreview(QWidget* parent, const QImage& image, const QString& title);
