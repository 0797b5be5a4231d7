/*
 * Finds out which version of a compiler is installed and whether it is new enough. A compiler name
 * leads to its table row, the registry gives the install folder, and the row's short name gives
 * the executable, whose bytes are searched for the version block. An unknown row, missing folder
 * or unreadable file yields an empty version, which CompilerIsRecent answers with false, so
 * callers need no separate error path.
 */
#include "project_settings/CompilerLookup.h"

#include "platform/AtomicFile.h"
#include "platform/Registry.h"

#include <QFileInfo>

namespace {

// Name is the look-up key and also the last part of the registry key, so it has to match both.
// Rows with VersionKnown false are found by FindCompilerRow but get no version.
const TCompilerRow Rows[] = {
    {"korvaC PRO for PIC", "korvaC PRO PIC", ".kcppi", true},
    {"korvaC PRO for dsPIC", "korvaC PRO dsPIC", ".kcpds", true},
    {"korvaC PRO for AVR", "korvaC PRO AVR", ".kcpav", true},
    {"korvaC PRO for 8051", "korvaC PRO 8051", ".kcp51", true},
    {"korvaC PRO for ARM", "korvaC PRO ARM", ".kcpar", true},
    {"korvaC PRO for PIC32", "korvaC PRO PIC32", ".kcp32", true},
    {"korvaPascal PRO for PIC", "korvaPascal PRO PIC", ".kpppi", true},
    {"korvaPascal PRO for dsPIC", "korvaPascal PRO dsPIC", ".kppds", true},
    {"korvaPascal PRO for AVR", "korvaPascal PRO AVR", ".kppav", true},
    {"korvaPascal PRO for 8051", "korvaPascal PRO 8051", ".kpp51", true},
    {"korvaPascal PRO for PIC32", "korvaPascal PRO PIC32", ".kpp32", true},
    {"korvaPascal PRO for ARM", "korvaPascal PRO ARM", ".kppar", true},
    {"korvaBasic PRO for PIC", "korvaBasic PRO PIC", ".kbppi", true},
    {"korvaBasic PRO for dsPIC", "korvaBasic PRO dsPIC", ".kbpds", true},
    {"korvaBasic PRO for AVR", "korvaBasic PRO AVR", ".kbpav", true},
    {"korvaBasic PRO for 8051", "korvaBasic PRO 8051", ".kbp51", true},
    {"korvaBasic PRO for PIC32", "korvaBasic PRO PIC32", ".kbp32", true},
    {"korvaBasic PRO for ARM", "korvaBasic PRO ARM", ".kbpar", true},
    {"korvaC PRO for FT90x", "korvaC PRO FT90x", ".kcpf9", false},
    {"korvaPascal PRO for FT90x", "korvaPascal PRO FT90x", ".kppf9", false},
    {"korvaBasic PRO for FT90x", "korvaBasic PRO FT90x", ".kbpf9", false},
};

quint32 Dword(const QByteArray& bytes, qsizetype at)
{
    // The lowest byte comes first. The cast through quint8 keeps bytes above 127 from being
    // sign-extended. The caller has to make sure that four bytes follow the offset.
    auto b = [&](qsizetype i) { return quint32(quint8(bytes.at(at + i))); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

} // namespace

const TCompilerRow* FindCompilerRow(const QString& compilerName)
{
    for (const TCompilerRow& row : Rows)
        if (compilerName.compare(QLatin1String(row.Name), Qt::CaseInsensitive) == 0)
            return &row;
    // Rows is static, so a pointer returned above stays valid for the whole run.
    return nullptr;
}

QString CompilerInstallFolder(const TRegistry& registry, const QString& compilerName)
{
    return registry.ReadStringMachineThenUser(QStringLiteral("Software\\Korvanta\\") + compilerName + u'\\', QString());
}

QString ReadFileVersion(const QString& executable)
{
    QByteArray bytes;
    if (!ReadFileBytes(executable, bytes, nullptr, 64ll * 1024 * 1024))
        return {};
    // The fixed part of a version block: signature, structure version, then the file version's two halves.
    static const QByteArray signature("\xBD\x04\xEF\xFE", 4);
    const qsizetype at = bytes.indexOf(signature);
    // The two halves end 16 bytes after the start of the signature; a block cut short counts as
    // having no version.
    if (at < 0 || at + 16 > bytes.size())
        return {};
    const quint32 ms = Dword(bytes, at + 8);
    const quint32 ls = Dword(bytes, at + 12);
    return QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
}

QString ReadCompilerFileVersion(const TRegistry& registry, const QString& compilerName)
{
    const TCompilerRow* row = FindCompilerRow(compilerName);
    if (!row || !row->VersionKnown)
        return {};
    const QString folder = CompilerInstallFolder(registry, compilerName);
    if (folder.isEmpty())
        return {};
    return ReadFileVersion(folder + u'/' + QLatin1String(row->ShortName) + QStringLiteral(".exe"));
}

bool CompilerIsRecent(const QString& version, int architecture)
{
    if (version.isEmpty())
        return false;
    bool ok = false;
    const long long number = QString(version).remove(u'.').trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    switch (architecture) {
    case 1: return number >= 5300;
    case 2:
    case 3: return number >= 5200;
    case 5: return number >= 2000;
    // Any version that could be read as a number will do here.
    case 6: return true;
    default: return false;
    }
}
