#pragma once
// The checks of a web address before it is opened or downloaded from.
#include <QString>

// The longest address accepted.
constexpr int WebAddressMaxLength = 2048;

// True for an address the program may open or download from: http or https with a host, at most
// WebAddressMaxLength characters.
bool IsWebAddress(const QString& text);
// True for an address under the reserved top-level domain "example": a default that no installer replaced.
// Nothing is ever downloaded from such an address.
bool IsPlaceholderAddress(const QString& url);
