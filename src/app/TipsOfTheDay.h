#pragma once
// The texts of the tip of the day.
#include <QStringList>

QStringList TipsOfTheDay();
