#ifndef FT800_TYPES_H
#define FT800_TYPES_H

/* The record types of the FT800 controller library that Lumidesk's generated code names: the controller
   configuration records, in the order of the elements the generator writes, and the bitmap, rectangle and
   point records of the draw routines. */

typedef struct tagFT800Display {
  unsigned long Frequency;
  unsigned char OutRenderMode;
  unsigned char RenderReadScanLine;
  unsigned char RenderWriteTrigger;
  unsigned int  hCycle;
  unsigned int  hOffset;
  unsigned int  hSize;
  unsigned int  hSync0;
  unsigned int  hSync1;
  unsigned int  vCycle;
  unsigned int  vOffset;
  unsigned int  vSize;
  unsigned int  vSync0;
  unsigned int  vSync1;
  unsigned char Rotate180;
  unsigned int  OutBits;
  unsigned char OutDither;
  unsigned int  OutSwizzle;
  unsigned char OutCSpread;
  unsigned char PClockPolarity;
  unsigned char PClock;
} TFT800Display;

typedef struct tagFT800Touch {
  unsigned char TouchMode;
  unsigned char TouchADCMode;
  unsigned int  TouchCharge;
  unsigned char TouchSettle;
  unsigned char TouchOversample;
  unsigned int  TouchRZThreshold;
} TFT800Touch;

typedef struct tagFT800TouchTransform {
  long TransformA;
  long TransformB;
  long TransformC;
  long TransformD;
  long TransformE;
  long TransformF;
} TFT800TouchTransform;

typedef struct tagFT800GPIO {
  unsigned char GPIODIR;
  unsigned char GPIO;
} TFT800GPIO;

typedef struct tagFT800PWM {
  unsigned int  Freq;
  unsigned char Duty;
} TFT800PWM;

typedef struct tagFT800Interrupt {
  unsigned char Flags;
  unsigned char Enable;
  unsigned char Mask;
} TFT800Interrupt;

typedef struct tagFT800SoundTone {
  unsigned char Effect;
  unsigned char Pitch;
} TFT800SoundTone;

typedef struct tagFT800Sound {
  unsigned char   Volume;
  TFT800SoundTone Tone;
  unsigned char   Play;
} TFT800Sound;

typedef struct tagFT800Audio {
  unsigned char Volume;
  unsigned long StartAddress;
  unsigned long Length;
  unsigned long ReadPtr;
  unsigned int  Frequency;
  unsigned char Format;
  unsigned char Loop;
  unsigned char Play;
} TFT800Audio;

typedef struct tagFT800BmpLayout {
  unsigned int LineStride;
  unsigned int Height;
} TFT800BmpLayout;

typedef struct tagFT800BmpSize {
  unsigned int Width;
  unsigned int Height;
} TFT800BmpSize;

typedef struct tagFT800BmpConfig {
  TFT800BmpLayout Layout;
  TFT800BmpSize   Size;
} TFT800BmpConfig;

typedef struct tagFT800Rect {
  int Left;
  int Top;
  int Width;
  int Height;
} TFT800Rect;

typedef struct tagFT800Point {
  int X;
  int Y;
} TFT800Point;

#endif
