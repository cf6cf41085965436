/*
 * Cuts an address at its delimiters from left to right, each search starting where the last part
 * ended. Nothing is rejected here: callers judge the flags and parts themselves.
 */
#include "platform/engine/address.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool SchemeText(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

AddressParts SplitAddress(const std::string& url) {
  AddressParts p;
  p.printable = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
  const std::size_t sep = url.find("://");
  if (sep == std::string::npos || sep == 0) return p;
  p.hasScheme = true;
  p.scheme = url.substr(0, sep);
  // The scheme has at least one character here, since a separator at position 0 has already
  // returned.
  p.plainScheme = std::isalpha(static_cast<unsigned char>(p.scheme[0])) && SchemeText(p.scheme);
  std::transform(p.scheme.begin(), p.scheme.end(), p.scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::size_t start = sep + 3;
  // Without a delimiter the search gives npos, which min turns into the end of the text.
  const std::size_t authorityEnd = std::min(url.find_first_of("/?#", start), url.size());
  p.authority = url.substr(start, authorityEnd - start);
  // The last '@' decides, so "a@b@host:80" gives "host:80"; a port stays in the host.
  const std::size_t at = p.authority.rfind('@');
  p.host = at == std::string::npos ? p.authority : p.authority.substr(at + 1);
  const std::size_t pathEnd = std::min(url.find_first_of("?#", authorityEnd), url.size());
  p.path = url.substr(authorityEnd, pathEnd - authorityEnd);
  return p;
}

}  // namespace engine
