/*
 * Hashes bytes with OpenSSL and spells the digest in hexadecimal.
 */
#include "engine/digest.h"

#include <openssl/evp.h>

#include <fmt/core.h>

namespace tessgrid::digest {

std::string Md5Hex(std::string_view bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_md5(), nullptr);
  std::string out;
  out.reserve(len * 2);
  // Two digits a byte keep leading zeros: 10 becomes "0a".
  for (unsigned int i = 0; i < len; ++i) out += fmt::format("{:02x}", md[i]);
  return out;
}

}  // namespace tessgrid::digest
