// Build-time tool: fills the skin template with each palette and writes
// skins/skin<N>.qss under the output directory.
//
// usage: make_skins <template.qss> <palettes.txt> <output-dir>
//
// Template placeholders are @key@, @key+N@ (N percent towards white) and
// @key-N@ (N percent towards black); @number@ and @name@ give the skin's own
// number and name. Every skin 1..33 must be defined exactly once and every
// key the template uses must be set, or the build fails.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Used twice: it sizes the seen table, whose index 0 stays unused, and it is the exact count of
// palettes that main demands.
constexpr int kSkinCount = 33;

// One parsed line of the palettes file. When a key appears twice on a line, the later key=colour
// pair overwrites the earlier one in colours.
struct Palette {
  int number = 0;
  std::string name;
  std::map<std::string, std::string> colours;  // key -> "#rrggbb"
};

// The file is read in binary mode, so the template's bytes are copied into the skins unchanged.
// The result is nullopt only when the file cannot be opened.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Accepts exactly '#' followed by six hex digits in either case. "#12ab" and "12abcd0" are
// rejected. The case is kept as written.
bool IsColour(const std::string& v) {
  return v.size() == 7 && v[0] == '#' &&
         std::all_of(v.begin() + 1, v.end(), [](char c) { return std::isxdigit(c) != 0; });
}

std::string Shade(const std::string& colour, int percent) {
  const double t = std::abs(percent) / 100.0;
  const double target = percent > 0 ? 255.0 : 0.0;
  // While |percent| is at most 100, every channel stays within 0..255 and prints as two hex
  // digits. So "#rrggbb" plus its terminator fits in 8 chars.
  char out[8];
  int rgb[3];
  for (int i = 0; i < 3; ++i) {
    const int v = std::stoi(colour.substr(1 + 2 * i, 2), nullptr, 16);
    rgb[i] = static_cast<int>(std::lround(v + (target - v) * t));
  }
  std::snprintf(out, sizeof out, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return out;
}

// Blank lines and lines whose first word starts with '#' are skipped. The first malformed line is
// reported with its number and ends the parse with false. Palettes are appended in file order;
// their range and duplicates are checked later by main.
bool ParsePalettes(const std::string& text, std::vector<Palette>& palettes) {
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(lines, line)) {
    ++lineNo;
    std::istringstream words(line);
    std::string first;
    // first is non-empty here because >> succeeded, so reading first[0] is in bounds.
    if (!(words >> first) || first[0] == '#') continue;
    Palette p;
    try {
      // stoi parses a leading number, so "12abc" reads as skin 12. Only a word with no leading
      // number throws.
      p.number = std::stoi(first);
    } catch (...) {
      std::fprintf(stderr, "make_skins: line %d: expected a skin number\n", lineNo);
      return false;
    }
    if (!(words >> p.name)) {
      std::fprintf(stderr, "make_skins: line %d: missing name\n", lineNo);
      return false;
    }
    std::string pair;
    while (words >> pair) {
      const auto eq = pair.find('=');
      // The value is everything after the first '='. A pair without '=' gets an empty value, so it
      // fails the same IsColour check and produces the same message.
      const std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
      if (eq == std::string::npos || !IsColour(value)) {
        std::fprintf(stderr, "make_skins: line %d: bad colour '%s'\n", lineNo, pair.c_str());
        return false;
      }
      p.colours[pair.substr(0, eq)] = value;
    }
    palettes.push_back(std::move(p));
  }
  return true;
}

// Replaces every placeholder; fails on an unknown key.
std::optional<std::string> Fill(const std::string& tmpl, const Palette& p) {
  std::string out;
  std::size_t pos = 0;
  while (true) {
    // Each pair of '@' characters encloses one placeholder, and text outside placeholders is
    // copied verbatim. For example, "@@" yields an empty key.
    const std::size_t open = tmpl.find('@', pos);
    if (open == std::string::npos) break;
    const std::size_t close = tmpl.find('@', open + 1);
    if (close == std::string::npos) {
      std::fprintf(stderr, "make_skins: unterminated placeholder\n");
      return std::nullopt;
    }
    out.append(tmpl, pos, open - pos);
    std::string key = tmpl.substr(open + 1, close - open - 1);
    int percent = 0;
    // The first '+' or '-' splits the key from its shade. For example, "wood-20" gives key "wood"
    // and percent -20, and "wood+15" gives key "wood" and percent 15.
    const std::size_t sign = key.find_first_of("+-");
    if (sign != std::string::npos) {
      percent = std::stoi(key.substr(sign));
      key.resize(sign);
    }
    // The built-in keys are tested before colours, so a palette key named "number" or "name" is
    // never used.
    if (key == "number") {
      out += std::to_string(p.number);
    } else if (key == "name") {
      out += p.name;
    } else if (auto it = p.colours.find(key); it != p.colours.end()) {
      // A percent of 0, which includes "@key+0@", inserts the colour exactly as the palette wrote
      // it. Shaded colours always come out in lowercase.
      out += percent == 0 ? it->second : Shade(it->second, percent);
    } else {
      std::fprintf(stderr, "make_skins: skin %d has no colour '%s'\n", p.number, key.c_str());
      return std::nullopt;
    }
    pos = close + 1;
  }
  // Copies whatever follows the last placeholder, or the whole template when it has no
  // placeholders.
  out.append(tmpl, pos, std::string::npos);
  return out;
}

}  // namespace

// Range, duplicate and count checks all run before the output directory is created. A template
// error found by Fill stops the run after any skins written before it.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_skins <template.qss> <palettes.txt> <output-dir>\n");
    return 2;
  }
  const auto tmpl = ReadFile(argv[1]);
  const auto palettesText = ReadFile(argv[2]);
  if (!tmpl || !palettesText) {
    std::fprintf(stderr, "make_skins: cannot read the template or the palettes\n");
    return 1;
  }
  std::vector<Palette> palettes;
  if (!ParsePalettes(*palettesText, palettes)) return 1;

  std::vector<int> seen(kSkinCount + 1, 0);
  for (const Palette& p : palettes) {
    // The post-increment returns 0 the first time a number is seen and 1 on a repeat.
    // Short-circuiting ensures seen is indexed only when the number is within 1..33.
    if (p.number < 1 || p.number > kSkinCount || seen[p.number]++) {
      std::fprintf(stderr, "make_skins: skin number %d out of range or repeated\n", p.number);
      return 1;
    }
  }
  // Once the range and duplicate checks pass, exactly 33 palettes means every number from 1 to 33
  // is present.
  if (static_cast<int>(palettes.size()) != kSkinCount) {
    std::fprintf(stderr, "make_skins: %zu skins defined, %d needed\n", palettes.size(), kSkinCount);
    return 1;
  }

  const std::filesystem::path dir = std::filesystem::path(argv[3]) / "skins";
  std::filesystem::create_directories(dir);
  for (const Palette& p : palettes) {
    const auto qss = Fill(*tmpl, p);
    if (!qss) return 1;
    // Names carry no padding; skin 7 becomes skins/skin7.qss.
    const auto path = dir / ("skin" + std::to_string(p.number) + ".qss");
    std::ofstream out(path, std::ios::binary);
    out << *qss;
    // The stream is checked after the write, so a failure to open the file and a failure to write
    // it are both caught.
    if (!out) {
      std::fprintf(stderr, "make_skins: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
