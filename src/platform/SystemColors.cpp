/*
 * Looks up a fixed colour table by index and swaps red and blue on the way out.
 */
#include "platform/SystemColors.h"

#include <iterator>

namespace {

// Our default colours of the system colour indexes 0 to 30, as 0xRRGGBB.
constexpr uint32_t SystemColorsRgb[31] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000,
    0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000,
    0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1, 0xB5B5B5, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF,
    0xF0F0F0};

} // namespace

uint32_t SystemColorValue(int index)
{
    // The table's own size sets the upper limit.
    if (index < 0 || index >= int(std::size(SystemColorsRgb)))
        return 0;
    const uint32_t rgb = SystemColorsRgb[index];
    // Green stays in place while the outer bytes change sides: index 2 holds 0x99B4D1 and returns
    // 0xD1B499.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}
