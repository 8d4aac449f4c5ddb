/*
 * Computes SHA-256 through OpenSSL's one-shot digest call and writes digests as hex, two
 * characters per byte.
 */
#include "foundation/assets/Sha256.h"

#include <openssl/evp.h>

namespace naval {

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr);
    return DigestHex(digest, len);
}

std::string DigestHex(const unsigned char* digest, unsigned len) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned i = 0; i < len; ++i) {
        // High half first: 0xA3 gives 'a' (10), then '3'.
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

}  // namespace naval
