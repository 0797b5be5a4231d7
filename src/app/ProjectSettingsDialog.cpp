/*
 * Takes a snapshot of the settings form when the window is shown, writes it back on cancel, and on
 * OK applies the new choices to the project, its screens and the main window's views. FormShow
 * fills FSaved through the Remember methods, and RestoreOpenedSettings replays it through Restore
 * in the same order, so FormShow has to run before OK or cancel. Fields are looked up by name each
 * time, and a name the form lacks is skipped. FAppliedControllerName and FAppliedBoardIndex, kept
 * in the project settings, hold the last accepted choices; OK compares the form with them to
 * decide which steps run.
 */
#include "app/ProjectSettingsDialog.h"

#include <QDir>
#include <QFileInfo>

#include "app/MainState.h"
#include "editor/UserCodeDocument.h"
#include "components/Palette.h"
#include "emit/Resource.h"
#include "platform/Dialogs.h"
#include "platform/DmDialogs.h"
#include "platform/Identifiers.h"
#include "project/MyScreen.h"
#include "project_settings/BoardFiles.h"
#include "project_settings/BoardWriter.h"
#include "project_settings/CodeBlocks.h"
#include "project_settings/ProjectSettings.h"
#include "project_settings/XmlFile.h"

namespace {

// Decides which children RememberPageValues stores. Memos fall under the default branch, so a memo
// that must survive a cancel has to be named in FormShow.
bool IsValueField(TFieldKind kind)
{
    switch (kind) {
    case TFieldKind::ComboBox:
    case TFieldKind::Edit:
    case TFieldKind::LabeledEdit:
    case TFieldKind::NumericEdit:
    case TFieldKind::CheckBox:
    case TFieldKind::RadioButton:
    case TFieldKind::RadioGroup:
    case TFieldKind::CheckList:
    case TFieldKind::RangeSlider:
        return true;
    default:
        return false;
    }
}

// The prefix test is case-sensitive and covers the whole family: "FT800" and "FT811" both pass,
// "HX8347-D" does not.
bool BeginsFt8(const QString& name) { return name.startsWith(QLatin1String("FT8")); }

// Calling an empty std::function throws, so the optional hooks without arguments go through this
// check.
void Run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

} // namespace

TProjectSettingsDialog::TProjectSettingsDialog(TMainState& state) : FState(state) {}

TProjectSettings& TProjectSettingsDialog::Settings() const { return FState.Project.Settings(); }

// ---------------------------------------------------------------------------------------------------------------
// The opened state

void TProjectSettingsDialog::Remember(const QString& name)
{
    const TSettingsField* f = Settings().Form.Find(name);
    // A missing field is skipped silently, which lets FormShow list names without checking that
    // the form has them.
    if (!f)
        return;
    // The entry starts as an empty Text value; each case below changes Kind together with the one
    // member that Restore reads for that kind.
    TSaved saved{name, TSaved::Text, {}, {}, false, 0};
    switch (f->Kind()) {
    case TFieldKind::CheckBox:
    case TFieldKind::RadioButton:
        saved.Kind = TSaved::Checked;
        saved.Flag = f->Checked();
        break;
    case TFieldKind::RadioGroup:
        saved.Kind = TSaved::Index;
        saved.Number = f->ItemIndex();
        break;
    case TFieldKind::RangeSlider:
        saved.Kind = TSaved::Position;
        saved.Number = f->Position();
        break;
    case TFieldKind::Memo:
        saved.Kind = TSaved::Lines;
        saved.List = f->Lines();
        break;
    case TFieldKind::CheckList:
        saved.Kind = TSaved::ItemChecks;
        // One "1" or "0" per item, in item order: three items with only the middle one checked
        // give "0", "1", "0".
        for (int i = 0; i < f->Items().size(); ++i)
            saved.List << (f->ItemChecked(i) ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    default:
        // Combo boxes and the edit kinds land here, so Remember keeps a combo's text, while
        // RememberGroupValues keeps a combo's index.
        saved.Value = f->Text();
        break;
    }
    FSaved.push_back(saved);
}

// Covers only the direct, visible children of the group. The two flags let FormShow store combos
// and edits in separate passes and so control the order in which they are put back.
void TProjectSettingsDialog::RememberGroupValues(const QString& group, bool combos, bool edits)
{
    const TSettingsField* g = Settings().Form.Find(group);
    if (!g)
        return;
    for (const TSettingsField* c : g->Children()) {
        if (!c->Visible())
            continue;
        // Built by hand rather than through Remember, because here the position in the list is
        // kept instead of the text.
        if (combos && c->Kind() == TFieldKind::ComboBox)
            FSaved.push_back({c->Name(), TSaved::Index, {}, {}, false, c->ItemIndex()});
        else if (edits && (c->Kind() == TFieldKind::LabeledEdit || c->Kind() == TFieldKind::Edit))
            Remember(c->Name());
    }
}

// Every value of a page, nested groups included (the STMPE610, TSC2006 and "TIVA" pages).
void TProjectSettingsDialog::RememberPageValues(const QString& page)
{
    const TSettingsField* p = Settings().Form.Find(page);
    if (!p)
        return;
    // A breadth-first walk with the vector as a queue: the page's own children are stored first,
    // then the children of its groups, and so on down. The page itself is only the starting point
    // and is not stored.
    std::vector<const TSettingsField*> todo{p};
    while (!todo.empty()) {
        const TSettingsField* f = todo.front();
        todo.erase(todo.begin());
        for (const TSettingsField* c : f->Children()) {
            if (IsValueField(c->Kind()))
                Remember(c->Name());
            // Value fields are queued too; one without children simply adds nothing when its turn
            // comes.
            todo.push_back(c);
        }
    }
}

// The order of the calls matters, because it becomes the order of the restore: board, compiler and
// controller go in first, and the more detailed fields after them. A field stored later therefore
// has the last word over anything an earlier one changes when it is put back.
void TProjectSettingsDialog::FormShow()
{
    TProjectSettings& s = Settings();
    // Emptied first, so that entries from an earlier showing are not replayed by a later cancel.
    FSaved.clear();
    for (const char* name : {"BoardCB", "CompilerCB"})
        Remember(QLatin1String(name));
    // An empty controller box leaves the last applied name in force. The entry below stores that
    // name instead of the box's text, so a cancel always puts the name used by the OK checks into
    // the box.
    s.FAppliedControllerName = s.ControllerCB.Text().isEmpty() ? s.FAppliedControllerName : s.ControllerCB.Text();
    FSaved.push_back({QStringLiteral("ControllerCB"), TSaved::Text, s.FAppliedControllerName, {}, false, 0});
    for (const char* name : {"DeviceCB", "deviceClock", "SizeCB", "InitMCU_Memo", "SetIndex_Memo",
                             "WriteCommand_Memo", "WriteData_Memo", "AdditionalCode_Memo", "MediaCB", "CodeRB",
                             "BinaryRB", "Jpeg2BmpCHB", "FileSystemCHB"})
        Remember(QLatin1String(name));
    // The range test relies on the enumerators from _ctFT800 to _ctFT811 standing together in the
    // enum. Only the fields of the active family are stored; the other family's fields named below
    // are left out.
    const TCompatibleController kind = s.ControllerKind();
    if (kind >= DisplayCtl::_ctFT800 && kind <= DisplayCtl::_ctFT811) {
        for (const char* name : {"EnableTPCheckBox_FT800", "Manual_RB_FT800", "Preset_RB_FT800", "BackLight_Intensity_FT800"})
            Remember(QLatin1String(name));
        // First the combos of these groups, then, in a second pass, the edits. On restore each
        // edit text is written after all the combos, so it ends with the remembered value whatever
        // a combo's change does to it.
        for (const char* group : {"TFT_DisplayParameters_GB_FT800", "TFT_DisplayClock_GB_FT800",
                                  "TFT_DisplayRGBColor_GB_FT800", "ADCGroupBox_FT800", "CTSEGroupBox_FT800"})
            RememberGroupValues(QLatin1String(group), true, false);
        for (const char* group : {"TFT_Connections_GB_FT800", "TFT_BackLight_GB_FT800", "TFT_DisplayParameters_GB_FT800",
                                  "TFT_DisplayClock_GB_FT800", "TFT_DisplayRGBColor_GB_FT800", "ADCGroupBox_FT800",
                                  "Preset_GB_FT800"})
            RememberGroupValues(QLatin1String(group), false, true);
    } else {
        for (const char* name : {"EnableTPCheckBox", "Manual_RB", "Preset_RB", "READ_X_CH_NO", "READ_Y_CH_NO",
                                 "ADC_THRESHOLD", "XMIN_Edit", "XMAX_Edit", "YMIN_Edit", "YMAX_Edit"})
            Remember(QLatin1String(name));
        // Stored without the visibility test that RememberGroupValues makes, so hidden connection
        // edits of this group come back as well.
        if (const TSettingsField* tp = s.Form.Find(QStringLiteral("TP_Connections_GB")))
            for (const TSettingsField* c : tp->Children())
                if (c->Kind() == TFieldKind::Edit || c->Kind() == TFieldKind::LabeledEdit)
                    Remember(c->Name());
        RememberGroupValues(QStringLiteral("TFT_Connections_GB"), false, true);
    }
    // Cancel puts back the STMPE610, TSC2006 and "TIVA" settings and the two check boxes as well: without them
    // a cancelled edit would be saved with the project.
    for (const char* page : {"STMPE610_TP_Page", "TIVA_TP_Page", "TIVA_Connection_Page"})
        RememberPageValues(QLatin1String(page));
    for (const char* name : {"onePixelSpaceCB", "SetActiveCB", "GlobalDeclMEMO", "InitCodeMEMO", "ReadCodeMEMO",
                             "ADC_CODE_Memo"})
        Remember(QLatin1String(name));
    // From here on the flag stands for changes made while the window is open; OK offers to save
    // the board definition only when it is set.
    s.FBoardDefChanged = false;
}

void TProjectSettingsDialog::Restore(const TSaved& saved)
{
    TSettingsField* f = Settings().Form.Find(saved.Field);
    // A remembered field that the form no longer has is passed over.
    if (!f)
        return;
    switch (saved.Kind) {
    case TSaved::Text:
        f->SetText(saved.Value);
        break;
    case TSaved::Checked:
        // Radio buttons are only switched on here. A remembered false writes nothing, and the
        // group is put right by the entry whose flag is true: with Manual_RB false and Preset_RB
        // true, only Preset_RB is set.
        if (f->Kind() == TFieldKind::RadioButton) {
            if (saved.Flag && !f->Checked())
                f->SetChecked(true); // runs its click handler
        } else if (f->Checked() != saved.Flag) {
            // The new state is set before the click handler is called, so the handler sees the
            // restored value. When the state already matches, neither happens.
            f->SetChecked(saved.Flag);
            if (f->OnClick)
                f->OnClick(*f);
        }
        break;
    case TSaved::Index:
        f->SetItemIndex(saved.Number);
        break;
    case TSaved::Position:
        f->SetPosition(saved.Number);
        break;
    case TSaved::Lines:
        f->SetLines(saved.List);
        break;
    case TSaved::ItemChecks:
        for (int i = 0; i < saved.List.size(); ++i)
            f->SetItemChecked(i, saved.List[i] == QLatin1String("1"));
        break;
    }
}

// Used by a cancel and by both refusals in OK. FSaved is kept, so after a refusal the window can
// stay open and still be cancelled later against the same snapshot.
void TProjectSettingsDialog::RestoreOpenedSettings()
{
    Settings().FBoardDefChanged = false;
    {
        const TQuietCodeBlocks quiet; // the code blocks come back with the rest
        for (const TSaved& saved : FSaved)
            Restore(saved);
    }
    // Field handlers can run during the replay, so the flag is cleared once more; otherwise
    // putting the old values back could count as a board change.
    Settings().FBoardDefChanged = false;
    Run(Views.RepaintScreens);
}

// A close that is not a cancel leaves the values in the form as they are and only drops the board
// change flag.
void TProjectSettingsDialog::FormClose(bool cancelled)
{
    Settings().FBoardDefChanged = false;
    if (cancelled)
        RestoreOpenedSettings();
}

// ---------------------------------------------------------------------------------------------------------------
// OK

TProjectSettingsDialog::TOkResult TProjectSettingsDialog::Ok_BtnClick()
{
    // Steps 1 and 2 are the only ones that can keep the window open. They run before anything is
    // applied, so a refusal has nothing to undo beyond the form's own values.
    TProjectSettings& s = Settings();
    // The item at the box's index is preferred. When the index lies outside the list, for example
    // -1, value() falls back to the box's text.
    const QString selected = s.ControllerCB.Items().value(s.ControllerCB.ItemIndex(), s.ControllerCB.Text());
    // 1. A classic project becomes an EVE project only when the user confirms (a new project does not ask).
    if (BeginsFt8(selected) && !BeginsFt8(s.FAppliedControllerName) && !FState.NewProjectSetup) {
        // Going from "HX8347-D" to "FT800" asks here; going from "FT800" to "FT811" stays in the
        // family and passes both checks without a message.
        const int answer = dmDialogs().ShowWarning(
            QStringLiteral("FT800 project change"),
            QStringLiteral("You are about to switch to FT800 controller type project. Please notice that some of the "
                           "properties of objects will be changed or lost. Are you sure you want to continue?"),
            QStringLiteral("These changes are permanent. You will not be able to revert the changes."));
        // Anything but Yes counts as a refusal, including a dialog that is simply closed.
        if (answer != mrYes) {
            RestoreOpenedSettings();
            return TOkResult::KeptOpen;
        }
    }
    // 2. An EVE project stays one.
    if (BeginsFt8(s.FAppliedControllerName) && !BeginsFt8(selected)) {
        // This direction offers no choice: the user is told, the opened values come back and the
        // window stays open.
        dmDialogs().ShowInformation(QStringLiteral("FT800 project change"),
                                    QStringLiteral("You can not switch to another project type but FT800. If you still "
                                                   "want to do that, please start a New Project."),
                                    QString());
        RestoreOpenedSettings();
        return TOkResult::KeptOpen;
    }
    // 3.
    if (s.ControllerCB.Text().compare(s.FAppliedControllerName, Qt::CaseInsensitive) != 0 && FState.CurrentScreen &&
        FState.CurrentScreen->Diagram())
        FState.CurrentScreen->Diagram()->ClearSelection();
    // 4.
    s.SetDisplaySize(s.SizeCB.Text());
    // 5. The offer to save a changed board definition.
    if (s.FBoardDefChanged) {
        // Only chooses the explanation shown with the question; the question and the handling of
        // the answer are the same for both kinds of board.
        const bool custom = s.CustomBoardSelected();
        const QString expanded =
            custom ? QStringLiteral("If you choose \"No\" Lumidesk will not save changes made to your project.\r\n\r\n"
                                    "Choosing \"Yes\" will save board definition changes under new name (Recommended).")
                   : QStringLiteral("It is advisable (Recommended) to save changes made to board definitions for future "
                                    "reference.\r\n\r\nIf you choose \"No\" Lumidesk will not save changes made to ") +
                         s.BoardCB.Text() +
                         QStringLiteral(" board definition.\r\n\r\nChoosing \"Yes\" will save board definition changes "
                                        "under new name (which you choose).");
        const int answer = dmDialogs().ShowConfirmation(QStringLiteral("Changes to board definitions detected."),
                                                        QStringLiteral("Do you want to save changes?"), expanded);
        // Yes and No both clear the flag; any other answer leaves it set. OK carries on with the
        // next steps in each case.
        if (answer == mrYes) {
            SaveAsBtnClick();
            s.FBoardDefChanged = false;
        } else if (answer == mrNo) {
            s.FBoardDefChanged = false;
        }
    }
    // 6.
    FState.Modified = true;
    // 7. The font metrics of the "HX8347-D" fonts.
    if (s.ControllerCB.Text() == QLatin1String("HX8347-D"))
        for (int i = 0; i < int(s.FProjectFontsCopy.size()); ++i) {
            const TProjectFont& font = s.FProjectFontsCopy[size_t(i)];
            const QFileInfo file(font.FileName);
            // The metrics file goes beside the font file. completeBaseName drops only the last
            // suffix, so "fonts/Tahoma.11.vtf" leads to "fonts/Tahoma.11.ini".
            s.WriteFontMetricsIni(font.Name, file.path() + u'/' + file.completeBaseName() + QStringLiteral(".ini"), i);
        }
    // 8. A new language or family generates into its own folder. The editor's unsaved text goes into the file it
    // came from before the other language's file is shown; when it cannot, the editor keeps it.
    if (s.FLanguage != s.FOpenedLanguage || s.FArchitecture != s.FOpenedArchitecture) {
        // The folder can be switched before the text is saved, because KeepEditorText writes to
        // the editor's own FileName and not to the output folder. The view is loaded afterwards
        // and so works with the new folder.
        FState.Project.Context().SetOutputFolder(FState.ProjectFileName, s.CompilerCB.Text());
        if (KeepEditorText())
            Run(Views.LoadGeneratedCodeView);
    }
    // 9. The resource panel follows the resource option.
    if (IProjectSettingsHost* host = s.ProjectSettingsHost(); host && Views.ResourcePanelActionChecked && Views.ResourcePanelActionChecked()) {
        const bool binary = s.Field(QStringLiteral("BinaryRB")).Checked();
        host->ShowResourcePanel(binary);
        if (binary) {
            // The parts are joined without a separator, so OutputFolder has to end with a slash:
            // "Work/Clock_Code/" and a project file "Clock.prj" give
            // "Work/Clock_Code/Clock_resources".
            const QString base = FState.Project.Context().OutputFolder +
                                 QFileInfo(FState.ProjectFileName).completeBaseName() + QStringLiteral("_resources");
            // Locating is enabled only when the resource file is already on disk, so before the
            // first generation it stays off.
            host->EnableLocateResource(QFileInfo::exists(TResource::ResourceFileName(base)));
        }
    }
    // 10. A new board: the screens of an EVE project are adapted to the controller.
    if (s.BoardCB.ItemIndex() != s.FAppliedBoardIndex) {
        if (FState.IsFT800Project()) {
            const TCompatibleController kind = s.ControllerKind();
            // All screens are adapted, not just the current one, since the board applies to the
            // whole project.
            for (const auto& screen : FState.Screens) {
                if (Views.AdaptScreenToController)
                    Views.AdaptScreenToController(*screen);
                // These two controllers are held to landscape: the diagram's page and the screen's
                // own portrait setting are both reset, so that they agree. Other controllers keep
                // the orientation the screen has after the hook.
                if (kind == DisplayCtl::_ctFT800 || kind == DisplayCtl::_ctFT801) {
                    if (screen->Diagram())
                        screen->Diagram()->Page.Orientation = TPageOrientation::poLandscape;
                    screen->SetPortrait(0);
                    // Repeated here because step 4 applied the size text before the orientation
                    // was reset.
                    s.SetDisplaySize(s.SizeCB.Text());
                }
            }
            Run(Views.RepaintScreens);
            if (Views.ScreenInspector) {
                // Filled after the loop, so the inspector shows the current screen with its
                // adapted values.
                Views.ScreenInspector->FillScreenInspector(FState.CurrentScreen);
                Views.ScreenInspector->ShowScreenEventsPage(true);
            }
        } else if (Views.ScreenInspector) {
            Views.ScreenInspector->ShowScreenEventsPage(false);
        }
        // Without this every later OK would adapt the screens again, even with the same board.
        s.FAppliedBoardIndex = s.BoardCB.ItemIndex();
    }
    // 11. The palette of the controller family.
    RegisterPaletteComponents(uint8_t(s.ControllerKind()));
    // Has to follow the registration above, so that the palette is built from the components of
    // the new controller.
    Run(Views.RebuildPalette);
    // 12.
    FState.NewProjectSetup = false;
    // The next OK compares its controller with this name, and with NewProjectSetup now false, a
    // move to the FT8 family will ask for confirmation.
    s.FAppliedControllerName = s.FControllerName;
    return TOkResult::Closed;
}

// The result tells OK whether the code view may be reloaded: true when no unsaved text would be
// lost, false when the editor has to keep what it holds.
bool TProjectSettingsDialog::KeepEditorText()
{
    TUserCodeDocument* editor = Views.UserCode;
    // No editor, or one without changes, has nothing to save, so the caller may go on.
    if (!editor || !editor->Modified())
        return true;
    // Text typed before any generation has no file yet: it stays in the editor, and the next generation takes it.
    if (editor->FileName.isEmpty())
        return false;
    QString error;
    if (editor->SaveToFile(editor->FileName, &error))
        return true;
    dmDialogs().ShowError(QStringLiteral("Cannot save the events code"),
                          QStringLiteral("\"%1\" could not be written: %2\nThe User Code editor keeps your text; save "
                                         "the project to write it.")
                              .arg(QDir::toNativeSeparators(editor->FileName), error),
                          QString());
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Save As

bool TProjectSettingsDialog::SaveAsBtnClick()
{
    TProjectSettings& s = Settings();
    // Only the refusal of a system board goes round again to ask for another name; every other
    // path returns.
    for (;;) {
        QString name;
        // A missing name dialog is treated like a cancelled one: nothing is written and no message
        // appears.
        if (!Views.AskBoardName || !Views.AskBoardName(name))
            return false;
        // Shows the message and hands back false, so that each failing step can end with "return
        // failed()".
        auto failed = [] {
            ShowMessageBox(QString(), QStringLiteral("Error occured during saving board"), TTaskIcon::Error);
            return false;
        };
        // Names reach the disk only as identifiers inside the board folder.
        if (!IsIdentifier(name) || !QDir(BoardFolder()).exists())
            return failed();
        // A name that differs only in case names the same board file.
        QString path = BoardFolder() + name + QStringLiteral(".xml");
        // Takes over the spelling on disk: typing "myboard" when "MyBoard.xml" exists yields the
        // path of "MyBoard.xml". The override question then appears on case-sensitive file systems
        // too, and no second file is made.
        for (const QString& file : QDir(BoardFolder()).entryList(QDir::Files))
            if (file.compare(name + QStringLiteral(".xml"), Qt::CaseInsensitive) == 0)
                path = BoardFolder() + file;
        const bool exists = QFileInfo::exists(path);
        if (exists) {
            const int answer = dmDialogs().ShowConfirmation(
                QStringLiteral("Override board definition?"),
                name + QStringLiteral(" board definition already exists. Do you want to override it?"),
                QStringLiteral("If you choose \"Yes\" you will loose inofmation you had in old boad definition file"));
            if (answer != mrYes)
                return false;
            // The old file is read just for its BOARD_TYPE. If it cannot be parsed the save fails
            // and the file is left as it was, since its type is unknown.
            QDomDocument old;
            if (!ParseXmlFile(path, old))
                return failed();
            const QDomElement type = old.documentElement().firstChildElement(QStringLiteral("BOARD_TYPE"));
            // A file without a BOARD_TYPE element counts as a user board and may be overridden.
            // The comparison ignores case, so "System" is protected like "SYSTEM".
            if (!type.isNull() && type.text().compare(QLatin1String("SYSTEM"), Qt::CaseInsensitive) == 0) {
                dmDialogs().ShowError(
                    QStringLiteral("Cannot override system board definition file"),
                    QStringLiteral("Please choose another name for your boad definition file."),
                    QStringLiteral("System board definition files are default settings for Korvanta development boards "
                                   "and various hardware.\n\rIt is best not to change them since they will be subject "
                                   "of future (possible) updates.\n\rUser created board definition files will not be "
                                   "changed automatically by Lumidesk."));
                continue; // the name dialog again
            }
        }
        QString error;
        if (exists) {
            // An existing file is updated, a new one is written from scratch below. Refused ends
            // without a further message here, while Failed shows the general one.
            const TBoardUpdate result =
                UpdateBoardDefinitionFile(s, path, FState.IsFT800Project(), FState.IsTivaProject(), &error);
            if (result == TBoardUpdate::Refused)
                return false;
            if (result == TBoardUpdate::Failed)
                return failed();
        } else if (!WriteBoardDefinitionFile(s, path, &error)) {
            return failed();
        }
        // The list is filled again; the saved board is selected, and applied only when it is not the one shown.
        const QString shown = s.BoardCB.Text();
        s.FillBoardList();
        // Searched by the file's base name and not by the typed name, so the spelling on disk is
        // what counts.
        const int index = s.BoardCB.IndexOfItem(QFileInfo(path).completeBaseName(), Qt::CaseInsensitive);
        if (index >= 0 && s.BoardCB.Items()[index] == shown) {
            // The change handler is taken out while the index is set, so selecting the board
            // already shown does not load its definition again. It must be put back before
            // leaving, or the box would stop reacting to the user.
            const auto change = std::move(s.BoardCB.OnChange);
            s.BoardCB.OnChange = nullptr;
            s.BoardCB.SetItemIndex(index);
            s.BoardCB.OnChange = change;
        } else if (index >= 0) {
            // A different board is selected with its handler in place, so the saved definition is
            // applied as if the user had picked it.
            s.BoardCB.SetItemIndex(index);
        }
        Run(Views.ProjectSettingsChanged);
        return true;
    }
}
