// Tables of the names the command line takes (formats, spacings, adapters, displays...): each
// row a record with a name member, looked up by the name as typed and listed for a message.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace driver {

// The row whose name is name exactly, or nullptr.
template <typename Entry, std::size_t n>
const Entry* findByName(const std::array<Entry, n>& table, std::string_view name) {
  const auto found =
      std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.name == name; });
  return found == table.end() ? nullptr : &*found;
}

// Every row's name in order, joined by ", ".
template <typename Entry, std::size_t n>
std::string namesOf(const std::array<Entry, n>& table) {
  std::string names;
  for (const Entry& entry : table) {
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

}  // namespace driver
