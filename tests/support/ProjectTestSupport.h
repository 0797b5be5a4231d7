#pragma once
// Set-up shared by the tests of the project document and the application core.
#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "project_settings/ProjectSettings.h"
#include "support/TestSupport.h"

// A temporary program folder (with the shipped controller catalogue, as every installation has it) and
// scripted dialogs for the length of each test.
struct TDialogsTest : ::testing::Test {
    TTempProgramFolder Folder;
    const bool CatalogueCopied = [this] {
        Folder.WriteFile(QStringLiteral("Board Defs/Controllers.xml"),
                         ReadAll(FixturePath(QStringLiteral("../../resources/program/Board Defs/Controllers.xml"))));
        return true;
    }();
    TScriptedDialogs Dialogs;
    TDialogsScope Scope{&Dialogs};
};

// Offers the display sizes and selects "480x272" (which must be among them), with its page size.
inline void Select480x272(TProjectSettings& settings, const QStringList& sizes = {QStringLiteral("480x272")})
{
    settings.SizeCB.SetItems(sizes);
    settings.SizeCB.SetItemIndex(static_cast<int>(sizes.indexOf(QStringLiteral("480x272"))));
    settings.SetPageWidth(480);
    settings.SetPageHeight(272);
}
