/*
 * Builds the modal settings window and moves values both ways between its widgets and Pages, the
 * model that holds the edited settings. When the program shows the window, FormActivate hands the
 * program settings to Pages and ShowPages copies Pages to the widgets. User input goes back
 * through the signal handlers, and OK asks Pages to check and commit. While FSyncing is true, the
 * handlers that test it ignore signals caused by the window's own updates. The colour picker
 * reports only the user's choices, through OnChange, and so needs no such flag.
 */
#include "app/ui/SettingsForm.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/HelpViewer.h"
#include "emit/ui/FontSelector.h"
#include "platform/Settings.h"
#include "platform/diagram/Canvas.h"
#include "platform/diagram/ColorText.h"

namespace {

// Packs a colour with red in the lowest byte, then green, then blue, which is the reverse of the
// usual RGB order. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
int FromQColor(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The sixteen plain named colours.
const TColor NamedColors[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                              clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};

QIcon Swatch(int color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(TColor(color)));
    QPainter p(&pixmap);
    p.setPen(Qt::gray);
    // An outline one pixel wide reaches one pixel beyond the given width and height, so 15 by 11
    // frames the whole 16 by 12 pixmap.
    p.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

// The object name is the member's name, so a box can be found by it; the layout places the box,
// while the parent widget owns it.
QCheckBox* Check(QWidget* parent, QLayout* layout, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QLatin1String(name));
    layout->addWidget(box);
    return box;
}

QComboBox* Combo(QWidget* parent, const char* name, const char* accessibleName)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(QLatin1String(accessibleName));
    return box;
}

QGroupBox* Group(QWidget* parent, const char* caption)
{
    return new QGroupBox(QString::fromLatin1(caption), parent);
}

// Refills the box only when its entries differ from the wanted ones, in number or in any text, and
// then selects the index in either case. An index of -1 leaves nothing selected.
void SetItems(QComboBox* box, const QStringList& items, int index)
{
    if (box->count() != items.size() || [&] {
            for (int i = 0; i < items.size(); ++i)
                if (box->itemText(i) != items[i])
                    return true;
            return false;
        }()) {
        box->clear();
        box->addItems(items);
    }
    box->setCurrentIndex(index);
}

// Shows a preview computed by Pages on a label. Qt accepts only point sizes above zero, hence the
// lower limit of 1. The style is a set of bits, so several effects can apply together.
void ApplyPreview(QLabel* label, const TFontPreview& preview)
{
    QFont font(preview.Name);
    font.setPointSize(std::max(1, preview.Size));
    font.setBold(preview.Style & TLMDKSettings::fsBold);
    font.setItalic(preview.Style & TLMDKSettings::fsItalic);
    font.setUnderline(preview.Style & TLMDKSettings::fsUnderline);
    font.setStrikeOut(preview.Style & TLMDKSettings::fsStrikeOut);
    label->setFont(font);
    // Starting from the label's own palette keeps the white background set in PreviewLabel; only
    // the text colour changes.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(TColor(preview.Color)));
    label->setPalette(palette);
}

QLabel* PreviewLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(QStringLiteral("Preview Text"), parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(QStringLiteral("Preview Text"));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(110);
    // Without this the label would not paint its Window colour, and the text would stand on the
    // group box's background instead of white.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    return label;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Colour picker

TColorPicker::TColorPicker(const QString& accessibleName, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Names = new QComboBox(this);
    Names->setAccessibleName(accessibleName);
    // Each entry carries its colour number as item data, which Pick and SetColor rely on; the text
    // is for display only and leaves off the first two characters of the colour's name.
    for (TColor c : NamedColors)
        Names->addItem(Swatch(int(c)), ColorToText(c).mid(2), int(c));
    Names->setMinimumWidth(120);
    ColorsBtn = new QToolButton(this);
    ColorsBtn->setText(QStringLiteral("Colors..."));
    ColorsBtn->setAccessibleName(accessibleName + QStringLiteral(": Colors..."));
    NoneBtn = new QToolButton(this);
    NoneBtn->setText(QStringLiteral("None"));
    NoneBtn->setAccessibleName(accessibleName + QStringLiteral(": None"));
    row->addWidget(Names, 1);
    row->addWidget(ColorsBtn);
    row->addWidget(NoneBtn);
    // The activated signal comes only from a choice by the user, so the index change made in
    // SetColor does not come back here as a new pick.
    connect(Names, &QComboBox::activated, this, [this](int index) { Pick(Names->itemData(index).toInt()); });
    connect(ColorsBtn, &QToolButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(ToQColor(TColor(FColor)), this, QStringLiteral("Font Color"));
        // A cancelled colour dialog returns an invalid colour, and then the present one stays.
        if (c.isValid())
            Pick(FromQColor(c));
    });
    connect(NoneBtn, &QToolButton::clicked, this, [this] { Pick(0); });
}

// Shows a colour without calling OnChange, so the window can load stored values through it. A
// colour not in the list gets an entry of its own, and there is at most one such entry.
void TColorPicker::SetColor(int color)
{
    FColor = color;
    int index = Names->findData(color);
    if (index < 0) {
        // A colour without a name gets its own entry after the named ones.
        const int custom = Names->findData(QStringLiteral("custom"), Qt::UserRole + 1);
        // The old extra entry goes before the new one comes. With the 16 named colours at 0 to 15,
        // a first unnamed colour lands at index 16; a second one removes that entry and lands at
        // 16 again.
        if (custom >= 0)
            Names->removeItem(custom);
        Names->addItem(Swatch(color), ColorToText(TColor(color)), color);
        index = Names->count() - 1;
        // The mark lies under a second role because the colour number takes up the first; it is
        // how the next call finds the entry to replace.
        Names->setItemData(index, QStringLiteral("custom"), Qt::UserRole + 1);
    }
    Names->setCurrentIndex(index);
}

// The path of a choice by the user: the picker is updated first, then the owner is told. OnChange
// may be unset.
void TColorPicker::Pick(int color)
{
    SetColor(color);
    if (OnChange)
        OnChange(color);
}

// ---------------------------------------------------------------------------------------------------------
// The window

TfrmSettings::TfrmSettings(QWidget* parent, TFamilyList families)
    : QDialog(parent), FFamilies(families ? std::move(families) : TFamilyList(InstalledTrueTypeFamilies))
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Lumidesk Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(620, 489);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    settingsTreeView = new QTreeWidget(this);
    settingsTreeView->setObjectName(QStringLiteral("settingsTreeView"));
    settingsTreeView->setAccessibleName(QStringLiteral("Settings pages"));
    settingsTreeView->setHeaderHidden(true);
    settingsTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    settingsTreeView->setFixedWidth(150);
    // The filter lets the window catch Enter in the tree before the dialog treats it as a press of
    // OK.
    settingsTreeView->installEventFilter(this);
    top->addWidget(settingsTreeView);

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The order of these four calls fixes the page numbers 0 to 3, and ShowSelectedNode passes
    // Pages.ActivePage as such a number. A page added or moved here has to be matched there.
    PageControl->addWidget(BuildEnvironmentPage());
    PageControl->addWidget(BuildProjectsPage());
    PageControl->addWidget(BuildWindowsFontPage());
    PageControl->addWidget(BuildSystemFontPage());
    top->addWidget(PageControl, 1);
    layout->addLayout(top, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Without auto-default, Cancel and Help do not take over the default role when they get the
    // focus, so OK keeps it.
    CancelBtn->setAutoDefault(false);
    HelpBtn = new QPushButton(QStringLiteral("Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setAutoDefault(false);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(OkBtn, &QPushButton::clicked, this, &TfrmSettings::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmSettings::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TfrmSettings::HelpBtnClick);

    // FormCreate: the tree with its six nodes, the system font names, an empty system size list.
    BuildTree();
    SystemFontSelector->addItems(TProgramSettingsPages::SystemFontNames());
    SystemFontSize->clear();
    RestorePlacement();
}

// Makes one tree item for each node of Pages. FItems is in node order, so a node number is also
// the index of its item.
void TfrmSettings::BuildTree()
{
    Pages.BuildPageTree();
    settingsTreeView->clear();
    FItems.clear();
    for (int i = 0; i < TProgramSettingsPages::NodeCount; ++i) {
        const int parent = TProgramSettingsPages::NodeInfos()[size_t(i)].Parent;
        // A parent's item is looked up in FItems, so a parent has to come before its children in
        // NodeInfos. A negative parent makes a top-level item.
        auto* item = parent < 0 ? new QTreeWidgetItem(settingsTreeView) : new QTreeWidgetItem(FItems[size_t(parent)]);
        item->setText(0, Pages.NodeText(i));
        // The node number travels with the item, so the selection handler can tell Pages which
        // node was chosen.
        item->setData(0, Qt::UserRole, i);
        FItems.push_back(item);
    }
    for (int i = 0; i < TProgramSettingsPages::NodeCount; ++i)
        if (TProgramSettingsPages::NodeInfos()[size_t(i)].Parent < 0)
            FItems[size_t(i)]->setExpanded(true);
    // Connected after the items exist, so filling the tree selects nothing in Pages. With no
    // current item, Pages is given -1.
    connect(settingsTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (FSyncing)
            return;
        Pages.SelectNode(item ? item->data(0, Qt::UserRole).toInt() : -1);
        ShowSelectedNode();
    });
}

QWidget* TfrmSettings::BuildEnvironmentPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("EnvironmentGeneral"));
    auto* layout = new QVBoxLayout(page);
    auto* group = Group(page, "General");
    auto* box = new QVBoxLayout(group);
    EnableAutoUpdateChkBox = Check(group, box, "EnableAutoUpdateChkBox", "Enable automatic software updates");
    ShowWelcomePageChkBox = Check(group, box, "ShowWelcomePageChkBox", "Show Welcome Page On Startup");
    ShowTipsOnStartupChkBox = Check(group, box, "ShowTipsOnStartupChkBox", "Show Tips On Startup");
    layout->addWidget(group);
    layout->addStretch();
    // The toggled signal also fires when the code sets a box, which is why ReadChecks tests
    // FSyncing first.
    for (QCheckBox* c : {EnableAutoUpdateChkBox, ShowWelcomePageChkBox, ShowTipsOnStartupChkBox})
        connect(c, &QCheckBox::toggled, this, &TfrmSettings::ReadChecks);
    return page;
}

QWidget* TfrmSettings::BuildProjectsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("ProjectsGeneral"));
    auto* layout = new QVBoxLayout(page);

    auto* language = Group(page, "Default Language");
    auto* languageLayout = new QHBoxLayout(language);
    LangComboBox = Combo(language, "LangComboBox", "Default Language");
    LangComboBox->addItems(TProgramSettingsPages::Languages());
    languageLayout->addWidget(LangComboBox);
    languageLayout->addStretch();
    layout->addWidget(language);
    // Needs no FSyncing test, since activated does not fire when ShowPages sets the index.
    connect(LangComboBox, &QComboBox::activated, this, [this] { Pages.Language = LangComboBox->currentText(); });

    auto* merge = Group(page, "Code Merge");
    auto* mergeLayout = new QVBoxLayout(merge);
    EnableCodeMergeChkBox = Check(merge, mergeLayout, "EnableCodeMergeChkBox", "Enable code merge");
    // The three boxes that depend on "Enable code merge" stand indented under it.
    auto* dependent = new QVBoxLayout;
    dependent->setContentsMargins(20, 0, 0, 0);
    mergeLayout->addLayout(dependent);
    ShowAutoMergeMsgChkBox = Check(merge, dependent, "ShowAutoMergeMsgChkBox", "Show auto merge info message");
    ShowMergeManuallyMsgChkBox = Check(merge, dependent, "ShowMergeManuallyMsgChkBox", "Show merge manually message");
    MergeResChkBox = Check(merge, dependent, "MergeResChkBox", "Merge resource files");
    layout->addWidget(merge);

    auto* generation = Group(page, "Code generation");
    auto* generationLayout = new QVBoxLayout(generation);
    GenerateCfgChkBox = Check(generation, generationLayout, "GenerateCfgChkBox", "Generate config (.cfg) file ");
    GenerateCodeOnSaveChkBox = Check(generation, generationLayout, "GenerateCodeOnSaveChkBox", "Generate code on save");
    DontShowMsgOnCodeGenChkBox =
        Check(generation, generationLayout, "DontShowMsgOnCodeGenChkBox", "Don't show message on code generation");
    layout->addWidget(generation);

    auto* messages = Group(page, "Messages");
    auto* messagesLayout = new QVBoxLayout(messages);
    ShowCodeEditMsgChkBox = Check(messages, messagesLayout, "ShowCodeEditMsgChkBox", "Show code edit message");
    ShowHintOnUnselObjChkBox = Check(messages, messagesLayout, "ShowHintOnUnselObjChkBox", "Show hint on unselected object");
    ShowWarnExtChangeChkBox =
        Check(messages, messagesLayout, "ShowWarnExtChangeChkBox", "Show warning for externally changed files");
    layout->addWidget(messages);
    layout->addStretch();

    // EnableCodeMergeChkBox gets two handlers, and Qt runs them in the order they were connected.
    // ReadChecks comes first, so Pages already holds the new state when UpdateMergeBoxes is called
    // below.
    for (QCheckBox* c : {EnableCodeMergeChkBox, ShowAutoMergeMsgChkBox, ShowMergeManuallyMsgChkBox, MergeResChkBox,
                         GenerateCfgChkBox, GenerateCodeOnSaveChkBox, DontShowMsgOnCodeGenChkBox, ShowCodeEditMsgChkBox,
                         ShowHintOnUnselObjChkBox, ShowWarnExtChangeChkBox})
        connect(c, &QCheckBox::toggled, this, &TfrmSettings::ReadChecks);
    // EnableCodeMergeChkBoxClick
    connect(EnableCodeMergeChkBox, &QCheckBox::toggled, this, [this] {
        if (FSyncing)
            return;
        // Pages decides whether the dependent boxes can be used; the window only copies the
        // answer. Their check marks are left as they are.
        Pages.UpdateMergeBoxes();
        for (QCheckBox* c : {ShowAutoMergeMsgChkBox, ShowMergeManuallyMsgChkBox, MergeResChkBox})
            c->setEnabled(Pages.MergeBoxesEnabled);
    });
    return page;
}

QWidget* TfrmSettings::BuildWindowsFontPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TFTProjectsControls"));
    auto* layout = new QVBoxLayout(page);

    auto* fontGroup = Group(page, "Default windows font");
    auto* form = new QFormLayout(fontGroup);
    FontSelector = Combo(fontGroup, "FontSelector", "Font:");
    FontSelector->setMaxVisibleItems(20);
    FontSizeSelector = Combo(fontGroup, "FontSizeSelector", "Font Size:");
    FontSizeSelector->setEditable(true);
    // A typed size is used as text and does not become a new entry when Enter is pressed.
    FontSizeSelector->setInsertPolicy(QComboBox::NoInsert);
    FontSizeSelector->addItems(TProgramSettingsPages::FontSizeItems());
    FontSizeSelector->setMaxVisibleItems(17);
    // The focus leaves the inner line edit, not the combo box, so the filter has to sit there to
    // see the end of typing.
    FontSizeSelector->lineEdit()->installEventFilter(this);
    FontColorPicker = new TColorPicker(QStringLiteral("Font Color:"), fontGroup);
    FontColorPicker->setObjectName(QStringLiteral("FontColorPicker"));
    form->addRow(QStringLiteral("Font:"), FontSelector);
    form->addRow(QStringLiteral("Font Size:"), FontSizeSelector);
    form->addRow(QStringLiteral("Font Color:"), FontColorPicker);
    layout->addWidget(fontGroup);

    auto* middle = new QHBoxLayout;
    auto* charGroup = Group(page, "Char set");
    auto* charForm = new QFormLayout(charGroup);
    StartChar = new QSpinBox(charGroup);
    StartChar->setObjectName(QStringLiteral("StartChar"));
    StartChar->setAccessibleName(QStringLiteral("Start Char:"));
    StartChar->setRange(TProgramSettingsPages::StartCharMin, TProgramSettingsPages::StartCharMax);
    EndChar = new QSpinBox(charGroup);
    EndChar->setObjectName(QStringLiteral("EndChar"));
    EndChar->setAccessibleName(QStringLiteral("End Char:"));
    EndChar->setRange(TProgramSettingsPages::EndCharMin, TProgramSettingsPages::EndCharMax);
    charForm->addRow(QStringLiteral("Start Char:"), StartChar);
    charForm->addRow(QStringLiteral("End Char:"), EndChar);
    middle->addWidget(charGroup);
    // Connected after setRange, so limiting the initial value does not write to Pages. There is no
    // FSyncing test here: when ShowPages sets the box, the handler just stores the value the box
    // has taken.
    connect(StartChar, &QSpinBox::valueChanged, this, [this](int v) { Pages.StartChar = v; });
    connect(EndChar, &QSpinBox::valueChanged, this, [this](int v) { Pages.EndChar = v; });

    auto* styleGroup = Group(page, "Font Style");
    auto* styleLayout = new QHBoxLayout(styleGroup);
    // Makes one style button whose letter shows its own effect, such as a bold B. This lambda may
    // capture by reference because it runs only within this method; the handler inside it lives on
    // and so copies the member.
    const auto styleButton = [&](const char* name, const char* text, const char* accessible, int member) {
        auto* b = new QToolButton(styleGroup);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        b->setAccessibleName(QLatin1String(accessible));
        b->setToolTip(QLatin1String(accessible));
        b->setCheckable(true);
        b->setFixedSize(30, 30);
        QFont f = b->font();
        f.setBold(member == TLMDKSettings::fsBold);
        f.setItalic(member == TLMDKSettings::fsItalic);
        f.setUnderline(member == TLMDKSettings::fsUnderline);
        f.setStrikeOut(member == TLMDKSettings::fsStrikeOut);
        b->setFont(f);
        styleLayout->addWidget(b);
        // BoldFontBtnClick, ItalicFontBtnClick, UnderlineFontBtnClick, StrikeoutFontBtnClick
        connect(b, &QToolButton::toggled, this, [this, member](bool down) {
            // ShowPages also presses and releases these buttons; without this test, loading a
            // style would be applied to Pages as if the user had clicked.
            if (FSyncing)
                return;
            Pages.ApplyStyleButton(member, down);
            ShowPreviews();
        });
        return b;
    };
    BoldFontBtn = styleButton("BoldFontBtn", "B", "Bold", TLMDKSettings::fsBold);
    ItalicFontBtn = styleButton("ItalicFontBtn", "I", "Italic", TLMDKSettings::fsItalic);
    UnderlineFontBtn = styleButton("UnderlineFontBtn", "U", "Underline", TLMDKSettings::fsUnderline);
    StrikeoutFontBtn = styleButton("StrikeoutFontBtn", "S", "Strikeout", TLMDKSettings::fsStrikeOut);
    styleLayout->addStretch();
    middle->addWidget(styleGroup, 1);
    layout->addLayout(middle);

    auto* previewGroup = Group(page, "Text Preview");
    auto* previewLayout = new QVBoxLayout(previewGroup);
    PreviewText = PreviewLabel(previewGroup, "PreviewText");
    previewLayout->addWidget(PreviewText);
    layout->addWidget(previewGroup, 1);

    // The text also changes when the list is filled or a stored font is selected, and FSyncing
    // keeps those changes out of Pages.
    connect(FontSelector, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (FSyncing)
            return;
        Pages.FontSelectorChange(text);
        ShowPreviews();
    });
    connect(FontSizeSelector, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (FSyncing)
            return;
        Pages.FontSizeSelectorChange(text);
        // Pages may hold a different text from the one typed, and then the box is brought into
        // line. Writing only on a difference leaves the cursor alone during normal typing, and
        // FSyncing stops the new text from running this handler again.
        if (FontSizeSelector->currentText() != Pages.FontSizeText) {
            FSyncing = true;
            FontSizeSelector->setEditText(Pages.FontSizeText);
            FSyncing = false;
        }
        ShowPreviews();
    });
    FontColorPicker->OnChange = [this](int color) {
        Pages.FontColorPickerChange(color);
        ShowPreviews();
    };
    return page;
}

QWidget* TfrmSettings::BuildSystemFontPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("FT8xxProjectControls"));
    auto* layout = new QVBoxLayout(page);
    auto* fontGroup = Group(page, "Default system font");
    auto* form = new QFormLayout(fontGroup);
    SystemFontSelector = Combo(fontGroup, "SystemFontSelector", "Font:");
    SystemFontSize = Combo(fontGroup, "SystemFontSize", "Font Size:");
    SystemFontColor = new TColorPicker(QStringLiteral("Font Color:"), fontGroup);
    SystemFontColor->setObjectName(QStringLiteral("SystemFontColor"));
    SystemFontChrSetComboBox = Combo(fontGroup, "SystemFontChrSetComboBox", "Char set");
    form->addRow(QStringLiteral("Font:"), SystemFontSelector);
    form->addRow(QStringLiteral("Font Size:"), SystemFontSize);
    form->addRow(QStringLiteral("Font Color:"), SystemFontColor);
    form->addRow(QStringLiteral("Char set"), SystemFontChrSetComboBox);
    layout->addWidget(fontGroup);
    auto* previewGroup = Group(page, "Text Preview");
    auto* previewLayout = new QVBoxLayout(previewGroup);
    SystemFontPreview = PreviewLabel(previewGroup, "SystemFontPreview");
    previewLayout->addWidget(SystemFontPreview);
    layout->addWidget(previewGroup, 1);

    // A new font can bring other sizes and character sets. Pages first takes the font, then the
    // size index it holds after that, and ShowPages refreshes both lists along with everything
    // else.
    connect(SystemFontSelector, &QComboBox::activated, this, [this] {
        Pages.SystemFontSelectorChange(ProgramSettings(), SystemFontSelector->currentText());
        Pages.SystemFontSizeChange(Pages.SystemFontSizeIndex);
        ShowPages();
    });
    // Changing the size leaves the lists as they are, so refreshing the previews is enough.
    connect(SystemFontSize, &QComboBox::activated, this, [this](int index) {
        Pages.SystemFontSizeChange(index);
        ShowPreviews();
    });
    connect(SystemFontChrSetComboBox, &QComboBox::activated, this,
            [this](int index) { Pages.SystemCharSetIndex = index; });
    SystemFontColor->OnChange = [this](int color) {
        Pages.SystemFontColorChange(color);
        ShowPreviews();
    };
    return page;
}

// Asks for the font families once in the window's life, at the first activation.
void TfrmSettings::FillFontFamilies()
{
    if (FFamiliesFilled)
        return;
    FFamiliesFilled = true;
    // Qt selects the first entry when items are added to an empty combo box. Without FSyncing,
    // that family would be passed to Pages as the user's choice.
    FSyncing = true;
    FontSelector->addItems(FFamilies());
    FSyncing = false;
}

// Copies every check box to Pages, whichever one was toggled. This is only right while all boxes
// are up to date, so it must not run in the middle of ShowPages. There, turning on the first box
// would store the old, clear state of the second over a loaded true, and the next line would then
// show that wrong state.
void TfrmSettings::ReadChecks()
{
    if (FSyncing)
        return;
    Pages.EnableAutoUpdate = EnableAutoUpdateChkBox->isChecked();
    Pages.ShowWelcomePage = ShowWelcomePageChkBox->isChecked();
    Pages.ShowTipsOnStartup = ShowTipsOnStartupChkBox->isChecked();
    Pages.EnableCodeMerge = EnableCodeMergeChkBox->isChecked();
    Pages.ShowAutoMergeMsg = ShowAutoMergeMsgChkBox->isChecked();
    Pages.ShowMergeManuallyMsg = ShowMergeManuallyMsgChkBox->isChecked();
    Pages.MergeRes = MergeResChkBox->isChecked();
    Pages.GenerateCfg = GenerateCfgChkBox->isChecked();
    Pages.GenerateCodeOnSave = GenerateCodeOnSaveChkBox->isChecked();
    Pages.DontShowMsgOnCodeGen = DontShowMsgOnCodeGenChkBox->isChecked();
    Pages.ShowCodeEditMsg = ShowCodeEditMsgChkBox->isChecked();
    Pages.ShowHintOnUnselObj = ShowHintOnUnselObjChkBox->isChecked();
    Pages.ShowWarnExtChange = ShowWarnExtChangeChkBox->isChecked();
}

void TfrmSettings::ShowSelectedNode()
{
    // The former value is put back at the end instead of false, because ShowPages calls this in
    // the middle of its own update and still needs FSyncing set afterwards.
    const bool syncing = FSyncing;
    FSyncing = true;
    const int node = Pages.SelectedNode;
    if (node >= 0 && node < int(FItems.size())) {
        QTreeWidgetItem* item = FItems[size_t(node)];
        // A child inside a closed branch would be selected but not visible.
        if (item->parent())
            item->parent()->setExpanded(true);
        settingsTreeView->setCurrentItem(item);
    } else {
        settingsTreeView->setCurrentItem(nullptr);
    }
    PageControl->setCurrentIndex(Pages.ActivePage);
    FSyncing = syncing;
}

// Refreshes both labels from the previews held by Pages, so a handler has to update Pages before
// calling this.
void TfrmSettings::ShowPreviews()
{
    ApplyPreview(PreviewText, Pages.Preview);
    ApplyPreview(SystemFontPreview, Pages.SystemPreview);
}

// Copies the whole of Pages to the widgets. Anything the user has entered must already be in
// Pages, or it would be overwritten. FSyncing ends as false whatever it was before, so this must
// not be called from within another guarded update.
void TfrmSettings::ShowPages()
{
    FSyncing = true;
    ShowSelectedNode();
    EnableAutoUpdateChkBox->setChecked(Pages.EnableAutoUpdate);
    ShowWelcomePageChkBox->setChecked(Pages.ShowWelcomePage);
    ShowTipsOnStartupChkBox->setChecked(Pages.ShowTipsOnStartup);

    // A language that is not in the list gives -1, and the box then shows no selection.
    LangComboBox->setCurrentIndex(LangComboBox->findText(Pages.Language));
    EnableCodeMergeChkBox->setChecked(Pages.EnableCodeMerge);
    ShowAutoMergeMsgChkBox->setChecked(Pages.ShowAutoMergeMsg);
    ShowMergeManuallyMsgChkBox->setChecked(Pages.ShowMergeManuallyMsg);
    MergeResChkBox->setChecked(Pages.MergeRes);
    for (QCheckBox* c : {ShowAutoMergeMsgChkBox, ShowMergeManuallyMsgChkBox, MergeResChkBox})
        c->setEnabled(Pages.MergeBoxesEnabled);
    GenerateCfgChkBox->setChecked(Pages.GenerateCfg);
    GenerateCodeOnSaveChkBox->setChecked(Pages.GenerateCodeOnSave);
    DontShowMsgOnCodeGenChkBox->setChecked(Pages.DontShowMsgOnCodeGen);
    ShowCodeEditMsgChkBox->setChecked(Pages.ShowCodeEditMsg);
    ShowHintOnUnselObjChkBox->setChecked(Pages.ShowHintOnUnselObj);
    ShowWarnExtChangeChkBox->setChecked(Pages.ShowWarnExtChange);

    // The stored font stays choosable even where it is not installed, so OK never loses it.
    if (!Pages.FontName.isEmpty() && FontSelector->findText(Pages.FontName) < 0)
        FontSelector->insertItem(0, Pages.FontName);
    FontSelector->setCurrentIndex(FontSelector->findText(Pages.FontName));
    // The size is set as text, not by index, since it need not be one of the listed sizes.
    FontSizeSelector->setEditText(Pages.FontSizeText);
    FontColorPicker->SetColor(Pages.FontColor);
    StartChar->setValue(Pages.StartChar);
    EndChar->setValue(Pages.EndChar);
    BoldFontBtn->setChecked(Pages.FontStyle & TLMDKSettings::fsBold);
    ItalicFontBtn->setChecked(Pages.FontStyle & TLMDKSettings::fsItalic);
    UnderlineFontBtn->setChecked(Pages.FontStyle & TLMDKSettings::fsUnderline);
    StrikeoutFontBtn->setChecked(Pages.FontStyle & TLMDKSettings::fsStrikeOut);

    SystemFontSelector->setCurrentIndex(SystemFontSelector->findText(Pages.SystemFontName));
    // The entries depend on the chosen system font, so the list is compared and refilled if needed
    // before the index is set.
    SetItems(SystemFontSize, Pages.SystemFontSizes, Pages.SystemFontSizeIndex);
    SystemFontColor->SetColor(Pages.SystemFontColor);
    SetItems(SystemFontChrSetComboBox, Pages.SystemCharSets, Pages.SystemCharSetIndex);
    ShowPreviews();
    FSyncing = false;
}

// The families come first because ShowPages looks for the stored font among them. With the list
// still empty, the font would be inserted as a missing one and then appear twice once the list was
// filled.
void TfrmSettings::FormActivate()
{
    FillFontFamilies();
    Pages.FormActivate(ProgramSettings());
    ShowPages();
}

void TfrmSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window
    // returns. Loading again then would throw away the user's unsaved changes.
    if (!event->spontaneous())
        FormActivate();
}

void TfrmSettings::OkBtnClick()
{
    // The size box's text is checked as when it loses the focus.
    Pages.FontSizeSelectorExit();
    // The window closes only on the Ok result; after the other two it stays open with the user's
    // entries.
    switch (Pages.OkBtnClick(ProgramSettings())) {
    case TProgramSettingsPages::TOkResult::Invalid:
        // The page has to be visible before EndChar can take the focus. Selecting its text lets
        // the user type the new value straight over the old one.
        ShowSelectedNode();
        EndChar->setFocus();
        EndChar->selectAll();
        break;
    case TProgramSettingsPages::TOkResult::CommitFailed:
        break;
    case TProgramSettingsPages::TOkResult::Ok:
        // The position is stored only when the settings were committed, and before done hides the
        // window. The result 1 equals QDialog::Accepted.
        StorePlacement();
        done(1);
        break;
    }
}

void TfrmSettings::HelpBtnClick()
{
    THelpViewer::ShowKeyword(TProgramSettingsPages::HelpKeyword);
}

void TfrmSettings::keyPressEvent(QKeyEvent* event)
{
    // Only F1 without modifiers opens the help; other keys keep their usual dialog behaviour, such
    // as Escape closing the window.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        HelpBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == settingsTreeView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // settingsTreeViewKeyDown: Enter shows the selected node's page (and does not press OK).
            Pages.settingsTreeViewClick();
            ShowSelectedNode();
            return true;
        }
    } else if (watched == FontSizeSelector->lineEdit() && event->type() == QEvent::FocusOut) {
        // FontSizeSelectorExit
        Pages.FontSizeSelectorExit();
        // The same correction as during typing, now with the text Pages settled on when the focus
        // left. The event itself is not consumed, so the line edit still handles its loss of
        // focus.
        if (FontSizeSelector->currentText() != Pages.FontSizeText) {
            FSyncing = true;
            FontSizeSelector->setEditText(Pages.FontSizeText);
            FSyncing = false;
        }
        ShowPreviews();
    }
    return QDialog::eventFilter(watched, event);
}

// Takes only the position from the stored placement, because the window's size is fixed. Without a
// valid placement or a suitable screen, the window is not moved.
void TfrmSettings::RestorePlacement()
{
    const TWindowPlacement placement = TFormStorage(ProgramSettings(), TProgramSettingsPages::FormPath).ReadPlacement();
    if (!placement.Valid())
        return;
    // Only a place where the whole title bar can be reached on some screen.
    const QRect stored(placement.Bounds.topLeft(), size());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(QRect(stored.topLeft(), QSize(stored.width(), 30)))) {
            move(stored.topLeft());
            return;
        }
}

void TfrmSettings::StorePlacement()
{
    TWindowPlacement placement;
    // The full rectangle is written, though RestorePlacement reads back only its top left corner.
    placement.Bounds = QRect(pos(), size());
    TFormStorage(ProgramSettings(), TProgramSettingsPages::FormPath).WritePlacement(placement);
}
