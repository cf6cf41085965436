#include "platform/engine/json_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/log.h"

namespace engine {

void LogJsonError(const std::string& e) { Log::Error("{}", e); }

std::string JsonReader::Path() const {
  std::string p;
  for (auto& s : path_) {
    if (!p.empty() && s[0] != '[') p += '.';
    p += s;
  }
  return p;
}

void JsonReader::Fail(const std::string& what) {
  if (!ok()) return;
  error_ = path_.empty() ? source_ + ": " + what : source_ + ": field '" + Path() + "' " + what;
}

void JsonReader::FailField(const std::string& field, const std::string& what) {
  if (ok()) error_ = source_ + ": field '" + field + "' " + what;
}

void JsonReader::InRange(double v, double lo, double hi) {
  if (!(v >= lo && v <= hi)) Fail(fmt::format("must be from {} to {}, is {}", lo, hi, v));
}

void JsonReader::Value(const nlohmann::json& v, long long& out) {
  if (v.is_number_unsigned()) {
    // Held unsigned, it would come back as a negative number past 2^63.
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return Fail("is beyond the 64-bit integer range");
    out = static_cast<long long>(u);
  } else if (v.is_number_integer()) {
    out = v.get<long long>();
  } else if (v.is_number_float() && std::isfinite(v.get<double>()) && std::floor(v.get<double>()) == v.get<double>() &&
             std::fabs(v.get<double>()) < 9e18) {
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
