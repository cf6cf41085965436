#pragma once
// Splitting an absolute address "scheme://authority/path?query#fragment" for the checks made before one is
// fetched or opened. Nothing is decoded or normalised: the parts are the address's own text.
#include <string>

namespace engine {

struct AddressParts {
  bool hasScheme = false;   // "://" is present, after at least one character
  bool plainScheme = false; // the scheme starts with a letter and holds only letters, digits, '+', '-' and '.'
  std::string scheme;       // lower case; empty without "://"
  std::string authority;    // from "://" to the first '/', '?' or '#'
  std::string host;         // the authority without a "user@" part
  std::string path;         // after the authority, up to '?' or '#'; may be empty
  bool printable = true;    // no space or control character anywhere in the address
};

AddressParts SplitAddress(const std::string& url);

// Only letters, digits, '+', '-' and '.': the characters of a scheme (safe to print).
bool SchemeText(const std::string& s);

}  // namespace engine
