#pragma once
// What the main window asks of the generated-code panel: a pager of read-only editors, one page per generated
// file.
#include <QStringList>

class IGeneratedCodePanel {
public:
    virtual ~IGeneratedCodePanel() = default;
    virtual void SetPagesVisible(bool visible) = 0;
    // Shows the pager with exactly one page per file (surplus pages removed from the end, missing pages added),
    // each captioned with its file name; the first five files are loaded into the page editors.
    virtual void ShowGeneratedFiles(const QStringList& paths) = 0;
    // When the pager has a page: hides the pager and its first four editors and clears their text.
    virtual void ClearGeneratedCode() = 0;
};
