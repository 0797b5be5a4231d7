/*
 * Brings an exported screen's text into the open project: the lines are converted or refused by
 * controller family, renamed, then loaded in two passes. The first gives the part before
 * SCREEN_SECTION to a new diagram while the screen is still outside the project, so an unreadable
 * diagram adds nothing. Once the screen is added, LoadScreens reads the same adjusted lines for
 * its name and flags, and the views are rebuilt.
 */
#include "app/ScreenImport.h"

#include "app/MainState.h"
#include "app/ScreenCommands.h"
#include "platform/Dialogs.h"
#include "platform/DmDialogs.h"
#include "platform/TextCodec.h"
#include "project/ProjectFile.h"
#include "project/ProjectUpgrader.h"

#include <QDir>
#include <QFileInfo>

namespace ScreenImport {

const QList<QPair<QString, QString>>& OldEveClassNames()
{
    // No old name occurs inside an EVE name, so lines that were already converted hold nothing to
    // replace on a second run.
    static const QList<QPair<QString, QString>> pairs = {
        {"TDgrClock", "TDgrEveClock"},         {"TDgrGauge", "TDgrEveGauge"},
        {"TDgrDial", "TDgrEveDial"},           {"TDgrToggle", "TDgrEveToggle"},
        {"TDgrButton_VC1", "TDgrEveButton"},   {"TDgrProgressBar_VC1", "TDgrEveProgressBar"},
        {"TDgrSlider", "TDgrEveSlider"},       {"TDgrScrollBar", "TDgrEveScrollBar"},
        {"TDgrText", "TDgrEveText"},           {"TDgrNumber", "TDgrEveNumber"},
        {"TDgrKeys", "TDgrEveKeys"},           {"TDgrGradient", "TDgrEveGradient"}};
    return pairs;
}

const QStringList& EveClassNames()
{
    static const QStringList names = {"TDgrEveClock",  "TDgrEveGauge",    "TDgrEveDial",      "TDgrEveButton",
                                      "TDgrEveKeys",   "TDgrEveText",     "TDgrEveNumber",    "TDgrEveToggle",
                                      "TDgrEveSlider", "TDgrEveScrollBar", "TDgrEveProgressBar", "TDgrEveGradient"};
    return names;
}

bool ContainsEveObjects(const QStringList& lines)
{
    for (const QString& line : lines) {
        // A line without "object " is passed over, so a class name in a caption, say, does not
        // mark the file.
        if (!line.contains(QLatin1String("object ")))
            continue;
        for (const QString& name : EveClassNames())
            if (line.contains(name))
                return true;
    }
    return false;
}

bool ConvertOldEveClassNames(QStringList& lines)
{
    const QStringList before = lines;
    for (const auto& [oldName, eveName] : OldEveClassNames())
        ReplaceInLines(lines, oldName, eveName);
    return lines != before;
}

bool ConvertOldEveClassNames(const QString& fileName, QStringList& lines, QString* error)
{
    // Unchanged lines leave the file untouched and count as success: here true means no failure,
    // while in the overload above it means a change.
    if (!ConvertOldEveClassNames(lines))
        return true;
    return WriteTextFileLines(fileName, lines, error);
}

QStringList AdjustImportedLines(const QStringList& lines, const QString& diagramName,
                                const std::function<bool(const QString&)>& screenNameUsed)
{
    const QString prefix = diagramName + QLatin1Char('_');
    static const QString objectKey = QStringLiteral("object ");
    static const QString ownerKey = QStringLiteral("DControl = __DSOwner___.");
    static const QString objectNameKey = QStringLiteral("ObjectName=");
    static const QString screenNameKey = QStringLiteral("ScreenName=");
    QStringList out;
    out.reserve(lines.size());
    for (QString line : lines) {
        const int object = static_cast<int>(line.indexOf(objectKey));
        const int owner = static_cast<int>(line.indexOf(ownerKey));
        // The branches exclude each other, so a line gets at most one change. An object line of
        // another type fails this test and is left to the later keys.
        if (object >= 0 && (line.contains(QLatin1String(": TDgr")) || line.contains(QLatin1String(": TGroupBlock")))) {
            // With diagramName "Screen2", "object Gauge1: TDgrGauge" gives start 7 and colon 13
            // and becomes "object Screen2_Gauge1: TDgrGauge". A line with nothing between the key
            // and the colon is left alone.
            const int start = object + static_cast<int>(objectKey.size());
            const int colon = static_cast<int>(line.indexOf(QLatin1Char(':'), start));
            if (colon > start)
                line.insert(start, prefix);
        } else if (owner >= 0) {
            // The reference needs the same prefix as the group's own object line, or it would
            // point to a name that the import has replaced.
            line.insert(owner + static_cast<int>(ownerKey.size()), prefix);
        } else if (const int at = static_cast<int>(line.indexOf(objectNameKey)); at >= 0) {
            const int eq = static_cast<int>(line.indexOf(QLatin1Char('='), at));
            line.insert(eq + 1, prefix);
        } else if (const int s = static_cast<int>(line.indexOf(screenNameKey)); s >= 0) {
            const int eq = static_cast<int>(line.indexOf(QLatin1Char('='), s));
            // With "Main" and "Main_" both taken the name becomes "Main__"; the loop ends at the
            // first free name. An empty function skips the check.
            QString name = line.mid(eq + 1);
            while (screenNameUsed && screenNameUsed(name))
                name += QLatin1Char('_');
            line = line.left(eq + 1) + name;
        }
        out << line;
    }
    return out;
}

bool ImportScreenFile(TMainState& state, TScreenCommands& screens, const QString& fileName)
{
    if (state.ProjectFileName.isEmpty() || !QFileInfo::exists(fileName))
        return false;
    QStringList lines;
    QString error;
    if (!ReadTextFileLines(fileName, lines, &error)) {
        dmDialogs().ShowError(QStringLiteral("Cannot import screen"), error, QDir::toNativeSeparators(fileName));
        return false;
    }
    if (state.IsFT800Project()) {
        // The file keeps the converted names; one that cannot be written is converted here only.
        ConvertOldEveClassNames(fileName, lines);
    } else if (ContainsEveObjects(lines)) {
        ShowMessageBox(TMainState::ProductName(),
                       QStringLiteral("FT800 component detected. In order to use FT800 component change controller "
                                      "to FT800 (EVE)."),
                       TTaskIcon::Warning);
        return false;
    }
    // The unique_ptr owns the screen until the project takes it, so a failed load below frees it.
    // The raw pointer stays valid after the move because only ownership passes on.
    std::unique_ptr<TMyScreen> created = state.Project.CreateScreen();
    TMyScreen* screen = created.get();
    // Kept from before the load, because the loaded text can bring its own name; it is the prefix
    // of the objects and is put back afterwards.
    const QString diagramName = screen->Diagram()->Name;
    const QStringList adjusted = AdjustImportedLines(lines, diagramName, [&state](const QString& name) {
        // Names that differ only in case count as taken: "main" becomes "main_" when "Main"
        // exists.
        for (const auto& s : state.Screens)
            if (s->Name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    });
    // The diagram is the text before the screen section.
    QStringList diagramLines;
    for (const QString& line : adjusted) {
        if (line.trimmed() == QLatin1String("SCREEN_SECTION"))
            break;
        diagramLines << line;
    }
    if (!screen->Diagram()->LoadFromText(diagramLines.join(QStringLiteral("\r\n")), &error)) {
        dmDialogs().ShowError(QStringLiteral("Cannot import screen"),
                              QStringLiteral("The screen file could not be read."),
                              QDir::toNativeSeparators(fileName) + QStringLiteral("\n") + error);
        return false; // the screen was never added: nothing to take back
    }
    screen->Diagram()->Name = diagramName;
    state.Project.AddScreen(std::move(created));
    screens.AddScreen(screen);
    // The screen block of an exported file has no end of its own: the active-screen line closes it, so its
    // (unique) name and flags are applied.
    QStringList section = adjusted;
    // The last ScreenName line wins; 11 is the length of "ScreenName=". It is read from the
    // adjusted lines so that the closing line names the screen as it was made unique.
    QString importedName;
    for (const QString& line : section)
        if (line.trimmed().startsWith(QLatin1String("ScreenName=")))
            importedName = line.trimmed().mid(11);
    if (!importedName.isEmpty()) {
        qsizetype end = section.size();
        // The closing line goes in front of the last SCREEN_SECTION_END, or at the end of the list
        // when there is none.
        for (qsizetype i = 0; i < section.size(); ++i)
            if (section[i].trimmed() == QLatin1String("SCREEN_SECTION_END"))
                end = i;
        section.insert(end, QStringLiteral("\tActiveScreen=") + importedName);
    }
    QString loadError;
    LoadScreens(state.Project, section, true, &loadError);
    // The section can change the screen's name after AddScreen has run, so the views are filled
    // again from the project.
    screens.RebuildViews();
    state.Modified = true;
    return true;
}

bool actImportScreenUpdate(const TMainState& state)
{
    return !state.ProjectFileName.isEmpty();
}

bool actImportScreenExecute(TMainState& state, TScreenCommands& screens)
{
    if (!actImportScreenUpdate(state))
        return false;
    QString fileName = Dialogs().GetOpenFileName(QString(), QString(), QStringLiteral("Screen files(*.scr)|*.scr"));
    if (fileName.isEmpty())
        return false;
    if (!fileName.contains(QLatin1String(".scr")))
        fileName += QStringLiteral(".scr");
    return ImportScreenFile(state, screens, fileName);
}

} // namespace ScreenImport
