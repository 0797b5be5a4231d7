#pragma once
// The events-code file as the user-code editor holds it: its lines (the event routines edit them through
// IUserCodeLines, the generators read them), the file it was loaded from, the stamp of that file, and the check
// for changes another program made to the file. The text lives in an ICodeBuffer: the code window's editor
// control, or a buffer in memory until a window attaches.
#include "editor/CodeBuffer.h"
#include "editor/UserCodeLines.h"

#include <QDateTime>
#include <cstdint>
#include <functional>
#include <memory>

// Largest events-code file the editor loads.
constexpr qint64 MaxUserCodeFileSize = 64ll * 1024 * 1024;

// The packed date and time of a file (DOS form, two-second steps); 0 when the file is missing or its date
// cannot be read.
uint32_t FileStamp(const QString& path);
uint32_t PackFileDateTime(const QDateTime& local);

// What a change check did.
enum class TUserCodeCheck { NoFile, Unchanged, Reloaded, Kept, Undecided, Failed, Busy };

class TUserCodeDocument : public IUserCodeLines {
public:
    TUserCodeDocument();
    ~TUserCodeDocument() override;
    TUserCodeDocument(const TUserCodeDocument&) = delete;
    TUserCodeDocument& operator=(const TUserCodeDocument&) = delete;

    // Puts the text into another buffer (the editor control; null: back into memory). The buffer is not owned.
    void SetBuffer(ICodeBuffer* buffer);
    ICodeBuffer& Buffer() const { return *FBuffer; }

    // --- IUserCodeLines
    int Count() const override { return FBuffer->LineCount(); }
    QString Line(int index) const override { return FBuffer->Line(index); }
    void Add(const QString& text) override { FBuffer->InsertLine(FBuffer->LineCount(), text); }
    void Insert(int index, const QString& text) override { FBuffer->InsertLine(index, text); }
    void Replace(int index, const QString& text) override { FBuffer->ReplaceLine(index, text); }
    void Delete(int index) override { FBuffer->DeleteLine(index); }
    void GoToLine(int lineNumber) override;
    void BeginUndoStep() override { FBuffer->BeginUndoAction(); }
    void EndUndoStep() override { FBuffer->EndUndoAction(); }

    QStringList Lines() const { return FBuffer->Lines(); }
    bool Modified() const { return FBuffer->Modified(); }
    void SetModified(bool modified) { FBuffer->SetModified(modified); }

    // Whether a generation takes the events code of the file from this editor: it holds that file, or it holds
    // no file but text (the routines the events pages add, and what the user types, before the first generation
    // of a project wrote its events-code file).
    bool HoldsEventsCode(const QString& eventsFile) const;

    // The file last loaded (empty: none) and its stamp.
    QString FileName;
    uint32_t LoadedFileStamp = 0;
    // Called when the editor comes to hold another file (or none).
    std::function<void()> OnFileChanged;

    // Loads the file: its text replaces the editor's, the modified flag is cleared, the stamp stored. A file
    // that cannot be read or is larger than MaxUserCodeFileSize is not loaded (false, the text stays).
    bool LoadFromFile(const QString& path, QString* error = nullptr);
    // Writes the text to the file whole (Windows-1252, CR LF); the file becomes the one held, its stamp is stored
    // and the modified flag cleared. False (the error says why; flag and file as they were) when it cannot be.
    bool SaveToFile(const QString& path, QString* error = nullptr);
    // Empties the editor and forgets the file.
    void Clear();
    // The caret from section "POSITION" of the position file: "Line" (one-based, default 0) and "Column"
    // (one-based, default 1).
    void RestoreCaret(const QString& positionFile);
    // Writes the caret into the position file (the section is erased first). False when it could not be written.
    bool SaveCaret(const QString& positionFile) const;

    // Asks whether to load the file again when another program changed it since it was loaded (see the .cpp).
    // path is the project's events-code file, projectName the name the question shows. Never re-entered: a call
    // made while the question is open returns Busy.
    TUserCodeCheck CheckUserCodeFileChanged(const QString& path, const QString& projectName);

private:
    struct TFileAge {
        QDateTime Time;
        qint64 Size = -1;
        bool operator==(const TFileAge& o) const { return Time == o.Time && Size == o.Size; }
    };
    static TFileAge AgeOf(const QString& path);
    void HoldFile(const QString& path);
    bool ReadFile(const QString& path, QStringList& lines, QString* error) const;

    TMemoryCodeBuffer FMemory;
    ICodeBuffer* FBuffer = &FMemory;
    TFileAge FLoadedAge;
    bool FChecking = false;
};

// The position file of an events-code file: the same name with the extension ".ini".
QString UserCodePositionFile(const QString& eventsCodeFile);
