/*
 * Shows the generated files in tabs of read-only editors. ShowGeneratedFiles first fits the number
 * of tabs to the list of paths, then titles them, then loads at most five files; FShown records
 * the path and bytes behind each editor, so an unchanged file is not loaded again.
 * ClearGeneratedCode empties FShown, which makes the next show load afresh. The editors share
 * three highlighters, whose colours are reloaded when the window is shown. Key presses in the
 * editors pass through eventFilter, which turns an editing key into the question about the
 * compiler.
 */
#include "editor/ui/GeneratedCodeForm.h"

#include "editor/CodeViews.h"
#include "editor/SynHighlighterCpp.h"
#include "editor/SynHighlighterPas.h"
#include "editor/SynHighlighterVB.h"
#include "editor/UserCodeDocument.h"
#include "editor/ui/CodeEditor.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The bytes of a generated file; a file that cannot be read, or is too large, shows as empty.
QByteArray FileBytes(const QString& path)
{
    // QFileInfo reports size 0 for a missing file, so that case passes the size test and is left
    // to ReadFileBytes, whose result is not checked.
    QByteArray bytes;
    if (QFileInfo(path).size() <= MaxUserCodeFileSize)
        ReadFileBytes(path, bytes);
    return bytes;
}
} // namespace

TfrmGeneratedCode::TfrmGeneratedCode(QWidget* parent)
    : QWidget(parent), AdvOfficePager1(new QTabWidget(this)), SynCppSyn1(new TSynCppSyn(this)),
      SynPasSyn1(new TSynPasSyn(this)), SynVBSyn1(new TSynVBSyn(this))
{
    setObjectName(QStringLiteral("frmGeneratedCode"));
    setAccessibleName(QStringLiteral("Generated Code"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    AdvOfficePager1->setAccessibleName(QStringLiteral("Generated files"));
    layout->addWidget(AdvOfficePager1);
    // The array holds the addresses of the members, so the loop can both create the editors and
    // assign them. AddPage needs the pager and SynCppSyn1, which the initialiser list has already
    // made.
    TCodeEditor** fixed[] = {&SynEdit1, &SynEdit2, &SynEdit3, &SynEdit4, &SynEdit5};
    for (int i = 0; i < 5; ++i)
        *fixed[i] = AddPage(QStringLiteral("Page %1").arg(i + 1));
    for (int i = 0; i < 5; ++i)
        (*fixed[i])->setObjectName(QStringLiteral("SynEdit%1").arg(i + 1));
}

TfrmGeneratedCode::~TfrmGeneratedCode() = default;

TCodeEditor* TfrmGeneratedCode::AddPage(const QString& caption)
{
    auto* page = new QWidget(AdvOfficePager1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* editor = new TCodeEditor(page);
    editor->setReadOnly(true);
    editor->SetHighlighter(SynCppSyn1);
    editor->installEventFilter(this);
    layout->addWidget(editor);
    AdvOfficePager1->addTab(page, caption);
    editor->setAccessibleName(caption);
    return editor;
}

// Finds the editor through the page's child widgets, so a new page must keep its editor inside it
// as AddPage does. An index out of range gives a null page and so a null result.
TCodeEditor* TfrmGeneratedCode::PageEditor(int index) const
{
    QWidget* page = AdvOfficePager1->widget(index);
    return page ? page->findChild<TCodeEditor*>() : nullptr;
}

void TfrmGeneratedCode::SetPagesVisible(bool visible)
{
    AdvOfficePager1->setVisible(visible);
}

void TfrmGeneratedCode::ShowGeneratedFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    AdvOfficePager1->setVisible(true);
    // Tabs go from the end, which keeps SynEdit1 to SynEdit5 in order at the front. With 7 tabs
    // and 3 paths, the two added pages are deleted and then the pages of SynEdit5 and SynEdit4 are
    // hidden.
    while (AdvOfficePager1->count() > paths.size()) {
        QWidget* page = AdvOfficePager1->widget(AdvOfficePager1->count() - 1);
        // Looked up before removeTab, because afterwards the index no longer leads to this page.
        // removeTab itself does not delete the page.
        TCodeEditor* editor = PageEditor(AdvOfficePager1->count() - 1);
        AdvOfficePager1->removeTab(AdvOfficePager1->count() - 1);
        // The fixed editors stay (hidden with their page); pages added for more files go.
        if (editor == SynEdit1 || editor == SynEdit2 || editor == SynEdit3 || editor == SynEdit4 || editor == SynEdit5)
            page->hide();
        else
            page->deleteLater();
    }
    while (AdvOfficePager1->count() < paths.size()) {
        // A fixed editor whose page was removed comes back first.
        TCodeEditor* editor = nullptr;
        for (TCodeEditor* e : {SynEdit1, SynEdit2, SynEdit3, SynEdit4, SynEdit5}) {
            // The page is the editor's parent; an index below 0 means that it is not in the pager
            // at present.
            if (AdvOfficePager1->indexOf(e->parentWidget()) < 0) {
                editor = e;
                AdvOfficePager1->addTab(e->parentWidget(), QString());
                break;
            }
        }
        if (!editor)
            AddPage(QString());
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString name = QFileInfo(paths[i]).fileName();
        AdvOfficePager1->setTabText(i, name);
        AdvOfficePager1->widget(i)->setAccessibleName(name);
    }
    for (int i = 0; i < qMin(5, int(paths.size())); ++i) {
        // Each file into its own page's editor.
        TCodeEditor* editor = PageEditor(i);
        if (!editor)
            continue;
        // ClearGeneratedCode hides the editors themselves, not just the pager, so each must be
        // shown again.
        editor->setVisible(true);
        editor->setAccessibleName(QFileInfo(paths[i]).fileName());
        // A page showing this file's bytes already keeps its text (and where the reader was in it).
        const QByteArray bytes = FileBytes(paths[i]);
        // For an editor not yet in the hash this inserts a record with Shown false, which forces a
        // load the first time and after a clear.
        TShownFile& shown = FShown[editor];
        if (!shown.Shown || shown.Path != paths[i] || shown.Bytes != bytes) {
            editor->SetLines(SplitTextLines(DecodeWin1252(bytes)));
            shown = {paths[i], bytes, true};
        }
        editor->SetModified(false);
    }
}

void TfrmGeneratedCode::ClearGeneratedCode()
{
    if (AdvOfficePager1->count() == 0)
        return;
    AdvOfficePager1->setVisible(false);
    FShown.clear();
    for (TCodeEditor* e : {SynEdit1, SynEdit2, SynEdit3, SynEdit4}) {
        e->setVisible(false);
        e->SetLines({});
        e->SetModified(false);
    }
}

void TfrmGeneratedCode::SetLanguage(int language)
{
    TSynCustomHighlighter* h = LanguageHighlighter(language, SynCppSyn1, SynPasSyn1, SynVBSyn1);
    for (TCodeEditor* e : {SynEdit1, SynEdit2, SynEdit3, SynEdit4})
        e->SetHighlighter(h);
}

void TfrmGeneratedCode::LoadSchemes()
{
    LoadCodeSchemes(SynCppSyn1, SynPasSyn1, SynVBSyn1);
}

void TfrmGeneratedCode::showEvent(QShowEvent* event)
{
    // Reloading at each show picks up schemes changed while the window was hidden.
    LoadSchemes();
    QWidget::showEvent(event);
}

bool TfrmGeneratedCode::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<TCodeEditor*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsCodeEditKey(key->key(), key->modifiers())) {
            // CompilerName is tested first because calling an empty std::function throws.
            // Returning true then keeps the key from the editor; other keys go on to it.
            CodeEditKeyPressed(CompilerName ? CompilerName() : QString(), StartCompiler);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
