#pragma once

#include <QByteArray>

namespace mireva {

// Bytes from the operating system's random source (OpenSSL's RAND_bytes).
QByteArray randomBytes(int count);

// A uniformly drawn whole number from low to high, both included (low <= high).
int randomInt(int low, int high);

} // namespace mireva
