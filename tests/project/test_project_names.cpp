// Project, picture and font names; routine names of the events-code file; the examples folder; project paths.
#include <gtest/gtest.h>

#include <QDir>

#include "project/ProjectNames.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

// Each row gives a name, its kind and the expected verdict. The folder part is not judged and a
// leading underscore is allowed, so "/p/q/_x9.lmdk" passes. For pictures the extension decides,
// whatever its case: "pic.JPEG" passes and "pic.png" does not.
TEST(ProjectNames, ValidateNameByKind)
{
    struct TCase {
        const char* Name;
        TNameKind Kind;
        bool Valid;
    };
    const TCase cases[] = {
        {"demo.lmdk", TNameKind::Project, true},      {"/p/q/_x9.lmdk", TNameKind::Project, true},
        {"my project", TNameKind::Project, false},    {"1abc", TNameKind::Project, false},
        {"", TNameKind::Project, false},              {"a-b.lmdk", TNameKind::Project, false},
        {"pic.JPEG", TNameKind::Picture, true},       {"pic.png", TNameKind::Picture, false},
        {"Arial Black", TNameKind::Font, false},      {"Tahoma", TNameKind::Font, true},
    };
    for (const TCase& c : cases) {
        // A new recorder for each row, so Shown counts only the dialogs of this one name.
        TScriptedDialogs dialogs;
        TDialogsScope scope(&dialogs);
        EXPECT_EQ(ValidateName(QString::fromUtf8(c.Name), c.Kind), c.Valid) << c.Name;
        // Only invalid project and picture names are reported.
        EXPECT_EQ(dialogs.Shown.size(), (!c.Valid && c.Kind != TNameKind::Font) ? 1u : 0u) << c.Name;
    }
}

TEST(ProjectNames, InvalidNameMessage)
{
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    EXPECT_FALSE(ValidateName(QStringLiteral("/x/my project.lmdk"), TNameKind::Project));
    // Stops the test when no dialog was shown, as the checks below read the last one.
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    // The message ends with the file name alone in quotes; the folder "/x/" is dropped.
    EXPECT_EQ(dialogs.Last().Content,
              QStringLiteral("Project names can not start with spaces, numbers or punctuation marks\n\r"
                             "Project names can not contain spaces or punctuation marks.\n\r'my project.lmdk'"));
    EXPECT_EQ(dialogs.Last().MainIcon, TTaskIcon::Information);
    // With an empty name the quoted last line is left out, and with it the line break before it.
    EXPECT_EQ(InvalidNameMessage(QString(), TNameKind::Picture),
              QStringLiteral("Image names can not start with spaces, numbers or punctuation marks\n\r"
                             "Image names can not contain spaces or punctuation marks."));
}

TEST(ProjectNames, MakeValidName)
{
    // A full stop is dropped, while blanks and other punctuation become underscores: "a.b c" gives
    // "ab_c". A leading digit or hyphen also gets an underscore in front, so "9a b!" gives
    // "_9a_b_" and "-x" gives "__x". In ".9x" the full stop goes first and the digit then leads,
    // which gives "_9x".
    const std::pair<const char*, const char*> cases[] = {
        {"9font", "_9font"}, {"Arial Black", "Arial_Black"}, {"Font-X", "Font_X"}, {"a.b c", "ab_c"},
        {"9a b!", "_9a_b_"}, {".9x", "_9x"},                 {"", ""},             {"_ok1", "_ok1"},
        {"-x", "__x"},       {"Tahoma", "Tahoma"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(MakeValidName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(ProjectNames, EventHandlerNamesByLanguageAndFamily)
{
    // Leading blanks, double blanks and a blank before the bracket are accepted, and a declaration
    // counts like a definition. "Other" stands before the marker and is left out.
    const QStringList c{"void Other(void) {}", "// Event Handlers", "  void Button1OnClick(void) {", "}",
                        "void  Screen1OnUp (void);"};
    EXPECT_EQ(ReadEventHandlerNames(c, 1, false), (QStringList{"Button1OnClick", "Screen1OnUp"}));
    // mid(2) cuts off "Other" and the marker line: with the flag set, the C list is read without a
    // marker.
    EXPECT_EQ(ReadEventHandlerNames(c.mid(2), 1, true), (QStringList{"Button1OnClick", "Screen1OnUp"}));

    // B stands between the two marker lines and belongs to neither list: without the flag the
    // names before the externals line count, with it those after the event handlers line.
    const QStringList pascal{"procedure A(); begin end;", "//--------------------- Externals ---------------------//",
                             "procedure B();", "// Event Handlers", "procedure C();"};
    EXPECT_EQ(ReadEventHandlerNames(pascal, 2, false), QStringList{"A"});
    EXPECT_EQ(ReadEventHandlerNames(pascal, 2, true), QStringList{"C"});
    EXPECT_TRUE(ReadEventHandlerNames(pascal.mid(2), 2, false).isEmpty()); // no externals line: none

    const QStringList basic{"sub procedure X()", "'--------------------- Externals ---------------------'",
                            "' EVENT HANDLERS", "sub procedure Y()"};
    EXPECT_EQ(ReadEventHandlerNames(basic, 3, false), QStringList{"X"});
    EXPECT_EQ(ReadEventHandlerNames(basic, 3, true), QStringList{"Y"}); // marker found without regard to case
    EXPECT_TRUE(ReadEventHandlerNames(c, 4, false).isEmpty());
}

TEST(ProjectNames, EventsCodeFileIsFoundWhateverTheCaseOfItsFolders)
{
    TTempProgramFolder folder;
    // Nothing exists on disk yet, so the path is built from the project's base name, the compiler
    // folder and the extension of the language.
    EXPECT_EQ(EventsCodeFileName(folder.File("p.lmdk"), "korvaC PRO for ARM", 1),
              folder.File("p_Code/korvaC PRO for ARM/p_events_code.c"));
    EXPECT_EQ(EventsCodeFileName(folder.File("p.lmdk"), "x", 3), folder.File("p_Code/x/p_events_code.kbas"));
    EXPECT_TRUE(EventsCodeFileName(folder.File("p.lmdk"), "x", 0).isEmpty());
    // Now a file exists whose folders differ in case from the built path; the spelling found on
    // disk is returned.
    folder.WriteFile("p_code/X/p_events_code.kpas", "procedure A();");
    EXPECT_EQ(EventsCodeFileName(folder.File("p.lmdk"), "x", 2), folder.File("p_code/X/p_events_code.kpas"));
}

TEST(ProjectNames, WindowsPathsOfProjectFiles)
{
    TTempProgramFolder folder;
    folder.WriteFile("Images/Logo.BMP", "BM");
    const QString project = folder.Path();
    EXPECT_EQ(MapProjectPath(".\\Images\\logo.bmp", project), folder.File("Images/Logo.BMP"));
    // The slash at the end of the project folder must not change the result.
    EXPECT_EQ(MapProjectPath("./Images/Logo.BMP", project + "/"), folder.File("Images/Logo.BMP"));
    // A file of another machine: the same name beside the project.
    folder.WriteFile("pic.bmp", "BM");
    EXPECT_EQ(MapProjectPath("C:\\Users\\someone\\PIC.bmp", project), folder.File("pic.bmp"));
    // Nothing of that name is beside the project, so only the form changes: the drive is cut off
    // and the backslashes are turned.
    EXPECT_EQ(MapProjectPath("C:\\nowhere\\none.bmp", project), QStringLiteral("/nowhere/none.bmp"));
}

TEST(ProjectNames, ExamplesFolderFromTheRegistry)
{
    TTempProgramFolder folder;
    // The two keys hold different values, so the result shows which was read: the machine's key
    // goes before the user's.
    folder.WriteFile("both.ini", "[HKEY_LOCAL_MACHINE\\Software\\Korvanta\\Lumidesk]\r\nProjects=/m\r\n"
                                 "[HKEY_CURRENT_USER\\Software\\Korvanta\\Lumidesk]\r\nProjects=/u\r\n");
    folder.WriteFile("user.ini", "[HKEY_CURRENT_USER\\Software\\Korvanta\\Lumidesk]\r\nProjects=/u\r\n");
    folder.WriteFile("none.ini", "");
    EXPECT_EQ(ReadProjectsFolder(TRegistry(folder.File("both.ini"))), QStringLiteral("/m"));
    EXPECT_EQ(ReadProjectsFolder(TRegistry(folder.File("user.ini"))), QStringLiteral("/u"));
    EXPECT_TRUE(ReadProjectsFolder(TRegistry(folder.File("none.ini"))).isEmpty());
}
