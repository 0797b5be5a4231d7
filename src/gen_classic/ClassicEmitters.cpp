#include "gen_classic/ClassicEmitters.h"

#include "gen_classic/DrawRoutines.h"
#include "gen_classic/DrawScreen.h"

const TClassicEmitters& ClassicEmitters()
{
    // Each routine's unit puts its emitter here as it is written.
    static const TClassicEmitters emitters = [] {
        TClassicEmitters e;
        e.DrawRoutine = WriteDrawRoutine;
        e.SetCurrentScreen = WriteSetCurrentScreen;
        e.DrawScreen = WriteDrawScreen;
        return e;
    }();
    return emitters;
}
