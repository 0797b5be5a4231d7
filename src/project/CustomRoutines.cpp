// The default custom display routines of the board kinds, in the three target languages.
#include "project/ProjectUpgrader.h"

#include "project_settings/ProjectSettings.h"

namespace {

// The values serve as indexes into the lists and memos arrays of FillCustomRoutines: bkAuxiliary
// is 0 and bkWriteData is 3. A changed order here must be made in both arrays too, or code lands
// in the wrong block.
enum TBlock { bkAuxiliary, bkSetIndex, bkWriteCommand, bkWriteData };

// One block of a kind: the lines of each language, joined by "\n".
struct TRoutineRow {
    // The board kind the row belongs to, 1 to 4 in this table. Kind 11 has no rows of its own, as
    // it borrows those of kind 1.
    int Kind;
    // A kind need not have a row for each block; a block without one keeps the skeleton it was
    // given first.
    TBlock Block;
    // Goes to language 1. The text has no line break at its end, since the split would turn that
    // into an empty last line.
    const char* C;
    // Goes to language 2.
    const char* Pascal;
    // Goes to language 3.
    const char* Basic;
};

// Kind 0 is the code memos' defaults (below); kinds 1 and 3 keep kind 0's auxiliary block; kind 11 is kind 1 on
// LATD.
const TRoutineRow Rows[] = {
    {1, bkSetIndex,
     "// set index\nvoid Set_Index(unsigned short index) {\n  TFT_RS = 0;\n  Lo(LATA) = index;\n  TFT_WR = 0;\n"
     "  TFT_WR = 1;\n}",
     "// set index\nprocedure Set_Index(index : byte);\n  begin\n    TFT_RS := 0;\n    Lo(LATA) := index;\n"
     "    TFT_WR := 0;\n    TFT_WR := 1;\n  end;",
     "' set index\nsub procedure Set_Index(dim index as byte)\n  TFT_RS = 0\n  Lo(LATA) = index\n  TFT_WR = 0\n"
     "  TFT_WR = 1\nend sub"},
    {1, bkWriteCommand,
     "// write command\nvoid Write_Command(unsigned short cmd) {\n  TFT_RS = 1;\n  Lo(LATA) = cmd;\n  TFT_WR = 0;\n"
     "  TFT_WR = 1;\n}",
     "// write command\nprocedure Write_Command(cmd : byte);\n  begin\n    TFT_RS := 1;\n    Lo(LATA) := cmd;\n"
     "    TFT_WR := 0;\n    TFT_WR := 1;\n  end;",
     "' write command\nsub procedure Write_Command(dim cmd as byte)\n  TFT_RS = 1\n  Lo(LATA) = cmd\n  TFT_WR = 0\n"
     "  TFT_WR = 1\nend sub"},
    {1, bkWriteData,
     "// write data\nvoid Write_Data(unsigned int _data) {\n  TFT_RS = 1;\n  Lo(LATE) = Hi(_data);\n"
     "  Lo(LATA) = Lo(_data);\n  TFT_WR = 0;\n  TFT_WR = 1;\n}",
     "// write data\nprocedure Write_Data(_data : word);\n  begin\n    TFT_RS := 1;\n    Lo(LATE) := Hi(_data);\n"
     "    Lo(LATA) := Lo(_data);\n    TFT_WR := 0;\n    TFT_WR := 1;\n  end;",
     "sub procedure Write_Data(dim _data as word)\n  TFT_RS = 1\n  Lo(LATE) = Hi(_data)\n  Lo(LATA) = Lo(_data)\n"
     "  TFT_WR = 0\n  TFT_WR = 1\nend sub"},
    {2, bkAuxiliary, "void PMPWaitBusy() {\n  while(PMMODEbits.BUSY);\n}",
     "procedure PMPWaitBusy();\n  begin\n    while(PMMODE.BUSY = 1) do\n      ;\n  end;",
     "sub procedure PMPWaitBusy()\n  while(PMMODE.BUSY = 1)\n    nop\n  wend\nend sub"},
    {2, bkSetIndex, "void Set_Index(unsigned short index) {\n  TFT_RS = 0;\n  PMDIN = index;\n  PMPWaitBusy();\n}",
     "procedure Set_Index(index : byte);\n  begin\n    TFT_RS := 0;\n    PMDIN := index;\n    PMPWaitBusy();\n  end;",
     "sub procedure Set_Index(dim index as byte)\n  TFT_RS = 0\n  PMDIN = index\n  PMPWaitBusy()\nend sub"},
    {2, bkWriteCommand, "void Write_Command( unsigned short cmd ) {\n  TFT_RS = 1;\n  PMDIN = cmd;\n  PMPWaitBusy();\n}",
     "procedure Write_Command(cmd : byte);\n  begin\n    TFT_RS := 1;\n    PMDIN := cmd;\n    PMPWaitBusy();\n  end;",
     "sub procedure Write_Command(dim cmd as byte)\n  TFT_RS = 1\n  PMDIN = cmd\n  PMPWaitBusy()\nend sub"},
    {2, bkWriteData, "void Write_Data(unsigned int _data) {\n  TFT_RS = 1;\n  PMDIN = _data;\n  PMPWaitBusy();\n}",
     "procedure Write_Data(_data : word) ;\n  begin\n    TFT_RS := 1;\n    PMDIN := _data;\n    PMPWaitBusy();\n  end;",
     "sub procedure Write_Data(dim _data as word)\n  TFT_RS = 1\n  PMDIN = _data\n  PMPWaitBusy()\nend sub"},
    {3, bkSetIndex,
     "void Set_Index(unsigned short index) {\n  TFT_RS = 0;\n  TFT_DataPort = index;\n  TFT_WR = 0;\n  asm nop;\n"
     "  TFT_WR = 1;\n}",
     "procedure Set_Index(index : byte);\n  begin\n    TFT_RS := 0;\n    TFT_DataPort := index;\n    TFT_WR := 0;\n"
     "    asm nop end;\n    TFT_WR := 1;\n  end;",
     "sub procedure Set_Index(dim index as byte)\n  TFT_RS = 0\n  TFT_DataPort = index\n  TFT_WR = 0\n"
     "  asm nop end asm\n  TFT_WR = 1\nend sub"},
    {3, bkWriteCommand,
     "void Write_Command( unsigned short cmd ) {\n  TFT_RS = 1;\n  TFT_DataPort = cmd;\n  TFT_WR = 0;\n  asm nop;\n"
     "  TFT_WR = 1;\n}",
     "procedure Write_Command(cmd : byte);\n  begin\n    TFT_RS := 1;\n    TFT_DataPort := cmd;\n    TFT_WR := 0;\n"
     "    asm nop end;\n    TFT_WR := 1;\n  end;",
     "sub procedure Write_Command(dim cmd as byte)\n  TFT_RS = 1\n  TFT_DataPort = cmd\n  TFT_WR = 0\n"
     "  asm nop end asm\n  TFT_WR = 1\nend sub"},
    {3, bkWriteData,
     "void Write_Data(unsigned int _data) {\n  TFT_RS = 1;\n  TFT_DataPort = _data;\n  TFT_WR = 0;\n  asm nop;\n"
     "  TFT_WR = 1;\n}",
     "procedure Write_Data(_data : word);\n  begin\n    TFT_RS := 1;\n    TFT_DataPort := _data;\n    TFT_WR := 0;\n"
     "    asm nop end;\n    TFT_WR := 1;\n  end;",
     "sub procedure Write_Data(dim _data as word)\n  TFT_RS = 1\n  TFT_DataPort = _data\n  TFT_WR = 0\n"
     "  asm nop end asm\n  TFT_WR = 1\nend sub"},
    {4, bkAuxiliary,
     "void Write_to_Data_Lines(unsigned char _hi, unsigned char _lo) {\n  unsigned int temp;\n  temp = GPIOE_ODR;\n"
     "  temp &= 0x00FF;\n  GPIOE_ODR = temp | (_hi << 8);\n  temp = GPIOG_ODR;\n  temp &= 0xFF00;\n"
     "  GPIOG_ODR = temp | _lo;\n}",
     "procedure Write_to_Data_Lines(_hi, _lo : byte);\nvar temp : word;\nbegin\n  temp := GPIOE_ODR;\n"
     "  temp := temp and 0x00FF;\n  GPIOE_ODR := temp or (_hi shl 8);\n  temp := GPIOG_ODR;\n"
     "  temp := temp and 0xFF00;\n  GPIOG_ODR := temp or _lo;\nend;",
     "sub procedure Write_to_Data_Lines(dim _hi, _lo as byte)\ndim temp as word\n  temp = GPIOE_ODR\n"
     "  temp = temp and 0x00FF\n  GPIOE_ODR = temp or (_hi << 8)\n  temp = GPIOG_ODR\n  temp = temp and 0xFF00\n"
     "  GPIOG_ODR = temp or _lo\nend sub"},
    {4, bkSetIndex,
     "void Set_Index(unsigned short index) {\n  TFT_RS = 0;\n  Write_to_Data_Lines(0, index);\n  TFT_WR = 0;\n"
     "  asm nop;\n  TFT_WR = 1;\n}",
     "procedure Set_Index(index : byte);\nbegin\n  TFT_RS := 0;\n  Write_to_Data_Lines(0, index);\n  TFT_WR := 0;\n"
     "  asm nop end;\n  TFT_WR := 1;\nend;",
     "sub procedure Set_Index(dim index as byte)\n  TFT_RS = 0\n  Write_to_Data_Lines(0, index)\n  TFT_WR = 0\n"
     "  asm nop end asm\n  TFT_WR = 1\nend sub"},
    {4, bkWriteCommand,
     "void Write_Command(unsigned short cmd) {\n  TFT_RS = 1;\n  Write_to_Data_Lines(0, cmd);\n  TFT_WR = 0;\n"
     "  asm nop;\n  TFT_WR = 1;\n}",
     "procedure Write_Command(cmd : byte);\nbegin\n  TFT_RS := 1;\n  Write_to_Data_Lines(0, cmd);\n  TFT_WR := 0;\n"
     "  asm nop end;\n  TFT_WR := 1;\nend;",
     "sub procedure Write_Command(dim cmd as byte)\n  TFT_RS = 1\n  Write_to_Data_Lines(0, cmd)\n  TFT_WR = 0\n"
     "  asm nop end asm\n  TFT_WR = 1\nend sub"},
    {4, bkWriteData,
     "void Write_Data(unsigned int _data) {\n  TFT_RS = 1;\n  Write_to_Data_Lines(Hi(_data), Lo(_data));\n"
     "  TFT_WR = 0;\n  asm nop;\n  TFT_WR = 1;\n}",
     "procedure Write_Data(_data : word);\nbegin\n  TFT_RS := 1;\n  Write_to_Data_Lines(Hi(_data), Lo(_data));\n"
     "  TFT_WR := 0;\n  asm nop end;\n  TFT_WR := 1;\nend;",
     "sub procedure Write_Data(dim _data as word)\n  TFT_RS = 1\n  Write_to_Data_Lines(Hi(_data), Lo(_data))\n"
     "  TFT_WR = 0\n  asm nop end asm\n  TFT_WR = 1\nend sub"},
};

// Replaces the lines of one language and leaves the list switched to that language. Whoever calls
// it must select the wanted language again when done.
void SetLines(TCodeList& list, uint8_t language, const QStringList& lines)
{
    // The language must be chosen before the lines are set, as SetCurrentLines takes no language
    // and works on the current one.
    list.SetLanguage(language);
    list.SetCurrentLines(lines);
}

// Overwrites all three languages of a block, so nothing of the skeleton stays in it. The list is
// left on language 3.
void SetRow(TCodeList& list, const TRoutineRow& row)
{
    // Each byte is read as one Latin-1 character, so the table's texts must keep to that set.
    // "void PMPWaitBusy() {\n  while(PMMODEbits.BUSY);\n}" gives three lines.
    SetLines(list, 1, QString::fromLatin1(row.C).split(u'\n'));
    SetLines(list, 2, QString::fromLatin1(row.Pascal).split(u'\n'));
    SetLines(list, 3, QString::fromLatin1(row.Basic).split(u'\n'));
}

} // namespace

// Builds the four blocks in layers: skeletons for every block and language, then the table's rows
// for the kind over them, then the port change of kind 11. The order matters, because a later
// layer replaces or edits what an earlier one left. language only selects which language the
// returned lists are switched to; all three are filled whatever it is.
TCustomRoutines FillCustomRoutines(int kind, uint8_t language)
{
    TCustomRoutines r;
    // In the order of TBlock, so that lists[row.Block] is the block a row is meant for. The
    // pointers lead into r and are used only within this function.
    TCodeList* lists[] = {&r.Auxiliary, &r.SetIndex, &r.WriteCommand, &r.WriteData};
    // Kind 0: empty skeletons, the code memos' defaults.
    const char* const memos[] = {"AdditionalCode_Memo", "SetIndex_Memo", "WriteCommand_Memo", "WriteData_Memo"};
    // Fills 4 blocks in 3 languages, 12 texts in all. It runs for every kind, since blocks without
    // a row, such as the auxiliary block of kinds 1 and 3, are not set again later.
    for (int b = 0; b < 4; ++b)
        for (uint8_t l = 1; l <= 3; ++l)
            SetLines(*lists[b], l, TProjectSettings::DefaultCode(QLatin1String(memos[b]), l, 0));
    // The auxiliary skeleton's Basic comment has no blank after the quote.
    SetLines(r.Auxiliary, 3,
             {QStringLiteral("sub procedure Auxiliary_Code()"), QStringLiteral("  'Place your code here"),
              QStringLiteral("end sub")});
    // Kind 11 reads the rows of kind 1 here; the test of kind further down still sees 11 and
    // changes the port.
    const int rowKind = kind == 11 ? 1 : kind;
    // A kind outside the table, such as 0 or 7, keeps the skeletons. No row would match it anyway,
    // so the range only spares the search; a row of a new kind does need the range widened.
    if (rowKind >= 1 && rowKind <= 4) {
        for (const TRoutineRow& row : Rows)
            if (row.Kind == rowKind)
                SetRow(*lists[row.Block], row);
    }
    // Must come after the rows are set, or there would be no LATA to replace. "Lo(LATA) = index;"
    // becomes "Lo(LATD) = index;", while LATE, which takes the high byte in Write_Data, stays. The
    // three line lists are edited directly, so the current language plays no part.
    if (kind == 11)
        for (TCodeList* list : lists)
            for (QStringList* lines : {&list->CCode, &list->PascalCode, &list->BasicCode})
                for (QString& line : *lines)
                    line.replace(QLatin1String("LATA"), QLatin1String("LATD"));
    // Follows the kind asked for, not whether rows were found: kind 7 has only skeletons and still
    // gives true.
    r.CustomRoutines = kind != 0;
    // The calls above left each list on language 3, so the caller's choice has to be set last.
    for (TCodeList* list : lists)
        list->SetLanguage(language);
    return r;
}
