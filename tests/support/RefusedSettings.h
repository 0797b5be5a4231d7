#pragma once
// A generation that values of the settings stop: the one message it ends with names each refused field.
#include "emit/ProjectSnapshot.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct TRefusedSetting {
    const char* Field; // the field of the settings store
    const char* Text;  // the value put in
    const char* Named; // what the message says of it
};

// Runs the generation, which must stop: its message is the refused-settings message and holds every text of named.
inline void ExpectSettingsRefused(const std::function<void()>& generate, const QStringList& named)
{
    try {
        generate();
        ADD_FAILURE() << "the generation went on";
    } catch (const TGenerationError& e) {
        EXPECT_TRUE(e.Message.startsWith(QLatin1String("These settings cannot go into the generated code")))
            << e.Message.toStdString();
        for (const QString& n : named)
            EXPECT_TRUE(e.Message.contains(n)) << n.toStdString() << " in: " << e.Message.toStdString();
    }
}

inline QStringList NamedOf(const std::vector<TRefusedSetting>& refused)
{
    QStringList named;
    for (const TRefusedSetting& r : refused)
        named << QString::fromUtf8(r.Named);
    return named;
}
