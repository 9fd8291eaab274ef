// WIN.INI and private profile files: where they live, reading a key, and writing
// keys so that a failed write never destroys the file.
#include "platform/core/profile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/file.h"
#include "platform/core/profile_snapshot.h"
#include "platform/core/profile_text.h"
#include "platform/core/translation.h"

namespace {

constexpr const char* kWinIni = "WIN.INI";

const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// The file's text up to `limit` bytes, read in one piece; *whole tells whether
// that was all of it.
ResultOf<std::string> ReadBounded(const std::string& path, std::size_t limit, bool* whole) {
    File file;
    if (Result opened = file.Open(path, File::Mode::Read); opened.HasError())
        return opened;
    long long size = file.Size();
    if (size < 0)
        return Result::FileFailed("Cannot read", path, file.LastError());
    // One byte more than the limit shows whether the file goes on past it.
    std::size_t want = std::min<std::size_t>(static_cast<std::size_t>(size), limit) + 1;
    std::string text(want, '\0');
    long n = file.Read(text.data(), want);
    if (n < 0)
        return Result::FileFailed("Cannot read", path, file.LastError());
    text.resize(static_cast<std::size_t>(n));
    *whole = text.size() <= limit;
    if (!*whole)
        text.resize(limit);
    return text;
}

std::optional<std::string> LookUp(const char* section, const char* key, const char* fileName) {
    if (!section || !key || !fileName)
        return std::nullopt;
    return ProfileValue(ProfilePath(fileName), section, key);
}

// A decimal integer, optional sign, in the signed 16-bit range; the value comes
// with its blanks already trimmed.
std::optional<int> ParseInt16(const std::string& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    if (i == value.size())
        return std::nullopt;
    long magnitude = 0;
    for (; i < value.size(); ++i) {
        char c = value[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // 32768 passes here because -32768 is valid; the check after the loop turns down the
        // positive one. For 99999 the loop ends at the fifth digit.
        if (magnitude > 32768)
            return std::nullopt; // out of range already; stop before it can overflow
    }
    long v = negative ? -magnitude : magnitude;
    if (v < -32768 || v > 32767)
        return std::nullopt;
    return static_cast<int>(v);
}

// A missing key, an unreadable file and a value that is not wholly a number in range give the
// default: 12abc is not read as 12, nor is 40000 wrapped.
int GetInt(const char* section, const char* key, int defaultValue, const char* fileName) {
    auto value = LookUp(section, key, fileName);
    if (!value)
        return defaultValue;
    return ParseInt16(*value).value_or(defaultValue);
}

// The result counts the bytes copied, without the closing zero. With size 5, Courier leaves Cour
// in the buffer and returns 4; a null default counts as empty text.
int GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
              int size, const char* fileName) {
    if (!buffer || size <= 0)
        return 0;
    auto value = LookUp(section, key, fileName);
    std::string text = value ? *value : std::string(defaultValue ? defaultValue : "");
    std::size_t n = text.size();
    if (n > static_cast<std::size_t>(size - 1))
        n = static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// mkdir creates one level only, so /a/b/c is made as /a, /a/b, then /a/b/c. The search starts at
// index 1 so that a leading slash gives no empty first part.
bool MakeDirectories(const std::string& path) {
    if (path.empty())
        return false;
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // EEXIST also comes back for a plain file of that name, so the final stat decides whether the
    // path is a directory.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A refused write of the profile file at `path`: the system's text for `error`,
// or `cause` where the system's number says less.
Result Refused(const std::string& path, int error, const char* cause = nullptr) {
    error = error ? error : EIO;
    return cause ? Result::FileFailed("Cannot write", path, error, cause)
                 : Result::FileFailed("Cannot write", path, error);
}

// The batch write of WritePrivateProfileKeys.
Result WriteKeys(const std::vector<ProfileKeyWrite>& writes, const char* fileName) {
    // Whatever happens below, a read after it looks at the file again.
    ForgetProfileTexts();
    if (!fileName || !*fileName)
        return Result::Failed(EINVAL, "No file name");
    std::string name = fileName;
    // Failures name the file as the caller knows it, also when it is a link.
    const std::string named = ProfilePath(name);
    std::string path = named;
    for (const ProfileKeyWrite& w : writes)
        if (!ProfileWritable(w.section, w.key, w.value.value_or("")))
            return Result::FileFailed("Cannot write", named, EINVAL,
                                      "The key \"" + w.key + "\" cannot be written");
    errno = 0;
    if (name.find('/') == std::string::npos && !MakeDirectories(ProfileDirectory())) {
        if (errno && errno != EEXIST)
            return Refused(named, errno);
        return Refused(named, ENOTDIR, Translated("The profile folder is no folder"));
    }

    // Write through a symbolic link to the file it names, keeping the link.
    char resolved[PATH_MAX];
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        ::realpath(path.c_str(), resolved))
        path = resolved;

    std::string text;
    bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            return Refused(named, EINVAL, Translated("Not a regular file"));
        if ((st.st_mode & 0222) == 0)
            return Refused(named, EACCES, Translated("The file is read-only"));
        if (::access(path.c_str(), W_OK) != 0)
            return Refused(named, errno);
        bool whole = false;
        ResultOf<std::string> old = ReadBounded(path, kMaxProfileFileSize, &whole);
        if (old.HasError())
            return Refused(named, old.result().Error());
        if (!whole)
            return Refused(named, EFBIG); // too large to rewrite without losing its end
        text = old.release();
    }
    std::string updated = text;
    for (const ProfileKeyWrite& w : writes)
        updated = w.value ? ProfileUpdate(updated, w.section, w.key, *w.value)
                          : ProfileRemoveKey(updated, w.section, w.key);
    if (exists ? updated == text : updated.empty())
        return Result::Done(); // nothing to change, or only keys removed from no file
    const Result replaced =
        ReplaceFileWith(path, updated, exists ? st.st_mode & 07777 : NewFileMode());
    return replaced.HasError() ? Refused(named, replaced.Error()) : replaced;
}

} // namespace

ResultOf<std::string> ReadProfileFile(const std::string& path) {
    bool whole = false;
    return ReadBounded(path, kMaxProfileFileSize, &whole);
}

std::string ProfileDirectory() {
    if (const char* dir = NonEmptyEnv("HORALUX_WINDIR"))
        return dir;
    // A relative XDG_CONFIG_HOME is passed over, as it would depend on the current directory.
    if (const char* xdg = NonEmptyEnv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/horalux";
    const char* home = NonEmptyEnv("HOME");
    if (!home) {
        // pw_dir lies in storage that a later getpwuid may overwrite; it is copied into the
        // returned string straight away.
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
            home = pw->pw_dir;
    }
    return std::string(home ? home : ".") + "/.config/horalux";
}

// A slash anywhere makes the name a path used as given: sub/app.ini is taken from the current
// directory, app.ini from ProfileDirectory.
std::string ProfilePath(const std::string& fileName) {
    if (fileName.find('/') != std::string::npos)
        return fileName;
    return ProfileDirectory() + "/" + fileName;
}

int GetProfileInt(const char* section, const char* key, int defaultValue) {
    return GetInt(section, key, defaultValue, kWinIni);
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const char* fileName) {
    return GetInt(section, key, defaultValue, fileName);
}

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size) {
    return GetString(section, key, defaultValue, buffer, size, kWinIni);
}

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName) {
    return GetString(section, key, defaultValue, buffer, size, fileName);
}

Result WritePrivateProfileString(const char* section, const char* key, const char* value,
                                 const char* fileName) {
    if (!section || !key)
        return Result::Failed(EINVAL, "No section or key");
    // A null value removes the key, as the classic call does.
    ProfileKeyWrite write{section, key, value ? std::optional<std::string>(value) : std::nullopt};
    return WritePrivateProfileKeys({write}, fileName);
}

Result WritePrivateProfileKeys(const std::vector<ProfileKeyWrite>& writes, const char* fileName) {
    return WriteKeys(writes, fileName);
}

Result WriteProfileString(const char* section, const char* key, const char* value) {
    return WritePrivateProfileString(section, key, value, kWinIni);
}
