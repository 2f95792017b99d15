#pragma once

namespace provarium {

// The open files, by file number 1..255. (Filled in with the file services.)
class FileTable {};

}  // namespace provarium
