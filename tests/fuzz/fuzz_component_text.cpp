// Fuzzes the component text reader with a diagram that knows every component class.
#include "components/Palette.h"
#include "platform/TextCodec.h"
#include "platform/diagram/Diagram.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = DecodeWin1252(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (bool eve : {false, true}) {
        TFactoryContext context;
        context.IsEveProject = eve;
        TDiagram diagram;
        diagram.SetControlFactory(ComponentControlFactory(context));
        QString error;
        if (diagram.LoadFromText(text, &error)) {
            // What was read must write and read again.
            const QString again = diagram.SaveToText();
            TDiagram second;
            second.SetControlFactory(ComponentControlFactory(context));
            if (!second.LoadFromText(again, &error) || second.SaveToText() != again)
                __builtin_trap();
        }
    }
    return 0;
}
