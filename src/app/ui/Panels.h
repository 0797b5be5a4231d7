#pragma once
// The forms docked in the main window's panels (the design surface, palette and layers panel are the
// designer's own; the code windows and the file compare list are the editor's).
#include <QWidget>

#include "designer/ToolsPalette.h"
#include "designer/ui/DisplayForm.h"
#include "designer/ui/LayerSelector.h"
#include "designer/ui/ToolsForm.h"
#include "editor/ui/CompareListForm.h"
#include "editor/ui/GeneratedCodeForm.h"
#include "editor/ui/UserCodeForm.h"
#include "platform/Settings.h"
#include "designer/ui/InspectorWindow.h"
#include "app/ui/WelcomeForm.h"

