/*
 * Keeps the events code as text in a buffer reached through FBuffer, which starts as the in-memory
 * one and can be swapped for an editor control. Loading, saving, clearing and reloading move the
 * text and then bring the held file name, the packed stamp and the full age into line with it. The
 * change check compares that age with the file's present one, so a path that replaces the text
 * from disk or writes it out has to update the age too.
 */
#include "editor/UserCodeDocument.h"

#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/DmDialogs.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

// The year takes seven bits counted from 1980, hence the limit of 2107. 15 March 2024, 10:30:45
// gives the date 44 << 9 | 3 << 5 | 15 = 0x586F and the time 10 << 11 | 30 << 5 | 22 = 0x53D6,
// together 0x586F53D6. The date sits in the high half, so later times compare greater as plain
// numbers.
uint32_t PackFileDateTime(const QDateTime& local)
{
    if (!local.isValid())
        return 0;
    const QDate d = local.date();
    const QTime t = local.time();
    if (d.year() < 1980 || d.year() > 2107)
        return 0;
    const uint32_t date = uint32_t((d.year() - 1980) << 9 | d.month() << 5 | d.day());
    const uint32_t time = uint32_t(t.hour() << 11 | t.minute() << 5 | t.second() / 2);
    return date << 16 | time;
}

uint32_t FileStamp(const QString& path)
{
    QFile file;
    // An empty path, a file that does not open and a date outside the packed range all give the
    // same 0.
    if (path.isEmpty() || !OpenRegularFile(file, path))
        return 0;
    return PackFileDateTime(file.fileTime(QFileDevice::FileModificationTime).toLocalTime());
}

QString UserCodePositionFile(const QString& eventsCodeFile)
{
    const QFileInfo info(eventsCodeFile);
    // Drops just the last extension: "work/main.events.c" becomes "work/main.events.ini".
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".ini");
}

TUserCodeDocument::TUserCodeDocument() = default;
TUserCodeDocument::~TUserCodeDocument() = default;

// Copies text and caret from the present buffer before FBuffer is switched, so the old buffer must
// still exist during the call. The lines go in before the caret, because a caret set in a shorter
// text would be pulled back to its end. The scroll position is not taken over.
void TUserCodeDocument::SetBuffer(ICodeBuffer* buffer)
{
    ICodeBuffer* next = buffer ? buffer : &FMemory;
    if (next == FBuffer)
        return;
    const bool modified = FBuffer->Modified();
    const int line = FBuffer->CaretLine();
    const int column = FBuffer->CaretColumn();
    next->SetLines(FBuffer->Lines());
    next->SetCaret(line, column);
    next->SetModified(modified);
    FBuffer = next;
}

bool TUserCodeDocument::HoldsEventsCode(const QString& eventsFile) const
{
    // With a file held the paths alone decide, made absolute so that a relative and a full
    // spelling match; the text is not looked at. Without one, lines of blanks do not count as
    // text.
    if (!FileName.isEmpty())
        return QFileInfo(FileName).absoluteFilePath() == QFileInfo(eventsFile).absoluteFilePath();
    for (const QString& line : Lines())
        if (!line.trimmed().isEmpty())
            return true;
    return false;
}

void TUserCodeDocument::GoToLine(int lineNumber)
{
    const int line = qMax(0, lineNumber - 1);
    FBuffer->SetCaret(line, 0);
    // Half a view above the line puts it in the middle: line number 101 with 40 visible lines sets
    // the caret to 100 and the top line to 80. Near the start of the text the top stays at 0.
    FBuffer->SetTopLine(qMax(0, line - FBuffer->VisibleLineCount() / 2));
}

TUserCodeDocument::TFileAge TUserCodeDocument::AgeOf(const QString& path)
{
    const QFileInfo info(path);
    // The default age, an invalid time and size -1, stands for no file; Clear stores the same
    // value.
    if (!info.isFile())
        return {};
    return {info.lastModified(), info.size()};
}

bool TUserCodeDocument::ReadFile(const QString& path, QStringList& lines, QString* error) const
{
    const QFileInfo info(path);
    // Checked before reading, so an oversized file never gets into memory. The shift by 20 turns
    // bytes into MiB, 64 for the present limit.
    if (info.size() > MaxUserCodeFileSize) {
        if (error)
            *error = QStringLiteral("The file is larger than %1 MiB.").arg(MaxUserCodeFileSize >> 20);
        return false;
    }
    return ReadTextFileLines(path, lines, error);
}

// Tells the listener when the name differs, not on a reload or save of the same file. The callers
// store the stamp and age after this call, so the handler sees the new FileName beside the former
// stamp.
void TUserCodeDocument::HoldFile(const QString& path)
{
    if (FileName == path)
        return;
    FileName = path;
    if (OnFileChanged)
        OnFileChanged();
}

bool TUserCodeDocument::LoadFromFile(const QString& path, QString* error)
{
    QStringList lines;
    // Taken before the text is read: if another program writes during the reading, the stored age
    // is the older one and the next check notices the difference.
    const TFileAge age = AgeOf(path);
    if (!ReadFile(path, lines, error))
        return false;
    FBuffer->SetLines(lines);
    FBuffer->SetModified(false);
    HoldFile(path);
    LoadedFileStamp = FileStamp(path);
    FLoadedAge = age;
    return true;
}

bool TUserCodeDocument::SaveToFile(const QString& path, QString* error)
{
    if (!WriteTextFileLines(path, FBuffer->Lines(), error))
        return false;
    FBuffer->SetModified(false);
    HoldFile(path);
    LoadedFileStamp = FileStamp(path);
    // Taken after the writing, so the editor's own save does not look like an outside change.
    FLoadedAge = AgeOf(path);
    return true;
}

void TUserCodeDocument::Clear()
{
    FBuffer->SetLines({});
    FBuffer->SetModified(false);
    HoldFile(QString());
    LoadedFileStamp = 0;
    FLoadedAge = {};
}

void TUserCodeDocument::RestoreCaret(const QString& positionFile)
{
    const TIniFile ini(positionFile);
    const int line = ini.ReadInteger(QStringLiteral("POSITION"), QStringLiteral("Line"), 0);
    const int column = ini.ReadInteger(QStringLiteral("POSITION"), QStringLiteral("Column"), 1);
    FBuffer->SetCaret(qMax(0, line - 1), qMax(0, column - 1));
}

bool TUserCodeDocument::SaveCaret(const QString& positionFile) const
{
    // Written once, and not at all when it holds this position already.
    TIniFile ini(positionFile);
    // Keeps the erase and the two writes in memory until UpdateFile, so that the file is not
    // rewritten for each of them.
    ini.SetAutoFlush(false);
    const QString before = ini.Loaded() ? ini.Text() : QString();
    ini.EraseSection(QStringLiteral("POSITION"));
    ini.WriteInteger(QStringLiteral("POSITION"), QStringLiteral("Line"), FBuffer->CaretLine() + 1);
    ini.WriteInteger(QStringLiteral("POSITION"), QStringLiteral("Column"), FBuffer->CaretColumn() + 1);
    if (ini.Loaded() && ini.Text() == before)
        return true;
    return ini.UpdateFile();
}

// The check of the idle time: when the file's age differs from the one loaded, ask (or take the remembered
// answer); Yes loads the file again keeping the first visible line, No takes the new age so the same change is
// not asked again, any other answer asks again next time. The full modification time and the size are compared,
// so a change within the two seconds of the packed stamp is seen too.
TUserCodeCheck TUserCodeDocument::CheckUserCodeFileChanged(const QString& path, const QString& projectName)
{
    if (FChecking)
        return TUserCodeCheck::Busy;
    // The question is about the file the editor holds. The project's name for it may already be another one (a
    // compiler being chosen in the project settings names the other language's file, which was never loaded).
    const QString held = FileName.isEmpty() ? path : FileName;
    if (held.isEmpty() || !QFileInfo(held).isFile())
        return TUserCodeCheck::NoFile;
    // The age from before the question is the one stored after the answer. A change made while the
    // question is open therefore still differs from it and is asked about next time.
    const TFileAge age = AgeOf(held);
    if (!age.Time.isValid())
        return TUserCodeCheck::Failed;
    if (age == FLoadedAge)
        return TUserCodeCheck::Unchanged;
    FChecking = true;
    // Clears the flag on each way out below, including the failed read; left set, it would make
    // later checks return Busy.
    const auto done = qScopeGuard([this] { FChecking = false; });
    const QString dq = QStringLiteral("\"");
    const int answer = AskRememberedQuestion(
        TRememberedQuestion::ExternalChange, QStringLiteral("File ") + dq + projectName + dq + QStringLiteral(" has changed."),
        QStringLiteral("File ") + dq + held + dq + QStringLiteral(" has changed outside of") + QStringLiteral(" Lumidesk.")
            + QStringLiteral("\r\nDo you want to load new content?"),
        QStringLiteral("Choose ") + dq + QStringLiteral("Yes") + dq
            + QStringLiteral(" to load new file content. Existing content will be lost.\r\n") + QStringLiteral("Choose ")
            + dq + QStringLiteral("No") + dq + QStringLiteral(" to keep current content and to ignore external changes."));
    if (answer == mrYes) {
        QStringList lines;
        // A failed read leaves text and stored age alone, so the next check finds the same
        // difference and asks again.
        if (!ReadFile(held, lines, nullptr))
            return TUserCodeCheck::Failed;
        const int top = FBuffer->TopLine();
        FBuffer->SetLines(lines);
        FBuffer->SetModified(false);
        FBuffer->SetTopLine(top);
        // Matters when no file was held yet and the one given by path was loaded.
        HoldFile(held);
        LoadedFileStamp = FileStamp(held);
        FLoadedAge = age;
        return TUserCodeCheck::Reloaded;
    }
    if (answer == mrNo) {
        LoadedFileStamp = FileStamp(held);
        FLoadedAge = age;
        return TUserCodeCheck::Kept;
    }
    return TUserCodeCheck::Undecided;
}
