/*
 * Shows one tip from TipsOfTheDay() in a wrapped label, with a button for the next one and a
 * start-up check box. The constructor folds the requested index into the list, and NextTip steps
 * on from FCurrent, starting again at the first tip after the last. The check box is only created
 * here: the code that opens the dialog sets and reads its state.
 */
#include "app/ui/TipOfDay.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TipsOfTheDay.h"

TTipOfDayDialog::TTipOfDayDialog(int firstTip, QWidget* parent) : QDialog(parent), FCurrent(0)
{
    setObjectName(QStringLiteral("JvTipOfDay1"));
    setWindowTitle(QStringLiteral("Tips and Tricks"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(QStringLiteral("<b>Did you know...</b>"), this);
    layout->addWidget(header);
    FTip = new QLabel(this);
    FTip->setWordWrap(true);
    FTip->setMinimumSize(360, 80);
    FTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(FTip, 1);
    auto* row = new QHBoxLayout;
    ShowOnStartup = new QCheckBox(QStringLiteral("&Show Tips on Startup"), this);
    row->addWidget(ShowOnStartup);
    row->addStretch();
    auto* next = new QPushButton(QStringLiteral("&Next Tip"), this);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    row->addWidget(next);
    row->addWidget(close);
    layout->addLayout(row);
    connect(next, &QPushButton::clicked, this, &TTipOfDayDialog::NextTip);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    const int count = int(TipsOfTheDay().size());
    // The double remainder folds a negative index too: with 10 tips, -1 gives -1, then 9, and 23
    // gives 3.
    FCurrent = ((firstTip % count) + count) % count;
    FTip->setText(TipsOfTheDay().at(FCurrent));
}

void TTipOfDayDialog::NextTip()
{
    const QStringList tips = TipsOfTheDay();
    FCurrent = (FCurrent + 1) % int(tips.size());
    FTip->setText(tips.at(FCurrent));
}
