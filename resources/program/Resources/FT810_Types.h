#ifndef FT810_TYPES_H
#define FT810_TYPES_H

/* The record types of the FT810 controller library that Lumidesk's generated code names: the controller
   configuration records, in the order of the elements the generator writes, and the bitmap, rectangle and
   point records of the draw routines. */

typedef struct tagFT810Display {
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
} TFT810Display;

typedef struct tagFT810Touch {
  unsigned char TouchMode;
  unsigned char TouchADCMode;
  unsigned int  TouchCharge;
  unsigned char TouchSettle;
  unsigned char TouchOversample;
  unsigned int  TouchRZThreshold;
} TFT810Touch;

typedef struct tagFT810TouchTransform {
  long TransformA;
  long TransformB;
  long TransformC;
  long TransformD;
  long TransformE;
  long TransformF;
} TFT810TouchTransform;

typedef struct tagFT810GPIO {
  unsigned int  GPIODIR;
  unsigned int  GPIO;
} TFT810GPIO;

typedef struct tagFT810PWM {
  unsigned int  Freq;
  unsigned char Duty;
} TFT810PWM;

typedef struct tagFT810Interrupt {
  unsigned char Flags;
  unsigned char Enable;
  unsigned char Mask;
} TFT810Interrupt;

typedef struct tagFT810SoundTone {
  unsigned char Effect;
  unsigned char Pitch;
} TFT810SoundTone;

typedef struct tagFT810Sound {
  unsigned char   Volume;
  TFT810SoundTone Tone;
  unsigned char   Play;
} TFT810Sound;

typedef struct tagFT810Audio {
  unsigned char Volume;
  unsigned long StartAddress;
  unsigned long Length;
  unsigned long ReadPtr;
  unsigned int  Frequency;
  unsigned char Format;
  unsigned char Loop;
  unsigned char Play;
} TFT810Audio;

typedef struct tagFT810BmpLayout {
  unsigned int LineStride;
  unsigned int Height;
} TFT810BmpLayout;

typedef struct tagFT810BmpSize {
  unsigned int Width;
  unsigned int Height;
} TFT810BmpSize;

typedef struct tagFT810BmpConfig {
  TFT810BmpLayout Layout;
  TFT810BmpSize   Size;
} TFT810BmpConfig;

typedef struct tagFT810Rect {
  int Left;
  int Top;
  int Width;
  int Height;
} TFT810Rect;

typedef struct tagFT810Point {
  int X;
  int Y;
} TFT810Point;

#endif
