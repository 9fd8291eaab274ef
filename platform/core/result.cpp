/*
 * Builds the messages of failed file operations from what was tried, the path and the cause, which
 * a Result also keeps apart.
 */
#include "platform/core/result.h"

#include <cstring>

std::string FileMessage(const std::string& what, const std::string& path, int error) {
    std::string message = what + " " + path;
    if (error != 0)
        message += std::string(": ") + std::strerror(error);
    return message;
}

Result Result::FileFailed(const std::string& what, const std::string& path, int error, int code) {
    // Error 0 passes an empty cause, as strerror(0) would put a success text into a failure.
    return FileFailed(what, path, error, error != 0 ? std::strerror(error) : "", code);
}

Result Result::FileFailed(const std::string& what, const std::string& path, int error,
                          std::string cause, int code) {
    std::string message = what + " " + path;
    if (!cause.empty())
        message += ": " + cause;
    Result r = Failed(error, std::move(message), code);
    r.cause_ = std::move(cause);
    r.path_ = path;
    return r;
}
