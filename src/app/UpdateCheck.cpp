/*
 * Finds out whether a newer version is offered and works out what the update window shows.
 * TUpdateChecker downloads a small INI text, ParseUpdateInfo checks it, and CompareVersions sets
 * its version against the installed one. The outcome leaves as one signal followed by Finished.
 * TUpdateWindowState has a handler for each of these events and turns them into a message, visible
 * buttons and a slide movement. It needs Place before the first slide, and Timer1Timer for as long
 * as TimerRunning is set.
 */
#include "app/UpdateCheck.h"

#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "platform/BoundedDownload.h"
#include "app/WebAddresses.h"
#include "platform/IniFile.h"

// Exists stays false when the file is missing, too large or not loaded, so a caller can tell that
// from a file with empty entries.
TUpdateVersionIni ReadUpdateVersionIni(const QString& path)
{
    TUpdateVersionIni result;
    const QFileInfo info(path);
    // The size is tested before TIniFile gets the path, so an oversized file is never parsed.
    if (!info.isFile() || info.size() > UpdateVersionMaxBytes)
        return result;
    TIniFile ini(path);
    if (!ini.Loaded())
        return result;
    result.Exists = true;
    result.Name = ini.ReadString(QStringLiteral("TOOL"), QStringLiteral("name")).trimmed().left(200);
    result.Version = ini.ReadString(QStringLiteral("UPDATE_VERSION"), QStringLiteral("version")).trimmed().left(200);
    return result;
}

QString RollBackProgram(const QString& folder)
{
    for (const char* name : {"Uninstupd", "Uninstupd.exe"}) {
        const QFileInfo info(folder + u'/' + QLatin1String(name));
        if (info.isFile())
            return info.absoluteFilePath();
    }
    return QString();
}

// No slash is put between base and "lmdk/", so base must end in one, as the default UpdateBase
// does.
QString BuildUpdateUrl(const QString& base, const QString& versionText)
{
    return base + QStringLiteral("lmdk/") + versionText + QStringLiteral("0./setup.inf");
}

// Splitting an empty text still gives one empty part, so an empty version is refused, as is
// "4..1".
std::optional<std::vector<int>> VersionParts(const QString& version)
{
    const QStringList parts = version.trimmed().split(u'.');
    if (parts.size() > 8)
        return std::nullopt;
    std::vector<int> numbers;
    for (const QString& part : parts) {
        // Nine digits make at most 999999999, which fits an int, so toInt below cannot overflow.
        if (part.isEmpty() || part.size() > 9)
            return std::nullopt;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        numbers.push_back(part.toInt());
    }
    return numbers;
}

// Compares numbers, not text, so 4.10 is newer than 4.9, while 4.1 and 4.1.0 are equal.
int CompareVersions(const std::vector<int>& a, const std::vector<int>& b)
{
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = i < a.size() ? a[i] : 0;
        const int y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// A result always holds a version that VersionParts can read; TUpdateChecker::Downloaded relies on
// that when it dereferences the parts.
std::optional<TUpdateInfo> ParseUpdateInfo(const QByteArray& text)
{
    if (text.size() > TUpdateChecker::MaxInfoBytes)
        return std::nullopt;
    TIniFile ini;
    ini.SetText(QString::fromLatin1(text));
    TUpdateInfo info;
    info.Version = ini.ReadString(QStringLiteral("UPDATE"), QStringLiteral("Version")).trimmed();
    info.Page = ini.ReadString(QStringLiteral("UPDATE"), QStringLiteral("Page")).trimmed();
    if (!VersionParts(info.Version) || !TWebAddresses::IsWebAddress(info.Page))
        return std::nullopt;
    return info;
}

// With maxCol 7, "one two-three" becomes "one", "two-" and "three": the blank is dropped and the
// hyphen stays.
QString WrapText(const QString& text, int maxCol)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList out;
    for (QString line : normalised.split(u'\n')) {
        while (line.size() > maxCol) {
            // The last blank or tab at most maxCol characters in (it goes), or the last hyphen that fits (it stays).
            int cut = -1;
            int next = -1;
            // Starts at maxCol itself, since a blank there is dropped and leaves exactly maxCol
            // characters; a hyphen there would make the line one too long. Index 0 is left out
            // because a cut there would give an empty line.
            for (int i = std::min<int>(maxCol, int(line.size()) - 1); i > 0; --i) {
                const QChar c = line[i];
                if (c == u' ' || c == u'\t') {
                    cut = i;
                    next = i + 1;
                    break;
                }
                if (c == u'-' && i < maxCol) {
                    cut = i + 1;
                    next = i + 1;
                    break;
                }
            }
            if (cut < 0) {
                // A word longer than a line: broken after it.
                for (int i = maxCol; i < line.size(); ++i) {
                    const QChar c = line[i];
                    if (c == u' ' || c == u'\t' || c == u'-') {
                        cut = c == u'-' ? i + 1 : i;
                        next = i + 1;
                        break;
                    }
                }
                // With no place to break at all, the rest goes out whole; leaving the loop here
                // keeps it from running forever.
                if (cut < 0)
                    break;
            }
            out << line.left(cut);
            line = line.mid(next);
            // Runs only after a break, so a line that was indented in the given text keeps its
            // indent.
            while (line.startsWith(u' ') || line.startsWith(u'\t'))
                line.remove(0, 1);
        }
        out << line;
    }
    return out.join(QStringLiteral("\r\n"));
}

namespace UpdateTexts {
QString Checking()
{
    return QStringLiteral("Checking for updates...");
}
QString Available(const QString& versionInfo)
{
    return WrapText(QStringLiteral("Update  v.") + versionInfo.left(5) + QStringLiteral(" is available.")
                        + QStringLiteral("\r\nWould you like to dowload it?"),
                    40);
}
QString UpToDate()
{
    return QStringLiteral("Korvanta Lumidesk is up to date.");
}
QString NotOnline()
{
    return QStringLiteral("No internet connection available.\r\nUpdating application is not possible.");
}
QString DownloadError()
{
    return QStringLiteral("Download Error.\r\nServer connection problem.");
}
QString UpdateError()
{
    return QStringLiteral("Update Error. Updating application is not possible.");
}
QString TrayTip()
{
    return QStringLiteral("Korvanta Lumidesk is checking for update...");
}
} // namespace UpdateTexts

// ------------------------------------------------------------------------------------------------------------

TUpdateChecker::TUpdateChecker(QObject* parent) : QObject(parent), FDownload(new TBoundedDownload(this))
{
    connect(FDownload, &TBoundedDownload::Finished, this, &TUpdateChecker::Downloaded);
}

TUpdateChecker::~TUpdateChecker() = default;

// Only queues Run, so the caller can still connect to the signals or call Stop after this returns.
void TUpdateChecker::Start(const QString& infoUrl, const QString& appVersion)
{
    FUrl = infoUrl.trimmed();
    FAppVersion = appVersion;
    FStopped = false;
    FStarted = false;
    FDone = false;
    QTimer::singleShot(0, this, &TUpdateChecker::Run);
}

void TUpdateChecker::Stop()
{
    FStopped = true;
}

// Two Starts before the event loop turns queue two calls; FStarted makes the second one return. A
// check stopped in time emits nothing, not even Finished.
void TUpdateChecker::Run()
{
    if (FStopped || FStarted)
        return;
    FStarted = true;
    // No location, or the placeholder default that no installer replaced: nothing to ask.
    if (FUrl.isEmpty() || TWebAddresses::IsPlaceholder(FUrl)) {
        FDone = true;
        emit Finished();
        return;
    }
    // Copied just before the download, so changes to the public timeouts count up to this point.
    FDownload->TimeoutMs = TimeoutMs;
    FDownload->TotalTimeoutMs = TotalTimeoutMs;
    FDownload->MaxBytes = MaxInfoBytes;
    FDownload->Start(FUrl);
}

void TUpdateChecker::Downloaded()
{
    // Set before any signal, so Running() is already false inside the handlers.
    FDone = true;
    using O = TBoundedDownload::TOutcome;
    switch (FDownload->Outcome) {
    case O::NoAnswer:
        emit NotOnline();
        break;
    case O::HttpError:
        emit DownloadError(FDownload->ErrorText, FDownload->Status);
        break;
    case O::BadAddress:
    case O::TooLarge:
        emit UpdateError(FDownload->ErrorText);
        break;
    case O::Ok: {
        const std::optional<TUpdateInfo> info = ParseUpdateInfo(FDownload->Data);
        if (!info) {
            emit UpdateError(QStringLiteral("The update information is damaged."));
            break;
        }
        // An installed version that cannot be read counts as the oldest.
        const std::vector<int> installed = VersionParts(FAppVersion).value_or(std::vector<int>{0});
        // The fallback {0} makes any version with a part above zero count as newer.
        if (CompareVersions(*VersionParts(info->Version), installed) > 0)
            emit Available(info->Version, info->Page);
        else
            emit NoUpdate();
        break;
    }
    }
    emit Finished();
}

// ------------------------------------------------------------------------------------------------------------

int TUpdateWindowState::TaskBarThickness(const QRect& screen, const QRect& available)
{
    if (!screen.isValid() || !available.isValid())
        return 0;
    const int top = available.top() - screen.top();
    const int bottom = screen.bottom() - available.bottom();
    const int left = available.left() - screen.left();
    const int right = screen.right() - available.right();
    return std::max({0, top, bottom, left, right});
}

// Parks the window at the right edge just below the screen: 1280x800 gives Left 937 and Top 800.
void TUpdateWindowState::Place(const QRect& screen, const QRect& available)
{
    FScreen = screen;
    FAvailable = available;
    Left = screen.left() + screen.width() - Width;
    Top = screen.top() + screen.height();
}

void TUpdateWindowState::SlideIn()
{
    SlideUp = true;
    TimerRunning = true;
}

void TUpdateWindowState::OnAvailable(const QString& versionInfo, const QString& page)
{
    Answered = true;
    Message = UpdateTexts::Available(versionInfo);
    DownloadPage = page;
    SlideIn();
    ButtonsVisible = true;
}

// In automatic mode the message is set but the window does not slide in; only the tray icon goes.
void TUpdateWindowState::OnNoUpdate()
{
    Answered = true;
    Message = UpdateTexts::UpToDate();
    ButtonsVisible = false;
    if (!AutoMode)
        SlideIn();
    RemoveTrayIcon();
}

void TUpdateWindowState::OnNotOnline()
{
    Answered = true;
    Message = UpdateTexts::NotOnline();
    ButtonsVisible = false;
    CloseVisible = true;
    SlideIn();
}

void TUpdateWindowState::OnDownloadError()
{
    Answered = true;
    Message = UpdateTexts::DownloadError();
    ButtonsVisible = false;
    CloseVisible = true;
    SlideIn();
}

void TUpdateWindowState::OnUpdateError()
{
    Answered = true;
    Message = UpdateTexts::UpdateError();
    SlideIn();
}

// Must follow the other events, since Answered tells whether one of them came.
void TUpdateWindowState::OnFinished()
{
    if (Answered)
        return;
    // No event at all (no update location): nothing to wait for.
    RemoveTrayIcon();
    if (!AutoMode)
        OnUpdateError();
}

QString TUpdateWindowState::glowYesBtnClick()
{
    RemoveTrayIcon();
    CloseVisible = false;
    ButtonsVisible = false;
    Closed = true;
    return DownloadPage;
}

void TUpdateWindowState::glowNoBtnClick()
{
    SlideUp = false;
    TimerRunning = true;
    RemoveTrayIcon();
}

// Up moves 6 a tick, down 4, because the first step is always one up. With a 1280x800 screen and a
// 40 high task bar Target is 610: Top runs from 800 to 608, and the next tick stops at 607.
void TUpdateWindowState::Timer1Timer()
{
    TimerRunning = false;
    Top -= 1;
    Visible = true;
    if (SlideUp) {
        if (Top < FScreen.top() + Target())
            return;
        Top -= 5;
        TimerRunning = true;
    } else {
        if (Top > FScreen.top() + FScreen.height()) {
            Visible = false; // out of view
            return;
        }
        Top += 5;
        TimerRunning = true;
    }
}
