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

# Readers and writers of files report failure as false plus an error text and never show a dialog: no function
# that returns bool and takes an error text calls the dialogs itself.
sources | grep '\.cpp$' | xargs awk '
    FNR == 1 { sig = ""; inSig = 0; inFn = 0 }
    inFn && /^\}/ { inFn = 0; next }
    inFn && /(dmDialogs|Dialogs)\(\)\.|ShowMessage|ShowTaskDialog|QMessageBox/ { print FILENAME ":" FNR ": " $0; next }
    /^(static +)?bool +[A-Za-z_:]+\(/ { sig = $0; inSig = 1; }
    inSig && !/^(static +)?bool +[A-Za-z_:]+\(/ { sig = sig " " $0 }
    inSig && /;[ \t]*$/ { inSig = 0; next }
    inSig && /\{[ \t]*$|^\{/ { inSig = 0; if (sig ~ /QString *[*&] *[A-Za-z]*[Ee]rror([^A-Za-z0-9_]|$)/) inFn = 1 }
' | rule "a reader or writer reports false plus an error text and shows no dialog (README, Conventions)"

# The project owns its settings store: no global or static project settings store or generation context, and no
# accessor of one at global scope.
sources | xargs grep -nE '^(static +|inline +|extern +)*(const +)?(TProjectSettings|TGenerationContext) *[&*]? *\w+ *(\( *\)|;|=|\{)|static +(TProjectSettings|TGenerationContext)\b|static +std::unique_ptr<(TProjectSettings|TGenerationContext)>' \
    | rule "no process-wide project settings store: the project owns it (README, Conventions)"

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

# An interface lives with the layer that implements it or the lowest layer that uses it: no folder above the one
# that declares an interface could be included by every folder that uses or implements it (layers as in
# cmake/CheckLayers.cmake; a ui/ folder counts as its folder).
declare -A below
while read -r name rest; do
    list=""
    for w in $rest; do
        if [[ $w =~ ^\$\{LAYER_([a-z_]+)\}$ ]]; then list+=" ${below[${BASH_REMATCH[1]}]}"; else list+=" $w"; fi
    done
    below[$name]="$list "
done < <(sed -nE 's/^set\(LAYER_([a-z_]+) +(.*)\)$/\1 \2/p' cmake/CheckLayers.cmake)
folderOf() { local f=${1#src/}; echo "${f%%/*}"; }
sources | xargs grep -nE '^class I[A-Z]\w*( *:[^{;]*)? *\{' | while IFS=: read -r file line text; do
    name=$(sed -E 's/^class (I[A-Z][A-Za-z0-9_]*).*/\1/' <<<"$text")
    home=$(folderOf "$file")
    users=$( { sources | xargs grep -lw "$name"; sources | xargs grep -lF "#include \"${file#src/}\""; } \
             | grep -vxF "$file" | while read -r u; do folderOf "$u"; done | sort -u)
    [ -n "$users" ] || continue
    for higher in "${!below[@]}"; do
        [ "$higher" != "$home" ] && [[ ${below[$higher]} == *" $home "* ]] || continue
        fits=1
        for u in $users; do [[ ${below[$u]} == *" $higher "* ]] || { fits=0; break; }; done
        if [ "$fits" = 1 ]; then
            echo "$file:$line: $name sits below every folder that uses it ($(echo $users))"
            break
        fi
    done
done | rule "an interface lives with the layer that implements it or the lowest layer that uses it (README, Conventions)"

if [ "$failed" -ne 0 ]; then
    echo "Style check failed."
    exit 1
fi
echo "Style check passed."
