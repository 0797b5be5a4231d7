#pragma once
// What the project settings rules need of the main window: the project's display size text, the modified
// flag, the code history backup, the code editors' highlighters and the resource panel. The main window
// implements it; without one the rules skip these effects.
#include <QString>
#include <cstdint>

class IProjectSettingsHost {
public:
    virtual ~IProjectSettingsHost() = default;
    // The size read from the project ("320x240"), empty when none.
    virtual QString ProjectDimensions() const = 0;
    virtual void SetModified() = 0;
    // Moves the project's code history aside after a compiler or board change.
    virtual void BackupCodeHistory() = 0;
    // The generated-code editors and the user-code editor take the highlighter of the language (1 C,
    // 2 Pascal, 3 Basic).
    virtual void SetEditorsLanguage(uint8_t language) = 0;
    // The open project's file (empty when none).
    virtual QString ProjectFileName() const = 0;
    // The main window's resource panel and its "Locate resource file" button.
    virtual bool ResourcePanelShown() const = 0;
    virtual void ShowResourcePanel(bool shown) = 0;
    virtual void EnableLocateResource(bool enabled) = 0;
};
