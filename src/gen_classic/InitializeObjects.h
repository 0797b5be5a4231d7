#pragma once
// The generated routine InitializeObjects: the values of every screen that is not static, then the field
// values of every object that is not constant, screen by screen in control order.
#include <QString>

struct TClassicGen;
class TLineFile;

void WriteInitializeObjects(TClassicGen& gen, TLineFile& out);
// A screen member padded to 26 characters; a longer text unchanged.
QString PadScreenMember(const QString& member);
