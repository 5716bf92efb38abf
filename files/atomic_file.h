// Writing files so that a failure never destroys what was there.
#pragma once

#include <string>
#include <string_view>

#include "files/file_status.h"

namespace morvane {

// Writes bytes to a temporary file in the target's folder and renames it over the target only
// when every byte is on disk. The target keeps its permissions; a symbolic link is followed. On
// any failure the old file is left as it was and the temporary file removed.
FileResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// Appends bytes to the file, creating it when it does not exist. If writing fails halfway the
// file is cut back to its old length.
FileResult AppendToFile(const std::string& path, std::string_view bytes);

}  // namespace morvane
