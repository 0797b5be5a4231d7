/*
 * Passes the command line of a new start to an instance already running. ActivateRunningInstance
 * finds its window and sends the block; ReceiveHandOver unpacks it on the other side, and the 1 it
 * returns is the answer SendCommandLine waits for.
 */
#include "app/StartUp.h"

#include "platform/FileUtils.h"

#include <QFile>
#include <QFileInfo>

QByteArray BuildHandOverBlock(const QStringList& params)
{
    QByteArray block;
    for (const QString& p : params) {
        block += QFile::encodeName(p);
        block += '\0';
    }
    // The extra zero ends the list: "a" and "b" give a, 0, b, 0, 0.
    block += '\0';
    return block;
}

QString FirstHandOverText(const QByteArray& block)
{
    int end = block.indexOf('\0');
    return QFile::decodeName(end < 0 ? block : block.left(end));
}

bool SendCommandLine(IInstanceWindow& window, const QStringList& params)
{
    return window.SendCopyData(HandOverTag, BuildHandOverBlock(params)) == 1;
}

bool ForwardCommandLine(IInstanceWindow& window, const QStringList& params)
{
    // Without parameters the window is only activated; otherwise activation waits until the block
    // was accepted.
    bool result = params.isEmpty() || SendCommandLine(window, params);
    if (result)
        window.SendActivate();
    return result;
}

bool ActivateRunningInstance(IInstanceFinder& finder, const QString& className, const QStringList& params)
{
    std::unique_ptr<IInstanceWindow> window = finder.FindWindow(className);
    if (!window)
        return false;
    return ForwardCommandLine(*window, params);
}

int ReceiveHandOver(quint32 tag, const QByteArray& block, const std::function<void(const QString&)>& openProject)
{
    if (tag != HandOverTag)
        return 0;
    QString fileName = FirstHandOverText(block);
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile() && ExtractFileExt(fileName) == QStringLiteral(".lmdk")
        && openProject)
        openProject(fileName);
    // Confirms receipt of the block, even when no project was opened from it.
    return 1;
}
