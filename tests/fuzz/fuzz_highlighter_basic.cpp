// Fuzzes the TSynVBSyn scanner with lines of any bytes from any start range (see FuzzHighlighter.h).
#include "FuzzHighlighter.h"
#include "editor/SynHighlighterVB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TSynVBSyn highlighter;
    FuzzHighlighter(highlighter, data, size);
    return 0;
}
