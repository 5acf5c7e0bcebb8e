#include "engine/platform/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

void CheckWritable(std::string_view option, const std::filesystem::path& path) {
    // Opening for append changes nothing in a file that is there; a new one is removed again.
    int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    bool created = false;
    if (descriptor < 0 && errno == ENOENT) {
        descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        created = descriptor >= 0;
    }
    if (descriptor < 0) {
        throw std::invalid_argument(std::string(option) + " " + path.string() +
                                    " cannot be written: " + std::strerror(errno));
    }
    ::close(descriptor);
    if (created) {
        ::unlink(path.c_str());
    }
}

}  // namespace engine
