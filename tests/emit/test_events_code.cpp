// The user's events code read as its dialect reads it: which routines it defines, where the lines outside the
// kept sections go, and the units the user added to the head.
#include <gtest/gtest.h>

#include "emit/DialectTokens.h"
#include "emit/EventsCode.h"

namespace {

QStringList Lines(const char* text)
{
    return QString::fromLatin1(text).split(u'\n');
}

QStringList Names(const std::vector<TRoutineHead>& heads)
{
    QStringList names;
    for (const TRoutineHead& h : heads)
        names << QStringLiteral("%1@%2").arg(h.Name).arg(h.Line);
    return names;
}

const TEventsCodeMarkers CMarkers{"//--------------------- User code ---------------------//",
                                  "//----------------- End of User code ------------------//",
                                  "//-------------- User code declarations ---------------//",
                                  "//-------------- End of User code declarations --------//",
                                  "//--------------------- Externals ---------------------//",
                                  "//----------------- End of Externals ------------------//",
                                  "// Event Handlers"};
const TEventsCodeMarkers BasicMarkers{"'--------------------- User code ---------------------'",
                                      "'----------------- End of User code ------------------'",
                                      "'-------------- User code declarations ---------------'",
                                      "'----------- End of User code declarations -----------'",
                                      "'--------------------- Externals ---------------------'",
                                      "'----------------- End of Externals ------------------'",
                                      "' Event Handlers"};

TEventsCodeRules Rules(TLanguage language)
{
    TEventsCodeRules rules;
    rules.Language = language;
    rules.Containment = true;
    rules.OpenSections = true;
    rules.Declarations = language != TLanguage::C;
    rules.ProjectName = QStringLiteral("Demo");
    return rules;
}

} // namespace

// Routine definitions, each as name@line of its head; what only looks like one is none.
TEST(EventsCode, RoutineHeadsAreFoundAsTheDialectReadsThem)
{
    struct TCase {
        TLanguage Language;
        const char* Text;
        QStringList Heads;
    };
    const TCase cases[] = {
        {TLanguage::C, "void A(void) // a\n{\n}\nvoid B() /* b */ {}", {"A@0", "B@3"}},
        {TLanguage::C, "void\nC(char x, int (*f)(int))\n\n{ if (x) { } }\nvoid D(void) {}", {"C@0", "D@4"}},
        // A prototype, a head in a comment or a string, a call inside a body: no definitions.
        {TLanguage::C, "void P(void);\n// void Q() {\n/* void R() {\n*/ char* s = \"void S() {\";\nvoid T() { void U(); }", {"T@4"}},
        {TLanguage::C, "void lower() {}\nvoid LOWER() {}", {"lower@0", "LOWER@1"}},
        {TLanguage::Pascal, "procedure A(); // a\nbegin end;\nPROCEDURE B;\nBEGIN END;\nprocedure\n  C(x: byte);\nbegin end;",
         {"A@0", "B@2", "C@4"}},
        // A forward or external declaration, and a head in a comment of each kind, are none.
        {TLanguage::Pascal, "procedure F(); forward;\nprocedure E; external;\n{ procedure G; }\n(* procedure H; *)\n// procedure I;",
         {}},
        {TLanguage::Basic, "sub procedure A() ' a\nend sub\nSUB PROCEDURE B()\nEND SUB\nSub Procedure C(dim x as byte) rem c",
         {"A@0", "B@2", "C@4"}},
        {TLanguage::Basic, "' sub procedure X()\nx = 1 sub procedure Y()", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Names(RoutineHeads(Lines(c.Text), c.Language)), c.Heads);
    }
}

// A handler the design names has its routine however the head is written, in the user code or the handlers;
// only one with no routine at all is missing.
TEST(EventsCode, HandlersWithoutRoutineReadsEveryFormOfHead)
{
    TEventsCodeParts parts;
    parts.UserCode = Lines("void Helper(void)\n{\n}");
    parts.Handlers = Lines("void GoNext(void) // next\n{\n}\nvoid Back() /* back */ {\n}");
    EXPECT_EQ(HandlersWithoutRoutine(parts, {"GoNext", "Back", "Helper", "Missing", "gonext"}, TLanguage::C),
              QStringList({"Missing", "gonext"}));
    parts.UserCode.clear();
    parts.Handlers = Lines("PROCEDURE GONEXT; { next }\nbegin\nend;");
    EXPECT_EQ(HandlersWithoutRoutine(parts, {"GoNext", "Missing"}, TLanguage::Pascal), QStringList({"Missing"}));
}

// Before the first generation the editor holds no marker: what the user typed above the first routine is the
// user code, the routines from there on are the handlers, and what stands before the first marker of a file
// begins the user code.
TEST(EventsCode, LinesOutsideTheSectionsKeepTheirOrder)
{
    struct TCase {
        const char* Editor;
        QStringList UserCode, Handlers;
    };
    const TCase cases[] = {
        {"int counter;\n\nvoid Button1OnClick() {\n  counter++;\n}", {"int counter;"},
         {"void Button1OnClick() {", "  counter++;", "}"}},
        {"int counter;", {"int counter;"}, {}},
        {"int first;\n#include \"Demo_objects.h\"\n//--------------------- User code ---------------------//\n"
         "int second;\n//----------------- End of User code ------------------//\nint third;\n// Event Handlers\n"
         "void A() {\n}",
         {"int first;", "int second;", "int third;"}, {"void A() {", "}"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Editor);
        const TEventsCodeParts parts = SplitEventsCode(Lines(c.Editor), CMarkers, Rules(TLanguage::C));
        EXPECT_EQ(parts.UserCode, c.UserCode);
        EXPECT_EQ(parts.Handlers, c.Handlers);
    }
}

// The units the user added to the head are kept apart, in their order, without the generator's (those named
// after the project); their lines are neither moved nor kept elsewhere. A uses clause sharing its line with
// other code is the user's line as before.
TEST(EventsCode, UnitsAddedToTheHeadAreKept)
{
    struct TCase {
        TLanguage Language;
        const char* Editor;
        QStringList Units, Moved, Declarations;
    };
    const TCase cases[] = {
        {TLanguage::Pascal, "unit Demo_events_code;\nuses Demo_objects, Demo_resources, Demo_driver, MyUnit;\nimplementation",
         {"MyUnit"}, {}, {}},
        {TLanguage::Pascal, "unit Demo_events_code;\nuses Demo_objects, // ours\n  Other,\n  DEMO_driver, Third; { end }\nimplementation",
         {"Other", "Third"}, {}, {}},
        {TLanguage::Pascal, "uses Demo_objects, MyUnit; var x: byte;\nimplementation", {},
         {"uses Demo_objects, MyUnit; var x: byte;"}, {"uses Demo_objects, MyUnit; var x: byte;"}},
        {TLanguage::Basic, "module Demo_events_code\ninclude Demo_objects\ninclude MyModule\nINCLUDE Demo_driver\n"
                        "include Second ' mine\nimplements",
         {"MyModule", "Second"}, {}, {}},
        // An include below the head (in the user code) is the user's code.
        {TLanguage::Basic, "include Demo_objects\nimplements\n'--------------------- User code ---------------------'\n"
                        "include Late\n'----------------- End of User code ------------------'",
         {}, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Editor);
        const TEventsCodeParts parts =
            SplitEventsCode(Lines(c.Editor), c.Language == TLanguage::Basic ? BasicMarkers : CMarkers, Rules(c.Language));
        EXPECT_EQ(parts.Units, c.Units);
        EXPECT_EQ(parts.Moved, c.Moved);
        EXPECT_EQ(parts.Declarations, c.Declarations);
    }
    EXPECT_EQ(HeadUnitLines(TLanguage::Pascal, {"Demo_objects", "MyUnit"}), QStringList({"uses Demo_objects, MyUnit;"}));
    EXPECT_EQ(HeadUnitLines(TLanguage::Basic, {"Demo_objects", "MyModule"}),
              QStringList({"include Demo_objects", "include MyModule"}));
    EXPECT_EQ(HeadUnitLines(TLanguage::C, {"Demo_objects"}), QStringList());
}
