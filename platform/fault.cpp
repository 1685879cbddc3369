/*
 * Turns bad input into ScriptFault exceptions and keeps the faults reported to it. parseInt and
 * record both shorten long text through excerpt, so a huge string cannot fill a message.
 */
#include "platform/fault.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace platform {

void fault(const std::string& message) { throw ScriptFault(message); }

int parseInt(const std::string& text) {
  size_t b = 0, e = text.size();
  // Any blank around the digits, line breaks included, as the game's integer parse allows.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  const std::string core = text.substr(b, e - b);
  if (core.empty()) fault("\"" + excerpt(text) + "\" is not an integer");
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(core.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "12x" leaves end on the x. The INT
  // bounds catch values that fit a 64-bit long but not an int, such as 3000000000.
  if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
    fault("\"" + excerpt(text) + "\" is not an integer");
  return static_cast<int>(v);
}

std::string excerpt(std::string_view text, size_t max) {
  if (text.size() <= max) return std::string(text);
  // text[cut] is the first byte dropped. With max 4, "abcéd" steps back from the second byte of é
  // to 3 and gives "abc...".
  size_t cut = max;
  // Back off continuation bytes (10xxxxxx) so no character is split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

void Diagnostics::record(std::string where, std::string message) {
  if (message.size() > kMaxMessageBytes) message = excerpt(message, kMaxMessageBytes);
  if (where.size() > kMaxMessageBytes) where = excerpt(where, kMaxMessageBytes);
  if (verbose) std::fprintf(stderr, "fault in %s: %s\n", where.c_str(), message.c_str());
  faults_.push_back({std::move(where), std::move(message)});
}

}  // namespace platform
