#pragma once
// The help: HTML pages in the folder "help" of the program folder, opened in the browser through the shell
// service. "index.html" is the table of contents; "keywords.ini" (section "Keywords", keyword=page) leads a
// keyword to its page. A request for which no page exists does nothing.
#include <QString>

class THelpViewer {
public:
    static QString HelpFolder();
    static QString ContentsPage();

    // F1: the table of contents. False (and nothing shown) when there is no help.
    static bool ShowTableOfContents();
    // The keyword's page; a keyword without a page shows the table of contents.
    static bool ShowKeyword(const QString& keyword);
    // A page of the help folder by its file name ("settings.html"); pages outside the folder are refused.
    static bool ShowTopic(const QString& topic);
    // The page that ShowKeyword opens, empty when there is none.
    static QString KeywordPage(const QString& keyword);
};
