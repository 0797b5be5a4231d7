// The main window's side of the resource collection: the window's hooks into the project, the commands that
// show it (as itself and as a picker of an image or a font) and the change handler.
#include "app/ui/MainWindow.h"

#include "app/HelpViewer.h"
#include "emit/ui/ResourceCollectionWindow.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Needs the resource window and the Edit menu to exist. The hooks read State each time they are
// called, so the model follows a change of project without being wired again; the program folder
// is copied just once.
void TfrmMain::WireResourceCollection()
{
    TResourceCollectionModel& model = frmResourceCollection->Model;
    model.IsFT800Project = [this] { return State.IsFT800Project(); };
    model.ProjectFileName = [this] { return State.ProjectFileName; };
    model.ClearOpenFlag = [this] { State.ResourceCollectionOpen = false; };
    model.ProgramFolder = TProgramFolder::Path();
    model.OnModified = [this] { ResourceCollectionModified(); };
    frmResourceCollection->OnHelp = [](const QString& keyword) { THelpViewer::ShowKeyword(keyword); };

    actLoadImgFromResColl = new QAction(QStringLiteral("Load Image From Resource"), this);
    actLoadImgFromResColl->setObjectName(QStringLiteral("actLoadImgFromResColl"));
    actLoadFontFromResColl = new QAction(QStringLiteral("Load Font From Resource"), this);
    actLoadFontFromResColl->setObjectName(QStringLiteral("actLoadFontFromResColl"));
    actBatchTool = new QAction(QStringLiteral("Resource Collection"), this);
    actBatchTool->setObjectName(QStringLiteral("actBatchTool"));
    actBatchTool->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F11));
    // Added to the window as well, so that its shortcut works even if no Options menu is found
    // below.
    addAction(actBatchTool);
    connect(actLoadImgFromResColl, &QAction::triggered, this, &TfrmMain::actLoadImgFromResCollExecute);
    connect(actLoadFontFromResColl, &QAction::triggered, this, &TfrmMain::actLoadFontFromResCollExecute);
    connect(actBatchTool, &QAction::triggered, this, &TfrmMain::actBatchToolExecute);

    // The Edit menu is made by CreateEditActions.
    EditMenu->addSeparator();
    EditMenu->addAction(actLoadImgFromResColl);
    EditMenu->addAction(actLoadFontFromResColl);
    if (QMenu* options = MenuTitled(QStringLiteral("&Options")))
        options->addAction(actBatchTool);
    UpdateResourceActions();
}

void TfrmMain::UpdateResourceActions()
{
    // Idle updates can arrive before the wiring. This action is the last of the three to be
    // created, so its presence means the other two exist.
    if (!actBatchTool)
        return;
    actLoadImgFromResColl->setEnabled(Inspector.actLoadImgFromResCollUpdate());
    actLoadFontFromResColl->setEnabled(Inspector.actLoadFontFromResCollUpdate());
    actBatchTool->setEnabled(Inspector.actBatchToolUpdate());
}

void TfrmMain::ResourceCollectionModified()
{
    // Worked out anew on each change, so removing the last item turns the flag off again, while
    // the project still counts as modified.
    State.ExternalResources = frmResourceCollection->Model.CollectionHasItems();
    State.Modified = true;
}

void TfrmMain::actLoadImgFromResCollExecute()
{
    // The enabled state may be as old as the last update, so the condition is asked again at the
    // moment of use.
    if (!Inspector.actLoadImgFromResCollUpdate())
        return;
    TResourceCollectionModel& model = frmResourceCollection->Model;
    // The page is chosen first because exec blocks until the window closes. An image is then
    // applied only after OK and with a collection that is not empty.
    model.ShowImagePage();
    if (frmResourceCollection->exec() == mrOk && model.CollectionHasItems())
        Inspector.ApplyCollectionImage(model.SelectedImage());
}

// Works like the image command, with the font page and the font condition.
void TfrmMain::actLoadFontFromResCollExecute()
{
    if (!Inspector.actLoadFontFromResCollUpdate())
        return;
    TResourceCollectionModel& model = frmResourceCollection->Model;
    model.ShowFontPage();
    if (frmResourceCollection->exec() == mrOk && model.CollectionHasItems())
        Inspector.ApplyCollectionFont(model.SelectedFont());
}

void TfrmMain::actBatchToolExecute()
{
    if (!Inspector.actBatchToolUpdate())
        return;
    frmResourceCollection->ImageFilter = Inspector.CollectionImageFilter();
    // Raised before the blocking exec and lowered through the model's ClearOpenFlag hook, not
    // here. The result of exec is ignored, since this command picks nothing for the selected
    // object.
    State.ResourceCollectionOpen = true;
    frmResourceCollection->exec();
}
