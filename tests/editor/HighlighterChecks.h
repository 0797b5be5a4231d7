#pragma once
// Scanning one line with a dialect highlighter as the editor does, for the tests of the highlighters.
#include "editor/SynCustomHighlighter.h"

#include <ostream>
#include <string>
#include <vector>

struct TScanToken {
    std::string Text;
    int Kind;
    bool operator==(const TScanToken&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TScanToken& t)
{
    return os << t.Kind << ":'" << t.Text << "'";
}

struct TLineScan {
    std::vector<TScanToken> Tokens;
    int EndRange = 0;
    // Whether every token started where the one before ended and the line ended with the end-of-line token at
    // or before the line's NUL, within a bounded number of tokens.
    bool Covered = true;
    int NullAt = -1;
};

// Scans a line (up to its first NUL) from a start range, recording the kinds TokenKind reports.
inline TLineScan ScanLine(TSynCustomHighlighter& h, int range, const std::string& line)
{
    TLineScan scan;
    h.RestoreRange(range);
    h.StartLine(line.c_str(), 0);
    int position = 0;
    const int guard = 4 * int(line.size()) + 16;
    while (!h.AtLineEnd()) {
        if (int(scan.Tokens.size()) > guard || h.TokenStart() != position) {
            scan.Covered = false;
            break;
        }
        const std::string_view text = h.TokenText();
        scan.Tokens.push_back({std::string(text), h.TokenKind()});
        position += int(text.size());
        h.NextToken();
    }
    if (scan.Covered) {
        scan.NullAt = h.TokenStart();
        scan.Covered = h.TokenStart() == position && h.TokenText().empty() &&
                       position <= int(std::char_traits<char>::length(line.c_str()));
    }
    scan.EndRange = h.CurrentRange();
    return scan;
}
