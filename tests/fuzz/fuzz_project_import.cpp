// Fuzzes the import of Lumiglyph projects: arbitrary bytes as the XML project (with an events-code file beside
// it), converted into a destination folder. The import may refuse the input; it must never crash or hang, and a
// refused import leaves nothing in the destination.
#include "platform/Dialogs.h"
#include "project/ProjectImport.h"
#include "project_settings/ProjectSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// Answers every question with Cancel and asks for no file.
class TSilentDialogs : public IDialogs {
public:
    TTaskDialogAnswer ShowTaskDialog(const TTaskDialogSpec&) override { return {}; }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetExistingDirectory(const QString&, const QString&) override { return {}; }
};

QTemporaryDir* Work = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QTemporaryDir home;
    qputenv("LUMIDESK_HOME", home.path().toLocal8Bit());
    static QTemporaryDir work;
    Work = &work;
    QDir(work.path()).mkpath(QStringLiteral("out"));
    // The events file of a C project named in the XML, so the events reader runs too.
    QDir(work.path()).mkpath(QStringLiteral("f_Code/korvaC PRO for ARM"));
    QFile events(work.path() + QStringLiteral("/f_Code/korvaC PRO for ARM/f_events_code.c"));
    if (events.open(QIODevice::WriteOnly))
        events.write("// Event Handlers\nvoid Button1Click() {\n}\nvoid Box1Up(\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TSilentDialogs dialogs;
    SetDialogs(&dialogs);
    const QString input = Work->path() + QStringLiteral("/f.lmgl");
    const QString outFolder = Work->path() + QStringLiteral("/out");
    const QString output = outFolder + QStringLiteral("/f.lmdk");
    QFile::remove(output);
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    TProjectSettings settings;
    TImportProject import(settings);
    const int result = import.LoadForeignProjectXml(input, outFolder);
    // Nothing half written: a failure leaves no file, not even a temporary one.
    if (result != 0 && !QDir(outFolder).isEmpty())
        std::abort();
    return 0;
}
