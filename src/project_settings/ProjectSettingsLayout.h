#pragma once
// The geometry of the project settings pages as plain arithmetic over the controls' sizes: the window
// measures its controls, asks these functions and places the controls where they say.

struct TRectI {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const TRectI&) const = default;
};

// A board's connection edits: Plain non-direction edits (column one) and Direction edits (column two).
struct TBoardConnInput {
    int GroupWidth = 0, GroupHeight = 0;
    int LabelHeight = 0;   // the explanation label
    int EditHeight = 0;    // the first shown edit
    int PlainCount = 0;    // non-direction lines shown
    int W1 = 0, W2 = 0;    // largest label width + edit width per column
};
struct TBoardConnLayout {
    bool LabelShown = false;
    int LabelTop = 0;
    int EditsTop = 0;      // top of edit 0 of each column
    int Step = 0;          // edit j of a column lies at EditsTop + j * Step
    int PlainRight = 0;    // right edge of the non-direction column
    int DirectionRight = 0;
};
TBoardConnLayout BoardConnectionLayout(const TBoardConnInput& in);

// The 28 edits of the "Custom" board: w the largest label width + edit width, h the largest edit height.
struct TCustomConnLayout {
    int Top = 0;           // a
    int Gap = 0;           // g
    int PlainRight = 0;    // edits 0..13
    int DirectionRight = 0; // edits 14..27
    int Step = 0;
    int EditTop(int n) const { return Top + (n % 14) * Step; }
};
TCustomConnLayout CustomConnectionLayout(int groupWidth, int groupHeight, int w, int h);

// The neighbours an enlarged memo spans, by the memo's enlargement kind (0 resources, 1 A/D code, 2 MCU
// code, 3 the "Set Active" memos).
struct TMemoNeighbours {
    TRectI MediaCB, InitCodeMEMO, ReadCodeMEMO;     // kind 0
    TRectI READ_X_CH_NO, ADC_THRESHOLD;             // kind 1
    TRectI SelectMcuLabel, DeviceClock;             // kind 2 ("Select your microcontroller ...", deviceClock)
    TRectI SetIndexLabel, SetActiveGroup;           // kinds 2 and 3 ("Set Index Code:", "Set Active Routines")
};
TRectI EnlargedMemoBounds(int kind, const TRectI& memo, const TMemoNeighbours& n);

// The groups of the FT800-family touch page: the resistive A/D group (FT800, FT810) or the capacitive group
// (FT801, FT811), with the calibration group below it.
struct TFt800TouchTops {
    bool Resistive = true;
    int GroupTop = 0;       // the A/D group's or the capacitive group's top
    int CalibrationTop = 0;
};
TFt800TouchTops Ft800TouchGroupTops(bool resistive);
