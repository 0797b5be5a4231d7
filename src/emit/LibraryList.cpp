/*
 * Keeps the library list in a project text in step with what the generated code uses.
 * UpdateLibraryList reads the listed names of an existing project, adds those called for by the
 * library flags, architecture and device, and writes the section back if a name was added. A new
 * project starts from an empty list and gets its entries appended. Names compare without case
 * throughout, and every addition goes through AddOnce.
 */
#include "emit/LibraryList.h"

#include "emit/CompilerProject.h"
#include "platform/FileUtils.h"

namespace {
const QString UsesesLine = QStringLiteral("[Useses]");

// "File0=Conversions" gives "Conversions"; a line without "=" is taken whole. The cut to 255
// characters comes before the trim.
QString UsesEntryValue(const QString& line)
{
    const int eq = line.indexOf(u'=');
    return (eq < 0 ? line : line.mid(eq + 1)).left(255).trimmed();
}
}

int TLibraryList::FindLine(const QStringList& lines, const QString& line, int from)
{
    return IndexOfLine(lines, line, from, true);
}

// Accepts both spellings of the header, the one with a blank first; negative when neither is
// there.
int TLibraryList::FindExpandedNodes(const QStringList& lines)
{
    const int at = FindLine(lines, QStringLiteral("[EXPANDED NODES]"));
    return at >= 0 ? at : FindLine(lines, QStringLiteral("[EXPANDED_NODES]"));
}

void TLibraryList::Read(const QStringList& lines)
{
    FNames.clear();
    const int useses = FindLine(lines, UsesesLine);
    if (useses < 0)
        return;
    int i = useses + 1;
    // The count is skipped, not believed: the entries run until a line with a bracket or the end
    // of the text.
    if (i < lines.size() && lines[i].trimmed().startsWith(QLatin1String("Count="), Qt::CaseInsensitive))
        ++i;
    for (; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.contains(u'[') || line.contains(u']'))
            break;
        const QString name = UsesEntryValue(line);
        // Names are stored directly, not through AddOnce, so loading an existing list does not
        // mark it as changed.
        if (!name.isEmpty() && !Contains(name))
            FNames << name;
    }
}

bool TLibraryList::Contains(const QString& name) const
{
    return FNames.contains(name, Qt::CaseInsensitive);
}

// Returns whether the name was added. Changed is raised only for an existing project, as a new one
// is written in any case.
bool TLibraryList::AddOnce(const QString& name)
{
    if (name.isEmpty() || Contains(name))
        return false;
    FNames << name;
    if (Existing)
        Changed = true;
    return true;
}

void TLibraryList::RewriteSection(QStringList& lines) const
{
    QStringList section;
    section << QStringLiteral("Count=%1").arg(FNames.size());
    // Entries are written last to first: A and B read from the text plus a new C become File0=C,
    // File1=B, File2=A.
    for (int i = 0; i < FNames.size(); ++i)
        section << QStringLiteral("File%1=%2").arg(i).arg(FNames[FNames.size() - 1 - i]);

    int useses = FindLine(lines, UsesesLine);
    if (useses < 0) {
        section.prepend(UsesesLine);
        const int expanded = FindExpandedNodes(lines);
        // Without a section, one is inserted with its header before the expanded nodes, or at the
        // end of the text if there are none.
        const int at = expanded >= 0 ? expanded : int(lines.size());
        for (int k = 0; k < section.size(); ++k)
            lines.insert(at + k, section[k]);
        return;
    }
    int end = useses + 1;
    // Everything up to the next header is replaced, blank lines included.
    while (end < lines.size() && !lines[end].trimmed().startsWith(u'['))
        ++end;
    lines.erase(lines.begin() + useses + 1, lines.begin() + end);
    for (int k = 0; k < section.size(); ++k)
        lines.insert(useses + 1 + k, section[k]);
}

// Writes no header, so the entries fall under whichever section ends the text. Unlike
// RewriteSection it keeps the order in which names were added.
void TLibraryList::AppendSection(QStringList& lines) const
{
    lines << QStringLiteral("Count=%1").arg(FNames.size());
    for (int i = 0; i < FNames.size(); ++i)
        lines << QStringLiteral("File%1=%2").arg(i).arg(FNames[i]);
}

// Architectures other than 6 and 7, and texts without the section, are left alone. The value is
// the line right after the header, appended when the header ends the text.
void SetProgrammerOption(QStringList& lines, int architecture)
{
    if (architecture != 6 && architecture != 7)
        return;
    const int at = TLibraryList::FindLine(lines, QStringLiteral("[PROGRAMMER_OPTIONS]"));
    if (at < 0)
        return;
    const QString value = architecture == 6 ? QStringLiteral("Value=JTAG") : QStringLiteral("Value=SWD");
    if (at + 1 >= lines.size())
        lines << value;
    else if (lines[at + 1].trimmed().compare(value, Qt::CaseInsensitive) != 0)
        lines[at + 1] = value;
}

// False when the header is absent, ends the text or is directly followed by another header. The
// device pointer may be null when only the presence matters, and is written only on success.
bool DeviceOfProjectText(const QStringList& lines, QString* device)
{
    const int at = TLibraryList::FindLine(lines, QStringLiteral("[DEVICE]"));
    if (at < 0 || at + 1 >= lines.size() || lines[at + 1].trimmed().startsWith(u'['))
        return false;
    if (device)
        *device = UsesEntryValue(lines[at + 1]);
    return true;
}

void AddLibraryOnce(const TEmitEnv& env, TLibraryList& libs, const QString& name)
{
    if (libs.Contains(name))
        return;
    // In C projects "String" is entered as "C_String". The check above uses the name as given, so
    // a list that already holds "String" gets no second entry.
    if (name.compare(QLatin1String("String"), Qt::CaseInsensitive) == 0)
        libs.AddOnce(ProjectLanguage(env) == TLanguage::C ? QStringLiteral("C_String") : QStringLiteral("String"));
    else
        libs.AddOnce(name);
}

// Returns true only when an existing project's list gained a name. The programmer option may alter
// the lines even when the result is false.
bool UpdateLibraryList(const TEmitEnv& env, QStringList& lines, bool existing)
{
    TLibraryList libs;
    libs.Existing = existing;
    if (existing)
        libs.Read(lines);

    const std::uint32_t flags = env.Gen.LibraryFlags;
    const int arch = env.Settings.FArchitecture;
    const auto add = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            AddLibraryOnce(env, libs, QLatin1String(name));
    };
    const bool eve = flags & (lfFT800 | lfFT810);
    // AVR projects choose the "_GT" or "_LTE" libraries by the device of the project text; without a
    // device they get none of them.
    QString device;
    const bool hasDevice = DeviceOfProjectText(lines, &device);
    const bool largeAvr = IsLargeAvrDevice(device);

    if (flags & lfConversions)
        add({"Conversions"});
    if (flags & lfString)
        add({"String"});
    if (eve) {
        // FT800 wins if both flags are set.
        const QString b = flags & lfFT800 ? QStringLiteral("FT800") : QStringLiteral("FT810");
        QStringList names;
        if (arch == 6)
            names = {b + "_Stellaris", b + "_Defs_Stellaris", b + "_Types_Stellaris"};
        else if (arch == 7)
            names = {b + "_Defs_STM32", b + "_STM32", b + "_Types_STM32"};
        else if (arch == 3) {
            // Without a device neither set is added, yet SPI and String below still are.
            if (hasDevice)
                names = largeAvr ? QStringList{b + "_GT", b + "_Defs_GT", b + "_Types_GT"}
                                 : QStringList{b + "_LTE", b + "_Defs_LTE", b + "_Types_LTE"};
        } else
            names = {b, b + "_Defs", b + "_Types"};
        for (const QString& name : names)
            AddLibraryOnce(env, libs, name);
        add({"SPI", "String"});
    }
    if (flags & lfTFT)
        add({"TFT", "TFT_Defs", "TFT_Fonts"});
    else if (flags & lfTFT16bit)
        add({"TFT_16bit", "TFT_16bit_Defs", "TFT_Fonts"});
    if (flags & lfTouchPanel)
        add({"ADC", "TFT_TouchPanel"});
    if (flags & lfExternalResources) {
        add({"Mmc"});
        if (eve) {
            add({"UART"});
            if (arch == 6)
                add({"FAT32_Stellaris", "FAT32_Defs_Stellaris", "FAT32_Driver_Stellaris", "FAT32_Types_Stellaris"});
            else if (arch == 7)
                add({"FAT32_STM32", "FAT32_Defs_STM32", "FAT32_Driver_STM32", "FAT32_Types_STM32", "SDIO"});
            else if (arch == 3) {
                if (hasDevice) {
                    if (largeAvr)
                        add({"FAT32_gt", "FAT32_Defs_gt", "FAT32_Driver_gt", "FAT32_Types_gt"});
                    else
                        add({"FAT32_lte", "FAT32_Defs_lte", "FAT32_Driver_lte", "FAT32_Types_lte"});
                }
            } else {
                if (arch == 8)
                    add({"SDHost"});
                add({"FAT32", "FAT32_Defs", "FAT32_Driver", "FAT32_Types"});
            }
        } else {
            // Conversions and String may be in the list already; AddLibraryOnce makes the repeat
            // harmless.
            add({"Mmc_FAT16", "Mmc_FAT16_Config", "Mmc_FAT16_Defs", "Conversions", "Spi", "C_Type", "String"});
        }
        if (flags & lfPinSelect)
            add({"Peripheral_Pin_Select"});
    }
    if (flags & lfStaticScreens)
        add({"String"});
    if (flags & lfPortExpander)
        add({"SPI", "Port_Expander"});

    // Runs for new and existing projects alike, whether or not a library was added.
    SetProgrammerOption(lines, arch);

    if (!existing) {
        libs.AppendSection(lines);
        return false;
    }
    if (libs.Changed)
        libs.RewriteSection(lines);
    return libs.Changed;
}
