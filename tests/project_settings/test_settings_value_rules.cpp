// The rules a settings text meets before it goes into generated code.
#include <gtest/gtest.h>

#include "project_settings/ProjectSettings.h"
#include "project_settings/ProjectSettingsForm.h"
#include "project_settings/SettingsValueRules.h"

// A pin name is one identifier, or two joined by a single dot. Each part starts with a letter or
// underscore and goes on with plain ASCII letters, digits and underscores.
TEST(SettingsValueRules, PinNamesAreWhatTheCompilersTakeAsAPinOrRegisterBit)
{
    // This part is exactly as long as allowed. Two of them around a dot still pass, so the limit
    // holds for each part and not for the whole text, while one more character in a single part
    // fails below.
    const QString longPart(MaxSettingsIdentifier, u'P');
    for (const QString& pin : {QStringLiteral("RB0_bit"), QStringLiteral("LATG0_bit"), QStringLiteral("GPIOD_ODR.B13"),
                               QStringLiteral("GPIO_PORTK_DATA.B0"), QStringLiteral("GPIOE_ODR"), QStringLiteral("_x.y"),
                               longPart + u'.' + longPart})
        EXPECT_TRUE(IsPinName(pin)) << pin.toStdString();
    // Quotes, semicolons and comment marks could end the place in the generated code where the
    // name is put. The NUL case gives its length of 5, because without it the string would stop at
    // "RB0", which has the form of a valid name.
    for (const QString& pin :
         {QString(), QStringLiteral("GPIOF_ODR.B14; system(\"rm -rf /\"); //"),
          QStringLiteral("RB0_bit */ int evil; /*"), QStringLiteral("0RB"), QStringLiteral("GPIOD_ODR."),
          QStringLiteral(".B13"), QStringLiteral("A.B.C"), QStringLiteral("GPIOD_ODR .B13"), QStringLiteral(" RB0_bit"),
          QStringLiteral("RB0-bit"), QStringLiteral("\"RB0\""), QStringLiteral("R\u00c9B0"), QStringLiteral("RB0\nx"),
          QString::fromUtf8("RB0\0x", 5), longPart + u'P', QString(10000, u'A')})
        EXPECT_FALSE(IsPinName(pin)) << pin.toStdString();
}

TEST(SettingsValueRules, IntegersAreDecimalOrHexadecimalAndInTheirRange)
{
    // An empty Value means the text must be refused, whether for its form or for its range.
    struct TCase {
        const char* Text;
        qint64 Min, Max;
        std::optional<qint64> Value;
    };
    // Spaces around the number are accepted, so " 0x1F " gives 31. "-0x10" would be -16 and inside
    // -100 to 100, so it is refused for its form alone. 4294967296 cut to 32 bits would be 0 and
    // fit 0 to 255; its refusal shows that the range is checked on the full value.
    for (const TCase& c : {TCase{"250", 0, 16383, 250}, TCase{" 0x1F ", 0, 255, 31}, TCase{"0XfF", 0, 255, 255},
                           TCase{"-220", -300, 0, -220}, TCase{"-220", 0, 65535, {}}, TCase{"99999999999", 0, 0xFFFFFFFF, {}},
                           TCase{"4294967295", 0, 0xFFFFFFFF, 4294967295LL}, TCase{"4294967296", 0, 255, {}},
                           TCase{"-0x10", -100, 100, {}}, TCase{"+5", 0, 9, {}}, TCase{"", 0, 9, {}}, TCase{"5)", 0, 9, {}},
                           TCase{"1; int x", 0, 9, {}}, TCase{"0x", 0, 9, {}}, TCase{"99999999999999999999", 0, 1, {}},
                           TCase{"0xFFFFFFFFFFFFFFFF", 0, 1, {}}, TCase{"1.5", 0, 9, {}}, TCase{"0", 1, 9, {}}})
        EXPECT_EQ(SettingsInteger(QLatin1String(c.Text), c.Min, c.Max), c.Value) << c.Text;
}

TEST(SettingsValueRules, FaultsNameTheRuleAndTheFieldsTableKnowsThePastedFields)
{
    const TSettingsValueRule* pin = SettingsValueRuleOf(QStringLiteral("LabeledEdit27"));
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->Kind, TSettingsValueKind::Pin);
    EXPECT_FALSE(SettingsValueRuleOf(QStringLiteral("LabeledEdit28")));
    EXPECT_FALSE(SettingsValueRuleOf(QStringLiteral("ControllerCB")));
    // The lookup ignores letter case: the settings field itself is spelled RST_FT800.
    EXPECT_EQ(SettingsValueRuleOf(QStringLiteral("rst_ft800"))->Kind, TSettingsValueKind::Pin);
    const TSettingsValueRule* threshold = SettingsValueRuleOf(QStringLiteral("Touch_Threshold_FT800"));
    ASSERT_TRUE(threshold);
    // An empty fault text means the value is good; otherwise the text states the rule with the
    // range of that field.
    EXPECT_EQ(SettingsValueFault(*threshold, QStringLiteral("-0x10")), QStringLiteral("not a whole number from 0 to 65535"));
    EXPECT_EQ(SettingsValueFault(*threshold, QStringLiteral("1800")), QString());
    // An address offset is hexadecimal with or without its "0x".
    const TSettingsValueRule* offset = SettingsValueRuleOf(QStringLiteral("MEMORY_SPACE_OFFSET_TIVA"));
    ASSERT_TRUE(offset);
    EXPECT_EQ(SettingsValueFault(*offset, QStringLiteral("8000")), QString());
    EXPECT_EQ(SettingsValueFault(*offset, QStringLiteral("0x8000")), QString());
    // The "g" is no hexadecimal digit, so the missing prefix does not make the rule accept any
    // text.
    EXPECT_FALSE(SettingsValueFault(*offset, QStringLiteral("80g0")).isEmpty());
    EXPECT_FALSE(SettingsValueFault(*SettingsValueRuleOf(QStringLiteral("DeviceCB")), QStringLiteral("STM32F407VG */")).isEmpty());
}

TEST(SettingsValueRules, OneMessageNamesEveryFieldWithItsPageGroupAndLabel)
{
    TProjectSettings settings;
    TSettingsValueProblems problems;
    EXPECT_TRUE(problems.IsEmpty());
    // The only good value of the four; it must leave no trace in the message.
    settings.Field(QStringLiteral("RST_FT800")).SetText(QStringLiteral("GPIOD_ODR.B13"));
    settings.Field(QStringLiteral("CS_FT800")).SetText(QStringLiteral("RB1; x"));
    settings.Field(QStringLiteral("HCycle_FT800")).SetText(QStringLiteral("99999999999"));
    // A field that holds a position is checked through its number written as text, hence "999" in
    // quotes in the message.
    settings.Field(QStringLiteral("BackLight_Intensity_FT800")).SetPosition(999);
    for (const char* f : {"RST_FT800", "CS_FT800", "HCycle_FT800", "BackLight_Intensity_FT800"})
        problems.Check(settings.Field(QLatin1String(f)));
    ASSERT_FALSE(problems.IsEmpty());
    const QString m = problems.Message();
    EXPECT_FALSE(m.contains(QLatin1String("GPIOD_ODR.B13"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QLatin1String("CS (\"RB1; x\"): not a pin name"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QLatin1String("\"TFT\" page: ")));
    EXPECT_TRUE(m.contains(QLatin1String("Display Parameters HCycle (\"99999999999\"): not a whole number from 0 to 4095")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QLatin1String("(\"999\"): not a whole number from 0 to 128"))) << m.toStdString();
    // Fields named one after the other for one reason share it.
    TSettingsValueProblems todo;
    for (const char* f : {"RST_FT800", "CS_FT800"}) {
        settings.Field(QLatin1String(f)).SetText(QStringLiteral("Todo"));
        todo.Add(settings.Field(QLatin1String(f)), QStringLiteral("not filled in"));
    }
    EXPECT_TRUE(todo.Message().contains(QLatin1String("RST (\"Todo\"), Connections CS (\"Todo\"): not filled in")))
        << todo.Message().toStdString();
    // A control character never reaches the message as it stands.
    TSettingsValueProblems nul;
    // The line break comes out as "?", so a pasted value cannot split the message into more lines.
    settings.Field(QStringLiteral("CS_FT800")).SetText(QStringLiteral("RB1\nx"));
    nul.Check(settings.Field(QStringLiteral("CS_FT800")));
    EXPECT_TRUE(nul.Message().contains(QLatin1String("(\"RB1?x\")")));
}
