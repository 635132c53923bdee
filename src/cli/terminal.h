#pragma once

#include <cstdio>

namespace xrbqj::cli {

// Whether stream is a terminal a person watches (not a pipe, a file or a
// log collector), and how many columns it shows: 0 when it is no terminal,
// 80 when it is one whose width cannot be read. The only place that asks the
// operating system; each platform has its own branch in terminal.cpp.
int terminalColumns(std::FILE *stream);

} // namespace xrbqj::cli
