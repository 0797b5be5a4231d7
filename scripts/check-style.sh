#!/usr/bin/env bash
# The conventions of the README, one rule each, checked over src/. Prints every line that breaks one and fails
# when there is any. Run by ./test.sh through CTest (test "style").
set -uo pipefail
shopt -s lastpipe
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root" || exit 2
failed=0

# rule TEXT: report the lines given on stdin (grep output) as breaking the convention TEXT.
rule() {
    local found
    found="$(cat)"
    if [ -n "$found" ]; then
        printf '%s\n%s\n\n' "Convention broken: $1" "$found"
        failed=1
    fi
}

sources() { find src -name '*.cpp' -o -name '*.h' | sort; }

# One scope guard: qScopeGuard. A one-line destructor that clears a flag, counts down, ends an update or restores
# a state is a hand-made scope guard.
sources | xargs grep -nE '~T\w+\(\) *\{ *[^}]*(= *(true|false)|--|\+\+|End\w*\(\)|[Rr]estore\w*\(\)) *; *\}' \
    | rule "one scope guard: use qScopeGuard (README, Conventions)"

# One case-insensitive line search: IndexOfLine (platform/FileUtils).
sources | grep -v '^src/platform/FileUtils.cpp$' \
    | xargs grep -nE '[Ll]ines\w*\[\w+\](\.trimmed\(\))?\.compare\([^;]*Qt::CaseInsensitive' \
    | rule "one case-insensitive line search: use IndexOfLine (README, Conventions)"

# One reader of Boolean texts: ParseBool (platform/BoolText).
sources | grep -vE '^src/platform/BoolText\.(h|cpp)$' \
    | xargs grep -nE '(bool|std::optional<bool>)>? +ParseBool\w*\(' \
    | rule "one ParseBool: use platform/BoolText (README, Conventions)"

# Names of the format that begin with an underscore live in a namespace or an enum class, never at global scope:
# no unscoped enum outside a namespace lists one, and no global declaration names one.
sources | xargs awk '
    FNR == 1 { ns = 0; inEnum = 0; inRaw = 0 }
    inRaw { if ($0 ~ /\)[A-Za-z]*"/) inRaw = 0; next }
    /R"[A-Za-z]*\(/ && !/R"[A-Za-z]*\(.*\)[A-Za-z]*"/ { inRaw = 1; next }
    /^namespace[^;]*\{/ { ++ns }
    ns > 0 && /^\}[ \t]*(\/\/.*)?$/ { --ns; next }
    ns == 0 && /^(typedef +)?enum +[A-Za-z_]/ && !/^(typedef +)?enum +(class|struct)[ :{]/ { inEnum = 1 }
    inEnum && /(^|[^A-Za-z0-9_:])_[A-Za-z]+[A-Za-z0-9_]*/ { print FILENAME ":" FNR ": " $0 }
    inEnum && /\}/ { inEnum = 0; next }
    ns == 0 && !inEnum && /^[A-Za-z].*[ *&]_[a-z]+[A-Z][A-Za-z0-9_]* *(=|;|\[)/ { print FILENAME ":" FNR ": " $0 }
' | rule "names beginning with an underscore live in a namespace or an enum class (README, Conventions)"

if [ "$failed" -ne 0 ]; then
    echo "Style check failed."
    exit 1
fi
echo "Style check passed."
