/*
 * Writes the project's fonts and pictures either as arrays in a source file or as an external
 * resource file, as GenerateResources decides. Both ways call CollectProjectFonts first, which
 * gathers the text objects, picks a representative per font key and widens its character range;
 * WriteFontResource then converts each representative. ObjectFontList in TClassicGen links the
 * steps: it is filled while collecting and rewritten while converting. The widened ranges are
 * queued for the controls only after the output has been written.
 */
#include "gen_classic/Resources.h"

#include "gen_classic/ClassicGen.h"
#include "gen_classic/LineFile.h"

#include "components/KvInterfaces.h"
#include "emit/FontEngine.h"
#include "emit/ImageList.h"
#include "emit/PictureCode.h"
#include "emit/PictureComponents.h"
#include "emit/ProjectSnapshot.h"
#include "emit/Resource.h"
#include "emit/TextHelpers.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"
#include "project/ProjectNames.h"

#include <QDir>

namespace {

bool IsTextObjectClass(const QString& cls)
{
    static const QStringList classes{"TDgrLabel",    "TDgrButton",      "TDgrButtonRound", "TDgrCircleButton",
                                     "TDgrCheckBox", "TDgrRadioButton", "TDgrProgressBar"};
    return classes.contains(cls);
}

QString SourceExt(const TClassicDialect& d)
{
    return d.Pick({.C = ".c", .Pascal = ".kpas", .Basic = ".kbas"});
}

// Records the object in Objects and ObjectFontList, and makes it the representative if its key is
// new. A control that is null, of another class or without a text property is passed over.
void AddFontEntry(TClassicGen& g, TProjectFonts& fonts, TDiagramControl* control)
{
    if (!control || !IsTextObjectClass(control->ClassName()))
        return;
    IKvTextProperty* t = Kv<IKvTextProperty>(control);
    if (!t)
        return;
    TTextObject o;
    o.Control = control;
    o.Name = control->Name;
    o.FontName = t->GetFontName();
    o.Size = t->GetFontSize();
    o.Style = t->GetFontStyle();
    TFontSpec spec;
    spec.Style = t->GetFontStyle();
    o.StyleBits = GetAttribsForDll(&spec);
    o.StartChar = t->GetStartChar();
    o.EndChar = t->GetEndChar();
    const QString key = o.Key();
    // The entry holds the object name, font name, size and style suffix. WriteFontResource later
    // finds it by the part after the first comma and puts the array's identifier in place of that
    // part.
    g.ObjectFontList << o.Name + u',' + key;
    fonts.Objects.push_back(o);
    // Keys that differ only in case are one font: the first spelling stays as the key.
    bool present = false;
    for (const QString& k : fonts.Keys)
        present = present || k.compare(key, Qt::CaseInsensitive) == 0;
    if (!present) {
        fonts.Keys << key;
        fonts.Representative[key] = fonts.Objects.size() - 1;
    }
}

// A line longer than 300 characters broken after commas; each further piece starts with three blanks.
QStringList WrapLongLine(QString line)
{
    constexpr int Limit = 300;
    QStringList pieces;
    while (line.size() > Limit) {
        // The search starts at index 299, so a piece has at most 300 characters, its comma
        // included. A line of 700 with a comma at 299 gives a piece of 300 and a rest of 400,
        // which becomes 403 with the blanks.
        const qsizetype comma = line.lastIndexOf(u',', Limit - 1);
        // A comma at index 2 would take off three characters and the blanks would put three back,
        // so the loop would never end. Such a line stays longer than the limit, as does one where
        // no comma is found (-1).
        if (comma <= 3)
            break;
        pieces << line.left(comma + 1);
        line = QStringLiteral("   ") + line.mid(comma + 1);
    }
    pieces << line;
    return pieces;
}

QString ProjectFolderOf(const TGenerationContext& context)
{
    return QDir::cleanPath(context.OutputFolder + QStringLiteral("/../.."));
}

QString Extension(const QString& path)
{
    // The dot must follow the last separator: in a.b/c it does not, and the result is empty. With
    // neither present both are -1, which gives an empty result too.
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return dot > slash ? path.mid(dot + 1).toLower() : QString();
}

void NoteImageType(TClassicGen& g, const QString& extension)
{
    const QString e = extension.toLower();
    if (e == QLatin1String("bmp"))
        g.HasBmpImages = true;
    else if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        g.HasJpegImages = true;
}

void WriteImageArrays(TClassicGen& g, const TEmitContext& context, TLineFile& out, QStringList& headerLines)
{
    const TMyImageList* images = g.Env.Gen.ProjectImages;
    if (!images)
        return;
    const QString folder = ProjectFolderOf(g.Env.Context);
    for (int i = 0; i < images->Count(); ++i) {
        const TImageInfo& image = images->Item(i);
        if (image.Path.isEmpty())
            continue; // an image without a picture: its record names no array
        // The mapped path serves only to find the extension: bmp selects BitmapToCodeArray, and
        // anything else is written as a stream and noted as JPEG.
        const QString path = MapProjectPath(image.Path, folder);
        const QString ext = Extension(path);
        // The driver names the array of every picture: one that cannot be written stops the generation.
        const TPicture picture = PictureForGeneration(image);
        QStringList lines;
        if (ext == QLatin1String("bmp")) {
            BitmapToCodeArray(context, picture, image.Identifier, lines);
            g.HasBmpImages = true;
        } else {
            StreamToCodeArray(context, picture, image.Identifier, lines);
            g.HasJpegImages = true;
        }
        if (lines.isEmpty())
            throw TGenerationError(QStringLiteral("The picture \"%1\" cannot be written as code.").arg(image.Path));
        if (g.D.C())
            headerLines << lines.first();
        out.Append(lines);
    }
}

// The merged ranges stay on the representatives once the files are written.
void NoteRangeWriteBack(TClassicGen& g, const TProjectFonts& fonts)
{
    for (const auto& [key, index] : fonts.Representative) {
        const TTextObject& o = fonts.Objects[index];
        IKvTextProperty* t = Kv<IKvTextProperty>(o.Control);
        if (!t || (t->GetStartChar() == o.StartChar && t->GetEndChar() == o.EndChar))
            continue;
        TDiagramControl* control = o.Control;
        const auto start = uint8_t(o.StartChar), end = uint8_t(o.EndChar);
        // fonts is a local of the caller, so the lambda holds the control and the range by value.
        // The control must still exist when the list is run.
        g.Report.WriteBack.push_back([control, start, end] {
            if (IKvTextProperty* p = Kv<IKvTextProperty>(control)) {
                p->SetStartChar(start);
                p->SetEndChar(end);
            }
        });
    }
}

void WriteResourceSourceFile(TClassicGen& g)
{
    const TClassicDialect& d = g.D;
    TEmitContext context = EmitContextOf(g.Env, false);
    context.SourceFileExt = SourceExt(d);
    const QString base = g.Env.Context.OutputFolder + g.ProjectName() + QStringLiteral("_resources");
    TLineFile out(base + context.SourceFileExt);
    if (d.Pascal())
        out << QStringLiteral("unit ") + g.ProjectName() + QStringLiteral("_resources;") << QString();
    else if (d.Basic())
        out << QStringLiteral("module ") + g.ProjectName() + QStringLiteral("_resources") << QString();
    TProjectFonts fonts = CollectProjectFonts(g);
    QStringList headerLines;
    QStringList lines;
    QStringList keys = fonts.Keys;
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& key : keys) {
        // lines is cleared and refilled by this call and never comes back empty, so taking its
        // first or last line below is valid.
        WriteFontResource(g, fonts.Objects[fonts.Representative[key]], lines);
        if (d.Pascal())
            lines.last() += QStringLiteral(" code; ") + (g.Far ? QStringLiteral(" far;") : QString());
        else if (d.Basic())
            lines.last() += QStringLiteral(" code ") + (g.Far ? QStringLiteral(" far") : QString());
        else {
            // A first line const unsigned short X[] = { becomes const code char X[] = {, or const
            // code far char X[] = { when g.Far is set. The second search follows the first
            // replacement because that one shifts the text.
            QString& first = lines.first();
            const qsizetype c = first.indexOf(QLatin1String("const"));
            if (c >= 0)
                first.replace(c, 5, QStringLiteral("const code"));
            const qsizetype u = first.indexOf(QLatin1String("unsigned short"));
            if (u >= 0)
                first.replace(u, 14, g.Far ? QStringLiteral("far char") : QStringLiteral("char"));
            headerLines << first;
        }
        out.Append(lines);
    }
    WriteImageArrays(g, context, out, headerLines);
    if (!d.C())
        out << QString() << d.Pick({.C = "", .Pascal = "implementation", .Basic = "implements"}) << QString() << QStringLiteral("end.");
    out.Commit(*g.Env.Gen.Output);
    if (d.C()) {
        TLineFile header(base + QStringLiteral(".h"));
        // The head const code char X[] = { loses its last three characters and becomes the
        // declaration const code char X[]; in the header.
        for (QString line : headerLines) {
            const qsizetype brace = line.indexOf(QLatin1String("= {"));
            if (brace >= 0)
                line.remove(brace, 3);
            header << line.trimmed() + u';';
        }
        header.Commit(*g.Env.Gen.Output);
    }
    // Comes last so that an exception thrown earlier leaves the ranges of the controls as they
    // were.
    NoteRangeWriteBack(g, fonts);
}

void WriteExternalResourceFile(TClassicGen& g)
{
    TEmitContext context = EmitContextOf(g.Env, false);
    context.SourceFileExt = SourceExt(g.D);
    TProjectFonts fonts = CollectProjectFonts(g);
    TResource builder(context);
    // Holds pointers into fonts.Objects, so nothing may be added to that list from here on.
    std::map<TDiagramControl*, const TTextObject*> byControl;
    QStringList keys = fonts.Keys;
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& key : keys) {
        const TTextObject& o = fonts.Objects[fonts.Representative[key]];
        byControl[o.Control] = &o;
        builder.Fonts << qMakePair(key, o.Control);
    }
    if (g.Env.Gen.ProjectImages)
        builder.Images = *g.Env.Gen.ProjectImages;
    // The callbacks refer to locals, so SaveResourceFile has to run before this function returns.
    // A control that represents no font leaves lines and name as they were passed.
    builder.SetFontCodeProc([&](TFontObject font, QStringList& lines, QString& name) {
        const auto it = byControl.find(font);
        if (it != byControl.end())
            name = WriteFontResource(g, *it->second, lines);
    });
    builder.SetImageFormatProc([&](const QString& extension) { NoteImageType(g, extension); });
    builder.SetSavedProc([&](const QString& fileName) { g.ResourceFileName = fileName; });
    builder.SetPictureSource(ComponentPictureSource());
    const QString base = g.Env.Context.OutputFolder + g.ProjectName() + QStringLiteral("_resources");
    if (builder.SaveResourceFile(base, *g.Env.Gen.Output) != 0)
        throw TGenerationError(QStringLiteral("The resource file could not be written: %1").arg(builder.LastError()));
    NoteRangeWriteBack(g, fonts);
}

} // namespace

QString TTextObject::Key() const
{
    return FontName + u',' + QString::number(Size) + u',' + FontStyleSuffix(Style);
}

TProjectFonts CollectProjectFonts(TClassicGen& g)
{
    TProjectFonts fonts;
    // Screens come before the collection, so when both use a font, an object of a screen is its
    // representative.
    for (const TScreenSnapshot& s : g.Snapshot.Screens)
        for (const TControlSnapshot& c : s.Controls)
            AddFontEntry(g, fonts, c.Control);
    if (const TDiagram* collection = g.Snapshot.Collection)
        for (int i = 0; i < collection->ControlCount(); ++i)
            if (TDiagramControl* c = collection->Control(i); c && c->ClassName() == QLatin1String("TDgrLabel"))
                AddFontEntry(g, fonts, c);
    MergeSharedFontRanges(fonts);
    return fonts;
}

void MergeSharedFontRanges(TProjectFonts& fonts)
{
    // Only representatives are widened: ranges 32 to 126 and 40 to 200 under one key leave 32 to
    // 200 on the representative, whose array then covers both objects.
    for (const TTextObject& t : fonts.Objects)
        for (const auto& [key, index] : fonts.Representative) {
            TTextObject& r = fonts.Objects[index];
            // Font names compare as the font keys do (without case), so every object of a key shares its array.
            if (r.FontName.compare(t.FontName, Qt::CaseInsensitive) != 0 || r.Size != t.Size || r.Style != t.Style)
                continue;
            r.StartChar = std::min(r.StartChar, t.StartChar);
            r.EndChar = std::max(r.EndChar, t.EndChar);
        }
}

QString WriteFontResource(TClassicGen& g, const TTextObject& o, QStringList& lines)
{
    const QString suffix = FontStyleSuffix(o.Style);
    const QString what = QStringLiteral("%1, %2 pt%3").arg(o.FontName).arg(o.Size).arg(suffix.isEmpty() ? QString() : u' ' + suffix);
    QString text;
    const int result = FontEngine().FontEngineImport2(text, FontEngineDialect(g.D.Language), o.FontName, o.Size,
                                                      o.StyleBits, o.StartChar, o.EndChar, 0,
                                                      FieldChecked(g.Env, QStringLiteral("onePixelSpaceCB")) ? 1 : 0);
    // Trailing empty lines are removed because the Pascal and Basic branches of
    // WriteResourceSourceFile append the memory words to the last line.
    QStringList produced = text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    while (!produced.isEmpty() && produced.last().isEmpty())
        produced.removeLast();
    const qsizetype colon = produced.size() > 5 ? produced[5].indexOf(u':') : -1;
    const QString engineId = colon >= 0 ? produced[5].mid(colon + 1).trimmed() : QString();
    // Nine lines are the least that will do: eight leading lines, dropped below, and the start of
    // the array at index 8.
    if (result != 0 || produced.size() < 9 || engineId.isEmpty())
        throw TGenerationError(QStringLiteral("The font \"%1\" could not be converted for the generated code.").arg(what));
    QString identifier = engineId + u'_' + (suffix.isEmpty() ? QStringLiteral("Regular") : suffix);
    if (!ValidateName(identifier, TNameKind::Font))
        identifier = MakeValidName(identifier);
    // Must have the same form as TTextObject::Key, or the entries made by AddFontEntry would not
    // match. An entry Label1,Sans,12, with an empty suffix then becomes Label1 and the identifier.
    const QString fontFields = o.FontName + u',' + QString::number(o.Size) + u',' + suffix;
    for (QString& line : g.ObjectFontList) {
        const qsizetype comma = line.indexOf(u',');
        if (comma >= 0 && line.mid(comma + 1).compare(fontFields, Qt::CaseInsensitive) == 0)
            line = line.left(comma + 1) + identifier;
    }
    // Has to precede the erase, which moves this line from index 8 to 0.
    const qsizetype at = produced[8].indexOf(engineId);
    if (at >= 0)
        produced[8].replace(at, engineId.size(), identifier);
    produced.erase(produced.begin(), produced.begin() + 8);
    lines.clear();
    for (const QString& line : produced)
        lines << WrapLongLine(line);
    return identifier;
}

void GenerateResources(TClassicGen& g)
{
    // AddFontEntry only appends to ObjectFontList, so entries of an earlier run would otherwise
    // remain.
    g.ScreenAccessor.clear();
    g.ResourceFileName.clear();
    g.ObjectFontList.clear();
    g.FontIdentifiers.clear();
    if (FieldChecked(g.Env, QStringLiteral("CodeRB")))
        WriteResourceSourceFile(g);
    else
        WriteExternalResourceFile(g);
}
