#pragma once

#include <QString>

#include <functional>

namespace blattwart {

// Whether Path names an existing folder: its attributes can be queried and say "directory".
// A file, a missing path, an empty or malformed text, a drive without a medium and a refused
// query all answer false; no error is passed on.
bool DirExists(const QString &Path);

// The folder probe as the navigation and the load handler take it, so that tests can stand in
// drives that cannot be read.
using DirProbe = std::function<bool(const QString &)>;

} // namespace blattwart
