#pragma once
// The program's own settings (not the project's): "Settings.ini" in the program folder.
//
// TSettings reads and writes typed values of one section of an INI file; every write reaches the file at once.
// Commit flushes the file and then tells the attached observers, first attached first. TLMDKSettings fixes the
// section "Settings" and has one getter and one setter per key; ProgramSettings() is the single instance.
// Nothing caches a setting: every reader asks the getter when it needs the value.
//
// A write the system refuses does not throw: the value stays in memory (and is in effect for every reader),
// the setter returns false and Commit returns false with LastError() "Unable to write to <file>", which the
// committing window reports with the error dialog.
//
// TFormStorage keeps the windows' own state (placement, box items, extra values, the recent-file list) in
// the same file under a path such as "frmMain\"; it shares the INI object of the settings, so the two always
// see each other's writes.
#include "platform/IniFile.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TSettings;

class ISettingsObserver {
public:
    virtual ~ISettingsObserver() = default;
    // Settings is the settings object that committed.
    virtual void SettingsChanged(TSettings& settings) = 0;
};

class ISettingsNotifier {
public:
    virtual ~ISettingsNotifier() = default;
    virtual void AttachObserver(ISettingsObserver* observer) = 0;
    virtual void DetachObserver(ISettingsObserver* observer) = 0;
    virtual void NotifyObservers() = 0;
};

class TSettings : public ISettingsNotifier {
public:
    // The file need not exist; a missing or unreadable file reads as all defaults.
    TSettings(const QString& fileName, const QString& section);
    ~TSettings() override = default; // observers are not told
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    const QString& FileName() const { return FIniFile.FileName(); }
    const QString& SectionName() const { return FSectionName; }

    // Booleans are read as integers (non-zero is true); a value that is not a number reads as the default.
    bool ReadBool(const QString& key, bool defaultValue) const;
    int ReadInteger(const QString& key, int defaultValue) const;
    QString ReadString(const QString& key, const QString& defaultValue) const;

    // Writes reach the file when the call returns; false when the file could not be written (the value is
    // kept in memory all the same).
    bool WriteBool(const QString& key, bool value);
    bool WriteInteger(const QString& key, int value);
    bool WriteString(const QString& key, const QString& value);

    // Flushes the file, then tells the observers (also when the flush failed: the values in memory are the
    // settings in effect). False when the file could not be written; LastError() says so.
    bool Commit();
    // "Unable to write to <file>" after a failed write or commit; empty otherwise.
    const QString& LastError() const { return FLastError; }

    void AttachObserver(ISettingsObserver* observer) override;
    void DetachObserver(ISettingsObserver* observer) override;
    void NotifyObservers() override;
    int ObserverCount() const { return int(FObservers.size()); }

    // The INI object behind the store (shared with the form storage).
    TIniFile& IniFile() { return FIniFile; }

private:
    bool Written(bool ok);

    TIniFile FIniFile;
    QString FSectionName;
    std::vector<ISettingsObserver*> FObservers; // not owning
    QString FLastError;
};

// The keys of the section "Settings": name and default. One table; the getters and setters are made from it.
#define LMDK_BOOL_SETTINGS(X)            \
    X(EnableAutoUpdate, true)            \
    X(ShowWelcomePageOnStartup, true)    \
    X(ShowTipsOnStartup, true)           \
    X(CodeMergeEnabled, true)            \
    X(MergeResources, false)             \
    X(ShowMergeManuallyMsg, true)        \
    X(ShowAutoMergeMsg, true)            \
    X(GenerateConfigFile, true)          \
    X(GenerateCodeOnSave, true)          \
    X(ShowMsgOnCodeGen, true)            \
    X(ShowCodeEditMsg, true)             \
    X(ShowWarningOnExtChange, true)      \
    X(ShowHintOnUselected, true)

#define LMDK_INTEGER_SETTINGS(X) \
    X(MergeManuallyAnswer, 6)    \
    X(CodeEditMsgAnswer, 7)      \
    X(WarnExtChangeAnswer, 7)    \
    X(FontSize, 8)               \
    X(FontColor, 0)              \
    X(FontStartChar, 32)         \
    X(FontEndChar, 127)          \
    X(SystemFontSize, 8)         \
    X(SystemFontColor, 0)        \
    X(SystemFontStartChar, 0)    \
    X(SystemFontEndChar, 127)

#define LMDK_STRING_SETTINGS(X)   \
    X(DefaultLanguage, "korvaC")  \
    X(FontName, "Tahoma")         \
    X(SystemFontName, "Roboto")

class TLMDKSettings : public TSettings {
public:
    static constexpr const char* SectionNameText = "Settings";
    explicit TLMDKSettings(const QString& fileName);

    // The font style set; as a number: 1 Bold, 2 Italic, 4 Underline, 8 StrikeOut.
    enum : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

#define LMDK_DECLARE_BOOL(Name, Default)                                                   \
    bool Get##Name() const { return ReadBool(QStringLiteral(#Name), Default); }            \
    bool Set##Name(bool value) { return WriteBool(QStringLiteral(#Name), value); }
#define LMDK_DECLARE_INTEGER(Name, Default)                                                \
    int Get##Name() const { return ReadInteger(QStringLiteral(#Name), Default); }          \
    bool Set##Name(int value) { return WriteInteger(QStringLiteral(#Name), value); }
#define LMDK_DECLARE_STRING(Name, Default)                                                 \
    QString Get##Name() const { return ReadString(QStringLiteral(#Name), QStringLiteral(Default)); } \
    bool Set##Name(const QString& value) { return WriteString(QStringLiteral(#Name), value); }
    LMDK_BOOL_SETTINGS(LMDK_DECLARE_BOOL)
    LMDK_INTEGER_SETTINGS(LMDK_DECLARE_INTEGER)
    LMDK_STRING_SETTINGS(LMDK_DECLARE_STRING)
#undef LMDK_DECLARE_BOOL
#undef LMDK_DECLARE_INTEGER
#undef LMDK_DECLARE_STRING

    // Four keys: FontStyleBold, FontStyleItalic, FontStyleUnderline, FontStyleStrikeout (each false when absent).
    int GetFontStyle() const;
    bool SetFontStyle(int styles);
};

// The program's settings in "Settings.ini" of the program folder. Made on first use; made anew when the
// program folder changed since (tests run each in their own folder).
TLMDKSettings& ProgramSettings();
// Frees the instance (the main window does so at its end); the next ProgramSettings() makes a new one.
void FreeProgramSettings();

// Placement of a window: its state (0 normal, 1 minimised, 2 maximised) and its normal bounds.
struct TWindowPlacement {
    int State = 0;
    QRect Bounds;
    bool Valid() const { return Bounds.width() > 0 && Bounds.height() > 0; }
};

// Form-state storage under a path of the settings file ("frmMain\" -> section "frmMain"). Every write
// reaches the file at once; false when it could not be written.
class TFormStorage {
public:
    TFormStorage(TSettings& settings, const QString& path);
    const QString& Section() const { return FSection; }

    QString ReadString(const QString& key, const QString& defaultValue = QString()) const;
    int ReadInteger(const QString& key, int defaultValue = 0) const;
    bool WriteString(const QString& key, const QString& value);
    bool WriteInteger(const QString& key, int value);
    // A list of texts (box items): "<key>.Count" and "<key>.Item<n>".
    QStringList ReadStrings(const QString& key) const;
    bool WriteStrings(const QString& key, const QStringList& items);

    // "WindowState", "Left", "Top", "Width", "Height"; an absent or empty placement is not Valid().
    TWindowPlacement ReadPlacement() const;
    bool WritePlacement(const TWindowPlacement& placement);

private:
    TIniFile& FIni;
    QString FSection;
};

// The recent-file list: at most MaxCount entries, newest first, duplicates (without regard to case) ignored.
// Kept under "<path>MRU" of the settings file.
class TRecentFileList {
public:
    static constexpr int MaxCount = 10;
    TRecentFileList(TSettings& settings, const QString& path);

    QStringList Items() const;
    // Moves (or inserts) the name to the top and cuts the list to MaxCount.
    bool Add(const QString& fileName);
    bool Remove(const QString& fileName);
    bool Clear();

private:
    bool Store(const QStringList& items);
    TFormStorage FStorage;
};
