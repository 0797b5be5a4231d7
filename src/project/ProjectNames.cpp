/*
 * Checks and builds names for projects, pictures, fonts and generated identifiers, picks routine
 * names out of source lines, and turns paths written on another system into paths that exist here.
 * Names lose their folder through FileNamePart before they are judged. Path work rests on
 * ResolvePathIgnoringCase: EventsCodeFileName and MapProjectPath build a path with forward slashes
 * and let it correct the case against the file system. Apart from constant tables nothing is kept
 * between calls.
 */
#include "project/ProjectNames.h"

#include "platform/FileUtils.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Dialogs.h"
#include "platform/Identifiers.h"
#include "platform/Registry.h"

namespace {

// ASCII letters only, unlike QChar::isLetter, so an accented letter inside a name counts as
// foreign and MakeValidName turns it into "_".
bool IsLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Opens both sentences of the message. A font gets an empty string, and ValidateName shows no
// message for fonts.
QString KindWord(TNameKind kind)
{
    switch (kind) {
    case TNameKind::Project:
        return QStringLiteral("Project");
    case TNameKind::Picture:
        return QStringLiteral("Image");
    case TNameKind::Font:
        break;
    }
    return QString();
}

QString FileNamePart(const QString& path)
{
    // Both separators count on every platform. Without a slash lastIndexOf gives -1, so mid(0)
    // returns the whole text; "C:\work\Demo.lmdk" gives "Demo.lmdk".
    QString p = path;
    p.replace(u'\\', u'/');
    return p.mid(p.lastIndexOf(u'/') + 1);
}

// The text between the marker and the first "(", trimmed; empty when the line does not hold the marker.
QString NameAfter(const QString& line, const QString& marker)
{
    const qsizetype at = line.indexOf(marker);
    if (at < 0)
        return QString();
    const qsizetype from = at + marker.size();
    const qsizetype paren = line.indexOf(u'(', from);
    return (paren < 0 ? line.mid(from) : line.mid(from, paren - from)).trimmed();
}

} // namespace

QString InvalidNameMessage(const QString& fileName, TNameKind kind)
{
    const QString word = KindWord(kind);
    QString text = word + QStringLiteral(" names can not start with spaces, numbers or punctuation marks") + "\n\r"
        + word + QStringLiteral(" names can not contain spaces or punctuation marks.");
    // The name is quoted without its folder but with its extension; an empty one leaves the quoted
    // line out.
    const QString name = FileNamePart(fileName);
    if (!name.isEmpty())
        text += "\n\r'" + name + u'\'';
    return text;
}

bool ValidateName(const QString& fileName, TNameKind kind)
{
    // Upper case lets one spelling of each extension match "demo.lmdk" and "demo.LMDK" alike.
    QString name = FileNamePart(fileName).toUpper();
    if (kind == TNameKind::Project) {
        name.remove(QStringLiteral(".LMDK"));
    } else if (kind == TNameKind::Picture) {
        name.remove(QStringLiteral(".BMP"));
        name.remove(QStringLiteral(".JPG"));
        name.remove(QStringLiteral(".JPEG"));
    }
    const bool valid = IsIdentifier(name);
    // An invalid font name fails silently, so the false result is the caller's sole sign of it.
    if (!valid && kind != TNameKind::Font) {
        TTaskDialogSpec spec;
        spec.Title = QStringLiteral("Korvanta Lumidesk");
        spec.Content = InvalidNameMessage(fileName, kind);
        spec.MainIcon = TTaskIcon::Information;
        spec.Buttons = tbOk;
        Dialogs().ShowTaskDialog(spec);
    }
    return valid;
}

QString MakeValidName(const QString& name)
{
    // "2nd page.v1" loses its dot, gets "_" in front because it begins with a digit, and ends as
    // "_2nd_pagev1". A name of dots alone comes back empty, which the caller has to handle.
    QString s = name;
    s.remove(u'.');
    if (s.isEmpty())
        return s;
    if (!IsLetter(s[0]) && s[0] != u'_')
        s.prepend(u'_');
    // Starts at 1 because the first character is a letter or "_" by now.
    for (qsizetype i = 1; i < s.size(); ++i)
        if (!IsLetter(s[i]) && !IsDigit(s[i]) && s[i] != u'_')
            s[i] = u'_';
    return s;
}

QString MakeUniqueValidName(const QString& name, int maxLength, const std::function<bool(const QString&)>& used)
{
    // Four characters are held back for the number. With maxLength 20 the first 16 are kept; a "_"
    // put in front makes 17, which still leaves room for numbers up to 999.
    QString base = MakeValidName(name.left(std::max(1, maxLength - 4)));
    if (base.isEmpty())
        base = QStringLiteral("Screen");
    if (!used(base))
        return base;
    // The loop has no upper limit, so used has to answer false for some number.
    for (int n = 1;; ++n)
        if (const QString numbered = base + QString::number(n); !used(numbered))
            return numbered;
}

QString ReadProjectsFolder(const TRegistry& registry)
{
    const QString key = QStringLiteral("Software\\Korvanta\\Lumidesk");
    QString folder = registry.ReadString(TRegistryRoot::LocalMachine, key, QStringLiteral("Projects"));
    // A machine value that is present but empty also leads on to the user's value.
    if (folder.isEmpty())
        folder = registry.ReadString(TRegistryRoot::CurrentUser, key, QStringLiteral("Projects"));
    return folder;
}

QString EventsCodeFileName(const QString& projectFileName, const QString& compilerName, int language)
{
    // Entry 0 is a filler, so that the language number indexes the table directly; the check below
    // keeps it within 1 to 3.
    static const char* const Extensions[] = {"", ".c", ".kpas", ".kbas"};
    if (language < 1 || language > 3 || projectFileName.isEmpty())
        return QString();
    // "/work/Demo.lmdk" with compiler "X" and language 1 gives
    // "/work/Demo_Code/X/Demo_events_code.c". Only the last extension is cut off: "a.b.lmdk" has
    // the name "a.b".
    const QFileInfo info(projectFileName);
    const QString name = info.completeBaseName();
    const QString path = info.absolutePath() + u'/' + name + QStringLiteral("_Code/") + compilerName + u'/' + name
        + QStringLiteral("_events_code") + QLatin1String(Extensions[language]);
    // A file that does not exist yet comes back under the path built here.
    return ResolvePathIgnoringCase(path);
}

QStringList ReadEventHandlerNames(const QStringList& lines, int language, bool eveFamily)
{
    QStringList names;
    QStringList part;
    QString marker;
    if (language == 1) {
        const int from = IndexOfLine(lines, QStringLiteral("// Event Handlers"));
        // C source without the marker is read from its first line, while Pascal and Basic source
        // without its marker gives no names.
        part = lines.mid(from < 0 ? 0 : from);
        for (const QString& line : part) {
            const QString t = line.trimmed();
            if (t.startsWith(QLatin1String("void ")))
                names << NameAfter(t, QStringLiteral("void "));
        }
        return names;
    }
    // Pascal and Basic: the EVE file's handlers follow the handlers marker, the classic file's precede the
    // externals line.
    struct TRule {
        const char* Marker;
        const char* HandlersLine;
        const char* ExternalsLine;
    };
    // Indexed by language - 2, so Pascal has to stay before Basic.
    static const TRule Rules[] = {
        {"procedure ", "// Event Handlers", "//--------------------- Externals ---------------------//"},
        {"sub procedure ", "' Event Handlers", "'--------------------- Externals ---------------------'"},
    };
    if (language != 2 && language != 3)
        return names;
    const TRule& rule = Rules[language - 2];
    marker = QLatin1String(rule.Marker);
    if (eveFamily) {
        const int from = IndexOfLine(lines, QLatin1String(rule.HandlersLine));
        part = from < 0 ? QStringList() : lines.mid(from);
    } else {
        const int to = IndexOfLine(lines, QLatin1String(rule.ExternalsLine));
        part = to < 0 ? QStringList() : lines.mid(0, to);
    }
    // The marker may stand anywhere in the line here, whereas a C line has to begin with it once
    // trimmed.
    for (const QString& line : part)
        if (line.contains(marker))
            names << NameAfter(line, marker);
    return names;
}

QString ResolvePathIgnoringCase(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith(u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    // The walk goes down from the root or the current folder, one part at a time. With
    // "/work/Demo.bmp" on disk, "/Work/demo.bmp" first becomes "/work" and then finds "Demo.bmp"
    // in it.
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    QString result = absolute ? QStringLiteral("") : QString();
    bool first = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString chosen = part;
        const QDir dir(current);
        // An exact match wins, and the folder is listed just when there is none. "." and ".." are
        // taken as they stand because the listing leaves them out.
        if (!QFileInfo::exists(dir.filePath(part)) && part != u'.' && part != QLatin1String("..")) {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries)
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    chosen = entry;
                    break;
                }
        }
        current = dir.filePath(chosen);
        if (absolute)
            result += u'/' + chosen;
        else
            result += (first ? QString() : QStringLiteral("/")) + chosen;
        first = false;
    }
    // All or nothing: a path corrected in part but still not found is dropped for the one given.
    return QFileInfo::exists(result) ? result : path;
}

QString MapProjectPath(const QString& path, const QString& projectFolder)
{
    QString p = path.trimmed();
    p.replace(u'\\', u'/');
    if (p.isEmpty())
        return p;
    const QString folder = projectFolder.endsWith(u'/') ? projectFolder.chopped(1) : projectFolder;
    // With the folder "/work/demo", "./pics/a.bmp" becomes "/work/demo/pics/a.bmp";
    // "C:/pics/a.bmp" becomes "/pics/a.bmp".
    if (p.startsWith(QLatin1String("./")))
        p = folder + p.mid(1);
    else if (p.size() >= 2 && p[1] == u':' && IsLetter(p[0]))
        p = p.mid(2);
    const QString resolved = ResolvePathIgnoringCase(p);
    if (QFileInfo::exists(resolved))
        return resolved;
    // A file of another machine: the longest tail of its path that lies in the project's folder.
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    // Longer tails come first, so the closest match wins: "/old/demo/a.bmp" is tried below the
    // folder as "old/demo/a.bmp", then "demo/a.bmp", then "a.bmp".
    for (qsizetype from = 0; from < parts.size(); ++from) {
        const QString candidate = ResolvePathIgnoringCase(folder + u'/' + parts.mid(from).join(u'/'));
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    // Nothing was found, so the caller gets a path that does not exist, with its slashes turned
    // and any drive letter gone.
    return p;
}
