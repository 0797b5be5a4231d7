#pragma once
// The user-code window: the editor of the project's events-code file, docked in the "User Code" panel. The
// document (lines, file, stamp, change check) is the core's; this window is its editor control.
#include "editor/UserCodeDocument.h"

#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class TCodeEditor;
class TSynCppSyn;
class TSynPasSyn;
class TSynVBSyn;

class TfrmUserCode : public QWidget {
    Q_OBJECT
public:
    explicit TfrmUserCode(QWidget* parent = nullptr);
    ~TfrmUserCode() override;

    TUserCodeDocument& Document() { return FDocument; }
    // Gives the editor the highlighter of the language (1 C, 2 Pascal, 3 Basic; others leave it).
    void SetLanguage(int language);
    // Loads the colour schemes of the three highlighters from the program folder.
    void LoadSchemes();
    TUserCodeCheck CheckUserCodeFileChanged(const QString& path, const QString& projectName)
    {
        return FDocument.CheckUserCodeFileChanged(path, projectName);
    }

    TCodeEditor* SrcEditor;
    QMenu* PopupMenu;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Paste1;
    TSynCppSyn* SynCppSyn1;
    TSynPasSyn* SynPasSyn1;
    TSynVBSyn* SynVBSyn1;

    // The editor's text was changed (a key that changes nothing does not count): the main window marks an open
    // project modified.
    std::function<void()> OnTextEdited;
    // F12: the main window activates the display panel.
    std::function<void()> OnDisplayPanel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TUserCodeDocument FDocument;
};
