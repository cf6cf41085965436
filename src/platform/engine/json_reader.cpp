/*
 * Turns JSON text into typed values, with one error slot per reader. Parse hands the document to
 * Value, a record's ReadJson calls Field for its keys, and Field pushes the key on path_ before
 * calling Value again, so Fail can name the place. Once an error is set, Field does nothing more,
 * and callers look at ok() before using the result.
 */
#include "platform/engine/json_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <limits>

#include "platform/engine/log.h"

namespace engine {

// The message goes in as an argument, not as the format string, so braces in it are printed as
// they are.
void LogJsonError(const std::string& e) { Log::Error("{}", e); }

void JsonReader::Dropped(const std::string& message) { Log::Error("{}", message); }

// The first parse reports failure as a discarded value instead of throwing. The second pass turns
// {"a":1e999} into {"a":null}, which a numeric field then refuses by name.
nlohmann::json ParseJson(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_discarded()) return j;
  // Again with every overflowing number literal (outside strings) written as null; one pass, linear in size.
  std::string mended;
  bool changed = false;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      // Strings are copied whole so digits inside them stay untouched. A backslash skips two
      // characters, so an escaped quote does not end the string; that step can overshoot the text,
      // hence the min below.
      size_t end = i + 1;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, text.size());
      mended.append(text, i, end - i);
      i = end;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = i + 1;
      while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || std::strchr("+-.eE", text[end])))
        ++end;
      const std::string literal = text.substr(i, end - i);
      char* stop = nullptr;
      const double v = std::strtod(literal.c_str(), &stop);
      // strtod must consume the whole literal; a malformed one such as 1e999-2 is left as it is
      // and still fails the parse.
      const bool overflow = stop == literal.c_str() + literal.size() && !std::isfinite(v);
      mended += overflow ? "null" : literal;
      changed = changed || overflow;
      i = end;
    } else {
      mended += c;
      ++i;
    }
  }
  return changed ? nlohmann::json::parse(mended, nullptr, false) : j;
}

// Index parts carry their own brackets and get no dot: "cars", "[3]", "price" gives cars[3].price.
std::string JsonReader::Path() const {
  std::string p;
  for (auto& s : path_) {
    if (!p.empty() && s[0] != '[') p += '.';
    p += s;
  }
  return p;
}

void JsonReader::Fail(const std::string& what) {
  // Keeps the first error; later ones are often only its consequences.
  if (!ok()) return;
  error_ = path_.empty() ? source_ + ": " + what : source_ + ": field '" + Path() + "' " + what;
}

void JsonReader::FailField(const std::string& field, const std::string& what) {
  if (ok()) error_ = source_ + ": field '" + field + "' " + what;
}

void JsonReader::FailIn(const std::string& field, const std::string& what) {
  FailField(path_.empty() ? field : Path() + "." + field, what);
}

void JsonReader::InRange(double v, double lo, double hi) {
  // Written as a negated test so that NaN fails too. Field has already stored the value by now, so
  // out may hold a refused number.
  if (!(v >= lo && v <= hi)) Fail(fmt::format("must be from {} to {}, is {}", lo, hi, v));
}

void JsonReader::Value(const nlohmann::json& v, long long& out) {
  // Tested first because is_number_integer is also true for unsigned values.
  if (v.is_number_unsigned()) {
    // Held unsigned, it would come back as a negative number past 2^63.
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return Fail("is beyond the 64-bit integer range");
    out = static_cast<long long>(u);
  } else if (v.is_number_integer()) {
    out = v.get<long long>();
  } else if (v.is_number_float() && std::isfinite(v.get<double>()) && std::floor(v.get<double>()) == v.get<double>() &&
             std::fabs(v.get<double>()) < 9e18) {
    // The 9e18 limit lies below 2^63 (about 9.22e18), so this cast cannot overflow. 1e19 falls to
    // the range error, 3.5 to the integer one.
    out = static_cast<long long>(v.get<double>());  // 3.0 is a whole number
  } else if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) {
    Fail("is beyond the 64-bit integer range");
  } else {
    Fail("must be an integer");
  }
}

void JsonReader::Value(const nlohmann::json& v, int& out) {
  long long x = out;
  Value(v, x);
  // On failure out keeps its old value; 3000000000 passes the 64-bit read and is refused below.
  if (!ok()) return;
  if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return Fail("is out of the 32-bit range");
  out = static_cast<int>(x);
}

void JsonReader::Value(const nlohmann::json& v, double& out) {
  if (!v.is_number()) return Fail("must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) return Fail("must be a finite number");
  out = d;
}

void JsonReader::Value(const nlohmann::json& v, float& out) {
  double d = out;
  Value(v, d);
  if (!ok()) return;
  // Checked before the cast, since converting a double beyond the float range is undefined; 1e39
  // stops here.
  if (std::fabs(d) > std::numeric_limits<float>::max()) return Fail("is out of the float range");
  out = static_cast<float>(d);
}

void JsonReader::Value(const nlohmann::json& v, bool& out) {
  if (!v.is_boolean()) return Fail("must be true or false");
  out = v.get<bool>();
}

void JsonReader::Value(const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) return Fail("must be a string");
  out = v.get<std::string>();
}

}  // namespace engine
