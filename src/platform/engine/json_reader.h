#pragma once
// Reads JSON into plain records: exact, case-sensitive keys; a missing key keeps the default; unknown
// keys are ignored; a value of the wrong type is an error naming the source and the field path. Every
// number must be finite and fit its C++ type (no wrap, no overflow to infinity); a field read with a range
// must also lie inside it.
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Parses JSON text (discarded when not valid). A number past the double range, which would make the whole
// text invalid, reads as null instead, so that a reader names that one field and the rest stays readable.
nlohmann::json ParseJson(const std::string& text);

class JsonReader {
 public:
  explicit JsonReader(std::string source) : source_(std::move(source)) {}

  // Upper bound of a price or an amount of money in a data file: far above any real one and far enough below
  // the int range that sums of a few stay inside it.
  static constexpr double kMaxAmount = 1e9;

  // Longest list a data file may hold: far above any real one, short enough that a runaway file cannot stall
  // the start. A longer list is refused (Value) or read up to this length (Rows), naming the file.
  static constexpr size_t kMaxRows = 10000;

  bool ok() const { return error_.empty(); }
  // "FILE: field 'cars[3].price' must be an integer" (the first error only).
  const std::string& error() const { return error_; }
  void Fail(const std::string& what);  // records an error at the current path
  // Records an error about a named field, for checks of a whole record ("cars[3].price").
  void FailField(const std::string& field, const std::string& what);
  // Records an error about `field` of the record being read ("cars[3]" + "playerCar").
  void FailIn(const std::string& field, const std::string& what);
  const std::string& source() const { return source_; }
  std::string Path() const;

  // Reads obj[key] into out when present.
  template <typename T>
  void Field(const nlohmann::json& obj, const char* key, T& out) {
    if (!ok() || !obj.is_object()) return;
    auto it = obj.find(key);
    if (it == obj.end()) return;
    path_.push_back(key);
    Value(*it, out);
    path_.pop_back();
  }

  // Reads obj[key] into out when present and checks that it (for a list: each element) lies in [lo, hi].
  template <typename T>
  void Field(const nlohmann::json& obj, const char* key, T& out, double lo, double hi) {
    if (!ok() || !obj.is_object()) return;
    auto it = obj.find(key);
    if (it == obj.end()) return;
    path_.push_back(key);
    Value(*it, out);
    if (ok()) InRange(out, lo, hi);
    path_.pop_back();
  }

  // Reads obj[key], a list of independent records, row by row: a row with a bad field, or one that `check`
  // (a callable (JsonReader&, const T&) that calls Fail) refuses, is dropped alone with a logged message naming
  // the file and the row; rows past kMaxRows are dropped the same way. Only a key that is no list is an error.
  template <typename T, typename Check>
  void Rows(const nlohmann::json& obj, const char* key, std::vector<T>& out, Check check) {
    if (!ok() || !obj.is_object()) return;
    auto it = obj.find(key);
    if (it == obj.end()) return;
    path_.push_back(key);
    if (!it->is_array()) {
      Fail("must be an array");
    } else {
      out.clear();
      out.reserve(std::min(it->size(), kMaxRows));
      if (it->size() > kMaxRows) Dropped(fmt::format("{}: field '{}' lists {} rows; only the first {} are read", source_, Path(), it->size(), kMaxRows));
      for (size_t i = 0; i < it->size() && i < kMaxRows; ++i) {
        JsonReader row(source_);
        row.path_ = path_;
        row.path_.push_back("[" + std::to_string(i) + "]");
        T value{};
        row.Value((*it)[i], value);
        if (row.ok()) check(row, value);
        if (row.ok()) out.push_back(std::move(value));
        else Dropped(row.error() + "; that row is dropped, the others are read");
      }
    }
    path_.pop_back();
  }
  template <typename T>
  void Rows(const nlohmann::json& obj, const char* key, std::vector<T>& out) {
    Rows(obj, key, out, [](JsonReader&, const T&) {});
  }

  void Value(const nlohmann::json& v, int& out);
  void Value(const nlohmann::json& v, long long& out);
  void Value(const nlohmann::json& v, float& out);
  void Value(const nlohmann::json& v, double& out);
  void Value(const nlohmann::json& v, bool& out);
  void Value(const nlohmann::json& v, std::string& out);
  template <typename T>
  void Value(const nlohmann::json& v, std::vector<T>& out) {
    if (!v.is_array()) return Fail("must be an array");
    if (v.size() > kMaxRows) return Fail(fmt::format("lists {} entries; at most {} are allowed", v.size(), kMaxRows));
    out.clear();
    out.resize(v.size());
    for (size_t i = 0; i < v.size() && ok(); ++i) {
      path_.push_back("[" + std::to_string(i) + "]");
      Value(v[i], out[i]);
      path_.pop_back();
    }
  }
  // Records: any type with a free function ReadJson(JsonReader&, const json&, T&) found by lookup.
  template <typename T>
    requires std::is_class_v<T>
  void Value(const nlohmann::json& v, T& out) {
    if (!v.is_object()) return Fail("must be an object");
    ReadJson(*this, v, out);
  }

  // Parses text and reads it as a record; false (with error()) on bad JSON or a bad field.
  template <typename T>
  bool Parse(const std::string& text, T& out) {
    nlohmann::json j = ParseJson(text);
    if (j.is_discarded()) {
      error_ = source_ + ": not valid JSON";
      return false;
    }
    Value(j, out);
    return ok();
  }

 private:
  static void Dropped(const std::string& message);  // logs a dropped row
  void InRange(double v, double lo, double hi);
  template <typename T>
  void InRange(const std::vector<T>& v, double lo, double hi) {
    for (size_t i = 0; i < v.size() && ok(); ++i) {
      path_.push_back("[" + std::to_string(i) + "]");
      InRange(v[i], lo, hi);
      path_.pop_back();
    }
  }

  std::string source_;
  std::vector<std::string> path_;
  std::string error_;
};

void LogJsonError(const std::string& error);

// Reads a JSON text into a record of the given type (a text table). Logs and returns false on error.
template <typename T>
bool FromJsonText(const std::string& text, T& out, const std::string& source = "json") {
  JsonReader r(source);
  if (r.Parse(text, out)) return true;
  LogJsonError(r.error());
  return false;
}

}  // namespace engine
