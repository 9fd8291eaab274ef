/*
 * Keeps a payload of pieces in a checked cache file and reads it back. CacheWriter gathers the
 * pieces in memory while hashing them, and Commit puts a header before them and renames the
 * finished file into place. CacheReader checks the header on construction, then has to be read in
 * the same piece sizes and order as were written, because the hash depends on both. What was read
 * counts as verified once Done returns true. The signature functions build the value that ties a
 * cache to its source files.
 */
#include "platform/zones/cache_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Written in native order, so a machine of the opposite order reads 0x04030201 and refuses the
// file.
constexpr std::uint32_t kByteOrder = 0x01020304;
// The gazetteer's files make some 5 MB.
constexpr std::size_t kCacheLimit = 128 * 1024 * 1024;

// Goes to disk as raw bytes, so a change to the fields or their order changes the file format.
struct Header {
    char kind[8];
    std::uint32_t version, byteOrder;
    std::uint64_t signature, payloadSize, payloadHash;
};

// One piece's hash: 64-bit words mixed in, then the bytes left.
std::uint64_t PieceHash(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t h = 0x243F6A8885A308D3u ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // Copied with memcpy because a piece need not be aligned for 64-bit access.
        std::uint64_t w = 0;
        std::memcpy(&w, bytes + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15u;
        h ^= h >> 29;
    }
    for (; i < size; ++i)
        h = (h ^ bytes[i]) * 0x100000001B3u;
    return h;
}

// Chains one piece onto the running hash. Eight bytes taken as one piece hash differently from two
// pieces of four, and an empty piece is mixed in too.
std::uint64_t Mixed(std::uint64_t hash, const void* data, std::size_t size) {
    return (hash ^ PieceHash(data, size)) * 0x9E3779B97F4A7C15u;
}

bool MakeDirectories(const std::string& directory) {
    std::size_t at = 1;
    while (at != std::string::npos) {
        // Searching past the leading slash avoids an empty first part: "/a/b" makes "/a", then
        // "/a/b".
        at = directory.find('/', at + 1);
        const std::string part = directory.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also given for a plain file of that name, so the end result is checked to be a
    // directory.
    struct stat st {};
    return ::stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string UserCachePath(const char* name) {
    // Only an absolute XDG_CACHE_HOME counts, as the XDG base directories say.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::string base;
    if (cache && cache[0] == '/') {
        base = cache;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        base = std::string(home) + "/.cache";
    } else {
        // The empty path makes both reader and writer fail, so the caller simply goes without a
        // cache.
        return {};
    }
    return base + "/horalux/" + name;
}

CacheReader::CacheReader(const std::string& path, const char* kind, std::uint32_t version,
                         std::uint64_t signature) {
    if (path.empty())
        return;
    // O_NONBLOCK keeps the open from waiting on a FIFO; fstat then judges the very file that was
    // opened.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<unsigned long long>(st.st_size) > kCacheLimit) {
        Fail();
        return;
    }
    left_ = static_cast<std::size_t>(st.st_size);
    Header header{};
    if (!Read(&header, sizeof header))
        return;
    hash_ = 0; // the header is no piece of the payload
    // Read has already taken the header off left_, so a truncated or lengthened file fails the
    // payloadSize comparison.
    if (std::memcmp(header.kind, kind, sizeof header.kind) != 0 || header.version != version ||
        header.byteOrder != kByteOrder || header.signature != signature ||
        header.payloadSize != left_) {
        Fail();
        return;
    }
    expected_ = header.payloadHash;
}

CacheReader::~CacheReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Makes failure lasting: with fd_ at -1 every later Read fails and Done stays false, and the
// destructor does not close the descriptor twice.
bool CacheReader::Fail() {
    left_ = 0;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    return false;
}

bool CacheReader::Read(void* into, std::size_t size) {
    if (fd_ < 0 || size > left_)
        return Fail();
    auto* at = static_cast<char*>(into);
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::read(fd_, at + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before its measured size. The buffer may be partly filled by
        // then.
        if (n <= 0)
            return Fail();
        done += static_cast<std::size_t>(n);
    }
    left_ -= size;
    hash_ = Mixed(hash_, into, size);
    return true;
}

bool CacheReader::ReadText(std::size_t size, std::string& out) {
    // Checked before the resize, so a damaged length cannot ask for more memory than the file has
    // bytes left.
    if (size > left_)
        return Fail();
    out.resize(size);
    return Read(out.data(), size);
}

bool CacheReader::Done() {
    return fd_ >= 0 && left_ == 0 && hash_ == expected_;
}

void CacheWriter::Piece(const void* data, std::size_t size) {
    payload_.append(static_cast<const char*>(data), size);
    hash_ = Mixed(hash_, data, size);
}

bool CacheWriter::Commit(const std::string& path, const char* kind, std::uint32_t version,
                         std::uint64_t signature) const {
    if (path.empty() || !MakeDirectories(path.substr(0, path.rfind('/'))))
        return false;
    Header header{};
    // Copies exactly eight bytes, so `kind` must point to at least that many; shorter literals
    // would be read past their end.
    std::memcpy(header.kind, kind, sizeof header.kind);
    header.version = version;
    header.byteOrder = kByteOrder;
    header.signature = signature;
    header.payloadSize = payload_.size();
    header.payloadHash = hash_;
    std::string file(reinterpret_cast<const char*>(&header), sizeof header);
    file += payload_;
    // The temporary lies beside the target, so the rename stays within one file system and readers
    // see either the old file or the complete new one.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    bool written = true;
    for (std::size_t done = 0; written && done < file.size();) {
        const ssize_t n = ::write(fd, file.data() + done, file.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    // close comes first in the condition so that it runs after a failed write as well.
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

// Works byte by byte on the caller's running value, so unlike Mixed it gives the same result
// however the data is split.
void MixSignature(std::uint64_t& hash, const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<const unsigned char*>(data)[i];
        hash *= 0x100000001b3u;
    }
}

void MixFileSignature(std::uint64_t& hash, const std::string& path) {
    struct stat st {};
    // A file that cannot be examined adds nothing; its later appearance changes the signature.
    if (::stat(path.c_str(), &st) != 0)
        return;
    const std::uint64_t facts[] = {
        static_cast<std::uint64_t>(st.st_size),
        static_cast<std::uint64_t>(st.st_mtim.tv_sec),
        static_cast<std::uint64_t>(st.st_mtim.tv_nsec),
        static_cast<std::uint64_t>(st.st_ctim.tv_sec),
        static_cast<std::uint64_t>(st.st_ctim.tv_nsec),
        static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::uint64_t>(st.st_dev),
        static_cast<std::uint64_t>(st.st_mode),
    };
    // The extra byte is the terminating NUL, which separates the path from the facts after it.
    MixSignature(hash, path.data(), path.size() + 1);
    MixSignature(hash, facts, sizeof facts);
}
