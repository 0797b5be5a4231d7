/*
 * Builds the device list of each MCU family from the compilers installed on this machine. For
 * every family FillDevLists asks the registry for a compiler folder, collects the device files
 * below its "Defs" folder and cuts the paths down to device names; a family without a compiler
 * gets the built-in names. The ARM files are also read as XML, while their full paths are still at
 * hand, to find devices with a built-in TFT controller.
 */
#include "project_settings/Compilers.h"

#include "platform/Registry.h"
#include "project_settings/XmlFile.h"

#include <QDir>
#include <QFileInfo>

QString GetCompilerPath(const TRegistry& registry, const QString& compilerName)
{
    const QString key = QStringLiteral("Software\\Korvanta\\") + compilerName;
    // The user's key is tried first. A value whose folder no longer exists does not end the
    // search, so the machine's key still gets its turn.
    for (TRegistryRoot root : {TRegistryRoot::CurrentUser, TRegistryRoot::LocalMachine}) {
        bool found = false;
        const QString value = registry.ReadString(root, key, QString(), &found);
        if (found && !value.isEmpty() && QFileInfo(value).isDir())
            return value;
    }
    return {};
}

void FindFilesRecursive(QStringList& list, const QString& folder, const QString& mask)
{
    // Entries are built by joining strings, so the folder needs its separator before any name is
    // added.
    QString dir = folder;
    if (!dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    QDir listing(dir);
    listing.setNameFilters({mask});
    listing.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    listing.setSorting(QDir::Name);
    // Files are appended before the sub-folders are entered, and both are sorted by name, which
    // keeps the order of the device list the same from run to run.
    for (const QString& name : listing.entryList())
        list.append(dir + name);

    QDir folders(dir);
    folders.setFilter(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    folders.setSorting(QDir::Name);
    for (const QFileInfo& sub : folders.entryInfoList()) {
        // Skipping links keeps a link that points back up the tree from causing endless recursion.
        if (sub.fileName().startsWith(u'.') || sub.isSymLink())
            continue;
        FindFilesRecursive(list, dir + sub.fileName(), mask);
    }
}

QString DeviceNameOfFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(u'.');
    // Cuts at the first dot, not the last: "P18F4520.klk" gives "P18F4520", and so would
    // "P18F4520.a.klk". A name without a dot is kept whole.
    return dot < 0 ? name : name.left(dot);
}

QString FamilyWord(int architecture)
{
    switch (architecture) {
    case 1: return QStringLiteral("PIC");
    case 2: return QStringLiteral("dsPIC");
    case 3: return QStringLiteral("AVR");
    case 4: return QStringLiteral("8051");
    case 5: return QStringLiteral("PIC32");
    case 6: return QStringLiteral("ARM");
    case 8: return QStringLiteral("FT90x");
    // Architecture 7 has no word of its own, and FillDevLists does not ask for it.
    default: return {};
    }
}

QStringList BuiltInDevices(int architecture)
{
    switch (architecture) {
    case 1: return {"P18F4520", "P18F8520", "P18F8527", "P18F87J50", "P18F87J60"};
    case 2: return {"P24FJ96GA010", "P24FJ256GB110", "P30F4013", "P30F6014A", "P33FJ128GP710"};
    case 3: return {"ATMEGA16", "ATMEGA128", "ATxmega128A1"};
    case 4: return {"AT89S8253", "C8051F120"};
    case 5: return {"P32MX460F512L", "P32MX795F512L"};
    case 6: return {"LM3S9B95", "LM3S9B96", "TM4C129XNCZAD", "STM32F107VC", "STM32F407VG"};
    case 8: return {"FT900", "FT908"};
    default: return {};
    }
}

QStringList ReadDeviceLibraries(const QStringList& armDeviceFiles)
{
    QStringList result;
    for (const QString& path : armDeviceFiles) {
        if (QFileInfo(path).completeBaseName().contains(QLatin1String("STM32")))
            continue;
        QDomDocument document;
        if (!ParseXmlFile(path, document))
            continue; // an ill-formed device file is skipped
        const QDomElement libraries = document.documentElement().firstChildElement(QStringLiteral("LIBRARIES"));
        if (libraries.isNull())
            continue;
        for (QDomElement lib = libraries.firstChildElement(); !lib.isNull(); lib = lib.nextSiblingElement()) {
            const QDomElement alias = lib.firstChildElement(QStringLiteral("ALIAS"));
            // One matching alias is enough; the break below keeps a device from being listed
            // twice.
            if (!alias.isNull() && alias.text().compare(QLatin1String("TFT_Internal"), Qt::CaseInsensitive) == 0) {
                result.append(DeviceNameOfFile(path));
                break;
            }
        }
    }
    return result;
}

const QStringList& TDeviceLists::List(int architecture) const
{
    // Static because the method returns a reference, which must outlive the call.
    static const QStringList none;
    if (architecture < 0 || architecture >= static_cast<int>(Lists.size()))
        return none;
    return Lists[static_cast<size_t>(architecture)];
}

TDeviceLists FillDevLists(const TRegistry& registry)
{
    TDeviceLists lists;
    for (int arch : DeviceListArchitectures) {
        const QString family = FamilyWord(arch);
        QString folder;
        // The first compiler with a folder supplies the family's devices; the other languages are
        // not merged in.
        for (const char* compiler : {"korvaC", "korvaPascal", "korvaBasic"}) {
            folder = GetCompilerPath(registry, QString::fromLatin1(compiler) + QStringLiteral(" PRO for ") + family);
            if (!folder.isEmpty())
                break;
        }
        QStringList& list = lists.Lists[static_cast<size_t>(arch)];
        if (folder.isEmpty()) {
            list = BuiltInDevices(arch);
            // The built-in names are already bare device names, so the steps below do not apply to
            // them.
            continue;
        }
        FindFilesRecursive(list, QDir(folder).filePath(QStringLiteral("Defs")), QStringLiteral("*.klk"));
        // This has to come before the loop below, which replaces the paths by names:
        // ReadDeviceLibraries opens the files.
        if (arch == 6)
            lists.InternalTftDevices = ReadDeviceLibraries(list);
        for (QString& entry : list)
            entry = DeviceNameOfFile(entry);
        // PIC devices with "P12" or "P16" in their names, in any case, are left out of the list.
        if (arch == 1)
            list.removeIf([](const QString& name) {
                const QString upper = name.toUpper();
                return upper.contains(QLatin1String("P12")) || upper.contains(QLatin1String("P16"));
            });
    }
    return lists;
}
