// The main window's inspector commands: the colour dialog of the colour items, Extern Memory, and the idle
// check that lets the user-code panel notice an events-code file changed outside the program.
#include "app/ui/MainWindow.h"

#include "app/ui/ProjectSettingsWindow.h"
#include "app/ui/SingleWindows.h"

#include "platform/diagram/Canvas.h"

#include <QColorDialog>
#include <QDockWidget>

void TfrmMain::CreateInspectorActions()
{
    actExternMemory = new QAction(QStringLiteral("Extern Memory"), this);
    actExternMemory->setObjectName(QStringLiteral("actExternMemory"));
    actExternMemory->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10));
    connect(actExternMemory, &QAction::triggered, this, [this] { Inspector.actExternMemoryExecute(); });
}

void TfrmMain::WireInspector()
{
    Inspector.ChooseColor = [this](TColor& colour) {
        // The stored colour is 0x00BBGGRR.
        const QColor start = ToQColor(colour);
        const QColor chosen = QColorDialog::getColor(start, this, QStringLiteral("Color"));
        if (!chosen.isValid())
            return false;
        colour = TColor(chosen.red()) | (TColor(chosen.green()) << 8) | (TColor(chosen.blue()) << 16);
        return true;
    };
    Inspector.ShowProjectSettingsOnResources = [this] {
        if (!frmOptions)
            return;
        // "Externally" is chosen already; the window shows it with the rest of the settings.
        frmOptions->Execute();
        UpdateProjectActions();
        UpdateViewActions();
    };
    // The user code comes forward after a double click or Enter on an events page.
    Inspector.EventPages.Switch2UserCode = [this] { GiveKeysTo(UserCodePanel); };
    // The idle update (with the project actions) checks the events-code file through the inspector.
    Inspector.CheckUserCodeFileChanged = [this] { CheckUserCodeFileChanged(); };
}
