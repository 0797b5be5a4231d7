/*
 * Shows the project settings dialog and its small dialog for naming a board. Build makes the
 * widget for a settings field and files it under its lower-case name. User edits go from the
 * widget into the field, and field changes come back through FieldChanged to UpdateWidget, which
 * raises FUpdating so that a refresh is not taken for an edit. Form layouts arrange most fields,
 * but PlaceConnectionEdits computes the places of the connection edits. Showing the window reloads
 * it from Logic, and OK and Cancel both end in Logic. A memo enlarged by FloatMemo has to be
 * docked again before the window closes.
 */
#include "app/ui/ProjectSettingsWindow.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QSlider>
#include <QTextCursor>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/HelpViewer.h"
#include "app/MainState.h"
#include "platform/ui/AccessibleTree.h"
#include "project_settings/ProjectSettingsFields.h"
#include "project_settings/ProjectSettingsLayout.h"
#include "project_settings/ProjectSettings.h"

namespace {

// Used both as the panel's fixed height and in the window height computed by ApplyHeight, so the
// two cannot drift apart.
constexpr int kTopPanelHeight = 64;
// The display connection edits are placed in two columns by the page geometry, not by a layout.
constexpr const char* kConnectionsGroup = "TFT_Connections_GB";
// Edits 0 to 13 form the first column and 14 to 27 the second. The literal 14 in the placing code
// is half of this count and has to change with it.
constexpr int kConnectionEdits = 28;
constexpr int kConnectionEditWidth = 110;
constexpr int kConnectionLabelGap = 6;

// Gives the field name for an index, so 3 becomes "LabeledEdit3". Widgets, labels and fields of
// the connection edits are all found through it.
QString ConnectionEditName(int i) { return QStringLiteral("LabeledEdit") + QString::number(i); }

// The combo boxes that take a typed entry: the device, which a project may name without a device list
// installed (no compiler) or outside it.
bool IsTypedCombo(const QString& name)
{
    return name == QLatin1String("DeviceCB");
}

// The groups of the EVE display page laid out in two columns.
bool IsEveDisplayGroup(const QString& name)
{
    // Group boxes named here are filled by AddColumnRows. A group missing from the list falls back
    // to one field a row.
    static const QStringList groups{"TFT_Connections_GB_FT800", "TFT_DisplayParameters_GB_FT800",
                                    "TFT_DisplayClock_GB_FT800", "TFT_DisplayRGBColor_GB_FT800",
                                    "TFT_BackLight_GB_FT800"};
    return groups.contains(name);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Save Board As

TfrmSaveBoard::TfrmSaveBoard(QWidget* parent)
    : QDialog(parent), BoardNameAdvEdit(new QLineEdit(this)), OkBtn(new QPushButton(QStringLiteral("OK"), this)),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmSaveBoard"));
    setWindowTitle(QStringLiteral("Save Board As"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("<b>Board Name</b>"), this);
    label->setBuddy(BoardNameAdvEdit);
    layout->addWidget(label);
    BoardNameAdvEdit->setObjectName(QStringLiteral("BoardNameAdvEdit"));
    BoardNameAdvEdit->setPlaceholderText(QStringLiteral("Enter Board Name"));
    BoardNameAdvEdit->setAccessibleName(QStringLiteral("Board Name"));
    layout->addWidget(BoardNameAdvEdit);
    for (const char* advice : {"   -  Board names can not start with spaces, numbers", "       or punctuation marks",
                               "   -  Board names can not contain spaces or punctuation marks."})
        layout->addWidget(new QLabel(QLatin1String(advice), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    OkBtn->setDefault(true);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // textEdited is sent for typing only, so the setText below does not come back here. The model
    // may answer with other text than was typed; it then replaces the entry and the cursor goes to
    // the end.
    connect(BoardNameAdvEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString shown = Model.BoardNameAdvEditChange(text);
        if (shown != text) {
            BoardNameAdvEdit->setText(shown);
            BoardNameAdvEdit->end(false);
        }
        Sync();
    });
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        if (OkBtn->isEnabled())
            accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// The model decides whether OK is possible and what the button says. Call this after every change
// to the model, or the button shows the state of the previous name.
void TfrmSaveBoard::Sync()
{
    OkBtn->setEnabled(Model.OkEnabled());
    OkBtn->setText(Model.OkCaption());
    OkBtn->setAccessibleName(Model.OkCaption());
}

// The model gets the current board names and works out its state again before the buttons are
// synchronized, because the same dialog serves repeated calls. name is written only on acceptance
// and is left alone on Cancel.
bool TfrmSaveBoard::Ask(const QStringList& boards, QString& name)
{
    Model.SetBoards(boards);
    Model.HiddenAdvEditChange();
    Sync();
    BoardNameAdvEdit->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    name = Model.Name();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Project Settings

TfrmOptions::TfrmOptions(TMainState& state, QWidget* parent)
    : QDialog(parent), Logic(state), frmSaveBoard(new TfrmSaveBoard(this)), Advpanel1(new QWidget(this)),
      Options_pager(new QTabWidget(this)), AdvSettingsBTN(new QPushButton(QStringLiteral("Advanced Settings"), this)),
      SaveAsBtn(new QPushButton(QStringLiteral("Save As"), this)), Ok_btn(new QPushButton(QStringLiteral("OK"), this)),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"), this)), FState(state)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Project Settings"));
    setModal(true);
    ListShownChildrenOnly(*this);
    TProjectSettings& s = Logic.Settings();

    auto* layout = new QVBoxLayout(this);
    Advpanel1->setObjectName(QStringLiteral("Advpanel1"));
    Advpanel1->setFixedHeight(kTopPanelHeight);
    auto* top = new QHBoxLayout(Advpanel1);
    layout->addWidget(Advpanel1);
    // Builds a field for the top panel. AddRows skips these two fields, so neither gets a second
    // widget that would replace the first in FWidgets. The label made here is not filed in
    // FLabels, so its caption stays as given.
    auto addTop = [&](const QString& fieldName, const QString& caption, const QString& hint) {
        TSettingsField& f = s.Field(fieldName);
        auto* label = new QLabel(caption, Advpanel1);
        QWidget* w = Build(f, Advpanel1);
        label->setBuddy(w);
        w->setAccessibleName(caption);
        w->setToolTip(hint);
        w->setMinimumWidth(200);
        top->addWidget(label);
        top->addWidget(w);
    };
    addTop(QStringLiteral("BoardCB"), QStringLiteral("Hardware Patterns"), QString());
    SaveAsBtn->setObjectName(QStringLiteral("SaveAsBtn"));
    top->addWidget(SaveAsBtn);
    addTop(QStringLiteral("CompilerCB"), QStringLiteral("Target Compiler"), QStringLiteral("Choose your compiler from the list"));
    AdvSettingsBTN->setObjectName(QStringLiteral("AdvSettingsBTN"));
    top->addWidget(AdvSettingsBTN);

    Options_pager->setObjectName(QStringLiteral("Options_pager"));
    layout->addWidget(Options_pager);
    BuildPages();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    Ok_btn->setObjectName(QStringLiteral("Ok_btn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    bottom->addWidget(Ok_btn);
    bottom->addWidget(CancelBtn);
    layout->addLayout(bottom);

    connect(AdvSettingsBTN, &QPushButton::clicked, this, &TfrmOptions::AdvSettingsBTNClick);
    connect(Ok_btn, &QPushButton::clicked, this, &TfrmOptions::Ok_BtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmOptions::reject);
    connect(SaveAsBtn, &QPushButton::clicked, this, [this] { Logic.SaveAsBtnClick(); });
    // Logic asks for a board name through this callback, which lets it run Save As without knowing
    // the dialog. The list is read at each call, so boards added meanwhile are included.
    Logic.Views.AskBoardName = [this](QString& name) { return frmSaveBoard->Ask(Logic.Settings().BoardCB.Items(), name); };

    // Tab goes as the window reads: the board, Save As, the compiler, Advanced Settings, the pages' tabs and
    // fields, OK, Cancel.
    if (QWidget* board = Widget(QStringLiteral("BoardCB")); board && Widget(QStringLiteral("CompilerCB"))) {
        setTabOrder(board, SaveAsBtn);
        setTabOrder(Widget(QStringLiteral("CompilerCB")), AdvSettingsBTN);
        if (auto* tabs = Options_pager->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
            setTabOrder(AdvSettingsBTN, tabs);
    }
    // Enter confirms with OK wherever it is not part of the control (a code memo keeps it as a line break); no
    // other button becomes the default once it had the focus. A button with the focus still takes its Enter.
    Ok_btn->setDefault(true);
    // The search also reaches the buttons of the Save Board As dialog, which is a child of this
    // one. Comparing window() leaves them out, so that dialog keeps its own default button.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button != Ok_btn && button->window() == this) {
            button->setAutoDefault(false);
            button->installEventFilter(this);
        }

    // Hooked up only after the widgets exist. Changes made to fields before this point were not
    // reported, so every widget is filled once from its field here.
    s.Form.OnFieldChanged = [this](TSettingsField& f) { FieldChanged(f); };
    for (const auto& f : s.Form.Fields())
        UpdateWidget(*f);
    UpdatePages();
    ApplyHeight();
    // The height was fixed by ApplyHeight, so this sets only the starting width.
    resize(760, height());
}

// The callback holds a pointer to this window. It is cleared so that a later field change cannot
// call into a destroyed object.
TfrmOptions::~TfrmOptions()
{
    Logic.Settings().Form.OnFieldChanged = nullptr;
}

int TfrmOptions::ControllerKind() const { return Logic.Settings().ControllerKind(); }

bool TfrmOptions::ResourcesExternal() const { return Logic.Settings().Field(QStringLiteral("BinaryRB")).Checked(); }

// Makes the widget for one field, wires the user's edits into it and files it in FWidgets. A group
// box builds its children recursively. The handlers keep a reference to the field, so the field
// has to live as long as its widget. A page yields null, since BuildPages makes its scroll area.
QWidget* TfrmOptions::Build(TSettingsField& f, QWidget* parent)
{
    QWidget* w = nullptr;
    const QString caption = f.Caption();
    switch (f.Kind()) {
    case TFieldKind::ComboBox: {
        auto* box = new QComboBox(parent);
        box->setEditable(IsTypedCombo(f.Name()));
        connect(box, &QComboBox::activated, this, [this, &f](int index) {
            if (!FUpdating)
                f.SetItemIndex(index);
        });
        if (box->isEditable()) {
            // A typed entry is the field's text (an entry of the list when it names one), never a new entry;
            // it is taken when the user leaves the box or presses Enter.
            box->setInsertPolicy(QComboBox::NoInsert);
            // editingFinished also comes when the focus leaves the box. FTakingEntries is off
            // while the window closes, so that this late signal cannot write to the field after OK
            // or Cancel has settled it.
            connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, &f, box] {
                if (!FUpdating && FTakingEntries && box->currentText() != f.Text())
                    f.SetText(box->currentText());
            });
        }
        // The filter opens the list on a key press and keeps Escape on an open list from closing
        // the window.
        box->installEventFilter(this);
        w = box;
        break;
    }
    case TFieldKind::Edit:
    case TFieldKind::LabeledEdit:
    case TFieldKind::NumericEdit: {
        auto* edit = new QLineEdit(parent);
        connect(edit, &QLineEdit::textEdited, this, [this, &f](const QString& text) {
            if (!FUpdating)
                f.SetText(text);
        });
        w = edit;
        break;
    }
    case TFieldKind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setMinimumHeight(60);
        memo->installEventFilter(this);
        // Mouse events of a text edit go to its viewport and key events to the edit itself, so
        // both need the filter.
        memo->viewport()->installEventFilter(this);
        memo->viewport()->setMouseTracking(true);
        // textChanged is also sent when UpdateWidget fills the memo. Without the FUpdating test,
        // each refresh would be written back as if the user had typed it.
        connect(memo, &QPlainTextEdit::textChanged, this, [this, &f, memo] {
            if (!FUpdating)
                f.SetLines(memo->toPlainText().split(u'\n'));
        });
        w = memo;
        break;
    }
    case TFieldKind::CheckBox: {
        auto* check = new QCheckBox(caption, parent);
        connect(check, &QCheckBox::clicked, this, [this, &f](bool on) {
            if (FUpdating)
                return;
            // The value is stored before OnClick runs, so the handler already sees the new state.
            f.SetChecked(on);
            if (f.OnClick)
                f.OnClick(f);
        });
        w = check;
        break;
    }
    case TFieldKind::RadioButton: {
        auto* radio = new QRadioButton(caption, parent);
        radio->setAutoExclusive(false); // the form unchecks the group
        // With auto-exclusion off, a click on a button that is already checked unchecks it on the
        // screen. The field is set to checked all the same, and UpdateWidget then puts the mark
        // back even if the field reported no change.
        connect(radio, &QRadioButton::clicked, this, [this, &f](bool) {
            if (!FUpdating)
                f.SetChecked(true);
            UpdateWidget(f);
        });
        w = radio;
        break;
    }
    case TFieldKind::RadioGroup: {
        // A radio group is shown as a combo box, so UpdateWidget refreshes it in the same branch
        // as a real combo box field.
        auto* box = new QComboBox(parent);
        connect(box, &QComboBox::activated, this, [this, &f](int index) {
            if (!FUpdating)
                f.SetItemIndex(index);
        });
        w = box;
        break;
    }
    case TFieldKind::CheckList: {
        auto* list = new QListWidget(parent);
        list->setMaximumHeight(120);
        // itemChanged is also sent while UpdateWidget adds items and sets their check marks, so
        // the guard is needed here too.
        connect(list, &QListWidget::itemChanged, this, [this, &f, list](QListWidgetItem* item) {
            if (!FUpdating)
                f.SetItemChecked(list->row(item), item->checkState() == Qt::Checked);
        });
        w = list;
        break;
    }
    case TFieldKind::RangeSlider: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setRange(0, 128);
        connect(slider, &QSlider::valueChanged, this, [this, &f](int value) {
            if (!FUpdating)
                f.SetPosition(value);
        });
        w = slider;
        break;
    }
    case TFieldKind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setWordWrap(true);
        w = label;
        break;
    }
    case TFieldKind::GroupBox: {
        auto* group = new QGroupBox(caption, parent);
        // The connection edits get no layout, a few named groups get two columns, and any other
        // group gets one field a row.
        if (f.Name() == QLatin1String(kConnectionsGroup))
            AddPlacedRows(f, group);
        else if (IsEveDisplayGroup(f.Name()))
            AddColumnRows(f, group);
        else
            AddRows(f, group);
        w = group;
        break;
    }
    case TFieldKind::Page:
        break;
    }
    if (!w)
        return nullptr;
    // The object name is more than a label: the memo code passes it back to the settings to find
    // the field.
    w->setObjectName(f.Name());
    // The field's trimmed label caption names the widget for assistive tools, with the field name
    // as the fallback. NameByLabel may replace it later with the text of a visible label.
    const QString name = !f.LabelCaption().trimmed().isEmpty() ? f.LabelCaption().trimmed() : f.Name();
    // A frame without a caption goes unnamed rather than by the program's internal name.
    if (f.Kind() != TFieldKind::GroupBox || !f.Caption().trimmed().isEmpty())
        w->setAccessibleName(f.Kind() == TFieldKind::GroupBox ? f.Caption().trimmed() : name);
    if (!f.Hint().isEmpty())
        w->setToolTip(f.Hint());
    // Keys are lower case, here and in FLabels, FOwnLabels and FPageTabs. A lookup in these maps
    // has to lower its name first or it finds nothing.
    FWidgets.insert(f.Name().toLower(), w);
    return w;
}

// Lays out the children of a page or group one to a row. A label comes from a separate label field
// if there is one, else from the field's own label caption, else the widget takes the whole row.
void TfrmOptions::AddRows(TSettingsField& parent, QWidget* container)
{
    TProjectSettings& s = Logic.Settings();
    auto* form = new QFormLayout(container);
    // A field's own label stands beside it, once.
    auto ownLabel = [&parent, &s](const TSettingsField& c) {
        // The label field counts only if it has the same parent. One that sits elsewhere on the
        // form is laid out there as a field of its own.
        TSettingsField* label = s.Form.Find(OwnLabelField(c.Name()));
        return label && label->Parent() == &parent ? label : nullptr;
    };
    // Collected in a first pass because a label field may come before its owner among the
    // children. In a single pass it would already have been given a row of its own.
    QSet<const TSettingsField*> ownLabels;
    for (const TSettingsField* c : parent.Children())
        if (TSettingsField* label = ownLabel(*c))
            ownLabels.insert(label);
    for (TSettingsField* c : parent.Children()) {
        if (c == &s.BoardCB || c == &s.CompilerCB) // they sit in the top panel
            continue;
        if (ownLabels.contains(c))
            continue;
        QWidget* w = Build(*c, container);
        if (!w)
            continue;
        // Check boxes, radio buttons, labels and group boxes show their caption themselves, so a
        // label beside them would repeat it.
        const bool labelled = c->Kind() != TFieldKind::CheckBox && c->Kind() != TFieldKind::RadioButton &&
                              c->Kind() != TFieldKind::Label && c->Kind() != TFieldKind::GroupBox &&
                              !c->LabelCaption().isEmpty();
        QLabel* label = nullptr;
        if (TSettingsField* own = ownLabel(*c)) {
            // Going through Build files the label in FWidgets, so a change of its caption is
            // followed. FOwnLabels leads from the label to its owner, which UpdateWidget needs to
            // hide both together.
            label = qobject_cast<QLabel*>(Build(*own, container));
            FOwnLabels.insert(own->Name().toLower(), c);
        } else if (labelled) {
            label = new QLabel(c->LabelCaption(), container);
            FLabels.insert(c->Name().toLower(), label);
        }
        if (label) {
            label->setBuddy(w);
            NameByLabel(*label);
            form->addRow(label, w);
        } else {
            form->addRow(w);
        }
    }
}

// Gives the buddy the label's text as its accessible name, so call it after setBuddy and again
// whenever the text changes. A blank label leaves the existing name in place.
void TfrmOptions::NameByLabel(const QLabel& label)
{
    QWidget* field = label.buddy();
    const QString name = label.text().trimmed();
    if (!field || name.isEmpty())
        return;
    field->setAccessibleName(name);
    if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit())
        box->lineEdit()->setAccessibleName(name); // the edit of a box that takes typing is a control of its own
}

// Fills a group with two columns of labelled fields and puts the remaining fields below them over
// the full width. Grid columns 0 and 1 hold the first label and field, column 2 the gap, and 3 and
// 4 the second pair.
void TfrmOptions::AddColumnRows(TSettingsField& parent, QWidget* group)
{
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(kConnectionLabelGap);
    grid->setColumnStretch(2, 1); // the gap between the two columns
    std::vector<TSettingsField*> labelled;
    std::vector<TSettingsField*> others;
    for (TSettingsField* c : parent.Children()) {
        const bool edit = c->Kind() == TFieldKind::LabeledEdit || c->Kind() == TFieldKind::Edit ||
                          c->Kind() == TFieldKind::ComboBox;
        (edit && !c->LabelCaption().isEmpty() ? labelled : others).push_back(c);
    }
    // Direction lines stand in the second column; without them the first half of the fields fills the first.
    const bool directions = std::any_of(labelled.begin(), labelled.end(), [](const TSettingsField* c) {
        return c->Name().contains(QLatin1String("Direction"));
    });
    // Rounded up, so the first column takes the odd field: with 5 fields, indices 0 to 2 go left
    // and 3 and 4 go right. It is not used when direction fields choose the column.
    const size_t half = (labelled.size() + 1) / 2;
    // Each column counts its own rows, so a skipped field leaves no gap and the columns may differ
    // in length.
    int rows[2] = {0, 0};
    for (size_t i = 0; i < labelled.size(); ++i) {
        TSettingsField* c = labelled[i];
        QWidget* w = Build(*c, group);
        if (!w)
            continue;
        const int column = directions ? (c->Name().contains(QLatin1String("Direction")) ? 1 : 0) : (i < half ? 0 : 1);
        w->setFixedWidth(kConnectionEditWidth);
        auto* label = new QLabel(c->LabelCaption(), group);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(w);
        NameByLabel(*label);
        FLabels.insert(c->Name().toLower(), label);
        grid->addWidget(label, rows[column], column * 3, Qt::AlignRight);
        grid->addWidget(w, rows[column], column * 3 + 1);
        ++rows[column];
    }
    // Starts below the longer column: with 3 and 2 rows filled, the first of the other fields goes
    // to row 3.
    int row = std::max(rows[0], rows[1]);
    for (TSettingsField* c : others) {
        QWidget* w = Build(*c, group);
        if (!w)
            continue;
        if (c->Kind() == TFieldKind::RangeSlider) {
            auto* label = new QLabel(c->Caption(), group);
            label->setBuddy(w);
            grid->addWidget(label, row, 0, Qt::AlignRight);
            // The slider shares its row with the label and spans the other four columns. The row
            // advances only here, after both were placed.
            grid->addWidget(w, row++, 1, 1, 4);
        } else {
            grid->addWidget(w, row++, 0, 1, 5); // check boxes and the inner groups
        }
    }
}

// Builds the connection fields without a layout. Only sizes, labels and the group's minimum height
// are set here; the positions come later from PlaceConnectionEdits, once the group has a size.
void TfrmOptions::AddPlacedRows(TSettingsField& parent, QWidget* group)
{
    int editHeight = 0;
    for (TSettingsField* c : parent.Children()) {
        QWidget* w = Build(*c, group);
        if (!w)
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setFixedWidth(kConnectionEditWidth);
            editHeight = std::max(editHeight, edit->sizeHint().height());
            auto* label = new QLabel(c->LabelCaption(), group);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setBuddy(edit);
            NameByLabel(*label);
            FLabels.insert(c->Name().toLower(), label);
        }
    }
    // Room for fourteen edits a column under the explanation.
    group->setMinimumHeight(14 * (editHeight + 3) + 4 * editHeight + 40);
    // A resize of the group has to place the edits again, and the filter reports it. Nothing is
    // placed during building, because Build files the group only after its children.
    group->installEventFilter(this);
}

// Measures the connection edits and labels, asks a layout function for the columns and sets every
// position by hand. It runs on showing, when the group is resized and when a connection field or
// the board changes. Before the group exists it does nothing.
void TfrmOptions::PlaceConnectionEdits()
{
    QWidget* group = Widget(QLatin1String(kConnectionsGroup));
    if (!group)
        return;
    TProjectSettings& s = Logic.Settings();
    struct TConn {
        QLineEdit* Edit = nullptr;
        QLabel* Label = nullptr;
        bool Shown = false;
        int Width = 0; // label + edit
    };
    TConn conn[kConnectionEdits];
    int w1 = 0, w2 = 0, widest = 0, tallest = 0, plain = 0, firstHeight = 0;
    for (int i = 0; i < kConnectionEdits; ++i) {
        TConn& c = conn[i];
        c.Edit = qobject_cast<QLineEdit*>(Widget(ConnectionEditName(i)));
        c.Label = FLabels.value(ConnectionEditName(i).toLower());
        const TSettingsField* f = s.Form.Find(ConnectionEditName(i));
        if (!c.Edit || !c.Label || !f)
            continue;
        c.Label->resize(c.Label->sizeHint());
        c.Width = c.Label->sizeHint().width() + kConnectionLabelGap + c.Edit->width();
        c.Shown = f->Visible();
        // These two maxima include hidden edits, and the custom board layout uses them. The other
        // measures below count shown edits only and go to the layout for the remaining boards.
        widest = std::max(widest, c.Width);
        tallest = std::max(tallest, c.Edit->sizeHint().height());
        if (!c.Shown)
            continue;
        if (firstHeight == 0)
            firstHeight = c.Edit->sizeHint().height();
        if (i < 14) {
            ++plain;
            w1 = std::max(w1, c.Width);
        } else {
            w2 = std::max(w2, c.Width);
        }
    }
    auto* explanation = qobject_cast<QLabel*>(Widget(QStringLiteral("Connections_LBL")));
    const TSettingsField* explanationField = s.Form.Find(QStringLiteral("Connections_LBL"));
    // Leaves 10 pixels on each side, matching the left edge of 10 given to the explanation below.
    // The label wraps, so its height depends on this width.
    const int labelWidth = std::max(0, group->width() - 20);
    const int labelHeight = explanation ? explanation->heightForWidth(labelWidth) : 0;
    // Aligns a pair to the right edge of its column. With right = 300, an edit 110 wide and a
    // label 60 wide, the edit starts at 190 and the label at 300 - 110 - 6 - 60 = 124. Hidden
    // edits are placed too, so they stand right when they are shown.
    auto place = [&](int i, int right, int top) {
        const TConn& c = conn[i];
        if (!c.Edit)
            return;
        const int height = c.Edit->sizeHint().height();
        c.Edit->setGeometry(right - c.Edit->width(), top, c.Edit->width(), height);
        const int labelW = c.Label->sizeHint().width();
        c.Label->setGeometry(right - c.Edit->width() - kConnectionLabelGap - labelW, top, labelW, height);
    };
    // A custom board has a layout of its own, with a top for each edit and no explanation text.
    if (s.CustomBoardSelected()) {
        const TCustomConnLayout l = CustomConnectionLayout(group->width(), group->height(), widest, tallest);
        for (int i = 0; i < kConnectionEdits; ++i)
            place(i, i < 14 ? l.PlainRight : l.DirectionRight, l.EditTop(i));
        if (explanation)
            explanation->setVisible(false);
        return;
    }
    TBoardConnInput in;
    in.GroupWidth = group->width();
    in.GroupHeight = group->height();
    in.LabelHeight = labelHeight;
    in.EditHeight = firstHeight;
    in.PlainCount = plain;
    in.W1 = w1;
    in.W2 = w2;
    const TBoardConnLayout l = BoardConnectionLayout(in);
    // The remainder restarts the rows in the second column: edit 16 stands in row 2, level with
    // edit 2.
    for (int i = 0; i < kConnectionEdits; ++i)
        place(i, i < 14 ? l.PlainRight : l.DirectionRight, l.EditsTop + (i % 14) * l.Step);
    if (explanation) {
        explanation->setGeometry(10, l.LabelTop, labelWidth, labelHeight);
        // The layout may find no room for the explanation and the field may be hidden; either
        // keeps it off the screen.
        explanation->setVisible(l.LabelShown && explanationField && explanationField->Visible());
    }
}

// Turns each page field into a tab with a scroll area, so a page may be taller than the window.
// AddRows fills the content widget before the area takes it over.
void TfrmOptions::BuildPages()
{
    TProjectSettings& s = Logic.Settings();
    for (const auto& field : s.Form.Fields()) {
        TSettingsField& page = *field;
        if (page.Kind() != TFieldKind::Page)
            continue;
        auto* area = new QScrollArea(Options_pager);
        area->setObjectName(page.Name());
        area->setAccessibleName(page.Caption());
        area->setWidgetResizable(true);
        auto* content = new QWidget(area);
        AddRows(page, content);
        area->setWidget(content);
        AddPage(*Options_pager, area, page.Caption());
        // FPageTabs serves showing and hiding whole tabs, while FWidgets lets a page be found by
        // name like other fields.
        FPageTabs.insert(page.Name().toLower(), area);
        FWidgets.insert(page.Name().toLower(), area);
        // Fields hidden for the chosen board or controller stay out of the accessibility tree.
        ListShownChildrenOnly(*content);
        for (QGroupBox* group : content->findChildren<QGroupBox*>())
            ListShownChildrenOnly(*group);
    }
}

// Called for each reported field change, whether it came from the user or from the settings logic.
// A page change also updates the tabs. A change of the board or in the connections group can alter
// which edits are shown and how wide their labels are, so the edits are placed again.
void TfrmOptions::FieldChanged(TSettingsField& field)
{
    UpdateWidget(field);
    if (field.Kind() == TFieldKind::Page)
        UpdatePages();
    const TSettingsField* parent = field.Parent();
    if (field.Name() == QLatin1String(kConnectionsGroup) || &field == &Logic.Settings().BoardCB ||
        (parent && parent->Name() == QLatin1String(kConnectionsGroup)))
        PlaceConnectionEdits();
}

// Copies a field's whole state to its widget and never the other way. A field without a widget is
// skipped.
void TfrmOptions::UpdateWidget(TSettingsField& f)
{
    QWidget* w = Widget(f.Name());
    if (!w)
        return;
    // A counter and not a flag, so that a nested update does not lower the guard while the outer
    // one is still at work.
    ++FUpdating;
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        QStringList items = f.Items();
        bool same = box->count() == items.size();
        for (int i = 0; same && i < items.size(); ++i)
            same = box->itemText(i) == items[i];
        // The list is refilled only when it differs, which spares an open or unchanged box a
        // needless clear.
        if (!same) {
            box->clear();
            box->addItems(items);
        }
        box->setCurrentIndex(f.ItemIndex());
        // A typed entry that names no entry of the list (or a list not installed) is shown as it stands.
        if (box->isEditable() && box->currentText() != f.Text())
            box->setEditText(f.Text());
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Setting the same text again would move the cursor to the end while the user types in the
        // middle.
        if (edit->text() != f.Text())
            edit->setText(f.Text());
        if (f.MaxLength() > 0)
            edit->setMaxLength(f.MaxLength());
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        const QString text = f.Lines().join(u'\n');
        // setPlainText resets the cursor and the undo history, so it is called only for text that
        // differs.
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setChecked(f.Checked());
        button->setText(f.Caption());
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        // The items are rebuilt only when their number changes; the check marks are refreshed
        // every time.
        if (list->count() != f.Items().size()) {
            list->clear();
            for (const QString& item : f.Items()) {
                auto* it = new QListWidgetItem(item, list);
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            }
        }
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(f.ItemChecked(i) ? Qt::Checked : Qt::Unchecked);
    } else if (auto* slider = qobject_cast<QSlider*>(w)) {
        slider->setValue(f.Position());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(f.Caption().trimmed());
        NameByLabel(*label);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(f.Caption());
    }
    // A page is shown or hidden through its tab by UpdatePages, so its scroll area is left alone
    // here.
    if (f.Kind() != TFieldKind::Page) {
        w->setEnabled(f.Enabled());
        // A field's own label stands while its field does.
        const TSettingsField* owner = FOwnLabels.value(f.Name().toLower());
        // Seen from the label's side: it needs its own visibility and its owner's. The lines below
        // do the same from the owner's side, so the order in which the two fields change does not
        // matter.
        w->setVisible(f.Visible() && (!owner || owner->Visible()));
        if (const TSettingsField* own = Logic.Settings().Form.Find(OwnLabelField(f.Name())))
            if (QWidget* ownLabel = FOwnLabels.contains(own->Name().toLower()) ? Widget(own->Name()) : nullptr)
                ownLabel->setVisible(own->Visible() && f.Visible());
        if (QLabel* label = FLabels.value(f.Name().toLower())) {
            label->setText(f.LabelCaption());
            label->setVisible(f.Visible());
            NameByLabel(*label);
        }
    }
    --FUpdating;
}

// Brings the tabs in line with the visibility of the page fields. The order of the map does not
// matter, because each tab is addressed by its scroll area.
void TfrmOptions::UpdatePages()
{
    TProjectSettings& s = Logic.Settings();
    for (auto it = FPageTabs.cbegin(); it != FPageTabs.cend(); ++it)
        if (const TSettingsField* page = s.Form.Find(it.key()))
            SetPageShown(*Options_pager, it.value(), page->Visible());
}

// Sets the fixed heights for the short or the expanded form and moves the window up if it would
// reach below the screen. Call it after FExpanded changes and on each showing, as the screen may
// differ by then.
void TfrmOptions::ApplyHeight()
{
    Options_pager->setVisible(FExpanded);
    AdvSettingsBTN->setText(FExpanded ? QStringLiteral("Basic Settings") : QStringLiteral("Advanced Settings"));
    AdvSettingsBTN->setAccessibleName(AdvSettingsBTN->text());
    // Never taller than the screen's free area (the pages scroll) and never beyond its edge: OK and Cancel stay
    // in reach when the pages open below a window placed for the short form.
    int pager = TProjectSettingsDialog::PagerHeight(FExpanded);
    int height = TProjectSettingsDialog::WindowHeight(kTopPanelHeight, FExpanded);
    const QScreen* shown = screen();
    const QRect free = shown ? shown->availableGeometry() : QRect();
    const int titleBar = std::max(0, frameGeometry().height() - geometry().height());
    if (FExpanded && free.isValid() && height + titleBar > free.height()) {
        // Only the pages give way. If the window with its title bar needs 1130 pixels and 1040 are
        // free, the pager loses 90, but it keeps at least 120.
        pager = std::max(120, pager - (height + titleBar - free.height()));
        height = TProjectSettingsDialog::WindowHeight(kTopPanelHeight, false) + pager;
    }
    Options_pager->setFixedHeight(pager);
    setFixedHeight(height);
    if (isVisible() && free.isValid()) {
        // The frame as it will be: a shown window may take its new height only when the window system answers.
        const QRect frame = frameGeometry();
        const int frameHeight = height + std::max(0, frame.height() - geometry().height());
        // QRect's bottom is the last row inside, hence the ones. With rows 0 to 1039 free, a frame
        // 700 high at 500 would end at 1199, so it moves to 340. The top edge wins if both cannot
        // fit.
        if (frame.top() + frameHeight - 1 > free.bottom())
            move(frame.x(), std::max(free.top(), free.bottom() + 1 - frameHeight)); // the frame's place
    }
}

void TfrmOptions::AdvSettingsBTNClick()
{
    FExpanded = !FExpanded;
    ApplyHeight();
}

// Notes the language and architecture as they were at opening, before exec shows the window and
// the user can change them. Returns true only if the window was accepted.
bool TfrmOptions::Execute()
{
    Logic.Settings().FOpenedLanguage = Logic.Settings().FLanguage;
    Logic.Settings().FOpenedArchitecture = Logic.Settings().FArchitecture;
    return exec() == QDialog::Accepted;
}

void TfrmOptions::showEvent(QShowEvent* event)
{
    // Logic prepares the fields first, then the widgets copy them. The connection edits follow
    // because their places depend on which fields are shown and on the label texts.
    Logic.FormShow();
    for (const auto& f : Logic.Settings().Form.Fields())
        UpdateWidget(*f);
    UpdatePages();
    PlaceConnectionEdits();
    ApplyHeight();
    Advpanel1->setEnabled(true);
    // Switched on only now that the boxes show their fields' text, so a box with text from the
    // last opening cannot overwrite its field.
    FTakingEntries = true;
    // Each opening starts at the first field, the board, never at the control that had the keys when the window
    // closed last time (Cancel after a cancel).
    if (QWidget* board = Widget(QStringLiteral("BoardCB")))
        board->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

// Stores text typed into an editable box that has not lost the focus yet. Enter or a shortcut can
// confirm the window without the box ever finishing its edit.
void TfrmOptions::TakeTypedEntries()
{
    for (const auto& field : Logic.Settings().Form.Fields()) {
        auto* box = IsTypedCombo(field->Name()) ? qobject_cast<QComboBox*>(Widget(field->Name())) : nullptr;
        if (box && box->currentText() != field->Text())
            field->SetText(box->currentText());
    }
}

void TfrmOptions::Ok_BtnClick()
{
    // One OK at a time: a second press while the first one's questions are open would apply the settings twice.
    if (FInOk)
        return;
    FInOk = true;
    // Lowers the flag on each way out, including the early return below; otherwise OK would stay
    // dead after the window was kept open.
    const auto done = qScopeGuard([this] { FInOk = false; });
    TakeTypedEntries();
    // The window stays as it is, with typed entries still taken, so the user can correct the
    // settings and press OK again.
    if (Logic.Ok_BtnClick() == TProjectSettingsDialog::TOkResult::KeptOpen)
        return;
    FTakingEntries = false; // the focus leaves the boxes as the window closes
    if (FloatingMemo)
        DockMemo(FloatingMemo);
    accept();
}

// Cancel, Escape and the title bar's close button all end here, because QDialog routes them
// through reject. Taking entries stops and the memo is docked before Logic closes the form, so no
// late focus change can alter a field afterwards.
void TfrmOptions::reject()
{
    FTakingEntries = false; // nothing typed counts once Cancel put the opened state back
    if (FloatingMemo)
        DockMemo(FloatingMemo);
    Logic.FormClose(true);
    QDialog::reject();
}

bool TfrmOptions::MemoFocused() const
{
    return qobject_cast<QPlainTextEdit*>(focusWidget()) != nullptr;
}

void TfrmOptions::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        THelpViewer::ShowKeyword(QStringLiteral("Settings"));
        event->accept();
        return;
    }
    // Second guard for Escape: while a memo has the focus, the key must not reach QDialog, which
    // would cancel the window.
    if (event->key() == Qt::Key_Escape && MemoFocused()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Handles keys and mouse for the buttons, combo boxes, memos and the connections group. Returning
// true consumes the event; anything else goes on to the base class.
bool TfrmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == Widget(QLatin1String(kConnectionsGroup)))
        PlaceConnectionEdits();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries a modifier of its own, which is masked out so that it counts as
        // Enter. Enter with Ctrl, Alt or Shift is not taken here.
        if (auto* button = qobject_cast<QPushButton*>(watched);
            button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            button->click(); // the focused button, not the default one
            return true;
        }
        if (auto* box = qobject_cast<QComboBox*>(watched)) {
            const bool open = box->view() && box->view()->isVisible();
            // Escape in a combo box with its list open only closes the list; any other key opens a closed list
            // (Tab still moves on and a modifier alone opens nothing).
            if (key->key() == Qt::Key_Escape && open) {
                box->hidePopup();
                return true;
            }
            const bool navigation = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            const bool modifier = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
                                  key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
            // A box that takes typing keeps its keys for its edit (Alt+Down or F4 open its list).
            if (!open && key->key() != Qt::Key_Escape && !navigation && !modifier && box->isEnabled() &&
                !box->isEditable()) {
                // The key that opens the list is used up by that and does not also change the
                // selection.
                box->showPopup();
                return true;
            }
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(watched)) {
            if (key->key() == Qt::Key_Escape) {
                ReduceMemo(memo, true);
                return true; // Escape in a memo never cancels the window
            }
            if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
                memo->selectAll(); // Ctrl+A, also with Shift held
                return true;
            }
        }
    }
    auto* memo = qobject_cast<QPlainTextEdit*>(watched);
    if (!memo && watched->parent())
        memo = qobject_cast<QPlainTextEdit*>(watched->parent()); // the memo's viewport
    // Only a memo that Build has filed counts. This leaves out other text edits and a memo that is
    // not registered yet.
    if (memo && FWidgets.value(memo->objectName().toLower()) == memo) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            MemoOnDblClick(memo);
            return true;
        }
        // Leaving an enlarged memo reduces it. Lifting or docking a memo changes its parent and
        // can take the focus away, and FMovingMemo keeps that from being read as the user leaving.
        if (event->type() == QEvent::FocusOut && watched == memo && !FMovingMemo)
            ReduceMemo(memo, false);
        // While the settings report a memo resize, moving the mouse would mark text, so the
        // selection is dropped at every move.
        if (event->type() == QEvent::MouseMove && Logic.Settings().MemoOnResize()) {
            QTextCursor cursor = memo->textCursor();
            cursor.clearSelection();
            memo->setTextCursor(cursor);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Finds the page content that holds a widget. A scroll area keeps its content inside a viewport,
// so the area is the grandparent of the widget sought. Gives null for a widget outside the pages,
// such as one in the top panel.
QWidget* TfrmOptions::PageContent(QWidget* w) const
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
            area && area->widget() == p)
            return p;
    return nullptr;
}

// Lets the settings work out the new bounds and then enlarges or docks the memo. All rectangles
// are in the coordinates of the page content, because a floating memo becomes a child of it.
void TfrmOptions::MemoOnDblClick(QPlainTextEdit* memo)
{
    QWidget* content = PageContent(memo);
    if (!content)
        return;
    const QRect contentRect = content->rect();
    auto toRect = [](const QRect& r) { return TRectI{r.x(), r.y(), r.width(), r.height()}; };
    // A neighbour on this page where it stands; one on another page (or hidden) stands for the page's area.
    auto rectOf = [&](const char* field) {
        QWidget* w = Widget(QLatin1String(field));
        if (!w || !content->isAncestorOf(w) || !w->isVisible())
            return toRect(contentRect.adjusted(8, 8, -8, -8));
        return toRect(QRect(w->mapTo(content, QPoint(0, 0)), w->size()));
    };
    TMemoNeighbours n;
    n.MediaCB = rectOf("MediaCB");
    n.InitCodeMEMO = rectOf("InitCodeMEMO");
    n.ReadCodeMEMO = rectOf("ReadCodeMEMO");
    n.READ_X_CH_NO = rectOf("READ_X_CH_NO");
    n.ADC_THRESHOLD = rectOf("ADC_THRESHOLD");
    n.SelectMcuLabel = rectOf("SelectMCU_LBL");
    n.DeviceClock = rectOf("deviceClock");
    n.SetIndexLabel = rectOf("SetIndex_LBL");
    n.SetActiveGroup = rectOf("SetActiveRoutines_GB");
    TProjectSettings& s = Logic.Settings();
    const QString name = memo->objectName();
    const TRectI bounds = toRect(QRect(memo->mapTo(content, QPoint(0, 0)), memo->size()));
    const TRectI r = s.MemoOnDblClick(name, bounds, n);
    memo->setToolTip(s.MemoHintShown(name) ? s.Field(name).Hint() : QString());
    // The tag is read after the call above, which may have changed it. A value of 100 or more
    // leads to the enlarged state, a smaller one back to the row.
    if (s.MemoTag(name) >= 100) {
        // Never smaller than the memo and never beyond its page.
        QRect enlarged = QRect(r.Left, r.Top, r.Width, r.Height).united(QRect(bounds.Left, bounds.Top, bounds.Width, bounds.Height));
        // First the union, then the cut: bounds of 20,150 sized 200 x 100 and a result of 10,10
        // sized 300 x 200 unite to 10,10 sized 300 x 240, and whatever lies outside the page is
        // removed.
        enlarged = enlarged.intersected(contentRect);
        FloatMemo(memo, enlarged);
    } else {
        DockMemo(memo);
    }
}

// Tells the settings that Escape was pressed (27 is its character code) or that the memo was left.
// Only when they answer with bounds is there something to reduce. The bounds themselves are not
// used, since the form layout sets the size.
void TfrmOptions::ReduceMemo(QPlainTextEdit* memo, bool byEscape)
{
    TProjectSettings& s = Logic.Settings();
    const QString name = memo->objectName();
    const auto bounds = byEscape ? s.MemoOnKeyPress(name, 27) : s.MemoOnExit(name);
    if (bounds)
        DockMemo(memo);
}

// Takes the memo out of its form row and lays it over the page. Row, role and parent are noted
// first, because the layout forgets them once the widget is removed. Nothing happens if the memo
// is not in a form layout on a page.
void TfrmOptions::FloatMemo(QPlainTextEdit* memo, const QRect& bounds)
{
    QWidget* content = PageContent(memo);
    auto* form = memo->parentWidget() ? qobject_cast<QFormLayout*>(memo->parentWidget()->layout()) : nullptr;
    if (!content || !form)
        return;
    QFormLayout::ItemRole role = QFormLayout::FieldRole;
    form->getWidgetPosition(memo, &FDockRow, &role);
    FDockRole = int(role);
    FDockParent = memo->parentWidget();
    FMovingMemo = true;
    form->removeWidget(memo);
    memo->setParent(content);
    memo->setGeometry(bounds);
    // Changing the parent hides a widget, so it has to be shown again before it is raised and
    // given the focus.
    memo->show();
    memo->raise();
    memo->setFocus();
    FMovingMemo = false;
    FloatingMemo = memo;
}

// Puts the floating memo back into the cell that FloatMemo noted, which stayed empty meanwhile.
// Any other memo, or a second call, is ignored, so callers need not check first.
void TfrmOptions::DockMemo(QPlainTextEdit* memo)
{
    if (memo != FloatingMemo || !FDockParent)
        return;
    auto* form = qobject_cast<QFormLayout*>(FDockParent->layout());
    FMovingMemo = true;
    memo->setParent(FDockParent);
    if (form && FDockRow >= 0)
        form->setWidget(FDockRow, QFormLayout::ItemRole(FDockRole), memo);
    memo->show();
    FMovingMemo = false;
    // Cleared together, so that no old place is used for the next memo; -1 means that no row is
    // noted.
    FloatingMemo = nullptr;
    FDockParent = nullptr;
    FDockRow = -1;
}
