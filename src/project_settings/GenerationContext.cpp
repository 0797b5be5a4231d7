/*
 * Derives a project's name, output folder, source extension and language number from its file path
 * and compiler name.
 */
#include "project_settings/GenerationContext.h"

#include <QFileInfo>

void TGenerationContext::SetOutputFolder(const QString& projectFileName, const QString& compilerName)
{
    const QFileInfo info(projectFileName);
    QString folder = info.absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // Project "/work/Demo.prj" with "korvaC PRO for ARM" gives "/work/Demo_Code/korvaC PRO for
    // ARM/". The closing slash matters, as file names are appended directly.
    OutputFolder = folder + info.completeBaseName() + QStringLiteral("_Code/") + compilerName + u'/';
}

void TGenerationContext::SetProject(const QString& projectFileName, const QString& compilerName)
{
    ProjectName = QFileInfo(projectFileName).completeBaseName();
    SetOutputFolder(projectFileName, compilerName);
}

QString SourceFileExtForCompiler(const QString& compilerName)
{
    QString ext;
    if (compilerName.contains(QLatin1String("korvaC")))
        ext = QStringLiteral(".c");
    if (compilerName.contains(QLatin1String("korvaPascal")))
        ext = QStringLiteral(".kpas");
    if (compilerName.contains(QLatin1String("korvaBasic")))
        ext = QStringLiteral(".kbas");
    // Stays empty for an unknown compiler, which lets the caller keep its former extension.
    return ext;
}

int LanguageOfSourceExt(const QString& ext)
{
    const char* const extensions[] = {".c", ".kpas", ".kbas"};
    // Languages count from 1 and the array from 0, so the order of the extensions fixes the
    // language numbers.
    for (int language = 1; language <= 3; ++language)
        if (ext.compare(QLatin1String(extensions[language - 1]), Qt::CaseInsensitive) == 0)
            return language;
    return 0;
}
