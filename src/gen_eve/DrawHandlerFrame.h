#pragma once
// What the draw-handler writers share: the frame every ordinary handler has (signature, locals, the visibility
// test around the body) and the body's statements with an empty line between two of them.
#include "gen_eve/DrawingStatements.h"
#include "gen_eve/EveDialect.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

class TCodeGeneratorAbstract;
class TLineFile;

namespace eve_handlers {

bool Among(int kind, std::initializer_list<int> kinds);

// The statements of a body, an empty line between two of them.
void Statements(TLineFile& file, const std::vector<std::function<void()>>& statements);

// The Basic signature's texts around "A as TPtr": "( dim " or "(dim " before, ")" or ") " after.
struct TBasicSignature {
    bool BlankAfterParen;
    bool BlankAtEnd;
};

// The handler of `kind`: an empty line, the signature, the locals (then an indent-only line; the image an empty
// line), the visibility test and `body` inside it, the closing lines. Leaves the indent level at 0.
void Frame(TCodeGeneratorAbstract& gen, TLineFile& file, int kind, bool image, const QStringList& locals,
           const std::function<void(TEveStatements&, const QString&)>& body, TBasicSignature basic = {true, false});

// The lines `write` gives at the indent level `level`, for a block of a routine's text; leaves the indent level at 0.
QStringList StatementLines(TCodeGeneratorAbstract& gen, const QString& path, int level,
                           const std::function<void(TEveStatements&)>& write);

// The handler's "drawOptions" local in the language.
QString DrawOptionsLocal(const TEveDialect& d);

// The handlers of the check box, the radio button and the progress bar drawn with primitives; false for any
// other kind.
bool EmitPrimitiveWidgetHandler(TCodeGeneratorAbstract& gen, TLineFile& file, int kind);
// The handlers of the scroll bar, toggle, slider, spinner, screen saver and sketch; false for any other kind.
bool EmitAnimatedWidgetHandler(TCodeGeneratorAbstract& gen, TLineFile& file, int kind);

} // namespace eve_handlers
