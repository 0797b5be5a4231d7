#include "gen_classic/ClassicEmitters.h"

#include "gen_classic/Declarations.h"
#include "gen_classic/InitializeObjects.h"
#include "gen_classic/LineFile.h"
#include "gen_classic/Resources.h"

namespace {

TClassicEmitters Table()
{
    TClassicEmitters e;
    // Fonts, images, declarations and object values.
    e.GenerateResources = GenerateResources;
    e.ScreensAndObjects = WriteScreensAndObjects;
    e.EventAndCaptionDeclarations = WriteEventAndCaptionDeclarations;
    e.EventExternals = [](TClassicGen& gen, TLineFile& out) { WriteEventExternals(gen, out, true); };
    e.ScreenIdsAndArrays = WriteScreenIdsAndArrays;
    e.InitializeObjects = WriteInitializeObjects;
    return e;
}

} // namespace

const TClassicEmitters& ClassicEmitters()
{
    // Each routine's unit puts its emitter here as it is written.
    static const TClassicEmitters emitters = Table();
    return emitters;
}
