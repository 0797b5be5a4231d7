#pragma once
// The files of one generation, built in memory and written together at the end. A generator registers a file
// (empty at first), fills it as bytes or as text lines and never touches the disk itself; WriteAll then writes
// every file through the atomic writer. A failed generation simply drops the set, so nothing half-done is
// left on disk.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TOutputSet {
public:
    // Registers the file empty (an entry already there is emptied) and returns the path.
    QString Create(const QString& path);
    void SetBytes(const QString& path, const QByteArray& bytes);
    // Sets the file to the lines in Windows-1252 with CR LF after every line; false (the entry left as it was)
    // when a character cannot be encoded.
    bool SetLines(const QString& path, const QStringList& lines, QString* error = nullptr);
    // Sets the file to the text (its line ends as they stand) in Windows-1252; false as for SetLines.
    bool SetText(const QString& path, const QString& text, QString* error = nullptr);

    bool Contains(const QString& path) const;
    QByteArray Bytes(const QString& path) const;
    QStringList Lines(const QString& path) const;
    // Paths in the order they were first registered.
    QStringList Paths() const;
    int Count() const { return int(FOrder.size()); }
    void Remove(const QString& path);
    void Clear();

    // Writes every file or none: each file's bytes go first to a temporary file beside its target, written and
    // synced; then a journal in each folder names the set (JournalName), and only then do the files replace their
    // targets. A failure at any point removes the temporaries and puts back every old file, and says which file
    // failed. A commit cut short (the process killed, the power lost) is finished by RecoverFolder, which runs
    // first for every folder of the set. A file whose target (a regular file, no link) holds its bytes already is
    // left as it is: not written again, its time kept, not named in the journal.
    bool WriteAll(QString* error = nullptr) const;
    // The files under this folder (at any depth) are committed as one, with one journal in the folder: a cut
    // commit is finished or undone for all of them together (RecoverFolder of this folder). Empty: one commit per
    // folder of files.
    void CommitTogetherUnder(const QString& folder) { FCommitRoot = folder; }
    // The caller has just finished the cut commits of this folder (RecoverFolder), and nothing has written into it
    // since: WriteAll does not walk it again.
    void FolderRecovered(const QString& folder);

    // The journal of a commit under way, in the folder of its files.
    static const QString JournalName;
    // Finishes a commit of the folder that was cut short: forward when every new file named by the journal is
    // complete, else back to the old files; then removes what commits and single-file writes left behind in the
    // folder and the folders below it (".<name>.lumidesk.tmp" and "<name>.lumidesk-XXXXXX.tmp" files; a
    // ".<name>.lumidesk.old" file whose target is missing is put back in its place). No other name is touched. True
    // when nothing is left to do; a missing folder is nothing to do. The journal is outside input: only names of
    // files in the folder or a few folders below it are acted upon, and a journal that does not read as one is set
    // aside.
    static bool RecoverFolder(const QString& folder, QString* error = nullptr);

    // Tests inject failures here: called before each temporary is written ("write") and before each target is
    // replaced ("replace"), for every file of the set, one left as it is included; true makes that step fail.
    static std::function<bool(const QString& step, const QString& path)> FailureHook;
    // Tests cut a commit or a recovery short here, as a killed process would: called before each step that
    // changes the disk (the step's name and its file); true stops everything at once, nothing is tidied, and the
    // call returns false.
    static std::function<bool(const QString& step, const QString& path)> InterruptHook;
    // Tests make the disk refuse a step here (as a folder turned read-only would): called before each step that
    // changes the disk, as InterruptHook; true makes that step fail and the commit handles the failure.
    static std::function<bool(const QString& step, const QString& path)> RefuseHook;

private:
    static QString Key(const QString& path);
    static QString FolderKey(const QString& folder);
    QString FCommitRoot;
    std::vector<QString> FOrder;
    QHash<QString, QByteArray> FFiles;
    QSet<QString> FRecovered;
};
