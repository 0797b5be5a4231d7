/*
 * Fills a widget with one code editor, its cut, copy and paste menu and three highlighters to
 * switch between. Edits and F12 leave through two optional callbacks, while the document reaches
 * the text through the buffer pointer that the constructor sets and the destructor clears.
 */
#include "editor/ui/UserCodeForm.h"

#include "editor/SynHighlighterCpp.h"
#include "editor/SynHighlighterPas.h"
#include "editor/SynHighlighterVB.h"
#include "editor/ui/CodeEditor.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace {
QAction* MenuAction(QMenu* menu, const char* name, const char* caption, const QKeySequence& keys)
{
    QAction* action = menu->addAction(QLatin1String(caption));
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    // With WidgetShortcut the keys act only while the menu itself has the focus, so they show
    // beside the captions without competing with the editor's own handling of them.
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}
} // namespace

TfrmUserCode::TfrmUserCode(QWidget* parent)
    : QWidget(parent), SrcEditor(new TCodeEditor(this)), PopupMenu(new QMenu(this)), SynCppSyn1(new TSynCppSyn(this)),
      SynPasSyn1(new TSynPasSyn(this)), SynVBSyn1(new TSynVBSyn(this))
{
    setObjectName(QStringLiteral("frmUserCode"));
    setAccessibleName(QStringLiteral("User Code"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    SrcEditor->setObjectName(QStringLiteral("SrcEditor"));
    SrcEditor->setAccessibleName(QStringLiteral("User code editor"));
    SrcEditor->SetFoldingShown(true);
    SrcEditor->SetHighlighter(SynCppSyn1);
    layout->addWidget(SrcEditor);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    Cut1 = MenuAction(PopupMenu, "Cut1", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X));
    Copy1 = MenuAction(PopupMenu, "Copy1", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste1 = MenuAction(PopupMenu, "Paste1", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(Cut1, &QAction::triggered, SrcEditor, &QsciScintilla::cut);
    connect(Copy1, &QAction::triggered, SrcEditor, &QsciScintilla::copy);
    connect(Paste1, &QAction::triggered, SrcEditor, &QsciScintilla::paste);
    SrcEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SrcEditor, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(SrcEditor->mapToGlobal(at)); });
    SrcEditor->installEventFilter(this);
    connect(SrcEditor, &TCodeEditor::TextEdited, this, [this] {
        // The callback is tested at each edit, so it may be set after construction or left empty.
        if (OnTextEdited)
            OnTextEdited();
    });
    FDocument.SetBuffer(SrcEditor);
}

TfrmUserCode::~TfrmUserCode()
{
    // The editor is a child widget, which the QWidget destructor deletes only after FDocument is
    // gone. The document lets go of it here, while both still exist.
    FDocument.SetBuffer(nullptr);
}

void TfrmUserCode::SetLanguage(int language)
{
    SrcEditor->SetHighlighter(LanguageHighlighter(language, SynCppSyn1, SynPasSyn1, SynVBSyn1));
}

void TfrmUserCode::LoadSchemes()
{
    LoadCodeSchemes(SynCppSyn1, SynPasSyn1, SynVBSyn1);
}

void TfrmUserCode::showEvent(QShowEvent* event)
{
    // Schemes are read again at each show, before the base class handles the event.
    LoadSchemes();
    QWidget::showEvent(event);
}

bool TfrmUserCode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SrcEditor && event->type() == QEvent::KeyPress) {
        if (SrcEditor->isEnabled() && SrcEditor->isVisible())
            SrcEditor->setFocus();
        // F12 is swallowed only when a callback is set; otherwise it goes on to the editor like
        // other keys.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12 && OnDisplayPanel) {
            OnDisplayPanel();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
