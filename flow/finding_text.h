#pragma once

#include <cstddef>
#include <string>

namespace provarium {

// Text of a file as a finding may show it: printable characters as they are, every other byte
// (control bytes that a terminal would act on among them) as \xNN, and a long text cut with
// its length, so that nothing a file holds ever reaches the terminal raw.
std::string Quoted(const std::string& text);

// How a question file's byte acts when the listing prints it, in the user's language, or
// nothing for a plain one.
const char* ControlEffect(unsigned char byte);

// The length of a UTF-8 sequence of two to four bytes starting at `at`, or 0.
std::size_t Utf8Length(const std::string& text, std::size_t at);

}  // namespace provarium
