/*
 * Reports a stdio stream's width in columns, with one branch per platform. It returns 0 when the
 * stream's descriptor is invalid or is not a terminal, the column count the system reports when it
 * can be read, and kDefaultColumns otherwise.
 */
#include "cli/terminal.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace xrbqj::cli {

namespace {
constexpr int kDefaultColumns = 80;
}

#ifdef _WIN32

int terminalColumns(std::FILE *stream)
{
    const int fd = _fileno(stream);
    if (fd < 0 || !_isatty(fd))
        return 0;
    CONSOLE_SCREEN_BUFFER_INFO info;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(handle, &info))
        return info.srWindow.Right - info.srWindow.Left + 1;
    return kDefaultColumns;
}

#else

int terminalColumns(std::FILE *stream)
{
    const int fd = fileno(stream);
    if (fd < 0 || !isatty(fd))
        return 0;
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return kDefaultColumns;
}

#endif

} // namespace xrbqj::cli
