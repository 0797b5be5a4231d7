#pragma once
// The language of the generated code, and the choice of a text among the three languages. Both generators and
// the emission context use these, so a text written for one language cannot land in another.
#include <QAnyStringView>
#include <QString>

// The numbers are those the project settings store (FLanguage).
enum TLanguage : int { LanguageC = 1, LanguagePascal = 2, LanguageBasic = 3 };

inline bool IsKnownLanguage(int language) { return language >= LanguageC && language <= LanguageBasic; }

// The text of each language, given by name: {.C = "...", .Pascal = "...", .Basic = "..."}. Designators follow
// the declaration order, and no text converts to the first member, so a list without names does not compile.
struct TLanguageTexts {
    struct TByName {
        explicit TByName() = default;
    } ByName{};
    QAnyStringView C;
    QAnyStringView Pascal;
    QAnyStringView Basic;
};

// One language and what is regular between the three.
struct TDialect {
    TLanguage Language = LanguageC;

    bool C() const { return Language == LanguageC; }
    bool Pascal() const { return Language == LanguagePascal; }
    bool Basic() const { return Language == LanguageBasic; }
    // The text of this language among the three.
    QString Pick(const TLanguageTexts& texts) const
    {
        return (C() ? texts.C : Pascal() ? texts.Pascal : texts.Basic).toString();
    }
};
