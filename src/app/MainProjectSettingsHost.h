#pragma once
// The main window's side of the project settings rules: the project's size text and modified flag from the
// main state, the code history backup on the project's code folder, and view hooks for the code editors'
// highlighters and the resource panel (set by the main window; tests record them).
#include "project_settings/ProjectSettingsHost.h"

#include <functional>

class TMainState;

class TMainProjectSettingsHost : public IProjectSettingsHost {
public:
    explicit TMainProjectSettingsHost(TMainState& state) : FState(state) {}

    std::function<void(uint8_t language)> OnEditorsLanguage;
    std::function<bool()> OnResourcePanelShown;
    std::function<void(bool shown)> OnShowResourcePanel;
    std::function<void(bool enabled)> OnEnableLocateResource;

    QString ProjectDimensions() const override;
    void SetModified() override;
    // Only for a project that is open and not being read: reading a project moves nothing aside.
    void BackupCodeHistory() override;
    void SetEditorsLanguage(uint8_t language) override;
    QString ProjectFileName() const override;
    bool ResourcePanelShown() const override;
    void ShowResourcePanel(bool shown) override;
    void EnableLocateResource(bool enabled) override;
    // After a generation: while the resource panel is shown, its button is enabled exactly when the generated
    // resource file exists in the output folder.
    void UpdateLocateResource(const QString& outputFolder);

private:
    TMainState& FState;
};
