/*
 * Pushes a wait cursor when constructed and pops that one when destroyed, so nested objects each
 * undo their own.
 */
#include "editor/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

TBusyCursor::TBusyCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        FSet = true;
    }
}

TBusyCursor::~TBusyCursor()
{
    if (FSet)
        QGuiApplication::restoreOverrideCursor();
}
