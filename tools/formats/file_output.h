// Writing a generated file whole: the bytes go to a temporary file next to the
// target, which is renamed over the target only when everything was written,
// so a failed build never leaves a half-written file behind.
#pragma once

#include <string>

#include "tools/formats/le_bytes.h"

// 0 on success; -1 with a message in *error (the target is left as it was).
int WriteFileReplacing(const std::string& path, const Bytes& bytes, std::string* error);
// Whether WriteFileReplacing could write `path`: its temporary file can be
// made there and nothing but a file stands at the path. 0, or -1 with a
// message; nothing is left behind.
int CheckFileReplaceable(const std::string& path, std::string* error);
