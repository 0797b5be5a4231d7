/*
 * Holds the steps that the Basic, C and Pascal generators share. A generator is built, gets its
 * project settings, and then its Generate hands RunGenerate a list of file writers. RunGenerate
 * counts the screens, prepares the resources, runs the writers and brings the compiler project up
 * to date. The writers ask the queries here about events and screens and copy the project's memo
 * texts line by line. Changes meant for the project itself are queued in WriteBack, so the diagram
 * stays untouched while text is being built.
 */
#include "gen_eve/CodeGeneratorAbstract.h"

#include "emit/EmitContext.h"
#include "emit/ImageList.h"
#include "gen_eve/GramLayout.h"
#include "emit/ProjectSnapshot.h"
#include "emit/Resource.h"

#include "components/KvInterfaces.h"
#include "platform/diagram/DiagramControl.h"
#include "project/MyScreen.h"

// Env and FSnapshot are kept as references, so both must outlive the generator. D is ready before
// the body runs, which lets the tokens be copied from it once instead of being asked for on every
// line.
TCodeGeneratorAbstract::TCodeGeneratorAbstract(const TEmitEnv& env, const TProjectSnapshot& snapshot, TLanguage language)
    : Env(env), FSnapshot(snapshot), D{{language}}, FImages(std::make_unique<TMyImageList>())
{
    FAddrOf = D.AddrOf();
    FComment = D.Comment();
    FAggregateOpen = D.AggregateOpen();
    FAggregateClose = D.AggregateClose();
    SetLibraryPrefix();
}

// Defined here because the header only forward declares the classes its unique_ptr members own,
// and deleting them needs their full definitions.
TCodeGeneratorAbstract::~TCodeGeneratorAbstract() = default;

void TCodeGeneratorAbstract::SetProjectFile(const QString& path)
{
    FProjectFile = path;
    // Both separators are cut, so a path of either style works: "C:\work\demo.v2.prj" gives
    // "demo.v2.prj", then "demo.v2" once the last extension goes.
    QString name = path.section(u'/', -1).section(u'\\', -1);
    const int dot = name.lastIndexOf(u'.');
    // A dot in first place is kept; cutting there would leave an empty name, and NewFile builds
    // file names from it.
    if (dot > 0)
        name.truncate(dot);
    FProjectName = name;
}

void TCodeGeneratorAbstract::EmitObjectFields(TDiagramControl*, bool) { NoteNotYetWritten(QStringLiteral("object fields")); }

void TCodeGeneratorAbstract::NoteNotYetWritten(const QString& place)
{
    // Emitters may report the same place once per object; the report lists it once.
    if (!NotYetWritten.contains(place))
        NotYetWritten << place;
}

void TCodeGeneratorAbstract::SetIndentLevel(int n)
{
    FIndentLevel = n;
    BuildIndent(n);
}

void TCodeGeneratorAbstract::BuildIndent(int n)
{
    // A negative level gives an empty indent but stays stored in FIndentLevel, so unbalanced
    // Outdent and Indent calls still cancel out.
    const int width = n > 0 ? 2 * n : 0;
    if (FIndent.size() == width)
        return;
    FIndent = QString(width, u' ');
}

void TCodeGeneratorAbstract::Commit(const TLineFile& file) const
{
    file.Commit(*Env.Gen.Output);
}

const QStringList& TCodeGeneratorAbstract::GetEventNames() const { return FSnapshot.EventHandlerNames; }

bool TCodeGeneratorAbstract::HasEvents(TDiagramControl* component, int event) const
{
    // evTagChange belongs to screens only, so for a component it is answered with false, as is any
    // number outside the four bits.
    if (event < evUp || event > evPress)
        return false;
    // The emitters ask each component about its events many times: its handlers and sounds are read once.
    auto at = FEventBits.constFind(component);
    // A component without the events interface is stored too, with no bits set, and is not queried
    // again. A handler for up and a sound for press give 1 + 8 = 9, and asking for evPress yields
    // (9 >> 3) & 1 = 1.
    if (at == FEventBits.constEnd()) {
        quint8 bits = 0;
        if (IKvEvents* e = Kv<IKvEvents>(component)) {
            const bool has[] = {!e->GetOnUp().isEmpty() || !e->GetSoundUp().isEmpty(),
                                !e->GetOnDown().isEmpty() || !e->GetSoundDown().isEmpty(),
                                !e->GetOnClick().isEmpty() || !e->GetSoundClick().isEmpty(),
                                !e->GetOnPress().isEmpty() || !e->GetSoundPress().isEmpty()};
            for (int i = evUp; i <= evPress; ++i)
                if (has[i])
                    bits |= quint8(1 << i);
        }
        at = FEventBits.insert(component, bits);
    }
    return (*at >> event) & 1;
}

bool TCodeGeneratorAbstract::HasEvents(const TScreenSnapshot& screen, int event) const
{
    const TMyScreen* s = screen.Screen;
    if (!s)
        return false;
    // Screens have no click event here, so evClick falls to the default and gives false.
    switch (event) {
    case evUp: return !s->OnUp.isEmpty() || !s->SoundUp.isEmpty();
    case evDown: return !s->OnDown.isEmpty() || !s->SoundDown.isEmpty();
    case evPress: return !s->OnPress.isEmpty() || !s->SoundPress.isEmpty();
    case evTagChange: return !s->OnTagChange.isEmpty() || !s->SoundTagChange.isEmpty();
    default: return false;
    }
}

bool TCodeGeneratorAbstract::Is32BitArchitecture() const
{
    return FArchitecture == 5 || FArchitecture == 6 || FArchitecture == 7;
}

bool TCodeGeneratorAbstract::IsStartScreenPortrait() const
{
    // The first screen marked as start screen decides; with none marked the answer is landscape.
    for (const TScreenSnapshot& s : FSnapshot.Screens)
        if (s.StartScreen)
            return s.Portrait != 0;
    return false;
}

void TCodeGeneratorAbstract::SetLibraryPrefix()
{
    // The constructor calls this while FControllerKind is still 0, which gives FT810. RunGenerate
    // calls it again so that a kind set in between takes effect.
    FLibraryPrefix = FControllerKind == 16 || FControllerKind == 17 ? QStringLiteral("FT800") : QStringLiteral("FT810");
}

void TCodeGeneratorAbstract::CollectKindAddresses(const TScreenSnapshot& screen, QStringList& list, int kind)
{
    // The block's own font becomes its first cell's, detached from the diagram's, once the files are written;
    // each screen's blocks are looked at once, whatever the number of kinds asked for.
    if (!FFontsDetachedScreens.contains(&screen)) {
        FFontsDetachedScreens.insert(&screen);
        for (const TControlSnapshot& c : screen.Controls) {
            auto* block = ControlCast<TDiagramBlock>(c.Control);
            if (block && !block->TextCells.isEmpty() && !FDetachedFonts.contains(block)
                && (block->DiagramFont || block->Font != block->TextCells.first().Font)) {
                FDetachedFonts.insert(block);
                // Runs later, so the cells are tested again before the first one is read. The
                // block is captured as a pointer and must still exist then.
                WriteBack.push_back([block] {
                    block->DiagramFont = false;
                    if (!block->TextCells.isEmpty())
                        block->Font = block->TextCells.first().Font;
                });
            }
        }
    }
    // The font step above looks at all blocks, but only components marked Generated are listed.
    // The last entry carries its comma too.
    for (const TControlSnapshot& c : screen.Controls)
        if (c.Generated && c.Kind == kind)
            list << FAddrOf + c.Name + u',';
}

namespace {

QStringList MemoLines(const TEmitEnv& env, const QString& memo)
{
    // A field missing from the settings form reads like an empty memo.
    const TSettingsField* f = env.Settings.Form.Find(memo);
    return f ? f->Lines() : QStringList();
}

const QString FileNameMark = QStringLiteral("%FILE_NAME");
const QString ExtDataBuffer = QStringLiteral("Ext_Data_Buffer");

} // namespace

void TCodeGeneratorAbstract::EmitExtMemInitCode(TLineFile& file)
{
    const QStringList lines = MemoLines(Env, QStringLiteral("InitCodeMEMO"));
    if (!FieldChecked(Env, QStringLiteral("BinaryRB")) || lines.isEmpty())
        return;
    WriteRaw(file, QString());
    // Each line is copied, because replace edits it in place and the memo's own lines must stay as
    // they are.
    for (QString line : lines)
        WriteRaw(file, line.replace(FileNameMark, FResourceFileName, Qt::CaseInsensitive));
}

void TCodeGeneratorAbstract::EmitExtMemReadCode(TLineFile& file)
{
    if (!FieldChecked(Env, QStringLiteral("BinaryRB")))
        return;
    WriteRaw(file, QString());
    for (QString line : MemoLines(Env, QStringLiteral("ReadCodeMEMO"))) {
        // With a new enough compiler the data is read from the sector buffer of the file library,
        // so the memo's own buffer name is swapped for it.
        if (line.contains(ExtDataBuffer, Qt::CaseInsensitive) && Env.Context.CompilerNewEnough)
            line.replace(ExtDataBuffer, QStringLiteral("f16_sector.fSect"), Qt::CaseInsensitive);
        else
            line.replace(FileNameMark, FResourceFileName, Qt::CaseInsensitive);
        WriteRaw(file, line);
    }
}

void TCodeGeneratorAbstract::EmitExtMemInterface(TLineFile& file)
{
    if (!FieldChecked(Env, QStringLiteral("BinaryRB")))
        return;
    WriteRaw(file, QString());
    WriteRaw(file, FComment + QStringLiteral(" Extern memory interface"));
    for (QString line : MemoLines(Env, QStringLiteral("GlobalDeclMEMO"))) {
        // The buffer's declaration is left out here because EmitExtMemReadCode no longer refers to
        // it under the same compiler condition.
        if (Env.Context.CompilerNewEnough && line.contains(ExtDataBuffer))
            continue;
        WriteRaw(file, line.replace(FileNameMark, FResourceFileName, Qt::CaseInsensitive));
    }
    WriteRaw(file, FComment + QStringLiteral(" End of extern memory interface"));
    WriteRaw(file, QString());
}

void TCodeGeneratorAbstract::EmitInitMcuCode(TLineFile& file)
{
    const QStringList lines = MemoLines(Env, QStringLiteral("InitMCU_Memo"));
    if (lines.isEmpty())
        return;
    WriteRaw(file, QString());
    for (const QString& line : lines)
        WriteRaw(file, line);
}

void TCodeGeneratorAbstract::RunGenerate(const std::vector<void (TCodeGeneratorAbstract::*)()>& writers)
{
    // Counts, prefix and resources come before the writers, which may rely on them. The calls
    // through member pointers are still virtual, so an override in a language class is the one
    // that runs.
    CountScreens();
    SetIndentLevel(0);
    SetLibraryPrefix();
    PrepareResources();
    for (auto writer : writers)
        (this->*writer)();
    LibrariesChanged = WriteCompilerProject();
}

void TCodeGeneratorAbstract::CountScreens()
{
    // Everything is reset first, so a repeated call does not add to old counts.
    FHasStaticScreens = false;
    FHasDynamicScreens = false;
    FDynamicScreenCount = 0;
    FStaticScreenCount = 0;
    for (const TScreenSnapshot& s : FSnapshot.Screens) {
        if (s.Static) {
            FHasStaticScreens = true;
            ++FStaticScreenCount;
        } else {
            FHasDynamicScreens = true;
            ++FDynamicScreenCount;
        }
    }
}
