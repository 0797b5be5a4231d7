#include "gen_classic/ClassicEmitters.h"

const TClassicEmitters& ClassicEmitters()
{
    // Each routine's unit puts its emitter here as it is written.
    static const TClassicEmitters emitters;
    return emitters;
}
