#pragma once
// The board names, name fragments and web addresses that the code generators compare with and quote: one
// table among the program files ("BoardQuirks.ini"), one section per question. A list section holds one
// "name=" line per entry; a catalogue section "key=address" lines. A missing file or section is an empty list.
#include <QHash>
#include <QString>
#include <QStringList>

class TIniFile;

class TBoardQuirks {
public:
    // Section names of the table.
    static constexpr const char* Boards16BitTFT = "Boards16BitTFT";              // compared with case
    static constexpr const char* SSD1963BacklightFragments = "SSD1963BacklightFragments"; // besides "PLUS"
    static constexpr const char* MediaBoards = "MediaBoards";                    // without case
    static constexpr const char* MediaBoardsPortD = "MediaBoardsPortD";          // without case
    static constexpr const char* PinSelectBoards = "PinSelectBoards";            // with case
    static constexpr const char* OrientationLockedBoards = "OrientationLockedBoards"; // with case
    static constexpr const char* CalibrationListBoards = "CalibrationListBoards"; // without case
    static constexpr const char* MaxFirstCalibrationBoardName = "MaxFirstCalibrationBoardName"; // with case
    static constexpr const char* Pic32Mx460ConfigBoardName = "Pic32Mx460ConfigBoardName"; // without case
    static constexpr const char* Pic32Mx795ConfigBoardName = "Pic32Mx795ConfigBoardName"; // without case
    static constexpr const char* CompilerPages = "CompilerPages";                // compiler name = address
    static constexpr const char* McuDatasheets = "McuDatasheets";                // PIC, AVR, ARM, FT90x = address
    static constexpr const char* BoardPages = "BoardPages";                      // board = address
    static constexpr const char* EveBoardPages = "EveBoardPages";                // board = address
    static constexpr const char* BuiltInIncludeBoardName = "BuiltInIncludeBoardName"; // without case
    static constexpr const char* Hx8347dBoardName = "Hx8347dBoardName";          // with case
    static constexpr const char* DownloadPages = "DownloadPages";                // EveLibrary, Fat32Library = address

    TBoardQuirks() = default;
    void LoadFrom(const TIniFile& ini);
    bool LoadFile(const QString& path);
    // The program's own table ("BoardQuirks.ini" in the program folder), read once.
    static const TBoardQuirks& Program();
    static void ReloadProgram();

    QStringList Names(const QString& section) const;
    bool HasName(const QString& section, const QString& name, Qt::CaseSensitivity cs) const;
    // The value of a key, the key found without regard to case; empty when absent.
    QString Value(const QString& section, const QString& key) const;
    void SetNames(const QString& section, const QStringList& names);
    void SetValue(const QString& section, const QString& key, const QString& value);

private:
    struct TSection {
        QStringList keys;
        QStringList values;
    };
    QHash<QString, TSection> FSections; // by lower-case section name
};
