#pragma once

#include <string>

namespace provarium {

enum class FolderHolds { ExamFiles, NoExamFiles, Unreadable };

struct ExamFolderLook {
  FolderHolds holds = FolderHolds::NoExamFiles;
  int error = 0;  // why the folder could not be read
};

// Whether `folder` holds at least one of the exam's own files: per.dat or a perg_N.kpz for N
// from 1 to 20. A folder with some of them runs as it always has (a missing one gives its
// failure report); a folder with none is no exam folder at all; one that cannot be looked into
// (no search permission) is neither, and says why.
ExamFolderLook LookForExamFiles(const std::string& folder);

}  // namespace provarium
