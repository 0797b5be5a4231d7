#include "app/MainInspector.h"

#include "app/MainState.h"
#include "app/Settings.h"
#include "designer/MyScreen.h"
#include "emit/Resource.h"
#include "platform/Shell.h"
#include "platform/diagram/Diagram.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>

TMainInspector::TMainInspector(TMainState& state) : FState(state)
{
}

TMainInspector::~TMainInspector() = default;

TMyScreen* TMainInspector::CurrentScreen()
{
    return FState.CurrentScreen;
}

bool TMainInspector::IsFT800Project()
{
    return FState.IsFT800Project();
}

bool& TMainInspector::InspectorUpdating()
{
    return FState.InspectorUpdating;
}

void TMainInspector::SetModified()
{
    FState.Modified = true;
}

QStringList TMainInspector::EventHandlerNames()
{
    return FState.EventHandlerNames;
}

bool TMainInspector::ResourceCollectionOpen()
{
    return FState.ResourceCollectionOpen;
}

TInspectorFontSettings TMainInspector::FontSettings()
{
    const TLMDKSettings& s = ProgramSettings();
    TInspectorFontSettings f;
    f.SystemFontName = s.GetSystemFontName();
    f.SystemFontSize = s.GetSystemFontSize();
    f.SystemFontColor = static_cast<TColor>(s.GetSystemFontColor());
    f.SystemFontStartChar = s.GetSystemFontStartChar();
    f.SystemFontEndChar = s.GetSystemFontEndChar();
    f.FontName = s.GetFontName();
    f.FontSize = s.GetFontSize();
    f.FontColor = static_cast<TColor>(s.GetFontColor());
    f.FontStyle = s.GetFontStyle();
    f.FontStartChar = s.GetFontStartChar();
    f.FontEndChar = s.GetFontEndChar();
    return f;
}

QStringList TMainInspector::InstalledFonts()
{
    if (FontFamilies)
        return FontFamilies();
    return QFontDatabase::families();
}

void TMainInspector::UpdateStatusBar(const QString& text0, const QString& text1, const QString& text2)
{
    StatusPanels[0] = text0;
    StatusPanels[1] = text1;
    StatusPanels[2] = text2;
    StatusPanels[3].clear();
    if (TMyScreen* screen = FState.CurrentScreen) {
        const TDiagram& d = *screen->Diagram();
        QSet<QString> members;
        for (int i = 0; i < d.ControlCount(); ++i)
            if (auto* group = dynamic_cast<const TGroupBlock*>(d.Control(i)))
                for (const QString& name : group->Members)
                    members.insert(name);
        int count = 0;
        for (int i = 0; i < d.ControlCount(); ++i)
            if (!d.Control(i)->IsGroup() && !members.contains(d.Control(i)->Name))
                ++count;
        StatusPanels[3] = QStringLiteral("Total objects on screen: ") + QString::number(count);
    }
    StatusPanels[4].clear();
    if (OnStatusChanged)
        OnStatusChanged();
}

QString TMainInspector::ResourceFilePath(const QString& outputFolder, const QString& projectFileName)
{
    QString name = QFileInfo(projectFileName).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return TResource::ResourceFileName(outputFolder + name + QStringLiteral("_resources"));
}

bool TMainInspector::LocateResourceBtnClick(IShellService& shell, const QString& outputFolder)
{
    return shell.RevealFile(ResourceFilePath(outputFolder, FState.ProjectFileName));
}
