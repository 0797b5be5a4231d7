/*
 * Lets the user compose a font choice and shows it live on a sample label. The constructor builds
 * the widgets, wires their signals and ends in Reset; every show fills the family list once and
 * resets the values again. Changes to family, picked size, colour or style pass through
 * UpdatePreview, while typed sizes and character codes are corrected by the rules in
 * FontSelectorRules when Enter is pressed or ApplyEnterRules runs. The widgets themselves hold the
 * chosen values, so Choice is to be read after the dialog closes and before it is shown again.
 */
#include "emit/ui/FontSelector.h"

#include "components/TextMeasure.h"
#include "emit/FontSelectorRules.h"
#include "platform/Dialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A style button's picture: a letter drawn in its own style.
QIcon StyleGlyph(const QString& letter, int style)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font(QStringLiteral("DejaVu Serif"), 10);
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(pixmap.rect(), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}

// The accessible name and tooltip are the part of the object name before the underscore: Bold_Btn
// gives Bold. Renaming the object therefore changes what the user sees.
QToolButton* StyleButton(QWidget* parent, const QString& name, const QString& letter, int style)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setIcon(StyleGlyph(letter, style));
    b->setAccessibleName(name.section(QLatin1Char('_'), 0, 0));
    b->setToolTip(b->accessibleName());
    return b;
}

} // namespace

QStringList InstalledTrueTypeFamilies()
{
    QStringList out;
    // The format is looked up for each family, which makes this costly with many fonts; the dialog
    // therefore calls it once, at its first show.
    for (const QString& family : QFontDatabase::families())
        if (IsTrueTypeFormat(FontconfigFontFormat(family)))
            out << family;
    out.sort(Qt::CaseInsensitive);
    return out;
}

// An empty function selects the installed families. The list function is only stored here and runs
// in FillFamilies.
TfrmFontSelector::TfrmFontSelector(QWidget* parent, TFamilyList families)
    : QDialog(parent), FFamilies(families ? std::move(families) : TFamilyList(InstalledTrueTypeFamilies))
{
    setObjectName(QStringLiteral("frmFontSelector"));
    setWindowTitle(QStringLiteral("Select Font"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* fontGroup = new QGroupBox(QStringLiteral("Font:"), this);
    auto* fontLayout = new QVBoxLayout(fontGroup);
    DgrFontSelector2 = new QComboBox(fontGroup);
    DgrFontSelector2->setObjectName(QStringLiteral("DgrFontSelector2"));
    DgrFontSelector2->setEditable(true);
    // Without NoInsert, Qt would add typed text to the list as a new entry.
    DgrFontSelector2->setInsertPolicy(QComboBox::NoInsert);
    DgrFontSelector2->setAccessibleName(QStringLiteral("Font"));
    DgrFontSelector2->setMinimumWidth(180);
    fontLayout->addWidget(DgrFontSelector2);
    top->addWidget(fontGroup, 1);

    auto* sizeGroup = new QGroupBox(QStringLiteral("Font Size:"), this);
    auto* sizeLayout = new QVBoxLayout(sizeGroup);
    DgrFontSizeSelector1 = new QComboBox(sizeGroup);
    DgrFontSizeSelector1->setObjectName(QStringLiteral("DgrFontSizeSelector1"));
    DgrFontSizeSelector1->setEditable(true);
    DgrFontSizeSelector1->setInsertPolicy(QComboBox::NoInsert);
    DgrFontSizeSelector1->addItems(FontSelectorRules::SizeItems());
    DgrFontSizeSelector1->setMaxVisibleItems(15);
    DgrFontSizeSelector1->setAccessibleName(QStringLiteral("Font Size"));
    sizeLayout->addWidget(DgrFontSizeSelector1);
    top->addWidget(sizeGroup);

    auto* colorGroup = new QGroupBox(QStringLiteral("Font Color:"), this);
    auto* colorLayout = new QVBoxLayout(colorGroup);
    NxColorPicker1 = new QPushButton(QStringLiteral("Colors..."), colorGroup);
    NxColorPicker1->setObjectName(QStringLiteral("NxColorPicker1"));
    NxColorPicker1->setAccessibleName(QStringLiteral("Font Color"));
    colorLayout->addWidget(NxColorPicker1);
    top->addWidget(colorGroup);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* charGroup = new QGroupBox(QStringLiteral("Char set"), this);
    auto* charLayout = new QGridLayout(charGroup);
    StartChar = new QLineEdit(charGroup);
    StartChar->setObjectName(QStringLiteral("StartChar"));
    // The two ranges are offset by one so that a start below the end is always possible. A
    // validator restricts typing only: it does not compare the two boxes, and setText bypasses it.
    StartChar->setValidator(new QIntValidator(0, 254, StartChar));
    StartChar->setAccessibleName(QStringLiteral("Start Char:"));
    EndChar = new QLineEdit(charGroup);
    EndChar->setObjectName(QStringLiteral("EndChar"));
    EndChar->setValidator(new QIntValidator(1, 255, EndChar));
    EndChar->setAccessibleName(QStringLiteral("End Char:"));
    auto* startLabel = new QLabel(QStringLiteral("Start Char:"), charGroup);
    startLabel->setBuddy(StartChar);
    auto* endLabel = new QLabel(QStringLiteral("End Char:"), charGroup);
    endLabel->setBuddy(EndChar);
    charLayout->addWidget(startLabel, 0, 0);
    charLayout->addWidget(StartChar, 0, 1);
    charLayout->addWidget(endLabel, 1, 0);
    charLayout->addWidget(EndChar, 1, 1);
    middle->addWidget(charGroup);

    auto* styleGroup = new QGroupBox(QStringLiteral("Font Style"), this);
    auto* styleLayout = new QHBoxLayout(styleGroup);
    Bold_Btn = StyleButton(styleGroup, QStringLiteral("Bold_Btn"), QStringLiteral("B"), 1);
    Italic_Btn = StyleButton(styleGroup, QStringLiteral("Italic_Btn"), QStringLiteral("I"), 2);
    Underline_Btn = StyleButton(styleGroup, QStringLiteral("Underline_Btn"), QStringLiteral("U"), 4);
    Strikethrough_Btn = StyleButton(styleGroup, QStringLiteral("Strikethrough_Btn"), QStringLiteral("S"), 8);
    for (QToolButton* b : {Bold_Btn, Italic_Btn, Underline_Btn, Strikethrough_Btn}) {
        styleLayout->addWidget(b);
        connect(b, &QToolButton::toggled, this, [this] { UpdatePreview(); });
    }
    middle->addWidget(styleGroup);
    layout->addLayout(middle);

    auto* previewGroup = new QGroupBox(QStringLiteral("Text Preview"), this);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    Preview_Text = new QLabel(QStringLiteral("Preview Text"), previewGroup);
    Preview_Text->setObjectName(QStringLiteral("Preview_Text"));
    Preview_Text->setAlignment(Qt::AlignCenter);
    Preview_Text->setMinimumHeight(90);
    previewLayout->addWidget(Preview_Text);
    layout->addWidget(previewGroup, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Ok_btn = new QPushButton(QStringLiteral("OK"), this);
    Ok_btn->setObjectName(QStringLiteral("Ok_btn"));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter in an edit would
    // then press it.
    Ok_btn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    buttons->addWidget(Ok_btn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // The rules may rewrite the boxes first; if the size is still not valid, the dialog stays
    // open. With ValidateOnOk off, OK closes with whatever the boxes hold.
    connect(Ok_btn, &QPushButton::clicked, this, [this] {
        if (ValidateOnOk && !ApplyEnterRules())
            return;
        done(mrOk);
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });

    connect(DgrFontSelector2, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
    // The activated signal comes from a user's pick and not from setEditText, so typing a size
    // leaves the preview size alone.
    connect(DgrFontSizeSelector1, &QComboBox::activated, this, [this](int index) {
        LastValidSize = FontSelectorRules::PickedSize(DgrFontSizeSelector1->itemText(index));
        FPreviewSize = LastValidSize.toInt();
        UpdatePreview();
    });
    connect(NxColorPicker1, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(FColor, this, QStringLiteral("Font Color"));
        // A cancelled colour dialog returns an invalid colour, and the current one is kept.
        if (c.isValid()) {
            FColor = c;
            UpdatePreview();
        }
    });
    for (QWidget* w : {static_cast<QWidget*>(DgrFontSizeSelector1), static_cast<QWidget*>(StartChar),
                       static_cast<QWidget*>(EndChar)})
        w->installEventFilter(this);
    // The edit inside an editable combo box is a separate widget, so it needs the filter as well
    // as the box.
    DgrFontSizeSelector1->lineEdit()->installEventFilter(this);
    // Must come last: Reset writes to the widgets created above, and through the connections it
    // already reaches UpdatePreview.
    Reset();
}

void TfrmFontSelector::FillFamilies()
{
    if (FFamiliesFilled)
        return;
    // The list is read once per dialog, so families installed later do not appear in it.
    FFamiliesFilled = true;
    const QString text = DgrFontSelector2->currentText();
    // Adding items to an empty combo box selects the first one and replaces the text. Blocking the
    // signals hides this from the preview, and the saved text is put back afterwards.
    DgrFontSelector2->blockSignals(true);
    DgrFontSelector2->addItems(FFamilies());
    DgrFontSelector2->setEditText(text);
    DgrFontSelector2->blockSignals(false);
}

// Does not touch LastValidSize, so a size picked in an earlier show is still what SizeEnter
// receives.
void TfrmFontSelector::Reset()
{
    DgrFontSelector2->setEditText(FontSelectorRules::DefaultFontName);
    DgrFontSizeSelector1->setCurrentIndex(0);
    // Written after the index, because selecting an item also replaces the edit text.
    DgrFontSizeSelector1->setEditText(FontSelectorRules::DefaultSize);
    // Setting the text does not fire activated, so the preview size has to be set by hand.
    FPreviewSize = FontSelectorRules::DefaultSize.toInt();
    StartChar->setText(FontSelectorRules::DefaultStartChar);
    EndChar->setText(FontSelectorRules::DefaultEndChar);
    FColor = palette().color(QPalette::WindowText);
    for (QToolButton* b : {Bold_Btn, Italic_Btn, Underline_Btn, Strikethrough_Btn})
        b->setChecked(false);
    // The signals above may have drawn the preview while only some values were reset; this draws
    // the final state, including the colour.
    UpdatePreview();
}

void TfrmFontSelector::showEvent(QShowEvent* event)
{
    // The list is filled before Reset so that the default name is set with the items already in
    // place.
    FillFamilies();
    Reset();
    QDialog::showEvent(event);
    DgrFontSelector2->setFocus();
}

int TfrmFontSelector::StyleSet() const
{
    return (Bold_Btn->isChecked() ? 1 : 0) | (Italic_Btn->isChecked() ? 2 : 0) | (Underline_Btn->isChecked() ? 4 : 0)
         | (Strikethrough_Btn->isChecked() ? 8 : 0);
}

// Passes the texts as they stand in the boxes, without checking or converting them.
TFontChoice TfrmFontSelector::Choice() const
{
    return {DgrFontSelector2->currentText(), DgrFontSizeSelector1->currentText(), StartChar->text(), EndChar->text(),
            StyleSet()};
}

void TfrmFontSelector::UpdatePreview()
{
    QFont font(DgrFontSelector2->currentText());
    // A picked text that is not a number leaves 0 in FPreviewSize, and Qt rejects point sizes
    // below 1, hence the fallback.
    font.setPointSize(FPreviewSize > 0 ? FPreviewSize : FontSelectorRules::DefaultSize.toInt());
    const int style = StyleSet();
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    Preview_Text->setFont(font);
    // A label draws its text in the WindowText colour, so the palette carries the font colour.
    QPalette p = Preview_Text->palette();
    p.setColor(QPalette::WindowText, FColor);
    Preview_Text->setPalette(p);
}

// The rule gets the current text and the last picked size, returns the text to show, and reports
// through warn whether to tell the user. The text is replaced only after the message is dismissed.
void TfrmFontSelector::SizeEnter()
{
    bool warn = false;
    const QString text = FontSelectorRules::SizeEnter(DgrFontSizeSelector1->currentText(), LastValidSize, warn);
    if (warn)
        ShowMessageBox(QStringLiteral("Select Font"), FontSelectorRules::SizeWarning(), TTaskIcon::Warning);
    DgrFontSizeSelector1->setEditText(text);
}

void TfrmFontSelector::StartCharEnter()
{
    // An empty box stays empty. The rule also gets the other box's text, since the two limits
    // depend on each other.
    if (!StartChar->text().isEmpty())
        StartChar->setText(FontSelectorRules::StartCharEnter(StartChar->text(), EndChar->text()));
}

void TfrmFontSelector::EndCharEnter()
{
    if (!EndChar->text().isEmpty())
        EndChar->setText(FontSelectorRules::EndCharEnter(StartChar->text(), EndChar->text()));
}

// The order matters: the end rule sees the start character as already corrected. Only the size
// decides the result, so the character boxes may be empty and it is still true.
bool TfrmFontSelector::ApplyEnterRules()
{
    SizeEnter();
    StartCharEnter();
    EndCharEnter();
    bool ok = false;
    // The conversion fails for text such as 12.5 or an empty box, and ok then stays false whatever
    // the limits are.
    const int size = DgrFontSizeSelector1->currentText().trimmed().toInt(&ok);
    return ok && size >= FontSelectorRules::MinSize && size <= FontSelectorRules::MaxSize;
}

bool TfrmFontSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == DgrFontSizeSelector1 || watched == DgrFontSizeSelector1->lineEdit())
                SizeEnter();
            else if (watched == StartChar)
                StartCharEnter();
            else if (watched == EndChar)
                EndCharEnter();
            // Consuming the key keeps it from the dialog, where Enter could press a default
            // button, and from the combo box's own handling.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
