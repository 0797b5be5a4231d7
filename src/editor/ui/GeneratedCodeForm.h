#pragma once
// The generated-code window: a pager of read-only editors, one page per generated file, docked in the
// "Generated Code" panel. An editing key asks whether to run the compiler instead.
#include "editor/GeneratedCodePanel.h"

#include <QByteArray>
#include <QHash>
#include <QWidget>
#include <functional>
#include <vector>

class QTabWidget;
class TCodeEditor;
class TSynCppSyn;
class TSynPasSyn;
class TSynVBSyn;

class TfrmGeneratedCode : public QWidget, public IGeneratedCodePanel {
    Q_OBJECT
public:
    explicit TfrmGeneratedCode(QWidget* parent = nullptr);
    ~TfrmGeneratedCode() override;

    void SetPagesVisible(bool visible) override;
    void ShowGeneratedFiles(const QStringList& paths) override;
    void ClearGeneratedCode() override;
    // Gives the first four editors the highlighter of the language (1 C, 2 Pascal, 3 Basic).
    void SetLanguage(int language);
    void LoadSchemes();
    // The editor of a page (null when there is none).
    TCodeEditor* PageEditor(int index) const;

    QTabWidget* AdvOfficePager1;
    TCodeEditor* SynEdit1;
    TCodeEditor* SynEdit2;
    TCodeEditor* SynEdit3;
    TCodeEditor* SynEdit4;
    TCodeEditor* SynEdit5;
    TSynCppSyn* SynCppSyn1;
    TSynPasSyn* SynPasSyn1;
    TSynVBSyn* SynVBSyn1;

    // The compiler named in the project settings, and Start Compiler (set by the main window).
    std::function<QString()> CompilerName;
    std::function<void()> StartCompiler;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCodeEditor* AddPage(const QString& caption);

    // What an editor shows: the file and its bytes as they were read.
    struct TShownFile {
        QString Path;
        QByteArray Bytes;
        bool Shown = false;
    };
    QHash<const TCodeEditor*, TShownFile> FShown;
};
