#pragma once
// The project settings section of the project file ("PROJECT_INFO_START" ... "PROJECT_INFO_END"): written
// from the project settings store and read back into it line by line.
#include <QString>
#include <QStringList>

class TProjectSettings;
class TProjectState;

// The current format version written as "VERSION".
constexpr int ProjectFormatVersion = 6;

// The section's lines, beginning with the empty line before "PROJECT_INFO_START". kept: the lines and blocks the
// reader kept (TProjectState::KeptSettings), written back where the store writes nothing of theirs.
QStringList ProjectSettingsSectionLines(const TProjectSettings& settings, bool externalResources,
                                        const QList<QStringList>& kept = {});
// Reads the section of a project file's lines into the project's settings store (and the project's display
// size text, external-resources flag and kept lines). False with an error for a block without its end marker, a
// value that does not convert where no fall-back is given, or a project whose blocks are the other controller
// family's. Every value that cannot stand is named to the open collector of load corrections.
bool LoadProject_Settings(TProjectState& project, const QStringList& fileLines, QString* error = nullptr);

// The calibration preset / the touch panel of the selected touch controller (FT800 family: its own page).
// A display size "W x H" of a project file (the "x" in either case, blanks around the numbers); false when the
// text is no size.
bool ParseDisplaySize(const QString& text, int& width, int& height);
bool TouchPresetSelected(const TProjectSettings& settings);
bool TouchPanelEnabled(const TProjectSettings& settings);
