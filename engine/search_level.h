// Which computer player thinks: the classic search of the four speeds or
// the strong search.
#pragma once

#include <optional>
#include <string_view>

namespace vixdida {

enum class SearchLevel { Classic, Strong };

constexpr std::string_view SearchLevelName(SearchLevel level) {
  return level == SearchLevel::Strong ? "strong" : "classic";
}

constexpr std::optional<SearchLevel> SearchLevelFromName(std::string_view name) {
  if (name == "classic") return SearchLevel::Classic;
  if (name == "strong") return SearchLevel::Strong;
  return std::nullopt;
}

}  // namespace vixdida
