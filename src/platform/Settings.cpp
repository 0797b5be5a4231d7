/*
 * Passes typed reads and writes to one INI object and builds font styles, window placements and
 * the recent-file list on top of it. Writes through the settings go by way of Written, which keeps
 * the error text; the form storage writes straight to the same INI object, so a failure there
 * shows only in the return value. Lists and placements switch the automatic flush off while they
 * write their keys, then write the file once. The form storage holds a reference to that INI
 * object, so the settings must outlive it.
 */
#include "platform/Settings.h"

#include "platform/ProgramFolder.h"

#include <algorithm>

TSettings::TSettings(const QString& fileName, const QString& section)
    : FIniFile(fileName)
    , FSectionName(section)
{
}

bool TSettings::ReadBool(const QString& key, bool defaultValue) const
{
    return FIniFile.ReadBool(FSectionName, key, defaultValue);
}

int TSettings::ReadInteger(const QString& key, int defaultValue) const
{
    return FIniFile.ReadInteger(FSectionName, key, defaultValue);
}

QString TSettings::ReadString(const QString& key, const QString& defaultValue) const
{
    return FIniFile.ReadString(FSectionName, key, defaultValue);
}

// Takes the result of each write or flush and passes it on. A success clears the message, so
// LastError() speaks of the latest write alone.
bool TSettings::Written(bool ok)
{
    FLastError = ok ? QString() : QStringLiteral("Unable to write to %1").arg(FileName());
    return ok;
}

bool TSettings::WriteBool(const QString& key, bool value)
{
    return Written(FIniFile.WriteBool(FSectionName, key, value));
}

bool TSettings::WriteInteger(const QString& key, int value)
{
    return Written(FIniFile.WriteInteger(FSectionName, key, value));
}

bool TSettings::WriteString(const QString& key, const QString& value)
{
    return Written(FIniFile.WriteString(FSectionName, key, value));
}

bool TSettings::Commit()
{
    // The result is kept before the observers run: one that writes a setting replaces LastError(),
    // but the caller still learns how this flush went.
    bool ok = Written(FIniFile.UpdateFile());
    NotifyObservers();
    return ok;
}

void TSettings::AttachObserver(ISettingsObserver* observer)
{
    // Null and repeated attachments are ignored, so an observer is told once per round and a
    // single detach is enough.
    if (observer && std::find(FObservers.begin(), FObservers.end(), observer) == FObservers.end())
        FObservers.push_back(observer);
}

void TSettings::DetachObserver(ISettingsObserver* observer)
{
    FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), observer), FObservers.end());
}

void TSettings::NotifyObservers()
{
    // A copy: an observer may detach itself while being told.
    const std::vector<ISettingsObserver*> observers = FObservers;
    // The copy fixes who may be told, while the live list is checked again before each call: an
    // observer that an earlier one detached, and perhaps destroyed, is skipped. One attached
    // during the round waits for the next.
    for (ISettingsObserver* o : observers)
        if (std::find(FObservers.begin(), FObservers.end(), o) != FObservers.end())
            o->SettingsChanged(*this);
}

// ---------------------------------------------------------------------------------------------------------

TLMDKSettings::TLMDKSettings(const QString& fileName)
    : TSettings(fileName, QString::fromLatin1(SectionNameText))
{
}

namespace {
struct TStyleKey {
    int Bit;
    const char* Key;
};
// GetFontStyle and SetFontStyle both walk this table, so the bits and the keys cannot drift apart
// between reading and writing.
constexpr TStyleKey StyleKeys[] = {
    {TLMDKSettings::fsBold, "FontStyleBold"},
    {TLMDKSettings::fsItalic, "FontStyleItalic"},
    {TLMDKSettings::fsUnderline, "FontStyleUnderline"},
    {TLMDKSettings::fsStrikeOut, "FontStyleStrikeout"},
};
} // namespace

int TLMDKSettings::GetFontStyle() const
{
    int styles = 0;
    // With Bold and Underline stored as true, the result is 1 | 4 = 5.
    for (const TStyleKey& k : StyleKeys)
        if (ReadBool(QString::fromLatin1(k.Key), false))
            styles |= k.Bit;
    return styles;
}

bool TLMDKSettings::SetFontStyle(int styles)
{
    bool ok = true;
    // WriteBool stands before "&& ok" so that the remaining keys are still written after one has
    // failed. For styles 5 the four values are true, false, true, false.
    for (const TStyleKey& k : StyleKeys)
        ok = WriteBool(QString::fromLatin1(k.Key), (styles & k.Bit) != 0) && ok;
    return ok;
}

// ---------------------------------------------------------------------------------------------------------

namespace {
// Holds the single instance in a local static, shared by ProgramSettings() and
// FreeProgramSettings().
std::unique_ptr<TLMDKSettings>& Instance()
{
    static std::unique_ptr<TLMDKSettings> instance;
    return instance;
}
} // namespace

TLMDKSettings& ProgramSettings()
{
    std::unique_ptr<TLMDKSettings>& instance = Instance();
    const QString fileName = TProgramFolder::File(QStringLiteral("Settings.ini"));
    // Replacing the instance ends any reference handed out earlier and drops the attached
    // observers, so a reference must not be kept across a change of the program folder.
    if (!instance || instance->FileName() != fileName)
        instance = std::make_unique<TLMDKSettings>(fileName);
    return *instance;
}

void FreeProgramSettings()
{
    Instance().reset();
}

// ---------------------------------------------------------------------------------------------------------

TFormStorage::TFormStorage(TSettings& settings, const QString& path)
    : FIni(settings.IniFile())
    , FSection(path)
{
    // Both "frmMain\" and "frmMain" name the section "frmMain".
    while (FSection.endsWith(u'\\'))
        FSection.chop(1);
}

QString TFormStorage::ReadString(const QString& key, const QString& defaultValue) const
{
    return FIni.ReadString(FSection, key, defaultValue);
}

int TFormStorage::ReadInteger(const QString& key, int defaultValue) const
{
    return FIni.ReadInteger(FSection, key, defaultValue);
}

bool TFormStorage::WriteString(const QString& key, const QString& value)
{
    return FIni.WriteString(FSection, key, value);
}

bool TFormStorage::WriteInteger(const QString& key, int value)
{
    return FIni.WriteInteger(FSection, key, value);
}

QStringList TFormStorage::ReadStrings(const QString& key) const
{
    QStringList items;
    // The count comes from an editable file: a negative one reads as an empty list, and a huge one
    // is held to 10000 reads. A missing item yields an empty text, so later items keep their
    // positions.
    const int count = std::clamp(ReadInteger(key + QStringLiteral(".Count"), 0), 0, 10000);
    for (int i = 0; i < count; ++i)
        items << ReadString(key + QStringLiteral(".Item") + QString::number(i));
    return items;
}

bool TFormStorage::WriteStrings(const QString& key, const QStringList& items)
{
    // Gather the writes in memory and write the file once.
    const bool autoFlush = FIni.AutoFlush();
    FIni.SetAutoFlush(false);
    // The old count must be read before it is overwritten. Going from 5 items to 3 deletes Item3
    // and Item4, which would otherwise stay in the file unused.
    const int oldCount = std::max(0, ReadInteger(key + QStringLiteral(".Count"), 0));
    for (int i = int(items.size()); i < oldCount && i < 10000; ++i)
        FIni.DeleteKey(FSection, key + QStringLiteral(".Item") + QString::number(i));
    FIni.WriteInteger(FSection, key + QStringLiteral(".Count"), int(items.size()));
    for (int i = 0; i < items.size(); ++i)
        FIni.WriteString(FSection, key + QStringLiteral(".Item") + QString::number(i), items[i]);
    FIni.SetAutoFlush(autoFlush);
    // If the automatic flush was already off, the caller is gathering writes of its own; nothing
    // is flushed here and the result is true.
    return !autoFlush || FIni.UpdateFile();
}

TWindowPlacement TFormStorage::ReadPlacement() const
{
    TWindowPlacement p;
    p.State = ReadInteger(QStringLiteral("WindowState"), 0);
    // Absent keys read as 0, which gives an empty rectangle that Valid() rejects.
    p.Bounds = QRect(ReadInteger(QStringLiteral("Left"), 0), ReadInteger(QStringLiteral("Top"), 0),
                     ReadInteger(QStringLiteral("Width"), 0), ReadInteger(QStringLiteral("Height"), 0));
    // A state outside 0 to 2 falls back to normal, while the bounds are kept as read.
    if (p.State < 0 || p.State > 2)
        p.State = 0;
    return p;
}

bool TFormStorage::WritePlacement(const TWindowPlacement& placement)
{
    const bool autoFlush = FIni.AutoFlush();
    FIni.SetAutoFlush(false);
    FIni.WriteInteger(FSection, QStringLiteral("WindowState"), placement.State);
    FIni.WriteInteger(FSection, QStringLiteral("Left"), placement.Bounds.left());
    FIni.WriteInteger(FSection, QStringLiteral("Top"), placement.Bounds.top());
    // Size is stored rather than the right and bottom edges, matching the QRect constructor used
    // in ReadPlacement; QRect::right() is left + width - 1.
    FIni.WriteInteger(FSection, QStringLiteral("Width"), placement.Bounds.width());
    FIni.WriteInteger(FSection, QStringLiteral("Height"), placement.Bounds.height());
    FIni.SetAutoFlush(autoFlush);
    return !autoFlush || FIni.UpdateFile();
}

// ---------------------------------------------------------------------------------------------------------

TRecentFileList::TRecentFileList(TSettings& settings, const QString& path)
    : FStorage(settings, path)
{
}

QStringList TRecentFileList::Items() const
{
    QStringList items = FStorage.ReadStrings(QStringLiteral("MRU"));
    // Blanks, such as those read for missing items, go before the cut so that they do not use up
    // places.
    items.removeAll(QString());
    if (items.size() > MaxCount)
        items = items.mid(0, MaxCount);
    return items;
}

bool TRecentFileList::Store(const QStringList& items)
{
    return FStorage.WriteStrings(QStringLiteral("MRU"), items);
}

bool TRecentFileList::Add(const QString& fileName)
{
    QStringList items = Items();
    // Dropping the old entry first makes this a move, and the new spelling wins: adding "B" to a,
    // b, c gives B, a, c.
    items.removeIf([&](const QString& s) { return s.compare(fileName, Qt::CaseInsensitive) == 0; });
    items.prepend(fileName);
    if (items.size() > MaxCount)
        items = items.mid(0, MaxCount);
    return Store(items);
}

bool TRecentFileList::Remove(const QString& fileName)
{
    QStringList items = Items();
    items.removeIf([&](const QString& s) { return s.compare(fileName, Qt::CaseInsensitive) == 0; });
    // Stores the list even when no entry matched.
    return Store(items);
}

bool TRecentFileList::Clear()
{
    // An empty list makes WriteStrings delete the stored items and set the count to 0.
    return Store({});
}
