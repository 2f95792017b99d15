#include "core/messages.h"

#include <langinfo.h>
#include <libintl.h>
#include <locale.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace provarium {

namespace {

constexpr const char* kDomain = "provarium";

// Where the catalogues are: beside the installed program in ../share/locale, beside the build's
// program in locale/.
std::string CatalogueFolder() {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path folder = self.parent_path();
  for (const fs::path& candidate : {folder / ".." / "share" / "locale", folder / "locale"}) {
    if (fs::is_directory(candidate, error)) return fs::weakly_canonical(candidate).string();
  }
  return {};
}

// The user's locale, character type and all, for the system's error texts: under the C
// character type the C library would write each letter it cannot show in ASCII as '?'.
locale_t UserLocale() {
  static const locale_t locale = [] {
    const locale_t made = newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "", nullptr);
    return made != nullptr ? made : newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "C", nullptr);
  }();
  return locale;
}

}  // namespace

void SetUpMessages() {
  std::setlocale(LC_MESSAGES, "");
  // The output character set is the locale's; after reading it the character type goes back
  // to the C locale's, which the rest of the program assumes.
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    bind_textdomain_codeset(kDomain, nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, "C");
  }
  const std::string folder = CatalogueFolder();
  if (!folder.empty()) bindtextdomain(kDomain, folder.c_str());
  textdomain(kDomain);
}

const char* Tr(const char* message) {
  return dgettext(kDomain, message);
}

const char* TrCount(const char* one, const char* many, unsigned long n) {
  return dngettext(kDomain, one, many, n);
}

std::string Format(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string text;
  if (length > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    text.assign(buffer.data(), static_cast<std::size_t>(length));
  }
  va_end(again);
  return text;
}

std::string SystemError(int error) {
  const locale_t locale = UserLocale();
  return locale != nullptr ? strerror_l(error, locale) : std::strerror(error);
}

void Say(const std::string& message) {
  std::fprintf(stderr, "provarium: %s\n", message.c_str());
}

}  // namespace provarium
