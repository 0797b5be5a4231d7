#pragma once
// The routines that bring the hardware up: the copies of the code the user keeps in the project settings (MCU
// initialisation, external memory, A/D set-up, custom display access), InitializeTouchPanel with the
// configuration and calibration routines before and after it, and Start_TP, the generated program's entry.
struct TClassicGen;
class TLineFile;

void WriteExtMemInterface(TClassicGen& gen, TLineFile& out);
void WriteExtMemReadCode(TClassicGen& gen, TLineFile& out);
void WriteExtMemInitCode(TClassicGen& gen, TLineFile& out);
void WriteTouchAdcCode(TClassicGen& gen, TLineFile& out);
void WriteInitMcuCode(TClassicGen& gen, TLineFile& out);
void WriteCustomControllerCode(TClassicGen& gen, TLineFile& out);
// Pascal and Basic: the routine group at the head of the implementation part, ending with InitializeTouchPanel
// and Calibrate. Nothing in C (the connections write it there).
void WriteInitializeTouchPanel(TClassicGen& gen, TLineFile& out);
// C: the same group inside the connections, after the global variables.
void WriteInitializeTouchPanelC(TClassicGen& gen, TLineFile& out);
void WriteStartTP(TClassicGen& gen, TLineFile& out);
