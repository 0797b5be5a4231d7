// Fuzzes the split of an old board catalogue: any bytes give a list of boards whose names are safe file names
// (or are left without a document), and nothing crashes.
#include "project_settings/BoardCatalogue.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray catalogue(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const TBoardFile& board : BoardFilesOfCatalogue(catalogue)) {
        const bool safe = IsSafeBoardFileName(board.Name);
        if (safe == board.Text.isEmpty())
            std::abort();
        if (safe && (board.Name.contains(u'/') || board.Name.contains(u'\\') || board.Name.contains(QStringLiteral(".."))))
            std::abort();
    }
    return 0;
}
