#pragma once
// Our own pictures of the editing commands, drawn at run time for the "Edit" and "Align and Distribute" tool
// bars (by the command's action name: "actUndo", "actAlignLeft", ...).
#include <QIcon>
#include <QString>

// The picture of an editing command; a null icon for a name that has none (the tool bar then shows the text).
QIcon EditCommandImage(const QString& actionName);
