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
