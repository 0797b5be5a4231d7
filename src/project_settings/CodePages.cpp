// The code pages: where the resources are stored, the medium of an external resource file, and the
// enlargement of a code memo on double click.
#include "project_settings/ProjectSettings.h"

#include "project_settings/GenerationContext.h"

#include <QFileInfo>

namespace {

// The controls of the external storage that follow the choice of where resources go.
const char* const kExternalControls[] = {"FileSystemCHB", "SelectMediaLBL", "OptionsLBL",   "GlobalDeclLBL",
                                         "InitCodeLBL",   "ReadCodeLBL",    "ResourceNameLBL", "MediaCB",
                                         "GlobalDeclMEMO", "InitCodeMEMO",  "ReadCodeMEMO"};

// The enlargement kind of each code memo.
int MemoKind(const QString& memo)
{
    // The numbers are the kinds EnlargedMemoBounds receives as its tag. Every value has to stay
    // below kEnlarged, because MemoOnDblClick tells a normal memo from an enlarged one by that
    // limit.
    static const std::pair<const char*, int> kinds[] = {
        {"InitMCU_Memo", 2},   {"ADC_CODE_Memo", 1},       {"SetIndex_Memo", 3},  {"WriteCommand_Memo", 3},
        {"WriteData_Memo", 3}, {"AdditionalCode_Memo", 3}, {"GlobalDeclMEMO", 0}, {"InitCodeMEMO", 0},
        {"ReadCodeMEMO", 0}};
    for (const auto& [name, kind] : kinds)
        if (memo.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return kind;
    // -1 marks a name that is not a code memo; MemoTag passes it on and the memo handlers then
    // change nothing.
    return -1;
}

// Added to a memo's kind while it is enlarged: kind 3 is stored as 103, and subtracting 100 gives
// the kind back.
constexpr int kEnlarged = 100;
constexpr int kEscapeKey = 27;

} // namespace

void TProjectSettings::CodeRBClick()
{
    Form["BinaryRB"].SetChecked(false);
    for (const char* name : kExternalControls)
        Form[QLatin1String(name)].SetEnabled(false);
    if (FHost)
        FHost->ShowResourcePanel(false);
}

// The mirror of CodeRBClick, except that the resource panel is not opened here; only a panel
// already shown has its locate command updated.
void TProjectSettings::BinaryRBClick()
{
    Form["CodeRB"].SetChecked(false);
    for (const char* name : kExternalControls)
        Form[QLatin1String(name)].SetEnabled(true);
    if (!FHost || !FHost->ResourcePanelShown())
        return;
    const QString project = QFileInfo(FHost->ProjectFileName()).completeBaseName();
    // The name is cut to eight characters before the extension: project "Demo" gives
    // "Demo_resources", then "Demo_res.RES". OutputFolder has to end with a slash already.
    const QString file = Context().OutputFolder + (project + QStringLiteral("_resources")).left(8) +
                         QStringLiteral(".RES");
    FHost->EnableLocateResource(!project.isEmpty() && QFileInfo(file).isFile());
}

void TProjectSettings::MediaCBSelect()
{
    // A name the board does not know leaves the current external memory in place; the memos are
    // reloaded either way.
    if (FBoard) {
        if (TExtMem* mem = FBoard->FindExtMem(MediaCB.Text()))
            SetExtMem(mem);
    }
    ShowBoardCode();
}

int TProjectSettings::MemoTag(const QString& memo) const
{
    const int kind = MemoKind(memo);
    if (kind < 0)
        return -1;
    // Tags are keyed by the lower-case name. A memo that was never enlarged has no entry and falls
    // back to its kind.
    return FMemoTags.value(memo.toLower(), kind);
}

TRectI TProjectSettings::MemoOnDblClick(const QString& memo, const TRectI& bounds, const TMemoNeighbours& neighbours)
{
    const int tag = MemoTag(memo);
    if (tag < 0)
        return bounds;
    const QString key = memo.toLower();
    TRectI result;
    if (tag < kEnlarged) {
        FMemoHintOff[key] = true;
        // One slot serves all memos, so an enlarged memo has to be shrunk before another one is
        // enlarged, or its own bounds are lost.
        FMemoBounds = bounds;
        result = EnlargedMemoBounds(tag, bounds, neighbours);
        FMemoTags[key] = tag + kEnlarged;
    } else {
        FMemoHintOff[key] = false;
        result = FMemoBounds;
        FMemoTags[key] = tag - kEnlarged;
    }
    FResetMemoSelection = true;
    return result;
}

std::optional<TRectI> TProjectSettings::MemoOnExit(const QString& memo)
{
    const int tag = MemoTag(memo);
    // Also covers -1, so an unknown memo and one at normal size both return nothing and keep their
    // bounds.
    if (tag < kEnlarged)
        return std::nullopt;
    FMemoTags[memo.toLower()] = tag - kEnlarged;
    FResetMemoSelection = true;
    return FMemoBounds;
}

std::optional<TRectI> TProjectSettings::MemoOnKeyPress(const QString& memo, int key)
{
    if (key != kEscapeKey)
        return std::nullopt;
    return MemoOnExit(memo);
}

bool TProjectSettings::MemoOnResize()
{
    // Reading the flag clears it: the first resize after a change of size returns true, later ones
    // false.
    const bool reset = FResetMemoSelection;
    FResetMemoSelection = false;
    return reset;
}
