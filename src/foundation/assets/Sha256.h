#pragma once

#include <string>
#include <string_view>

namespace naval {

// Lower-case hex SHA-256 of the bytes (archive file names).
std::string Sha256Hex(std::string_view bytes);
// Lower-case hex of a digest.
std::string DigestHex(const unsigned char* digest, unsigned len);

}  // namespace naval
