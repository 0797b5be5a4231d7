#pragma once
// The code windows' rules without the windows: which generated files the panels show, loading them after a
// generation, and the keys that would edit a generated file.
#include <QString>
#include <QtCore/qnamespace.h>
#include <QStringList>
#include <functional>

class IGeneratedCodePanel;
class TUserCodeDocument;

// The generated files of a project's output folder for the language (1 C, 2 Pascal, 3 Basic), as the panels
// take them: the events-code file apart, the others in listing order (C files first, then headers).
struct TCodeViewFiles {
    QString EventsCode;     // full path; empty when the folder has none
    QStringList Generated;  // full paths
};
TCodeViewFiles CodeViewFiles(const QString& outputFolder, const QString& projectName, int language);

// Loads the events-code file into the user-code document (stamp, caret from its position file) and the
// generated files into the panel (left as it is when there are none).
void LoadGeneratedCodeView(const TCodeViewFiles& files, IGeneratedCodePanel& panel, TUserCodeDocument& userCode);

// Qt key codes of an editing key in a generated-code editor: a letter, a digit, a key of the numeric keypad,
// Backspace, Enter, Space or Delete, pressed without Ctrl and Alt.
bool IsCodeEditKey(int key, Qt::KeyboardModifiers modifiers);
// An editing key was pressed in a generated-code editor: asks (or takes the remembered answer) whether to run
// the compiler, and runs startCompiler on Yes. Returns the answer.
int CodeEditKeyPressed(const QString& compilerName, const std::function<void()>& startCompiler);
