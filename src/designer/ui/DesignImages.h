#pragma once
// Our own pictures of the designer's panels, drawn at run time: the 28 palette images (by their names) and
// the layers panel's images.
#include <QIcon>
#include <QString>

// A palette image by its name ("label", "Rounded Button", ..., "EveNumber"); a plain tile for another name.
QIcon PaletteImage(const QString& name);
// "LayerVisible16", "LayerUnvisible16", "lock-icon", "lock-off-icon", "page-add-icon", "Full-Trash-icon".
QIcon LayerImage(const QString& name);
