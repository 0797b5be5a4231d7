// The compiler project file of an EVE generation, and the choice of the language class.
#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/CodeGeneratorFT800_Basic.h"
#include "gen_eve/CodeGeneratorFT800_C.h"
#include "gen_eve/CodeGeneratorFT800_Pascal.h"

#include "emit/CompilerProject.h"
#include "emit/LibraryList.h"
#include "emit/OutputSet.h"
#include "platform/FileUtils.h"
#include "emit/ProjectSnapshot.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A compiler project larger than this is not one this program wrote or the IDE keeps.
constexpr qint64 MaxCompilerProjectSize = 16 * 1024 * 1024;

// Surrounding blanks are ignored and only the opening bracket is tested, so an indented header
// still ends a section.
bool IsSectionLine(const QString& line) { return line.trimmed().startsWith(u'['); }

// Sets the line keyed key (without case) between from and to, or inserts "key" + value at insertAt; returns
// whether the text changed and moves to and insertAt past an inserted line.
bool SetKeyedValue(QStringList& lines, int from, int& to, int& insertAt, const QString& key, const QString& value)
{
    // The search stays in the half-open range from..to, so a key of the same name in another
    // section is left alone. The first match decides; later duplicates in the range are not
    // touched.
    for (int i = from; i < to; ++i) {
        if (!lines[i].trimmed().startsWith(key, Qt::CaseInsensitive))
            continue;
        // The callers' keys end in an equals sign, so a line that matched contains one and eq is
        // not -1.
        const int eq = lines[i].indexOf(u'=');
        // A value that differs only in case counts as equal, and the file keeps its own spelling.
        if (lines[i].mid(eq + 1).compare(value, Qt::CaseInsensitive) == 0)
            return false;
        // The text up to the equals sign is kept: "  name=OLD" with the value P1 becomes "
        // name=P1".
        lines[i] = lines[i].left(eq + 1) + value;
        return true;
    }
    // Inserting shifts the rest of the section down by one, so to must grow too or the caller's
    // range would lose its last line.
    lines.insert(insertAt, key + value);
    ++insertAt;
    ++to;
    return true;
}

} // namespace

// Works on the lines in memory only. Without a [DEVICE] section it changes nothing and returns
// false; the section is not created.
bool UpdateDeviceSection(QStringList& lines, const QString& device, const QString& clock)
{
    const int at = IndexOfLine(lines, QStringLiteral("[DEVICE]"), 0, true);
    if (at < 0)
        return false;
    // end is one past the section's last line: with [DEVICE] at 0, Name= at 1, Clock= at 2 and
    // [FILES] at 3 it stops at 3. For a last section it is lines.size().
    int end = at + 1;
    while (end < lines.size() && !IsSectionLine(lines[end]))
        ++end;
    int insertAt = at + 1;
    bool changed = SetKeyedValue(lines, at + 1, end, insertAt, QStringLiteral("Name="), device);
    // A missing clock goes behind the name line.
    for (int i = at + 1; i < end; ++i)
        if (lines[i].trimmed().startsWith(QLatin1String("Name="), Qt::CaseInsensitive))
            insertAt = i + 1;
    // The call stands left of the || so that it runs even when the name has changed; the other way
    // round, short-circuiting would skip the clock.
    changed = SetKeyedValue(lines, at + 1, end, insertAt, QStringLiteral("Clock="), clock) || changed;
    return changed;
}

// An existing project file is patched in its device and library entries, which keeps its other
// settings; a missing one is built whole. True means that an existing file had its device or
// libraries changed. Throws TGenerationError before anything is committed if the existing file is
// too large or unreadable.
bool TCodeGeneratorAbstract::WriteCompilerProject()
{
    ComputeLibraryFlags(Env);
    // The parts are joined without a separator, so FOutputFolder has to end in one.
    const QString path = FOutputFolder + FProjectName + CompilerProjectExtension(Env);
    const QString device = Env.Settings.DeviceCB.Text();
    const QString clock = Env.Settings.deviceClock.Text();
    const QFileInfo info(path);
    if (info.exists()) {
        // Tested before reading, so an oversized file is never loaded; exactly 16 MiB still
        // passes.
        if (info.size() > MaxCompilerProjectSize)
            throw TGenerationError(QStringLiteral("The compiler project file \"%1\" is larger than 16 MiB; it was not read.")
                                       .arg(QDir::toNativeSeparators(path)));
        QStringList lines;
        QString error;
        if (!ReadTextFileLines(path, lines, &error))
            throw TGenerationError(QStringLiteral("The compiler project file \"%1\" could not be read: %2")
                                       .arg(QDir::toNativeSeparators(path), error));
        const QStringList original = lines;
        const bool deviceChanged = UpdateDeviceSection(lines, device, clock);
        // Called in its own statement, so the libraries are updated whether or not the device
        // changed.
        const bool librariesChanged = UpdateLibraryList(Env, lines, true);
        // The text comparison alone decides whether the file is written; the two flags only form
        // the result.
        if (lines != original) {
            TLineFile file(path);
            file.Append(lines);
            Commit(file);
        }
        return deviceChanged || librariesChanged;
    }

    const QString p = FProjectName;
    const QString ext = Env.Context.SourceFileExt;
    TLineFile file(path);
    QStringList lines{QStringLiteral("[DEVICE]"), QStringLiteral("Name=") + device, QStringLiteral("Clock=") + clock,
                      QStringLiteral("[MEMORY_MODEL]"), QStringLiteral("Value=0"),
                      QStringLiteral("[BUILD_TYPE]"), QStringLiteral("Value=0"),
                      QStringLiteral("[ACTIVE_TAB]"), QStringLiteral("Value=") + p + QStringLiteral("_main") + ext,
                      QStringLiteral("[USE_EEPROM]"), QStringLiteral("Value=0"),
                      QStringLiteral("[EEPROM_DEFINITION]"), QStringLiteral("Value="),
                      QStringLiteral("[FILES]"), D.C() ? QStringLiteral("Count=4") : QStringLiteral("Count=6"),
                      QStringLiteral("File0=") + p + QStringLiteral("_main") + ext,
                      QStringLiteral("File1=") + p + QStringLiteral("_events_code") + ext,
                      QStringLiteral("File2=") + p + QStringLiteral("_driver") + ext,
                      QStringLiteral("File3=") + p + QStringLiteral("_resources") + ext};
    // These two entries bring the list to the Count=6 written above, File0 to File5. C stops at
    // File3 with Count=4, and lists its objects file as a header further down. Count and entries
    // must change together.
    if (!D.C())
        lines << QStringLiteral("File4=") + p + QStringLiteral("_objects") + ext
              << QStringLiteral("File5=") + p + QStringLiteral("_types") + ext;
    lines << QStringLiteral("[BINARIES]") << QStringLiteral("Count=0") << QStringLiteral("[IMAGES]")
          << QStringLiteral("Count=0") << QStringLiteral("[OPENED_FILES]") << QStringLiteral("Count=2")
          << QStringLiteral("File0=") + p + QStringLiteral("_main") + ext
          << QStringLiteral("File1=") + p + QStringLiteral("_events_code") + ext;
    for (const char* section : {"[EEPROM]", "[ACTIVE_COMMENTS_FILES]", "[OTHER_FILES]", "[SEARCH_PATH]", "[HEADER_PATH]"})
        lines << QLatin1String(section) << QStringLiteral("Count=0");
    if (D.C())
        lines << QStringLiteral("[HEADERS]") << QStringLiteral("Count=2") << QStringLiteral("File0=") + p + QStringLiteral("_objects.h")
              << QStringLiteral("File1=") + p + QStringLiteral("_resources.h");
    lines << QStringLiteral("[PLDS]") << QStringLiteral("Count=0") << QStringLiteral("[Useses]");
    // The list ends with the [Useses] header at this point, so the call has to stay between that
    // header and the sections that follow.
    UpdateLibraryList(Env, lines, false);
    lines << QStringLiteral("[EXPANDED NODES]") << QStringLiteral("Node1=Sources") << QStringLiteral("Node2=Header Files")
          << QStringLiteral("Node3=Output Files") << QStringLiteral("Count=3");
    if (Env.Settings.FArchitecture == 7)
        lines << QStringLiteral("[PROGRAMMER_OPTIONS]") << QStringLiteral("Value=SWD");
    file.Append(lines);
    Commit(file);
    // A newly created project is not reported as a change.
    return false;
}

// The caller owns the generator and must expect null for a language other than these three.
std::unique_ptr<TCodeGeneratorAbstract> CreateEveGenerator(const TEmitEnv& env, const TProjectSnapshot& snapshot,
                                                           TLanguage language)
{
    switch (language) {
    case TLanguage::C: return std::make_unique<TCodeGeneratorFT800_C>(env, snapshot);
    case TLanguage::Pascal: return std::make_unique<TCodeGeneratorFT800_Pascal>(env, snapshot);
    case TLanguage::Basic: return std::make_unique<TCodeGeneratorFT800_Basic>(env, snapshot);
    default: return nullptr;
    }
}
