#include "bank/figure_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "core/messages.h"

namespace provarium {

namespace {

// The 16 colours of the screen, as #rrggbb.
constexpr std::array<std::string_view, 16> kPalette = {
    "000000", "0000aa", "00aa00", "00aaaa", "aa0000", "aa00aa", "aa5500", "aaaaaa",
    "555555", "5555ff", "55ff55", "55ffff", "ff5555", "ff55ff", "ffff55", "ffffff",
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The value of attribute `name` in the first tag `<element`, or nothing.
std::optional<std::string> Attribute(std::string_view svg, std::string_view element,
                                     std::string_view name) {
  const std::size_t tag = svg.find("<" + std::string(element));
  if (tag == std::string_view::npos) return std::nullopt;
  const std::size_t end = svg.find('>', tag);
  const std::string_view inside =
      svg.substr(tag, end == std::string_view::npos ? svg.size() - tag : end - tag);
  std::size_t at = 0;
  while ((at = inside.find(name, at)) != std::string_view::npos) {
    const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(inside[at - 1]));
    std::size_t after = at + name.size();
    while (after < inside.size() && inside[after] == ' ')
      ++after;
    if (starts && after < inside.size() && inside[after] == '=') {
      ++after;
      while (after < inside.size() && inside[after] == ' ')
        ++after;
      if (after < inside.size() && (inside[after] == '"' || inside[after] == '\'')) {
        const char quote = inside[after];
        const std::size_t close = inside.find(quote, after + 1);
        if (close != std::string_view::npos) {
          return std::string(inside.substr(after + 1, close - after - 1));
        }
      }
    }
    at += name.size();
  }
  return std::nullopt;
}

std::optional<int> WholePixels(const std::optional<std::string>& value) {
  if (!value || value->empty()) return std::nullopt;
  std::string digits = *value;
  if (digits.size() > 2 && digits.substr(digits.size() - 2) == "px")
    digits.resize(digits.size() - 2);
  if (digits.empty() || digits.size() > 5 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::atoi(digits.c_str());
}

bool IsHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::optional<FigureSize> FigureSourceSize(std::string_view svg) {
  const std::optional<int> width = WholePixels(Attribute(svg, "svg", "width"));
  const std::optional<int> height = WholePixels(Attribute(svg, "svg", "height"));
  if (!width || !height) return std::nullopt;
  return FigureSize{*width, *height};
}

std::optional<std::string> FigureSourceProblem(std::string_view svg) {
  if (svg.find("<svg") == std::string_view::npos) return Tr("it is not an SVG file");
  const std::optional<FigureSize> size = FigureSourceSize(svg);
  if (!size) return Tr("the <svg> element must give width and height in whole pixels");
  if (size->width < 1 || size->height < 1 || size->width > kFigureMaxWidth ||
      size->height > kFigureMaxHeight) {
    return Format(Tr("the figure is %d×%d pixels; %d×%d fit"), size->width, size->height,
                  kFigureMaxWidth, kFigureMaxHeight);
  }
  const std::string lower = Lower(svg);
  for (std::string_view outside : {"<image", "<script", "<foreignobject", "href=\"http",
                                   "href='http", "url(http", "@import", "<use"}) {
    if (lower.find(outside) != std::string::npos) {
      return Format(Tr("the figure may bring nothing from outside, nor scripts (%s)"),
                    std::string(outside).c_str());
    }
  }
  for (std::size_t at = lower.find('#'); at != std::string::npos; at = lower.find('#', at + 1)) {
    std::size_t end = at + 1;
    while (end < lower.size() && IsHex(lower[end]))
      ++end;
    const std::size_t digits = end - at - 1;
    if (digits != 3 && digits != 6) continue;  // not a colour (an id reference, an entity)
    std::string colour(lower.substr(at + 1, digits));
    if (digits == 3) colour = {colour[0], colour[0], colour[1], colour[1], colour[2], colour[2]};
    if (std::find(kPalette.begin(), kPalette.end(), colour) == kPalette.end()) {
      return Format(Tr("the colour #%s is not one of the screen's 16 (#000000 #0000aa #00aa00 "
                       "#00aaaa #aa0000 #aa00aa #aa5500 #aaaaaa #555555 #5555ff #55ff55 #55ffff "
                       "#ff5555 #ff55ff #ffff55 #ffffff)"),
                    std::string(lower.substr(at + 1, digits)).c_str());
    }
  }
  for (std::string_view named : {"\"red\"", "\"blue\"", "\"green\"", "\"yellow\"", "\"gray\"",
                                 "\"grey\"", "\"orange\"", "\"cyan\"", "\"magenta\""}) {
    if (lower.find(named) != std::string::npos) {
      return Format(Tr("give the colours as #rrggbb, of the screen's 16, instead of %s"),
                    std::string(named).c_str());
    }
  }
  return std::nullopt;
}

}  // namespace provarium
