// Digests of text, kept in the engine so game code needs no crypto headers.
#pragma once
#include <string>
#include <string_view>

namespace tessgrid::digest {

// MD5 of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace tessgrid::digest
