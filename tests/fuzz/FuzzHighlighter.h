#pragma once
// Shared body of the highlighter fuzz targets: the input is a start range (first byte) and lines of bytes
// separated by LF. Every line is scanned as the editor scans it, with the range carried on; the tokens must
// cover the line once and in order, end with the empty end-of-line token, and never run on. A NUL inside a
// line ends its scan there. The scanners read only up to the NUL (the address sanitizer checks that the line
// buffer, exactly as long as the line, is never read past).
#include "editor/SynCustomHighlighter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

inline void FuzzHighlighter(TSynCustomHighlighter& h, const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    h.RestoreRange(data[0]);
    size_t at = 1;
    int lineNumber = 0;
    while (at <= size) {
        size_t end = at;
        while (end < size && data[end] != '\n')
            ++end;
        const size_t length = end - at;
        std::unique_ptr<char[]> line(new char[length + 1]);
        if (length > 0)
            std::memcpy(line.get(), data + at, length);
        line[length] = 0;
        const size_t scanned = std::strlen(line.get());
        h.StartLine(line.get(), lineNumber++);
        size_t position = 0;
        size_t tokens = 0;
        while (!h.AtLineEnd()) {
            if (size_t(h.TokenStart()) != position || ++tokens > 4 * scanned + 16)
                std::abort();
            position += h.TokenText().size();
            if (position > scanned)
                std::abort();
            h.TokenAttribute();
            h.TokenKind();
            h.NextToken();
        }
        if (size_t(h.TokenStart()) != position || !h.TokenText().empty())
            std::abort();
        at = end + 1;
    }
}
