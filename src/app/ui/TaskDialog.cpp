/*
 * Shows a modal task dialog built from a TTaskDialogSpec, and wraps Qt's file and folder dialogs.
 * The constructor builds texts, icons and buttons once; afterwards SetExpanded shows or hides the
 * expanded text. Each answer button ends the dialog through done() with its own result, while
 * Escape and the title bar first ask CanEscape, so a dialog that can't be cancelled stays open
 * until an answer is pressed. ShowTaskDialog runs the window and returns the result with the state
 * of the check box.
 */
#include "app/ui/TaskDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
QIcon IconOf(TTaskIcon icon)
{
    QStyle* style = QApplication::style();
    switch (icon) {
    case TTaskIcon::Information: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case TTaskIcon::Error: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case TTaskIcon::Warning: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case TTaskIcon::Question: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case TTaskIcon::None: break;
    }
    return {};
}

// A null icon still gives a label, but a hidden one, which takes no room in the layout.
QLabel* IconLabel(TTaskIcon icon, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    QIcon i = IconOf(icon);
    if (!i.isNull())
        label->setPixmap(i.pixmap(size, size));
    label->setVisible(!i.isNull());
    label->setAlignment(Qt::AlignTop);
    return label;
}

QLabel* TextLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Plain text keeps Qt from reading angle brackets in a message as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setVisible(!text.isEmpty());
    return label;
}

struct TButtonKind {
    int Bit;
    int Result;
    const char* Caption;
};
// The order here is the order of the buttons on screen, and the first one present becomes the
// default: with tbNo and tbCancel set, that is No.
constexpr TButtonKind ButtonKinds[] = {
    {tbOk, mrOk, "OK"},           {tbYes, mrYes, "&Yes"},
    {tbNo, mrNo, "&No"},          {tbCancel, mrCancel, "Cancel"},
    {tbNoToAll, mrNoToAll, "N&o to All"}, {tbYesToAll, mrYesToAll, "Yes to &All"}};

// The program's main window; null before it exists.
QWidget* MainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w))
            return w;
    return nullptr;
}
} // namespace

TTaskDialogWindow::TTaskDialogWindow(const TTaskDialogSpec& spec, QWidget* parent)
    : QDialog(parent)
    , FSpec(spec)
{
    setWindowTitle(spec.Title.isEmpty() ? QApplication::applicationName() : spec.Title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto* outer = new QVBoxLayout(this);

    // Main area: icon, instruction, content (and the expanded text when it belongs there).
    auto* mainRow = new QHBoxLayout;
    FMainIcon = IconLabel(spec.MainIcon, 32, this);
    mainRow->addWidget(FMainIcon);
    auto* texts = new QVBoxLayout;
    QLabel* instruction = TextLabel(spec.Instruction, this);
    QFont big = instruction->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    instruction->setFont(big);
    texts->addWidget(instruction);
    texts->addWidget(TextLabel(spec.Content, this));
    // Created once and hidden; ExpandedInFooter decides whether it joins the main texts here or
    // goes below the footer at the end.
    FExpandedLabel = TextLabel(spec.ExpandedText, this);
    FExpandedLabel->setVisible(false);
    if (!spec.ExpandedInFooter)
        texts->addWidget(FExpandedLabel);
    texts->addStretch();
    mainRow->addLayout(texts, 1);
    outer->addLayout(mainRow, 1);

    // Verification box, expander and buttons.
    if (!spec.VerificationText.isEmpty()) {
        FVerification = new QCheckBox(spec.VerificationText, this);
        outer->addWidget(FVerification);
    }
    auto* buttonRow = new QHBoxLayout;
    if (!spec.ExpandedText.isEmpty()) {
        FExpander = new QPushButton(spec.ExpandCaption, this);
        // Push buttons in a dialog are auto-default, so with the focus here Enter would open the
        // text instead of pressing the default button.
        FExpander->setAutoDefault(false);
        // A button that looks like one, with an arrow showing it opens more.
        FExpander->setFlat(false);
        FExpander->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        connect(FExpander, &QPushButton::clicked, this, [this] { SetExpanded(!FExpanded); });
        buttonRow->addWidget(FExpander);
    }
    buttonRow->addStretch();
    // Masking drops unknown bits first, so a value with only such bits also counts as zero and
    // gets the OK button.
    int buttons = spec.Buttons & (tbOk | tbYes | tbNo | tbCancel | tbNoToAll | tbYesToAll);
    if (buttons == 0)
        buttons = tbOk; // a dialog always has a way out
    for (const TButtonKind& kind : ButtonKinds) {
        if (!(buttons & kind.Bit))
            continue;
        auto* b = new QPushButton(QString::fromLatin1(kind.Caption), this);
        // Button() finds a button by this property.
        b->setProperty("modalResult", kind.Result);
        const int result = kind.Result;
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        buttonRow->addWidget(b);
        FButtons << b;
    }
    // The list can't be empty here, thanks to the OK fallback above.
    FButtons.first()->setDefault(true);
    FButtons.first()->setFocus();
    outer->addLayout(buttonRow);

    // Footer: icon and text, and the expanded text when it belongs there.
    if (!spec.Footer.isEmpty() || (spec.ExpandedInFooter && !spec.ExpandedText.isEmpty())) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        outer->addWidget(line);
    }
    auto* footerRow = new QHBoxLayout;
    FFooterIcon = IconLabel(spec.FooterIcon, 16, this);
    FFooterIcon->setVisible(FFooterIcon->isVisible() && !spec.Footer.isEmpty());
    footerRow->addWidget(FFooterIcon);
    footerRow->addWidget(TextLabel(spec.Footer, this), 1);
    outer->addLayout(footerRow);
    if (spec.ExpandedInFooter)
        outer->addWidget(FExpandedLabel);

    setMinimumWidth(420);
    // Puts the top left corner of the dialog at the centre of the main window: a frame at 100,50
    // of 800x600 gives 500,350. Without a main window the placement is left to Qt.
    if (spec.TopLeftAtMainCentre)
        if (QWidget* main = MainWindow()) {
            const QRect frame = main->frameGeometry();
            move(frame.x() + frame.width() / 2, frame.y() + frame.height() / 2);
        }
}

// Does nothing when the spec had no expanded text, since there is no expander then. The size is
// adjusted last, once the label's new visibility counts in the layout.
void TTaskDialogWindow::SetExpanded(bool expanded)
{
    if (!FExpander)
        return;
    FExpanded = expanded;
    FExpandedLabel->setVisible(expanded);
    FExpander->setText(expanded ? FSpec.CollapseCaption : FSpec.ExpandCaption);
    FExpander->setIcon(style()->standardIcon(expanded ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    adjustSize();
}

bool TTaskDialogWindow::VerificationChecked() const
{
    return FVerification && FVerification->isChecked();
}

// Null when the dialog has no button with this result; CanEscape relies on that.
QPushButton* TTaskDialogWindow::Button(int modalResult) const
{
    for (QPushButton* b : FButtons)
        if (b->property("modalResult").toInt() == modalResult)
            return b;
    return nullptr;
}

bool TTaskDialogWindow::CanEscape() const
{
    return FSpec.EscapeCloses || Button(mrCancel) != nullptr;
}

// Escape arrives here. The base version would end with 0, so done() is called with mrCancel, or
// the key is ignored.
void TTaskDialogWindow::reject()
{
    if (CanEscape())
        done(mrCancel);
}

void TTaskDialogWindow::closeEvent(QCloseEvent* event)
{
    // A result other than 0 means an answer was already given, so the close goes through even if
    // CanEscape is false. Closing from the title bar has no result yet and counts as mrCancel.
    if (result() != 0 || CanEscape()) {
        if (result() == 0)
            setResult(mrCancel);
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

// ---------------------------------------------------------------------------------------------------------

namespace {
// A running modal dialog comes first, because a new dialog must open above it; then the active
// window, then a visible main window. Null gives a dialog without a parent.
QWidget* DialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}
} // namespace

TTaskDialogAnswer TQtDialogs::ShowTaskDialog(const TTaskDialogSpec& spec)
{
    TTaskDialogWindow window(spec, DialogParent());
    int result = window.exec();
    // A result of 0 means that no button was chosen, and callers get it as mrCancel.
    return {result == 0 ? int(mrCancel) : result, window.VerificationChecked()};
}

// Turns description and pattern pairs split by bars into Qt's form: "Text
// (*.txt)|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All (*)". A filter without a bar is
// returned unchanged.
QString QtFileFilter(const QString& filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Steps by pairs; a last description without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // In Qt's own matching "*.*" needs a dot in the name, while "*" also takes files without
        // an extension.
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        QString name = parts[i];
        // The description usually repeats the patterns in brackets; Qt reads the patterns from the brackets.
        int bracket = name.indexOf(u'(');
        if (bracket >= 0)
            name = name.left(bracket).trimmed();
        out << name + QStringLiteral(" (") + patterns + u')';
    }
    return out.join(QStringLiteral(";;"));
}

// Qt returns an empty string when the user cancels; this holds for the two methods below as well.
QString TQtDialogs::GetOpenFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(DialogParent(), caption, folder, QtFileFilter(filter));
}

QString TQtDialogs::GetSaveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(DialogParent(), caption, folder, QtFileFilter(filter));
}

QString TQtDialogs::GetExistingDirectory(const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(DialogParent(), caption, folder);
}

void TQtDialogs::RestoreApplication()
{
    QWidget* main = MainWindow();
    if (!main)
        return;
    // Only a minimized window is restored, since showNormal() would also undo a maximized one.
    if (main->isMinimized())
        main->showNormal();
    main->raise();
    main->activateWindow();
}
