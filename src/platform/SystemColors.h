#pragma once
// The program's own values of the system colour indexes: a colour value with the top byte 0xFF names a
// system colour by its index in the low byte (0xFF000005 is the window background).
#include <cstdint>

// The colour of a system colour index 0 to 30, as 0x00BBGGRR; 0 for any other index.
uint32_t SystemColorValue(int index);
