/*
 * Holds the values behind the pages of the program settings window and moves them between the
 * settings object and the page fields. FormActivate restores the last tree node and loads the
 * pages; the change handlers then keep the fields and the two font previews in step while the user
 * edits. OkBtnClick checks the character range, copies the fields back, commits them and finally
 * stores the active node. Values read from the settings are clamped or replaced by defaults where
 * a page can't show them. Until OK the edits live only in the fields of this object.
 */
#include "app/ProgramSettingsPages.h"

#include "platform/DmDialogs.h"
#include "platform/Settings.h"

#include <algorithm>
#include <limits>

const QString TProgramSettingsPages::FormPath = QStringLiteral("frmSettings\\");
const QString TProgramSettingsPages::ActiveNodeKey = QStringLiteral("ActiveNode");
const QString TProgramSettingsPages::HelpKeyword = QStringLiteral("LMDK Settings");
// Both texts serve as list items and as keys: SaveSystemFontPage compares the selected text with
// them to find the range, so the numbers shown must agree with the bounds written there.
const QString TProgramSettingsPages::CharSetLow = QStringLiteral("0 - 127");
const QString TProgramSettingsPages::CharSetHigh = QStringLiteral("128 - 255");

namespace {
const QString Roboto = QStringLiteral("Roboto");
const QString Helvetica = QStringLiteral("Helvetica");
const QString NouveauIBM = QStringLiteral("Nouveau IBM");

// A whole number with blanks allowed before it (not after), as the size box takes it.
bool ParseInteger(const QString& text, int& value)
{
    // Blanks are skipped in front only: "  12" gives 12, while "12 " fails at the digit check. On
    // failure value is left untouched, which callers rely on when they preset a default.
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const QString rest = text.mid(i);
    // Twelve characters fit easily into 64 bits, so the conversion can't overflow and the int
    // range test below decides. "999999999999" gets this far and is refused there.
    if (rest.isEmpty() || rest.size() > 12)
        return false;
    // A sign is accepted only as the first character and only with something after it: "+5" gives
    // 5, "-" alone fails.
    for (qsizetype k = 0; k < rest.size(); ++k)
        if (!rest[k].isDigit() && !(k == 0 && (rest[k] == u'-' || rest[k] == u'+') && rest.size() > 1))
            return false;
    bool ok = false;
    const qlonglong n = rest.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    value = int(n);
    return true;
}

// A stored colour that is not a plain RGB value (a system colour, "none") reads as black.
int PlainColor(int color)
{
    return color >= 0 && color <= 0xFFFFFF ? color : 0;
}
} // namespace

const std::array<TProgramSettingsPages::TNodeInfo, TProgramSettingsPages::NodeCount>& TProgramSettingsPages::NodeInfos()
{
    // The position in this table is the node number that SelectNode and PageOfNode use and that is
    // stored as the active node, so reordering rows changes what a stored number opens. Nodes 0
    // and 1 share one page, and so do 2 and 3.
    static const std::array<TNodeInfo, NodeCount> nodes{{
        {"Enviroment", -1, pgEnvironmentGeneral},
        {"General", 0, pgEnvironmentGeneral},
        {"Projects", -1, pgProjectsGeneral},
        {"General", 2, pgProjectsGeneral},
        {"Windows font", 2, pgTFTProjectsControls},
        {"System font", 2, pgFT8xxProjectControls},
    }};
    return nodes;
}

const QStringList& TProgramSettingsPages::Languages()
{
    // The first entry is also the default that LoadProjectsPage shows for an unknown stored
    // language.
    static const QStringList list{QStringLiteral("korvaC"), QStringLiteral("korvaPascal"), QStringLiteral("korvaBasic")};
    return list;
}

const QStringList& TProgramSettingsPages::FontSizeItems()
{
    static const QStringList list = [] {
        QStringList out;
        for (int size : {8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 64, 72, 85, 100, 120})
            out << QString::number(size);
        return out;
    }();
    return list;
}

const QStringList& TProgramSettingsPages::SystemFontNames()
{
    static const QStringList list{Helvetica, NouveauIBM, Roboto};
    return list;
}

TProgramSettingsPages::TProgramSettingsPages()
{
    BuildPageTree();
}

// ---------------------------------------------------------------------------------------------------------
// The page tree

void TProgramSettingsPages::BuildPageTree()
{
    // Clearing first keeps a second call from doubling the nodes. The selection is reset with them
    // because it is an index into this list.
    Nodes.clear();
    for (const TNodeInfo& info : NodeInfos())
        Nodes.push_back(std::make_unique<TBasicNodeData>(QString::fromLatin1(info.Caption), 0, 0, 0));
    SelectedNode = -1;
}

QString TProgramSettingsPages::NodeText(int node) const
{
    return node >= 0 && node < int(Nodes.size()) ? Nodes[size_t(node)]->Name : QString();
}

int TProgramSettingsPages::PageOfNode(int node)
{
    return node >= 0 && node < NodeCount ? NodeInfos()[size_t(node)].Page : -1;
}

void TProgramSettingsPages::settingsTreeViewClick()
{
    // With no node selected the page is -1 and the page shown before stays active.
    const int page = PageOfNode(SelectedNode);
    if (page >= 0)
        ActivePage = page;
}

void TProgramSettingsPages::SelectNode(int node)
{
    // A number outside the table becomes -1, meaning no selection, so later lookups never index
    // past the end.
    SelectedNode = node >= 0 && node < NodeCount ? node : -1;
    settingsTreeViewClick();
}

void TProgramSettingsPages::RestoreActiveNode(TSettings& settings)
{
    const int node = TFormStorage(settings, FormPath).ReadInteger(ActiveNodeKey, 0);
    // Unlike SelectNode alone, a stored number that is out of range falls back to node 0, so
    // opening the window always sets a page.
    SelectNode(node >= 0 && node < NodeCount ? node : 0);
}

void TProgramSettingsPages::StoreActiveNode(TSettings& settings) const
{
    // No selection (-1) is stored as 0, the same node that RestoreActiveNode falls back to.
    TFormStorage(settings, FormPath).WriteInteger(ActiveNodeKey, std::max(0, SelectedNode));
}

// ---------------------------------------------------------------------------------------------------------
// Loading

void TProgramSettingsPages::FormActivate(TLMDKSettings& settings)
{
    // Each load overwrites the page's fields, so edits left from an earlier showing without OK are
    // replaced by the stored values.
    RestoreActiveNode(settings);
    LoadWindowsFontPage(settings);
    LoadProjectsPage(settings);
    LoadEnvironmentPage(settings);
    LoadSystemFontPage(settings);
}

void TProgramSettingsPages::LoadEnvironmentPage(const TLMDKSettings& settings)
{
    EnableAutoUpdate = settings.GetEnableAutoUpdate();
    ShowWelcomePage = settings.GetShowWelcomePageOnStartup();
    ShowTipsOnStartup = settings.GetShowTipsOnStartup();
}

void TProgramSettingsPages::LoadProjectsPage(const TLMDKSettings& settings)
{
    EnableCodeMerge = settings.GetCodeMergeEnabled();
    ShowAutoMergeMsg = settings.GetShowAutoMergeMsg();
    ShowMergeManuallyMsg = settings.GetShowMergeManuallyMsg();
    MergeRes = settings.GetMergeResources();
    GenerateCfg = settings.GetGenerateConfigFile();
    GenerateCodeOnSave = settings.GetGenerateCodeOnSave();
    // The box has the opposite sense of the setting; SaveProjectsPage inverts it again, and the
    // two must change together.
    DontShowMsgOnCodeGen = !settings.GetShowMsgOnCodeGen();
    ShowCodeEditMsg = settings.GetShowCodeEditMsg();
    ShowHintOnUnselObj = settings.GetShowHintOnUselected();
    ShowWarnExtChange = settings.GetShowWarningOnExtChange();
    UpdateMergeBoxes();
    // The box takes only its own entries; an unknown stored language shows the default one.
    const QString language = settings.GetDefaultLanguage();
    Language = Languages().contains(language) ? language : Languages().first();
}

void TProgramSettingsPages::LoadWindowsFontPage(const TLMDKSettings& settings)
{
    FontName = settings.GetFontName();
    FontSizeText = QString::number(settings.GetFontSize());
    FontColor = PlainColor(settings.GetFontColor());
    FontStyle = settings.GetFontStyle();
    // The bounds are clamped separately, so a stored start above the stored end can still load;
    // ValidateCharSet catches that at OK.
    StartChar = std::clamp(settings.GetFontStartChar(), int(StartCharMin), int(StartCharMax));
    EndChar = std::clamp(settings.GetFontEndChar(), int(EndCharMin), int(EndCharMax));
    Preview.Name = FontName;
    int size = DefaultFontSize;
    // The box keeps the stored number even when it is out of range, while the preview uses the
    // default: a stored 0 shows "0" with a preview of DefaultFontSize.
    Preview.Size = FontSizeValue(FontSizeText, size) ? size : DefaultFontSize;
    Preview.Color = FontColor;
    Preview.Style = FontStyle;
}

void TProgramSettingsPages::LoadSystemFontPage(const TLMDKSettings& settings)
{
    // The box takes only its three names; an unknown stored name shows the default font.
    const QString name = settings.GetSystemFontName();
    SystemFontName = SystemFontNames().contains(name) ? name : Roboto;
    const int stored = SystemFontSizes.indexOf(QString::number(settings.GetSystemFontSize()));
    if (stored >= 0)
        SystemFontSizeIndex = stored;
    SystemFontColor = PlainColor(settings.GetSystemFontColor());
    // Must come before SystemFontSizeChange, which checks the index against the size list filled
    // here. With Nouveau IBM and a stored size of 18 the list is 10 and 12, the index becomes 0
    // and the preview gets size 10.
    SystemFontSelectorChange(settings, SystemFontName);
    SystemFontSizeChange(SystemFontSizeIndex);
    SystemFontColorChange(SystemFontColor);
}

// ---------------------------------------------------------------------------------------------------------
// Windows font preview

bool TProgramSettingsPages::FontSizeValue(const QString& text, int& size)
{
    int value = 0;
    // Accepts 1 to MaxFontSize; otherwise size keeps the value the caller gave it.
    if (!ParseInteger(text, value) || value < 1 || value > MaxFontSize)
        return false;
    size = value;
    return true;
}

void TProgramSettingsPages::FontSelectorChange(const QString& text)
{
    FontName = text;
    Preview.Name = text;
}

void TProgramSettingsPages::FontSizeSelectorChange(const QString& text)
{
    FontSizeText = text;
    int size = 0;
    if (FontSizeValue(text, size)) {
        // Three cases: a valid size goes to the preview; blank text is left alone so the user can
        // clear the box and type anew, with the preview unchanged; anything else, such as "12x",
        // is replaced at once by the default size.
        Preview.Size = size;
    } else if (!text.trimmed().isEmpty()) {
        FontSizeText = QString::number(DefaultFontSize);
        Preview.Size = DefaultFontSize;
    }
}

void TProgramSettingsPages::FontSizeSelectorExit()
{
    int size = 0;
    // Leaving the box ends the blank state that is tolerated during typing; valid text stays
    // exactly as entered.
    if (!FontSizeValue(FontSizeText, size)) {
        FontSizeText = QString::number(DefaultFontSize);
        Preview.Size = DefaultFontSize;
    }
}

void TProgramSettingsPages::FontColorPickerChange(int color)
{
    FontColor = PlainColor(color);
    Preview.Color = FontColor;
}

void TProgramSettingsPages::ApplyStyleButton(int member, bool down)
{
    // The member is a bit mask, so the other style bits survive: from FontStyle 3, releasing
    // member 2 leaves 1.
    if (down)
        FontStyle |= member;
    else
        FontStyle &= ~member;
    Preview.Style = FontStyle;
}

// ---------------------------------------------------------------------------------------------------------
// System font

QString TProgramSettingsPages::SystemFontSizeText() const
{
    // An index of -1 gives an empty text, which ParseInteger refuses; the preview and the saving
    // code use that to detect that no size is selected.
    return SystemFontSizeIndex >= 0 && SystemFontSizeIndex < SystemFontSizes.size() ? SystemFontSizes[SystemFontSizeIndex]
                                                                                     : QString();
}

QString TProgramSettingsPages::SystemCharSetText() const
{
    return SystemCharSetIndex >= 0 && SystemCharSetIndex < SystemCharSets.size() ? SystemCharSets[SystemCharSetIndex]
                                                                                  : QString();
}

void TProgramSettingsPages::SystemFontSelectorChange(const TLMDKSettings& settings, const QString& name)
{
    // Sizes and character sets depend on the font, so both lists are refilled and their selections
    // taken from the stored settings, not from what was picked for the previous font. The
    // preview's size is not touched here; SystemFontSizeChange sets it.
    SystemFontName = name;
    SystemPreview.Name = name;
    FillSystemFontSizes(settings, name);
    FillSystemCharSets(settings, name);
}

void TProgramSettingsPages::FillSystemFontSizes(const TLMDKSettings& settings, const QString& name)
{
    // A name that is none of the three leaves the previous list in place.
    if (name == Roboto || name == Helvetica)
        SystemFontSizes = QStringList{"8", "10", "12", "14", "18", "24"};
    else if (name == NouveauIBM)
        SystemFontSizes = QStringList{"10", "12"};
    const int stored = SystemFontSizes.indexOf(QString::number(settings.GetSystemFontSize()));
    // A stored size missing from the list selects the first one: 14 is index 3 for Roboto, but for
    // Nouveau IBM it gives index 0, size 10.
    SystemFontSizeIndex = stored >= 0 ? stored : (SystemFontSizes.isEmpty() ? -1 : 0);
}

void TProgramSettingsPages::FillSystemCharSets(const TLMDKSettings& settings, const QString& name)
{
    if (name == Roboto || name == Helvetica) {
        SystemCharSets = QStringList{CharSetLow};
        SystemCharSetIndex = 0;
    } else if (name == NouveauIBM) {
        SystemCharSets = QStringList{CharSetLow, CharSetHigh};
        // Both bounds must match exactly; a stored range of 128 to 200 shows as the low set.
        const bool high = settings.GetSystemFontStartChar() == 128 && settings.GetSystemFontEndChar() == 255;
        SystemCharSetIndex = high ? 1 : 0;
    }
}

void TProgramSettingsPages::SystemFontSizeChange(int index)
{
    // An invalid index becomes -1, and the preview then falls back to DefaultFontSize.
    SystemFontSizeIndex = index >= 0 && index < SystemFontSizes.size() ? index : -1;
    int size = 0;
    SystemPreview.Size = ParseInteger(SystemFontSizeText(), size) ? size : DefaultFontSize;
}

void TProgramSettingsPages::SystemFontColorChange(int color)
{
    SystemFontColor = PlainColor(color);
    SystemPreview.Color = SystemFontColor;
}

// ---------------------------------------------------------------------------------------------------------
// Saving

void TProgramSettingsPages::SaveEnvironmentPage(TLMDKSettings& settings) const
{
    settings.SetEnableAutoUpdate(EnableAutoUpdate);
    settings.SetShowWelcomePageOnStartup(ShowWelcomePage);
    settings.SetShowTipsOnStartup(ShowTipsOnStartup);
}

void TProgramSettingsPages::SaveProjectsPage(TLMDKSettings& settings) const
{
    settings.SetDefaultLanguage(Language);
    settings.SetCodeMergeEnabled(EnableCodeMerge);
    settings.SetShowAutoMergeMsg(ShowAutoMergeMsg);
    settings.SetShowMergeManuallyMsg(ShowMergeManuallyMsg);
    settings.SetMergeResources(MergeRes);
    settings.SetGenerateConfigFile(GenerateCfg);
    settings.SetGenerateCodeOnSave(GenerateCodeOnSave);
    settings.SetShowMsgOnCodeGen(!DontShowMsgOnCodeGen);
    settings.SetShowCodeEditMsg(ShowCodeEditMsg);
    settings.SetShowHintOnUselected(ShowHintOnUnselObj);
    settings.SetShowWarningOnExtChange(ShowWarnExtChange);
}

void TProgramSettingsPages::SaveWindowsFontPage(TLMDKSettings& settings) const
{
    settings.SetFontName(FontName);
    int size = DefaultFontSize;
    // Checked again because the box may still be blank if OK arrives before FontSizeSelectorExit
    // has run; the default is then saved.
    settings.SetFontSize(FontSizeValue(FontSizeText, size) ? size : DefaultFontSize);
    settings.SetFontColor(FontColor);
    settings.SetFontStyle(FontStyle);
    settings.SetFontStartChar(StartChar);
    settings.SetFontEndChar(EndChar);
}

void TProgramSettingsPages::SaveSystemFontPage(TLMDKSettings& settings) const
{
    settings.SetSystemFontName(SystemFontName);
    int size = 0;
    // Without a selected size the stored one is kept.
    if (ParseInteger(SystemFontSizeText(), size))
        settings.SetSystemFontSize(size);
    settings.SetSystemFontColor(SystemFontColor);
    const QString charSet = SystemCharSetText();
    // Start and end are written as a pair, so the range read back matches one of the two sets.
    // With no set selected the stored bounds stay.
    if (charSet == CharSetLow) {
        settings.SetSystemFontStartChar(0);
        settings.SetSystemFontEndChar(127);
    } else if (charSet == CharSetHigh) {
        settings.SetSystemFontStartChar(128);
        settings.SetSystemFontEndChar(255);
    }
}

// ---------------------------------------------------------------------------------------------------------
// OK

bool TProgramSettingsPages::ValidateCharSet()
{
    // Equal bounds pass, so 65 to 65 is a valid range of one character.
    if (EndChar >= StartChar)
        return true;
    // The page with the two fields is opened before the message, so the user returns to the values
    // to correct.
    SelectNode(ndWindowsFont);
    Dialog().ShowTaskDialog(tbOk, 0, QStringLiteral("Warning"), QStringLiteral("Invalid char set values."),
                            QStringLiteral("End Char value should be greater than Start Char value."), QString(),
                            QString(), QString());
    return false;
}

TProgramSettingsPages::TOkResult TProgramSettingsPages::OkBtnClick(TLMDKSettings& settings)
{
    // Validation comes before the first setter, so an invalid range leaves the settings object
    // unchanged.
    if (!ValidateCharSet())
        return TOkResult::Invalid;
    SaveEnvironmentPage(settings);
    SaveProjectsPage(settings);
    SaveWindowsFontPage(settings);
    SaveSystemFontPage(settings);
    // On failure the setters above have already run, so the settings object holds the new values
    // although the commit did not succeed; the active node is not stored then.
    if (!CommitProgramSettings(settings))
        return TOkResult::CommitFailed;
    StoreActiveNode(settings);
    return TOkResult::Ok;
}
