#pragma once
// The object initialisers of the EVE generator: the aligned line collector shared by the initialisers, screen
// initialisers, event descriptors and the default configuration, the field lines of one object in the constant
// (positional) and run-time (assignment) forms, and the event descriptors.
#include <QString>

class TCodeGeneratorAbstract;
class TLineFile;
struct TControlSnapshot;

// Adds one line for field and value to the generator's collector (FInitInfo): nothing while collecting is off
// or the width is negative, an empty line for an empty field and value, else the line of the collector's form.
void AddInitElementLine(TCodeGeneratorAbstract& gen, const QString& field, const QString& value);

// Writes the field lines of one object: constant form (the inside of its definition) or run-time form (the
// assignments of InitObjects). screenName is the owning screen's name; the order is the control's Order.
void EmitObjectFieldLines(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& screenName,
                          const TControlSnapshot& control, bool isConst);

// Writes the field lines of the event descriptor named descriptor. Throws TGenerationError naming the descriptor
// when the tone or pitch is not a name of the controller's sound-effect or note lists.
void EmitEventDescriptor(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& descriptor,
                         const QString& handler, const QString& soundAction, const QString& tone,
                         const QString& pitch, int volume, bool isConst);

// The value texts of a descriptor's sound fields.
QString SoundActionValue(const QString& soundAction);
QString SoundEffectValue(const QString& tone, const QString& prefix);
QString SoundPitchValue(const QString& pitch, const QString& prefix);
