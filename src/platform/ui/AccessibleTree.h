#pragma once
// What assistive technology sees of a window: only what the user can see. A container marked here lists its
// shown children only; a tab widget's page that is not shown is taken out of the tab bar and kept aside (its
// caption and place kept) instead of being hidden in it.
#include <QString>

class QTabWidget;
class QWidget;

// The container lists only the children that are not hidden (a hidden field, a mirror edit). Works for plain
// widgets, frames, group boxes and dialogs.
void ListShownChildrenOnly(QWidget& container);

// Adds a page at the end of the tab widget; SetPageShown takes it out and brings it back at this place.
int AddPage(QTabWidget& tabs, QWidget* page, const QString& caption);
// Shows the page at its place among the shown pages, or takes it out of the tabs (kept, not deleted).
void SetPageShown(QTabWidget& tabs, QWidget* page, bool shown);
