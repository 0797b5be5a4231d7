/*
 * Splits the buffered text into lines afresh on each call, and turns a failed SetText into an
 * exception.
 */
#include "emit/LineFile.h"

#include "emit/OutputSet.h"
#include "emit/ProjectSnapshot.h"
#include "platform/TextCodec.h"

QStringList TLineFile::Lines() const
{
    return SplitTextLines(FText);
}

void TLineFile::Commit(TOutputSet& output) const
{
    QString error;
    if (!output.SetText(FPath, FText, &error))
        throw TGenerationError(error);
}
