// The language of the generated code: the one way from the stored number to a language, and the choice of a
// value among the three by name.
#include "emit/FontEngine.h"
#include "emit/Language.h"
#include "emit/ProjectSnapshot.h"
#include "project_settings/ProjectSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

namespace {

// A language, a stored number and the font engine's dialect are three types: none passes for another.
static_assert(!std::is_convertible_v<TLanguage, int> && !std::is_convertible_v<int, TLanguage>);
static_assert(!std::is_convertible_v<TLanguage, TFontEngineDialect> && !std::is_convertible_v<int, TFontEngineDialect>);

// A table of the three compiles with its entries named and not by position.
template <class T>
constexpr bool NamedRowCompiles = requires(T a) { TByLanguage<T>{.C = a, .Pascal = a, .Basic = a}; };
template <class T>
constexpr bool PositionalRowCompiles = requires(T a) { TByLanguage<T>{a, a, a}; };
static_assert(NamedRowCompiles<const char*> && NamedRowCompiles<int>);
static_assert(!PositionalRowCompiles<const char*> && !PositionalRowCompiles<int>);

} // namespace

TEST(Language, OnlyTheThreeStoredNumbersNameALanguage)
{
    struct TCase {
        int Number;
        std::optional<TLanguage> Language;
    };
    const TCase cases[] = {{1, TLanguage::C},  {2, TLanguage::Pascal}, {3, TLanguage::Basic}, {0, std::nullopt},
                           {4, std::nullopt}, {-1, std::nullopt},     {255, std::nullopt}};
    for (const TCase& c : cases)
        EXPECT_EQ(LanguageOfNumber(c.Number), c.Language) << c.Number;
}

TEST(Language, AGenerationStopsAtAStoredNumberOutsideTheThreeNamingTheCompiler)
{
    TProjectSettings settings;
    settings.CompilerCB.SetText(QStringLiteral("korvaC PRO for PIC"));
    for (int number : {0, 4, 200}) {
        settings.FLanguage = uint8_t(number);
        try {
            GenerationLanguage(settings);
            ADD_FAILURE() << "no error for " << number;
        } catch (const TGenerationError& e) {
            EXPECT_TRUE(e.Message.contains(QLatin1String("\"korvaC PRO for PIC\" gives no target language")))
                << e.Message.toStdString();
        }
    }
    settings.FLanguage = 3;
    EXPECT_EQ(GenerationLanguage(settings), TLanguage::Basic);
}

TEST(Language, EachLanguageTakesItsOwnEntry)
{
    const TLanguageTexts texts{.C = "c", .Pascal = "pascal", .Basic = "basic"};
    const TByLanguage<TFontEngineDialect> engine{
        .C = TFontEngineDialect::C, .Pascal = TFontEngineDialect::Pascal, .Basic = TFontEngineDialect::Basic};
    struct TCase {
        TLanguage Language;
        const char* Text;
    };
    for (const TCase& c : {TCase{TLanguage::C, "c"}, TCase{TLanguage::Pascal, "pascal"}, TCase{TLanguage::Basic, "basic"}}) {
        const TDialect d{c.Language};
        EXPECT_EQ(d.Pick(texts), QLatin1String(c.Text));
        EXPECT_EQ(FontEngineDialect(c.Language), engine.Of(c.Language)) << c.Text;
    }
}
