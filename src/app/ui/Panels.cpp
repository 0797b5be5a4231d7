#include "app/ui/Panels.h"

#include "editor/UnMerge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TPanelForm::TPanelForm(const QString& formName, const QString& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(formName);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setEnabled(false);
    layout->addWidget(label);
}

TfrmDisplay::TfrmDisplay(QWidget* parent)
    : TPanelForm(QStringLiteral("frmDisplay"), QStringLiteral("No project open"), parent)
{
    auto* box = static_cast<QVBoxLayout*>(layout());
    advOfficeTabSet1 = new QTabBar(this);
    advOfficeTabSet1->setObjectName(QStringLiteral("advOfficeTabSet1"));
    advOfficeTabSet1->setExpanding(false);
    advOfficeTabSet1->setShape(QTabBar::RoundedSouth);
    advOfficeTabSet1->hide();
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setAlignment(Qt::AlignCenter);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    ScreenView = new QLabel(ScrollBox);
    ScreenView->setObjectName(QStringLiteral("ScreenView"));
    ScrollBox->setWidget(ScreenView);
    ScrollBox->hide();
    box->addWidget(ScrollBox, 1);
    box->addWidget(advOfficeTabSet1);
    ProgramSettings().AttachObserver(this);
    FShowHints = ProgramSettings().GetShowHintOnUselected();
}

TfrmDisplay::~TfrmDisplay()
{
    ProgramSettings().DetachObserver(this);
}

void TfrmDisplay::ShowScreenImage(const QImage& image)
{
    const bool shown = !image.isNull();
    if (QLayoutItem* item = layout()->itemAt(0); item && item->widget())
        item->widget()->setVisible(!shown); // the "No project open" note
    ScrollBox->setVisible(shown);
    ScreenView->setPixmap(shown ? QPixmap::fromImage(image) : QPixmap());
    ScreenView->adjustSize();
}

void TfrmDisplay::SettingsChanged(TSettings&)
{
    FShowHints = ProgramSettings().GetShowHintOnUselected();
}

TfrmTools::TfrmTools(QWidget* parent)
    : TPanelForm(QStringLiteral("frmTools"), QStringLiteral("Components of the project's controller family"), parent)
{
}

TfrmUserCode::TfrmUserCode(QWidget* parent)
    : TPanelForm(QStringLiteral("frmUserCode"), QStringLiteral("The events code of the open project"), parent)
{
}

TfrmGeneratedCode::TfrmGeneratedCode(QWidget* parent) : QWidget(parent), AdvOfficePager1(new QTabWidget(this))
{
    setObjectName(QStringLiteral("frmGeneratedCode"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    layout->addWidget(AdvOfficePager1);
}

void TfrmGeneratedCode::SetPagesVisible(bool visible)
{
    AdvOfficePager1->setVisible(visible);
}

TfrmLayerSelector::TfrmLayerSelector(QWidget* parent)
    : TPanelForm(QStringLiteral("frmLayerSelector"), QStringLiteral("Layers of the current screen"), parent)
{
}

TfrmWelcome::TfrmWelcome(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmWelcome"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<h2>Korvanta Lumidesk</h2>"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    layout->addStretch();
    show_on_startup_cb = new QCheckBox(QStringLiteral("Show Page On Startup"), this);
    show_on_startup_cb->setObjectName(QStringLiteral("show_on_startup_cb"));
    show_on_startup_cb->setChecked(ProgramSettings().GetShowWelcomePageOnStartup());
    connect(show_on_startup_cb, &QCheckBox::toggled, this, [](bool on) {
        ProgramSettings().SetShowWelcomePageOnStartup(on);
    });
    layout->addWidget(show_on_startup_cb);
}

TfrmCompareList::TfrmCompareList(QWidget* parent)
    : TPanelForm(QStringLiteral("frmCompareList"), QStringLiteral("Files that differ from the user's edits"), parent)
{
    FileList = new QListWidget(this);
    FileList->setObjectName(QStringLiteral("FileList"));
    FileList->setAccessibleName(QStringLiteral("File Compare List"));
    layout()->addWidget(FileList);
}

TfrmCompareList::~TfrmCompareList() = default;

void TfrmCompareList::AddComparison(const QString& fileName1, const QString& fileName2, TDiff* diff,
                                    std::unique_ptr<TfrmMerge> merge)
{
    FEntries.push_back(TRecordingCompareList::TEntry{fileName1, fileName2, diff, std::move(merge)});
    FileList->addItem(fileName1 + QStringLiteral("  <->  ") + fileName2);
}

void TfrmCompareList::ClearComparisons()
{
    FileList->clear();
    FEntries.clear();
}

void TfrmCompareList::ShowPanel()
{
    if (QWidget* dock = parentWidget())
        dock->show();
}

void TfrmCompareList::HidePanel()
{
    if (QWidget* dock = parentWidget())
        dock->hide();
}

void TfrmCompareList::OpenComparison(int index)
{
    if (index >= 0 && index < FileList->count())
        FileList->setCurrentRow(index);
}
