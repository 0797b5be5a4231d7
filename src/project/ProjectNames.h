#pragma once
// Names of projects, pictures and fonts; the user's routine names of the events-code file; the examples folder;
// paths of files named inside project files.
#include <QString>
#include <QStringList>

#include <functional>

class TRegistry;

enum class TNameKind { Project, Picture, Font };

// True when the file's name (without folder; ".lmdk" removed for projects, ".bmp", ".jpg", ".jpeg" for
// pictures; compared in upper case) is not empty, begins with a letter or "_" and holds only letters, digits and
// "_". Otherwise false, and for projects and pictures the message box says why.
bool ValidateName(const QString& fileName, TNameKind kind);
// The message ValidateName shows for a name of that kind.
QString InvalidNameMessage(const QString& fileName, TNameKind kind);

// A name turned into an identifier of generated code: every "." removed, "_" put in front of a first character
// that is not a letter or "_", every other character that is not a letter, digit or "_" replaced by "_".
QString MakeValidName(const QString& name);

// A name that is no identifier made one that no other name takes: MakeValidName of its first maxLength - 4
// characters ("Screen" when nothing is left); when that is taken (used answers without regard to case), the
// same followed by the first free number from 1, as new component names are numbered.
QString MakeUniqueValidName(const QString& name, int maxLength, const std::function<bool(const QString&)>& used);

// The examples folder: the value "Projects" of "Software\Korvanta\Lumidesk", local machine first, then the
// current user; empty when neither has it.
QString ReadProjectsFolder(const TRegistry& registry);

// The events-code file of a project: <folder>/<name>_Code/<compiler>/<name>_events_code + .c, .kpas or .kbas by
// language (1, 2, 3); empty for another language. An existing folder or file that differs only in case is found.
QString EventsCodeFileName(const QString& projectFileName, const QString& compilerName, int language);
// The routine names of an events-code file's lines, in file order, by language (1 C, 2 Pascal, 3 Basic) and
// controller family.
QStringList ReadEventHandlerNames(const QStringList& lines, int language, bool eveFamily);

// A path named inside a project file, made usable here: "\" becomes "/", a ".\" or "./" prefix is the project's
// folder, a Windows drive path keeps its folders; when the exact file is missing, a file whose folders and name
// differ only in case is taken, else the longest tail of the path found in the project's folder.
QString MapProjectPath(const QString& path, const QString& projectFolder);
// The path with each missing part replaced by an existing entry that differs only in case (the path as given
// when no such entry exists).
QString ResolvePathIgnoringCase(const QString& path);
