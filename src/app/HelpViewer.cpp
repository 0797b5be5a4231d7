/*
 * Turns a help request, whether a fixed page, a topic or a keyword, into a file of the help folder
 * and hands it to the shell. The pages to be opened pass through PageInHelp first, including those
 * named in the keyword index, and an empty result means there is nothing to open.
 */
#include "app/HelpViewer.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>

namespace {
// A page inside the help folder, or empty: no absolute paths, no way out of the folder.
QString PageInHelp(const QString& topic)
{
    if (topic.isEmpty() || QDir::isAbsolutePath(topic) || topic.contains(u':'))
        return {};
    const QString folder = QFileInfo(THelpViewer::HelpFolder()).canonicalFilePath();
    const QString page = QFileInfo(THelpViewer::HelpFolder() + u'/' + topic).canonicalFilePath();
    // Both paths are canonical, so ".." and links are already resolved, and a missing file gives
    // an empty path. The added slash matters: with the folder "/a/help", the page
    // "/a/help2/x.html" would otherwise pass the prefix test.
    if (folder.isEmpty() || page.isEmpty() || !page.startsWith(folder + u'/') || !QFileInfo(page).isFile())
        return {};
    return page;
}
} // namespace

QString THelpViewer::HelpFolder()
{
    return TProgramFolder::File(QStringLiteral("help"));
}

QString THelpViewer::ContentsPage()
{
    return HelpFolder() + QStringLiteral("/index.html");
}

bool THelpViewer::ShowTableOfContents()
{
    const QString page = PageInHelp(QStringLiteral("index.html"));
    return !page.isEmpty() && Shell().OpenDocument(page);
}

QString THelpViewer::KeywordPage(const QString& keyword)
{
    TIniFile index(HelpFolder() + QStringLiteral("/keywords.ini"));
    return PageInHelp(index.ReadString(QStringLiteral("Keywords"), keyword.trimmed()));
}

bool THelpViewer::ShowKeyword(const QString& keyword)
{
    const QString page = KeywordPage(keyword);
    if (page.isEmpty())
        return ShowTableOfContents();
    return Shell().OpenDocument(page);
}

bool THelpViewer::ShowTopic(const QString& topic)
{
    const QString page = PageInHelp(topic);
    return !page.isEmpty() && Shell().OpenDocument(page);
}
