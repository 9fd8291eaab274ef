#pragma once
// How an operation on a file or an outside source ended: done, or failed. A failure
// carries the system's error number (errno; 0 where the bytes themselves were
// wrong), a code of the operation's own where it has one (a stream status), and a
// message for the user that names the file and the cause. One shape for loads and
// saves alike, so a caller never has to know which call reports how.

#include <string>
#include <utility>

class [[nodiscard]] Result {
  public:
    Result() = default; // done

    static Result Done() { return {}; }
    static Result Failed(int error, std::string message, int code = 0) {
        Result r;
        r.failed_ = true;
        r.error_ = error;
        r.code_ = code;
        r.message_ = std::move(message);
        return r;
    }
    // "<what> <path>: <cause>", the cause the system's text for `error`:
    // FileFailed("Cannot read", "ZONEBOOK.DTA", EACCES).
    static Result FileFailed(const std::string& what, const std::string& path, int error,
                             int code = 0);
    // The same with a cause in words, where no system call failed (error 0) or the
    // system's text would say less: "not a regular file".
    static Result FileFailed(const std::string& what, const std::string& path, int error,
                             std::string cause, int code = 0);

    bool HasError() const { return failed_; }
    int Error() const { return error_; } // errno, 0 when no system call failed
    int Code() const { return code_; }   // the operation's own code, 0 when it has none
    const std::string& ErrorString() const { return message_; } // "" when done
    // The cause alone, without the file, for a caller that names the file in its
    // own sentence ("Permission denied"); the whole message when none was given
    // apart.
    const std::string& Cause() const { return cause_.empty() ? message_ : cause_; }
    // The file a FileFailed failure names, "" for any other.
    const std::string& Path() const { return path_; }

  private:
    bool failed_ = false;
    int error_ = 0;
    int code_ = 0;
    std::string message_;
    std::string cause_;
    std::string path_;
};

// A value, or the failure that kept it from being made.
template <typename T> class [[nodiscard]] ResultOf {
  public:
    ResultOf(T value) : value_(std::move(value)) {}           // NOLINT: a value is a success
    ResultOf(Result failure) : result_(std::move(failure)) {} // NOLINT: so is a Result

    bool HasError() const { return result_.HasError(); }
    const Result& result() const { return result_; }
    const T& value() const { return value_; }
    T& value() { return value_; }
    T release() { return std::move(value_); }

  private:
    T value_{};
    Result result_;
};

// "<what> <path>: <cause>", the cause from the error number when there is one:
// "Cannot read ZONEBOOK.TZ: Permission denied".
std::string FileMessage(const std::string& what, const std::string& path, int error);
