// Fonts and images of an EVE generation: the fonts the project's text objects need (ROM fonts excepted), their
// arrays through the font engine, the picture arrays, and the resources as source or as the external file.
#include "gen_eve/CodeGeneratorAbstract.h"

#include "components/KvInterfaces.h"
#include "emit/EmitContext.h"
#include "emit/FontEngine.h"
#include "emit/ImageList.h"
#include "emit/OutputSet.h"
#include "emit/PictureCode.h"
#include "emit/PictureComponents.h"
#include "emit/ProjectSnapshot.h"
#include "emit/Resource.h"
#include "emit/TextHelpers.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"
#include "platform/TextCodec.h"
#include "project/ProjectNames.h"

#include <algorithm>

namespace {

// Longest piece of a generated array line; longer lines are broken after a comma.
constexpr int MaxArrayLineLength = 300;

// Builds the key by which text objects share one generated font, for example "Arial,12," for a
// style with an empty suffix. Name, size and style all count; the character range does not, which
// is why ranges are merged later. Comparisons of this key ignore case.
QString FontKeyOf(IKvTextProperty* t)
{
    return t->GetFontName() + u',' + QString::number(t->GetFontSize()) + u',' + FontStyleSuffix(t->GetFontStyle());
}

// Position of key in the sorted list (ASCII order without case); found tells whether it is there.
int FindSorted(const TFontList& list, const QString& key, bool& found)
{
    auto less = [](const QPair<QString, TDiagramControl*>& entry, const QString& k) {
        return entry.first.compare(k, Qt::CaseInsensitive) < 0;
    };
    // The list must already be sorted by the same caseless comparison. When the key is absent, the
    // returned position is where it has to be inserted to keep that order, which may be the end of
    // the list.
    auto it = std::lower_bound(list.begin(), list.end(), key, less);
    found = it != list.end() && it->first.compare(key, Qt::CaseInsensitive) == 0;
    return int(it - list.begin());
}

// Breaks a long line after the last comma that fits. With a comma at index 299, a line of 301
// characters gives a first piece of 300 characters and a rest of 4: the one left over plus three
// blanks of indent. The indent counts towards the length of the next piece.
void AppendWrapped(QStringList& out, QString line)
{
    while (line.size() > MaxArrayLineLength) {
        const int comma = line.lastIndexOf(u',', MaxArrayLineLength - 1);
        // Without a comma in the first 300 characters there is no place to break without splitting
        // a value, so the rest goes out as one long line.
        if (comma < 0)
            break;
        out << line.left(comma + 1);
        line = QStringLiteral("   ") + line.mid(comma + 1);
    }
    out << line;
}

QString Ext(const QString& path) { return path.section(u'.', -1).toUpper(); }

} // namespace

// Looks up the range in order of precedence: the widened range of a font's representative, then
// the range recorded by CollectFonts, then the component's own properties. Font conversion and RAM
// layout both ask here, so they agree on the characters. A component without text properties
// yields 0 to 0.
QPair<int, int> TCodeGeneratorAbstract::CharRange(TDiagramControl* component) const
{
    if (FRanges.contains(component))
        return FRanges.value(component);
    if (FUserRanges.contains(component))
        return FUserRanges.value(component);
    IKvTextProperty* t = Kv<IKvTextProperty>(component);
    return t ? qMakePair(int(t->GetStartChar()), int(t->GetEndChar())) : qMakePair(0, 0);
}

// Rebuilds the font bookkeeping from the snapshot and fills list with one entry per distinct
// custom font, sorted by key. Objects with ROM fonts are recorded too, in FFonts and in
// FRomFontUsers, but get no entry in list. The list passed in is expected to be empty or sorted.
void TCodeGeneratorAbstract::CollectFonts(TFontList& list)
{
    FFontUsers.clear();
    FFonts.clear();
    FFontObjects.clear();
    FFontKeys.clear();
    FFontLineIndex.clear();
    FUserRanges.clear();
    FRomFontUsers.clear();
    auto visit = [&](TDiagramControl* c) {
        IKvTextProperty* t = Kv<IKvTextProperty>(c);
        if (!t)
            return;
        // FFonts, FFontObjects and FFontKeys run in parallel: index i means the same text object
        // in all three. EmitFontResource and the RAM layout depend on this, so an entry must be
        // added to all of them together.
        const QString key = FontKeyOf(t);
        FFontUsers.push_back(c);
        FFontLineIndex.insert(c, int(FFonts.size()));
        FFonts << c->Name + u',' + key;
        FFontObjects.push_back(c);
        FFontKeys << key;
        FUserRanges.insert(c, qMakePair(int(t->GetStartChar()), int(t->GetEndChar())));
        if (t->GetSystemFont())
            FRomFontUsers.insert(c);
        // Only custom-font objects represent a generated font: a ROM-font object never has an array.
        if (t->GetSystemFont())
            return;
        // The first object met with a key becomes the representative of that font. Later objects
        // with the same key add no entry; their characters reach the array through
        // MergeFontRanges.
        bool found = false;
        const int at = FindSorted(list, key, found);
        if (!found)
            list.insert(at, qMakePair(key, c));
    };
    for (const TScreenSnapshot& s : FSnapshot.Screens)
        for (const TControlSnapshot& c : s.Controls)
            if (!c.Group && c.Control)
                visit(c.Control);
    // Labels in the resource collection count as font users like those on screens, so their fonts
    // get arrays even when no screen uses them.
    if (const TDiagram* collection = FSnapshot.Collection)
        for (int i = 0; i < collection->ControlCount(); ++i)
            if (TDiagramControl* c = collection->Control(i); c && c->ClassName() == QLatin1String("TDgrLabel"))
                visit(c);
    // Needs the complete list of users, so it comes after both the screens and the collection have
    // been visited.
    MergeFontRanges(list);
    // ROM fonts are the controller's own: none is generated.
    for (int i = int(list.size()) - 1; i >= 0; --i)
        if (IKvTextProperty* t = Kv<IKvTextProperty>(list[i].second); t && t->GetSystemFont())
            list.removeAt(i);
}

// Widens the representative's range to span the ranges of all objects sharing its font. A
// representative with 32 to 57 and another user with 65 to 90 give 32 to 90, including the
// characters between them that neither asked for.
void TCodeGeneratorAbstract::MergeFontRanges(TFontList& list)
{
    for (TDiagramControl* user : FFontUsers) {
        IKvTextProperty* t = Kv<IKvTextProperty>(user);
        if (!t || t->GetSystemFont())
            continue;
        bool found = false;
        const int at = FindSorted(list, FontKeyOf(t), found);
        if (!found)
            continue;
        TDiagramControl* representative = list[at].second;
        const QPair<int, int> own = CharRange(user);
        // CharRange returns the range widened so far, so the union grows from user to user.
        // Reading the component's properties here instead would lose the earlier widening.
        const QPair<int, int> rep = CharRange(representative);
        const QPair<int, int> merged(std::min(own.first, rep.first), std::max(own.second, rep.second));
        // Only representatives whose range really grew enter FRanges, and so only they are changed
        // by the write-back below.
        if (merged != rep)
            FRanges.insert(representative, merged);
    }
    // The representatives keep their widened ranges once the files are written.
    for (auto it = FRanges.cbegin(); it != FRanges.cend(); ++it) {
        TDiagramControl* c = it.key();
        const QPair<int, int> range = it.value();
        // Captures the component pointer and a copy of the range, not this generator, which no
        // longer exists when Written runs the step.
        WriteBack.push_back([c, range] {
            if (IKvTextProperty* t = Kv<IKvTextProperty>(c)) {
                t->SetStartChar(uint8_t(range.first));
                t->SetEndChar(uint8_t(range.second));
            }
        });
    }
}

// Maps a ROM font to its handle, 16 to 31, by name and size. Anything unknown, including a
// component without text properties, falls back to 16.
int TCodeGeneratorAbstract::RomFontHandle(TDiagramControl* component)
{
    IKvTextProperty* t = Kv<IKvTextProperty>(component);
    if (!t)
        return 16;
    const QString name = t->GetFontName();
    const int size = t->GetFontSize();
    if (name == QLatin1String("Nouveau IBM")) {
        // For this font a start character of 0 selects the even handle and any other start
        // character the odd one: size 12 gives 18 or 19.
        if (size == 10)
            return t->GetStartChar() == 0 ? 16 : 17;
        if (size == 12)
            return t->GetStartChar() == 0 ? 18 : 19;
        return 16;
    }
    static const int sizes[] = {8, 10, 12, 14, 18, 24};
    // The handle is the base plus the position of the size in the table: Helvetica 14 is 20 + 3 =
    // 23, Roboto 24 is 26 + 5 = 31. The names must match exactly, including case.
    const int base = name == QLatin1String("Helvetica") ? 20 : name == QLatin1String("Roboto") ? 26 : -1;
    if (base < 0)
        return 16;
    for (int i = 0; i < 6; ++i)
        if (sizes[i] == size)
            return base + i;
    return 16;
}

// Converts the component's font over its merged range and returns the identifier of the array,
// with the array text in lines. It also rewrites the FFonts entries of the font's users, which the
// RAM layout reads later, so it has to run for a font before the layout is built. A component
// without text properties returns an empty name and leaves lines alone.
QString TCodeGeneratorAbstract::EmitFontResource(TDiagramControl* component, QStringList& lines, TLanguage language)
{
    IKvTextProperty* t = Kv<IKvTextProperty>(component);
    if (!t)
        return {};
    const QPair<int, int> range = CharRange(component);
    TFontSpec spec;
    spec.Name = t->GetFontName();
    spec.Size = t->GetFontSize();
    spec.Style = t->GetFontStyle();
    QString text;
    const int result = FontEngine().FontEngineImport_FT800_2(text, FontEngineDialect(language), spec.Name, spec.Size,
                                                             GetAttribsForDll(&spec), Ft800FirstCharArgument(range.first),
                                                             range.second, 0, FOnePixelSpace ? 1 : 0, 1);
    const QString fontText = QStringLiteral("%1 %2 %3").arg(spec.Name).arg(spec.Size).arg(FontStyleSuffix(spec.Style));
    // An engine error becomes an empty list, so the size check below catches both a failed call
    // and an answer that is too short. The code reads the sixth line for the name and the ninth
    // for the declaration.
    QStringList engine = result == 0 ? SplitTextLines(text) : QStringList();
    if (engine.size() < 9 || !engine[5].contains(u':'))
        throw TGenerationError(QStringLiteral("The font \"%1\" of \"%2\" could not be converted by the font engine. "
                                              "Choose another font; no file was written.")
                                   .arg(fontText.trimmed(), component->Name));
    // Takes everything after the first colon, cut to 255 characters. The untouched text is kept in
    // engineId because it is needed again to find the name inside the declaration.
    const QString engineId = engine[5].section(u':', 1).left(255).trimmed();
    QString identifier = engineId;
    if (!ValidateName(identifier, TNameKind::Font))
        identifier = MakeValidName(identifier);
    const QString suffix = FontStyleSuffix(spec.Style);
    // The style becomes part of the name so that styles of one font do not share an identifier: an
    // engine name Tahoma11x13 without a style turns into Tahoma11x13_Regular.
    identifier += suffix.isEmpty() ? QStringLiteral("_Regular") : u'_' + suffix;
    const QString key = FontKeyOf(t);
    // Every object using this font, not just the representative, now has its line changed from
    // "object,font key" to "object,identifier". The layout takes the glyph size from the digits in
    // that identifier.
    for (int i = 0; i < FFonts.size(); ++i)
        if (FFontKeys[i].compare(key, Qt::CaseInsensitive) == 0)
            FFonts[i] = FFontObjects[size_t(i)]->Name + u',' + identifier;
    // The declaration must carry the same name that is returned and stored in FFonts, otherwise
    // code referring to the font would not find the array.
    const int at = engine[8].indexOf(engineId);
    if (at >= 0 && !engineId.isEmpty())
        engine[8].replace(at, engineId.size(), identifier);
    // Drops the eight lines before the declaration, so the first of lines is the declaration;
    // WriteFontsAsSource relies on that.
    engine.erase(engine.begin(), engine.begin() + 8);
    lines.clear();
    for (const QString& line : engine)
        AppendWrapped(lines, line);
    // The controller's legacy font format holds characters up to 127 only.
    if (range.second > 127) {
        QStringList users;
        for (int i = 0; i < FFontKeys.size(); ++i)
            if (FFontKeys[i].compare(key, Qt::CaseInsensitive) == 0)
                users << FFontObjects[size_t(i)]->Name;
        // The characters named start at 128 or at the range's own start if that is higher: 32 to
        // 255 reports 128 to 255, while 160 to 200 is reported whole.
        Warnings << QStringLiteral("The font \"%1\" (used by %2) holds characters up to 127 only; characters %3 to %4 "
                                   "are left out.")
                        .arg(fontText.trimmed(), users.join(QStringLiteral(", ")))
                        .arg(std::max(128, range.first))
                        .arg(range.second);
    }
    return identifier;
}

void TCodeGeneratorAbstract::CollectImages(TMyImageList& list)
{
    CollectProjectImages(FSnapshot, Env.Gen, &list);
}

void TCodeGeneratorAbstract::WriteImagesAsSource(TLineFile& file, QStringList& declarations)
{
    const TEmitContext context = EmitContextOf(Env, true);
    for (int i = 0; i < FImages->Count(); ++i) {
        const TImageInfo& entry = FImages->Item(i);
        const TPicture picture = PictureForGeneration(entry);
        QStringList lines;
        // The extension of the path decides, not the picture's content: BMP is written as a bitmap
        // array, anything else as a stream.
        if (Ext(entry.Path) == QLatin1String("BMP"))
            BitmapToCodeArray(context, picture, entry.Identifier, lines);
        else
            StreamToCodeArray(context, picture, entry.Identifier, lines);
        if (lines.isEmpty())
            throw TGenerationError(QStringLiteral("The picture \"%1\" cannot be written as code.").arg(entry.Path));
        // The first line of the array doubles as its declaration; WriteResourcesSource turns it
        // into the header or include entry.
        declarations << lines.first();
        if (!D.C())
            file.Empty();
        file.Append(lines);
    }
}

void TCodeGeneratorAbstract::WriteFontsAsSource(TLineFile& file, QStringList& declarations)
{
    TFontList fonts;
    CollectFonts(fonts);
    const QString q = D.Pascal() ? CodeMemoryQualifier(Env, TLanguage::Pascal) : CodeMemoryQualifier(Env, D.Language);
    for (const auto& font : fonts) {
        QStringList lines;
        EmitFontResource(font.second, lines, D.Language);
        // For C the engine's declaration is rewritten in place: "const unsigned short" becomes
        // "const code char", or "const code far char" on architectures 2 and 3. In the other
        // languages the memory qualifier follows the last line of the array instead.
        if (D.C()) {
            QString& head = lines[0];
            const int c = head.indexOf(QLatin1String("const"));
            if (c >= 0)
                head.replace(c, 5, QStringLiteral("const code"));
            const int u = head.indexOf(QLatin1String("unsigned short"));
            if (u >= 0)
                head.replace(u, 14, FArchitecture == 2 || FArchitecture == 3 ? QStringLiteral("far char") : QStringLiteral("char"));
        } else {
            lines.last() = lines.last().trimmed() + u' ' + q;
            file.Empty();
        }
        // Taken after the edits above, so that the C header declares the same type and qualifiers
        // as the definition.
        declarations << lines.first();
        file.Append(lines);
    }
}

void TCodeGeneratorAbstract::WriteResourcesSource()
{
    const QString p = FProjectName;
    TLineFile source = NewFile(QStringLiteral("_resources") + Env.Context.SourceFileExt);
    if (D.Basic())
        source << QStringLiteral("module ") + p + QStringLiteral("_resources");
    else if (D.Pascal())
        source << QStringLiteral("unit ") + p + QStringLiteral("_resources;");
    QStringList fontDecls, imageDecls;
    WriteFontsAsSource(source, fontDecls);
    WriteImagesAsSource(source, imageDecls);
    if (D.C()) {
        FResourceDecls = fontDecls + imageDecls;
        Commit(source);
        TLineFile header = NewFile(QStringLiteral("_resources.h"));
        const QString guard = (p + QStringLiteral("_resources")).toUpper();
        header << QStringLiteral("#ifndef ") + guard << QStringLiteral("#define ") + guard;
        header.Empty();
        // Works on copies: FResourceDecls keeps the "= {" while the header line loses it, so
        // "const code char A[10] = {" is declared as "const code char A[10];".
        for (QString decl : FResourceDecls) {
            const int at = decl.indexOf(QLatin1String("= {"));
            if (at >= 0)
                decl.remove(at, 3);
            header << decl.trimmed() + u';';
        }
        header.Empty();
        header << QStringLiteral("#endif");
        Commit(header);
        // C is finished with its header; the rest closes the Basic or Pascal module and writes its
        // include file.
        return;
    }
    source.Empty();
    source << (D.Basic() ? QStringLiteral("implements") : QStringLiteral("implementation"));
    source.Empty();
    source << QStringLiteral("end.");
    Commit(source);
    TLineFile inc = NewFile(QStringLiteral("_resources.inc"));
    const QString external = D.Basic() ? u' ' + CodeMemoryQualifier(Env, TLanguage::Basic) + QStringLiteral(" external")
                                       : QStringLiteral("; ") + CodeMemoryQualifier(Env, TLanguage::Pascal) + QStringLiteral(" external;");
    for (QString decl : fontDecls + imageDecls) {
        // Replaces the opening of the initializer with the external clause, so that "A : array[10]
        // of byte = (" ends after "byte" with the memory qualifier and "external".
        const int at = decl.indexOf(QLatin1String(" = ("));
        if (at >= 0)
            decl.replace(at, 4, external);
        inc << decl;
    }
    Commit(inc);
}

void TCodeGeneratorAbstract::WriteResourcesBinary()
{
    TFontList fonts;
    CollectFonts(fonts);
    FResource = std::make_unique<TResource>(EmitContextOf(Env, true));
    // The resource object calls back into EmitFontResource, so external resources get the same
    // identifiers and the same FFonts updates as fonts written as source.
    FResource->SetFontCodeMethod([this](TFontObject font, QStringList& lines, QString& name, TLanguage language) {
        name = EmitFontResource(font, lines, language);
    });
    FResource->SetImageFormatMethod([](const QString&) {});
    // Only the part after the last slash is kept, so the output folder does not get into the
    // stored file name.
    FResource->SetSavedMethod([this](const QString& name) { SetResourceFileName(name.section(u'/', -1)); });
    FResource->SetPictureSource(ComponentPictureSource());
    FResource->Fonts = fonts;
    FResource->Images = *FImages;
    for (int i = 0; i < FImages->Count(); ++i)
        PictureForGeneration(FImages->Item(i));
    if (FResource->SaveResourceFile(FOutputFolder + FProjectName + QStringLiteral("_resources"), *Env.Gen.Output) != 0)
        throw TGenerationError(QStringLiteral("The resource file could not be written: %1").arg(FResource->LastError()));
}
