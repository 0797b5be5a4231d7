#pragma once
// The "[Useses]" section of a compiler project text: the libraries the generated code needs. TLibraryList reads
// the names listed in an existing text, collects additions (names compared without case) and writes the
// section back; both code generators build their lists with it, each with its own flags and order.
#include "emit/EmitEnv.h"

#include <QString>
#include <QStringList>

class TLibraryList {
public:
    // Index of a whole line (compared without case, surrounding blanks ignored); -1 when absent.
    static int FindLine(const QStringList& lines, const QString& line, int from = 0);
    // Index of "[EXPANDED NODES]", else of "[EXPANDED_NODES]"; -1 when neither is there.
    static int FindExpandedNodes(const QStringList& lines);

    // Reads the names listed under "[Useses]" (after its "Count=" line) up to the next section or the end of
    // the text. A text without the section lists nothing.
    void Read(const QStringList& lines);
    // Appends the name unless the list holds it; true when it was appended. Every append while Existing is set
    // marks the list changed.
    bool AddOnce(const QString& name);
    bool Contains(const QString& name) const;

    const QStringList& Names() const { return FNames; }
    bool Existing = false;
    bool Changed = false;

    // Existing text: replaces the lines of the section (up to the next line that begins with "[", or the end)
    // with "Count=" n and "File0=" the last name ... "File<n-1>=" the first. A text without "[Useses]" gets the
    // section before "[EXPANDED NODES]" ("[EXPANDED_NODES]"), else at its end.
    void RewriteSection(QStringList& lines) const;
    // New text (its last line "[Useses]"): appends "Count=" n and "File0=" the first name ... in list order.
    void AppendSection(QStringList& lines) const;

private:
    QStringList FNames;
};

// The ARM programmer option: for architecture 6 the line after "[PROGRAMMER_OPTIONS]" becomes "Value=JTAG", for 7
// "Value=SWD" (unless it reads so without regard to case). Not a change of the library selection.
void SetProgrammerOption(QStringList& lines, int architecture);

// The device named in the "[DEVICE]" section: the value after "=" of the line that follows it. False when the
// text has no such line (a section line right after "[DEVICE]" names no device).
bool DeviceOfProjectText(const QStringList& lines, QString* device);

// The EVE generators' library list: brings the "[Useses]" section of a compiler project text up to date with
// LibraryFlags; existing is true for a text read from disk, false for a new text whose last line is
// "[Useses]". Returns whether the library selection changed (always false for a new text).
bool UpdateLibraryList(const TEmitEnv& env, QStringList& lines, bool existing);
// Adds a library the way UpdateLibraryList does: "String" becomes "C_String" in C projects.
void AddLibraryOnce(const TEmitEnv& env, TLibraryList& libs, const QString& name);
