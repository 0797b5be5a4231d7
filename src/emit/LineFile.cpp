#include "emit/LineFile.h"

#include "emit/OutputSet.h"
#include "emit/ProjectSnapshot.h"

void TLineFile::Commit(TOutputSet& output) const
{
    QString error;
    if (!output.SetLines(FPath, FLines, &error))
        throw TGenerationError(error);
}
