/*
 * Judges a project file from its lines alone, without building any screen. The check finds the
 * settings marker, reads the version two lines below it, and returns at once when that version
 * differs from the current one. Only a file of the current version goes on to the outline tests,
 * where the first failure ends the check with its problem text. The message function then turns
 * the finished result into text for the user.
 */
#include "project/ProjectFileCheck.h"

#include "platform/FileUtils.h"
#include "project/ProjectSettingsKeys.h"
#include "project/ProjectUpgrader.h"

#include <QFileInfo>

namespace {
// Version stays 0 in this result, even when the file's version was already read; the message for a
// damaged file uses only the problem text.
TProjectFileCheck Damaged(const QString& problem)
{
    TProjectFileCheck check;
    check.Verdict = TProjectFileVerdict::Damaged;
    check.Problem = problem;
    return check;
}

// The diagrams stand before the screen section, one top-level "object" block each.
int DiagramCount(const QStringList& lines, qsizetype end)
{
    int count = 0;
    // The line is not trimmed, so an indented "object " line, a control nested in a diagram, is
    // not counted.
    for (qsizetype i = 0; i < end; ++i)
        if (lines[i].startsWith(QLatin1String("object "), Qt::CaseInsensitive))
            ++count;
    return count;
}
} // namespace

TProjectFileCheck CheckProjectFileLines(const QStringList& lines, int currentVersion, int objectLinesBefore)
{
    TProjectFileCheck check;
    const qsizetype info = IndexOfLine(lines, QStringLiteral("PROJECT_INFO_START"), 0, true);
    // The version is read two lines below the marker, so a marker on line index 0 needs at least
    // three lines.
    if (info < 0 || info + 2 >= lines.size()) {
        check.Verdict = TProjectFileVerdict::NotProject;
        return check;
    }
    // The version as the upgrader reads it, so that both agree on what needs an upgrade.
    const QString& versionLine = lines[info + 2];
    if (!versionLine.contains(QLatin1String("VERSION")) || !versionLine.contains(u'=')) {
        check.Verdict = TProjectFileVerdict::NotProject;
        return check;
    }
    bool ok = false;
    const int version = ProjectFileVersion(lines, &ok);
    if (!ok || version < 0)
        return Damaged(QStringLiteral("its version \"%1\" is not a valid version number")
                           .arg(versionLine.mid(versionLine.indexOf(u'=') + 1).trimmed().left(40)));
    check.Version = version;
    // Both version branches return before the outline tests, so Older or Newer says nothing about
    // whether the rest of the file is whole.
    if (version > currentVersion) {
        check.Verdict = TProjectFileVerdict::Newer;
        return check;
    }
    if (version < currentVersion) {
        check.Verdict = TProjectFileVerdict::Older;
        return check;
    }
    // The blocks of the settings hold text: a line in them is no marker of the file's sections.
    qsizetype infoEnd = 0;
    const std::vector<TSectionItem> items = SettingsSectionItems(lines, info + 1, &infoEnd);
    // One flag per line. An item's first and last lines stay unmarked: a block from 10 to 13 marks
    // 11 and 12.
    std::vector<bool> inBlock(size_t(lines.size()), false);
    for (const TSectionItem& item : items)
        if (item.Block)
            for (qsizetype j = item.First + 1; j < item.Last; ++j)
                inBlock[size_t(j)] = true;
    // A hit inside a block does not end the search; it resumes on the next line until a real
    // marker or the end (-1).
    auto markerAfter = [&](const QString& marker, qsizetype from) {
        for (qsizetype i = IndexOfLine(lines, marker, from, true); i >= 0; i = IndexOfLine(lines, marker, i + 1, true))
            if (!inBlock[size_t(i)])
                return i;
        return qsizetype(-1);
    };
    if (infoEnd >= lines.size())
        return Damaged(QStringLiteral("its project settings end before \"PROJECT_INFO_END\""));
    // A section appended again (or a second copy of the whole file) would be read over the first.
    if (markerAfter(QStringLiteral("PROJECT_INFO_START"), info + 1) >= 0)
        return Damaged(QStringLiteral("it holds a second project settings section"));

    const qsizetype section = IndexOfLine(lines, QStringLiteral("SCREEN_SECTION"), 0, true);
    const qsizetype sectionEnd = section < 0 ? -1 : IndexOfLine(lines, QStringLiteral("SCREEN_SECTION_END"), section + 1, true);
    if (section < 0 || sectionEnd < 0)
        return Damaged(QStringLiteral("its screen section is missing or has no \"SCREEN_SECTION_END\""));
    if (markerAfter(QStringLiteral("SCREEN_SECTION"), sectionEnd + 1) >= 0)
        return Damaged(QStringLiteral("it holds a second screen section"));
    // -1 means no count was seen, which keeps a missing count apart from a valid count of 0. If
    // the line occurs more than once, the last one counts.
    int screenCount = -1;
    int screenBlocks = 0;
    for (qsizetype i = section + 1; i < sectionEnd; ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QLatin1String("ScreenName=")))
            ++screenBlocks;
        else if (line.startsWith(QLatin1String("ScreenCount="))) {
            screenCount = line.mid(12).trimmed().toInt(&ok, 10);
            if (!ok || screenCount < 0)
                return Damaged(QStringLiteral("its screen count \"%1\" is not a valid number").arg(line.mid(12).left(40)));
        }
    }
    if (screenCount < 0)
        return Damaged(QStringLiteral("its screen section has no screen count"));
    // The two sums complement each other: with the diagrams cut away, say 3 of them, no object
    // lines stand before the section and 3 + 0 is compared; with the whole file's lines the first
    // part is 0.
    const int diagrams = objectLinesBefore + DiagramCount(lines, section);
    if (diagrams != screenCount)
        return Damaged(QStringLiteral("it holds %1 screen diagrams, but its screen count says %2").arg(diagrams).arg(screenCount));
    if (screenBlocks != screenCount)
        return Damaged(QStringLiteral("its screen section describes %1 screens, but its screen count says %2")
                           .arg(screenBlocks)
                           .arg(screenCount));
    return check;
}

QString ProjectFileCheckMessage(const TProjectFileCheck& check, const QString& fileName, int currentVersion)
{
    const QString name = QFileInfo(fileName).fileName();
    switch (check.Verdict) {
    case TProjectFileVerdict::Sound:
        break;
    case TProjectFileVerdict::NotProject:
        return QStringLiteral("\"%1\" is not a Lumidesk project file, or it is damaged.").arg(name);
    case TProjectFileVerdict::Damaged:
        // Both texts go in through one arg call, so a "%1" or "%2" within the file name or the
        // problem is not replaced in turn.
        return QStringLiteral("The project file \"%1\" is damaged: %2. It was not opened and stays as it is.")
            .arg(name, check.Problem);
    case TProjectFileVerdict::Older:
        return QStringLiteral("The project file was written by an older version (%1) and must be upgraded before it "
                              "can be opened.")
            .arg(check.Version);
    case TProjectFileVerdict::Newer:
        return QStringLiteral("The project file \"%1\" was written by a newer version of Lumidesk (file format %2; "
                              "this version reads format %3). It was not opened.")
            .arg(name)
            .arg(check.Version)
            .arg(currentVersion);
    }
    // Reached for Sound, which has no message: the caller gets an empty string.
    return {};
}
