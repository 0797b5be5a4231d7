#pragma once
// The program settings' default fonts of new components: the system ROM font of the EVE family and the Windows
// font of the classic family.
#include <QString>

#include <cstdint>

struct TDefaultFonts {
    QString SystemFontName = QStringLiteral("Roboto");
    int SystemFontSize = 8;
    uint32_t SystemFontColor = 0;
    int SystemFontStartChar = 0;
    int SystemFontEndChar = 127;
    QString FontName = QStringLiteral("Tahoma");
    int FontSize = 8;
    uint32_t FontColor = 0;
    int FontStyle = 0;
    int FontStartChar = 32;
    int FontEndChar = 127;
};
