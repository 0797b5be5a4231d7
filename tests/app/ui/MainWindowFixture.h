#pragma once
// A main window test's surroundings: a program folder of its own with the settings (no tips at start-up) and the
// controller catalogue, a private runtime folder for the single-instance socket, the program version and scripted
// dialogs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/Splash.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

class TMainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        FPreviousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", FRuntime.path().toLocal8Bit());
        FFolder.WriteFile(QStringLiteral("Settings.ini"), "[Settings]\r\nShowTipsOnStartup=0\r\n");
        FFolder.WriteFile(QStringLiteral("Board Defs/Controllers.xml"),
                          ReadAll(FixturePath(QStringLiteral("../../resources/program/Board Defs/Controllers.xml"))));
        FreeProgramSettings();
        ProgramVersionText() = QStringLiteral("3.9.0");
    }
    void TearDown() override
    {
        FreeProgramSettings();
        ProgramVersionText().clear();
        qputenv("XDG_RUNTIME_DIR", FPreviousRuntime);
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QTemporaryDir FRuntime;
    QByteArray FPreviousRuntime;
    TTempProgramFolder FFolder;
    TScriptedDialogs FDialogs;
    TDialogsScope FScope{&FDialogs};
};
