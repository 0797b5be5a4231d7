/*
 * Gives the settings tests a ready store, built from fixture files copied into a temporary program
 * folder. SetUp runs Make, which writes the files, attaches the recording host, initializes the
 * store and then empties the dialog list, so a test sees just the dialogs its own steps raise. A
 * test then drives the store through SelectBoard, SelectCompiler and F, and reads the outcome from
 * the store, from Host or through Messages.
 */
#pragma once
// A program folder with the rules' catalogue and boards, the fixture compilers, scripted dialogs and a store
// whose main-window side is recorded.
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "project_settings/ProjectSettings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Plays the main window: questions are answered from fields a test can set beforehand, commands
// are counted or appended in call order.
struct TRecordingHost : IProjectSettingsHost {
    QString Dimensions;
    int ModifiedCount = 0;
    int Backups = 0;
    std::vector<int> Languages;
    QString ProjectFile;
    bool PanelShown = true;
    std::vector<bool> PanelChanges;
    std::vector<bool> LocateChanges;

    QString ProjectDimensions() const override { return Dimensions; }
    void SetModified() override { ++ModifiedCount; }
    void BackupCodeHistory() override { ++Backups; }
    void SetEditorsLanguage(uint8_t language) override { Languages.push_back(language); }
    QString ProjectFileName() const override { return ProjectFile; }
    bool ResourcePanelShown() const override { return PanelShown; }
    // Sets PanelShown as well as the log, so a later ResourcePanelShown answers with the new
    // state. A repeated value is logged again.
    void ShowResourcePanel(bool shown) override
    {
        PanelShown = shown;
        PanelChanges.push_back(shown);
    }
    void EnableLocateResource(bool enabled) override { LocateChanges.push_back(enabled); }
};

class RulesTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order: the store goes first, while the host it points to,
    // the dialogs and the folder still exist.
    TTempProgramFolder Home;
    TScriptedDialogs Shown;
    TDialogsScope Scope{&Shown};
    TRecordingHost Host;
    std::unique_ptr<TProjectSettings> Store;

    // withCatalogue false: the board folder holds the boards only.
    void Make(bool withCatalogue = true)
    {
        const QDir rules(FixturePath("project_settings/rules"));
        for (const QString& file : rules.entryList(QDir::Files))
            if (withCatalogue || file != QLatin1String("Controllers.xml"))
                Home.WriteFile("Board Defs/" + file, ReadAll(rules.filePath(file)));
        QByteArray ini = ReadAll(FixturePath("project_settings/Registry.ini"));
        ini.replace("%FIXTURES%", FixturePath("").toUtf8());
        Home.WriteFile("Registry.ini", ini);
        Store = std::make_unique<TProjectSettings>();
        // The host is attached before Initialize, so it is in place for whatever Initialize asks
        // of it. Its records are not reset afterwards, unlike the dialogs.
        Store->SetProjectSettingsHost(&Host);
        Store->Initialize(TRegistry(Home.File("Registry.ini")));
        Shown.Clear();
    }
    void SetUp() override { Make(); }

    TSettingsField& F(const QString& name) const { return Store->Field(name); }
    // The contents of the dialogs shown since the last Clear.
    QStringList Messages() const
    {
        QStringList texts;
        for (const TTaskDialogSpec& spec : Shown.Shown)
            texts << (spec.Instruction.isEmpty() ? spec.Content : spec.Instruction);
        return texts;
    }
    // Adds a compiler that is not listed yet, so a test can name one freely. SelectBoard has no
    // such step: its board must already be in the list.
    void SelectCompiler(const QString& compiler)
    {
        if (Store->CompilerCB.IndexOfItem(compiler) < 0)
            Store->CompilerCB.AddItem(compiler);
        Store->CompilerCB.SetItemIndex(Store->CompilerCB.IndexOfItem(compiler));
    }
    void SelectBoard(const QString& board) { Store->BoardCB.SetItemIndex(Store->BoardCB.IndexOfItem(board)); }
};

inline const QString kTivaBox = QStringLiteral(
    "TIVA graphic controller is supported only in\r\nKorvanta's ARM compiler. Graphic controller type will be revert "
    "back to HX8347-D.\r\n");
inline const QString kTscBox = QStringLiteral(
    "At the moment TSC2006 touch screen controller is supported only in\r\nKorvanta's ARM compilers. Touch "
    "controller type will be revert back to Default.\r\n");
inline const QString kStmBox = QStringLiteral(
    "At the moment STMPE610 touch screen controller is supported only in\r\nKorvanta's ARM and PIC32 compilers. "
    "Touch controller type will be revert back to Default.\r\n");
