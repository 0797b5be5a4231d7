#pragma once
// The update check without a window: the update location, the information file, the version comparison,
// the check itself (an HTTP GET of the information file) and the update window's state and messages.
//
// The information file is an INI text of our own:
//   [UPDATE]
//   Version=4.1.0.123
//   Page=https://www.korvanta.example/lumidesk/download/
// The program never downloads or runs an installer: accepting an update opens Page in the browser.
#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

class TBoundedDownload;

// "UpdateVersion.ini" beside the executable: a few lines; a larger file is not read.
constexpr qint64 UpdateVersionMaxBytes = 64 * 1024;
struct TUpdateVersionIni {
    bool Exists = false;
    QString Name;    // [TOOL] name
    QString Version; // [UPDATE_VERSION] version
};
TUpdateVersionIni ReadUpdateVersionIni(const QString& path);
// The roll-back program in the folder ("Uninstupd", also with ".exe"); empty when there is none.
QString RollBackProgram(const QString& folder);

// The default update location: base + "lmdk/" + version text + "0./setup.inf".
QString BuildUpdateUrl(const QString& base, const QString& versionText);

// Numeric parts of a version ("4.10.0.123" -> 4, 10, 0, 123); none when a part is not a number of at most
// nine digits or there are more than eight parts.
std::optional<std::vector<int>> VersionParts(const QString& version);
// -1, 0 or 1 as a is older than, the same as or newer than b; missing parts count as 0.
int CompareVersions(const std::vector<int>& a, const std::vector<int>& b);

struct TUpdateInfo {
    QString Version; // as the file says it
    QString Page;    // the download page (http or https)
};
// Reads the information file's text; none when it is damaged (no version, a version that is no number, no
// usable download page).
std::optional<TUpdateInfo> ParseUpdateInfo(const QByteArray& text);

// Breaks a text into lines of at most maxCol characters at blanks, tabs and hyphens (a hyphen stays at the
// end of its line, a blank where a line is broken goes); line breaks already in the text stay; a word
// longer than a line stays whole.
QString WrapText(const QString& text, int maxCol);

// The messages of the update window.
namespace UpdateTexts {
QString Checking();
QString Available(const QString& versionInfo); // wrapped at 40 characters
QString UpToDate();
QString NotOnline();
QString DownloadError();
QString UpdateError();
QString TrayTip();
} // namespace UpdateTexts

// The check: the information file at the update location is read and compared with the installed version.
// The events arrive on the starting thread, in order, after Start returns; Finished comes last, also when no
// event came (an empty update location, or the placeholder default under "example").
class TUpdateChecker : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxInfoBytes = 64 * 1024;

    explicit TUpdateChecker(QObject* parent = nullptr);
    ~TUpdateChecker() override;

    int TimeoutMs = 15000;      // waiting for the next data
    int TotalTimeoutMs = 60000; // the whole download
    // Starts the check on the next turn of the event loop (unless Stop comes first).
    void Start(const QString& infoUrl, const QString& appVersion);
    // Keeps a check that has not started from starting; a running check finishes.
    void Stop();
    bool Running() const { return FStarted && !FDone; }

signals:
    void Available(const QString& versionInfo, const QString& page);
    void NoUpdate();
    void NotOnline();
    void DownloadError(const QString& errorMsg, int statusCode);
    void UpdateError(const QString& errorMsg);
    void Finished();

private:
    void Run();
    void Downloaded();
    TBoundedDownload* FDownload;
    QString FUrl;
    QString FAppVersion;
    bool FStopped = false;
    bool FStarted = false;
    bool FDone = false;
};

// The update window's state: what it shows and where it is, driven by the checker's events, the buttons
// and the slide timer. The window mirrors it.
class TUpdateWindowState {
public:
    static constexpr int Width = 343;
    static constexpr int Height = 150;

    explicit TUpdateWindowState(bool autoMode) : AutoMode(autoMode) {}

    bool SlideUp = true;
    bool AutoMode;
    bool TrayIconShown = false;
    QString Message = UpdateTexts::Checking();
    bool ButtonsVisible = false; // Yes and No, shown and enabled together
    bool CloseVisible = true;    // "X"
    bool TimerRunning = false;
    bool Visible = false;
    bool Closed = false;         // the window is to close
    bool Answered = false;       // an event of the check arrived
    QString DownloadPage;        // the page Yes opens
    int Left = 0;
    int Top = 0;

    // The screen's rectangle and the part the task bar leaves free.
    void Place(const QRect& screen, const QRect& available);
    int Target() const { return FScreen.height() - Height - TaskBarThickness(FScreen, FAvailable); }
    static int TaskBarThickness(const QRect& screen, const QRect& available);

    // FormCreate's end: the tray icon is added.
    void AddTrayIcon() { TrayIconShown = true; }
    void RemoveTrayIcon() { TrayIconShown = false; }

    // The checker's events.
    void OnAvailable(const QString& versionInfo, const QString& page);
    void OnNoUpdate();
    void OnNotOnline();
    void OnDownloadError();
    void OnUpdateError();
    // The check ended; without any event the tray icon goes (and a manual check says it cannot update).
    void OnFinished();

    // Yes: the download page is to be opened (returned), and the window closes.
    QString glowYesBtnClick();
    // No and "X": the window slides out of view.
    void glowNoBtnClick();
    // One tick of the slide timer.
    void Timer1Timer();

private:
    void SlideIn();
    QRect FScreen{0, 0, 1280, 800};
    QRect FAvailable{0, 0, 1280, 800};
};
