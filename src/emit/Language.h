#pragma once
// The language of the generated code, and the choice of a value among the three languages. Both generators and
// the emission context use these, so a text written for one language cannot land in another.
#include <QAnyStringView>
#include <QString>

#include <optional>
#include <type_traits>

// A language is never taken for a number nor a number for a language; LanguageOfNumber is the one way from the
// number the project settings store (FLanguage) to a language.
enum class TLanguage { C = 1, Pascal = 2, Basic = 3 };
static_assert(!std::is_convertible_v<TLanguage, int> && !std::is_convertible_v<int, TLanguage>);

// The language of a stored number: 1 C, 2 Pascal, 3 Basic; nothing for any other number.
constexpr std::optional<TLanguage> LanguageOfNumber(int number)
{
    switch (number) {
    case 1: return TLanguage::C;
    case 2: return TLanguage::Pascal;
    case 3: return TLanguage::Basic;
    default: return std::nullopt;
    }
}

// One value per language, given by name: {.C = ..., .Pascal = ..., .Basic = ...}. Designators follow the
// declaration order, and no value converts to the first member, so a list without names does not compile.
template <class T>
struct TByLanguage {
    struct TByName {
        explicit TByName() = default;
    } ByName{};
    T C;
    T Pascal;
    T Basic;

    constexpr const T& Of(TLanguage language) const
    {
        return language == TLanguage::C ? C : language == TLanguage::Pascal ? Pascal : Basic;
    }
};

// The text of each language.
using TLanguageTexts = TByLanguage<QAnyStringView>;

// One language and what is regular between the three.
struct TDialect {
    TLanguage Language = TLanguage::C;

    bool C() const { return Language == TLanguage::C; }
    bool Pascal() const { return Language == TLanguage::Pascal; }
    bool Basic() const { return Language == TLanguage::Basic; }
    // The text of this language among the three.
    QString Pick(const TLanguageTexts& texts) const { return texts.Of(Language).toString(); }
    // The value of this language among the three.
    template <class T>
    const T& Of(const TByLanguage<T>& values) const
    {
        return values.Of(Language);
    }
};
