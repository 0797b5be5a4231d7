// The events-code file kept from the user-code editor and the main file written once.
#include "ClassicFixture.h"

#include "platform/TextCodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList GenerateWith(TClassicProject& p, const QStringList& editor, const QString& suffix)
{
    TProjectSnapshot snapshot = p.Snapshot();
    snapshot.UserCodeLines = [editor] { return editor; };
    p.Output = TOutputSet();
    GenerateClassic(snapshot, p.Settings, p.Context, p.Output, p.Report, &p.Quirks);
    return p.Lines(suffix);
}

} // namespace

TEST(ClassicEventsCode, UserCodeAndHandlersComeBackUnchanged)
{
    const QStringList editor{"#include \"Demo_objects.h\"",
                             "#include \"Demo_resources.h\"",
                             "",
                             "//--------------------- User code ---------------------//",
                             "int counter;",
                             "//----------------- End of User code ------------------//",
                             "",
                             "// Event Handlers",
                             "void GoBack() {",
                             "  counter++;",
                             "}"};
    TClassicProject p(1);
    p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrButton", QStringLiteral("Button1"));
    p.Project.EventHandlerNames = QStringList{"GoBack"};
    const QStringList first = GenerateWith(p, editor, QStringLiteral("_events_code.c"));
    EXPECT_EQ(first, editor);
    EXPECT_EQ(GenerateWith(p, first, QStringLiteral("_events_code.c")), first);
}

TEST(ClassicEventsCode, PascalFileWithStubsAfterALanguageChange)
{
    TClassicProject p(2);
    p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrButton", QStringLiteral("Button1"));
    p.Project.EventHandlerNames = QStringList{"GoBack"};
    p.Context.EventsFileExisted = false;
    p.Context.PreviousLanguage = 1;
    p.Context.GenerationCount = 1;
    const QStringList lines = GenerateWith(p, {"// Event Handlers", "void GoBack() {", "}"}, QStringLiteral("_events_code.kpas"));
    EXPECT_EQ(lines, (QStringList{"unit Demo_events_code;", "", "uses Demo_objects, Demo_resources, Demo_driver;", "",
                                  "procedure GoBack();", "//--------------------- Externals ---------------------//",
                                  "//----------------- End of Externals ------------------//", "",
                                  "//-------------- User code declarations ---------------//",
                                  "//-------------- End of User code declarations --------//", "", "implementation", "",
                                  "//--------------------- User code ---------------------//", "",
                                  "//----------------- End of User code ------------------//", "", "// Event Handlers",
                                  "procedure GoBack();", "  begin", "", "  end;", "", "end."}));

    // Copied handlers that lost the final "end." get one; an editor without the handlers marker keeps what
    // follows the user code.
    p.Context.EventsFileExisted = true;
    const QStringList kept = GenerateWith(p, {"//----------------- End of User code ------------------//", "procedure GoBack();",
                                              "  begin", "  end;"},
                                          QStringLiteral("_events_code.kpas"));
    EXPECT_EQ(kept.mid(kept.indexOf(QStringLiteral("// Event Handlers"))),
              (QStringList{"// Event Handlers", "procedure GoBack();", "  begin", "  end;", "end."}));
}

TEST(ClassicMainFile, NewFileInTheThreeDialects)
{
    TClassicProject c(1);
    c.Settings.DeviceCB.SetText(QStringLiteral("P18F87J50"));
    c.Settings.deviceClock.SetText(QStringLiteral("48000000"));
    c.Context.GenerationDate = QStringLiteral("17.12.2026");
    c.Screen(QStringLiteral("Screen1"));
    const QStringList lines = GenerateWith(c, {}, QStringLiteral("_main.c"));
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"/*", " * Project name:", "     Demo.lmdk"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("     MCU:             P18F87J50")));
    EXPECT_TRUE(lines.contains(QStringLiteral("     Oscillator:      48000000 Hz")));
    EXPECT_EQ(lines.mid(lines.indexOf(QStringLiteral(" */"))),
              (QStringList{" */", "", "#include \"Demo_objects.h\"", "", "void main() {", "", "  Start_TP();", "",
                           "  while (1) {", "    Check_TP();", "  }", "}"}));

    TClassicProject b(3);
    b.Settings.Field(QStringLiteral("EnableTPCheckBox")).SetChecked(false);
    b.Screen(QStringLiteral("Screen1"));
    const QStringList basic = GenerateWith(b, {}, QStringLiteral("_main.kbas"));
    EXPECT_EQ(basic.first(), QStringLiteral("' *"));
    EXPECT_EQ(basic.at(1), QStringLiteral("' * Project name:"));
    EXPECT_EQ(basic.mid(basic.size() - 4), (QStringList{"    while TRUE", "      'Check_TP()", "    wend", "  end."}));

    TClassicProject pas(2);
    pas.Screen(QStringLiteral("Screen1"));
    const QStringList pascal = GenerateWith(pas, {}, QStringLiteral("_main.kpas"));
    EXPECT_EQ(pascal.mid(pascal.size() - 4), (QStringList{"       begin", "        Check_TP();", "       end;", "  end."}));
}

// An existing main file keeps the user's text; only the touch line follows the touch option, and a file
// without one is left alone.
TEST(ClassicMainFile, ExistingFileOnlyGetsItsTouchLineToggled)
{
    QTemporaryDir dir;
    TClassicProject p(1);
    p.Context.OutputFolder = dir.path() + u'/';
    p.Screen(QStringLiteral("Screen1"));
    p.Settings.Field(QStringLiteral("EnableTPCheckBox")).SetChecked(false);
    const QString path = dir.filePath(QStringLiteral("Demo_main.c"));
    ASSERT_TRUE(WriteTextFileLines(path, {"void main() {", "  Start_TP();", "  mine();", "  while (1) {", "  Check_TP();", "  }", "}"}));
    EXPECT_EQ(GenerateWith(p, {}, QStringLiteral("_main.c")),
              (QStringList{"void main() {", "  Start_TP();", "  mine();", "  while (1) {", "    //Check_TP();", "  }", "}"}));
    ASSERT_TRUE(WriteTextFileLines(path, {"void main() {", "  Start_TP();", "}"}));
    GenerateWith(p, {}, QStringLiteral("_main.c"));
    EXPECT_FALSE(p.Output.Contains(path));
}
