#pragma once
// The emitted routines that load a screen's pictures and fonts into the controller's graphics RAM as the layout
// planned, and spread an address found at run time to every object sharing the picture or font.
class TCodeGeneratorAbstract;
class TLineFile;

// Whether the project has screen resources to load, and so the routine LoadCurrentScreenResToGRAM.
bool LoadsScreenResources(const TCodeGeneratorAbstract& gen);
void EmitLoadScreenResToGram(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitSetIdenticalFontSources(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitSetIdenticalImageSources(TCodeGeneratorAbstract& gen, TLineFile& file);
