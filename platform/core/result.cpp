#include "platform/core/result.h"

#include <cstring>

std::string FileMessage(const std::string& what, const std::string& path, int error) {
    std::string message = what + " " + path;
    if (error != 0)
        message += std::string(": ") + std::strerror(error);
    return message;
}
