/*
 * Converts a second launch's directory and arguments to a JSON message and back without losing
 * bytes. encode_bytes and decode_bytes form a matching pair: valid UTF-8 goes as a string, other
 * text as numbers, so the single byte FF travels as [255]. parse_handover rejects the whole
 * message when one part is malformed and returns no partial result.
 */
#include "lib/handover.hpp"

#include <nlohmann/json.hpp>

namespace fyx {
namespace {

using nlohmann::json;

json encode_bytes(const std::string& text) {
  // dump() throws on strings that are not valid UTF-8, so is_utf8 must be as strict as the library
  // here.
  if (is_utf8(text)) return text;
  json bytes = json::array();
  for (unsigned char c : text) bytes.push_back(c);
  return bytes;
}

std::optional<std::string> decode_bytes(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_array()) return std::nullopt;
  std::string text;
  for (const auto& byte : value) {
    if (!byte.is_number_unsigned() || byte.get<std::uint64_t>() > 255) return std::nullopt;
    text += static_cast<char>(byte.get<std::uint64_t>());
  }
  return text;
}

}  // namespace

bool is_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length;
    char32_t point;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2, point = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3, point = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4, point = c & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: C3 A9 gives 3 << 6 | 0x29, which is 0xE9.
      point = (point << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table, indexed by length, refuses overlong forms such as C0 80, whose value 0 is below
    // 0x80; surrogates are refused too.
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string encode_handover(const Handover& handover) {
  json args = json::array();
  for (const auto& arg : handover.args) args.push_back(encode_bytes(arg));
  return json{{"cwd", encode_bytes(handover.cwd)}, {"args", std::move(args)}}.dump();
}

std::optional<Handover> parse_handover(std::string_view message) {
  if (message.size() > kMaxHandoverBytes) return std::nullopt;
  const auto value = json::parse(message, nullptr, false);
  // The contains() tests must precede value["args"], since [] on a const object requires the key
  // to exist.
  if (!value.is_object() || !value.contains("cwd") || !value.contains("args") || !value["args"].is_array())
    return std::nullopt;
  auto cwd = decode_bytes(value["cwd"]);
  if (!cwd) return std::nullopt;
  Handover handover{std::move(*cwd), {}};
  for (const auto& item : value["args"]) {
    auto arg = decode_bytes(item);
    if (!arg) return std::nullopt;
    handover.args.push_back(std::move(*arg));
  }
  return handover;
}

}  // namespace fyx
