/*
 * Builds the welcome page, a centred title over a check box that writes the show-on-startup
 * setting as soon as it is toggled.
 */
#include "app/ui/Panels.h"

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

TfrmWelcome::TfrmWelcome(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmWelcome"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<h2>Korvanta Lumidesk</h2>"), this);
    title->setAlignment(Qt::AlignCenter);
    // Equal stretches above and below keep the title in the middle and push the check box to the
    // bottom edge.
    layout->addStretch();
    layout->addWidget(title);
    layout->addStretch();
    show_on_startup_cb = new QCheckBox(QStringLiteral("Show Page On Startup"), this);
    show_on_startup_cb->setObjectName(QStringLiteral("show_on_startup_cb"));
    // Set before the connection is made, so loading the setting does not write it back.
    show_on_startup_cb->setChecked(ProgramSettings().GetShowWelcomePageOnStartup());
    connect(show_on_startup_cb, &QCheckBox::toggled, this, [](bool on) {
        ProgramSettings().SetShowWelcomePageOnStartup(on);
    });
    layout->addWidget(show_on_startup_cb);
}
