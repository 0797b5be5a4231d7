#pragma once
// The field values of the generated objects: the constant record of an object kept in code memory (written
// after the head of its definition) and the run-time assignments of every other object (the body of
// InitializeObjects). One row table per kind and form; the layout, tokens and value rules are shared.
#include "platform/diagram/DiagramTypes.h"

#include <QString>

struct TClassicGen;
struct TControlSnapshot;
class TLineFile;

// The constant record of a constant object (buttons, boxes, circles, circle buttons, images, labels, lines);
// nothing for another kind. order is the object's Order on its screen.
void WriteConstObjectInit(TClassicGen& gen, TLineFile& out, const QString& screenName, const TControlSnapshot& control,
                          int order);
// The run-time assignments of an object of any generated kind, starting with an empty line.
void WriteRunTimeObjectInit(TClassicGen& gen, TLineFile& out, const QString& screenName,
                            const TControlSnapshot& control, int order);

// A colour as generated code writes it: "0x" and four upper-case hexadecimal digits of its RGB565 value.
QString Hex565(TColor colour);

// A member text padded to the language's width (17 in C, 21 in Pascal and Basic); a longer text unchanged.
QString PadMemberName(const TClassicGen& gen, const QString& member);

// The caption length of a caption object: the larger of its Max Length and its caption's length without
// line breaks; in Pascal and Basic at least 1.
int CaptionLength(const TClassicGen& gen, const TControlSnapshot& control);
// The caption's text without its CR LF pairs.
QString CaptionText(const TControlSnapshot& control);
