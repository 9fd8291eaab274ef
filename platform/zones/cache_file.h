#pragma once
// Files the gazetteer keeps between runs in the user's cache directory
// ($XDG_CACHE_HOME/horalux, else ~/.cache/horalux): what it would otherwise
// read again from the system's city data on every first search. Each file is
// the program's own, in the machine's byte order: a header (the file's kind,
// its layout's version, the byte order, the signature of what it was made
// from, the payload's size and hash) and the payload, in pieces. A file of
// another kind, version, byte order or signature, not whole to the byte, or
// whose pieces do not hash as written is refused; the caller then reads the
// system's data again and writes the file anew. Writing makes a new file
// beside it and renames it over; a failure to write loses only time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The path of the cache file `name`; empty where there is no home to keep it in.
std::string UserCachePath(const char* name);

// A cache file read in pieces straight where they go: a regular file, opened
// without waiting, no larger than its bound. Every read that comes short fails
// and every later one with it.
class CacheReader {
  public:
    // Opens `path` and reads its header; Ok() says whether it is a file of
    // `kind` (8 characters) and `version`, made from `signature`.
    CacheReader(const std::string& path, const char* kind, std::uint32_t version,
                std::uint64_t signature);
    ~CacheReader();
    CacheReader(const CacheReader&) = delete;
    CacheReader& operator=(const CacheReader&) = delete;

    bool Ok() const { return fd_ >= 0; }
    bool Read(void* into, std::size_t size);
    template <typename T> bool Get(T& value) { return Read(&value, sizeof value); }
    template <typename T> bool ReadAll(std::size_t count, std::vector<T>& out) {
        if (count > left_ / sizeof(T))
            return Fail();
        out.resize(count);
        return Read(out.data(), count * sizeof(T));
    }
    bool ReadText(std::size_t size, std::string& out);
    std::size_t Left() const { return left_; }
    // Whether the whole payload was read and hashes as it was written.
    bool Done();

  private:
    bool Fail();
    int fd_ = -1;
    std::size_t left_ = 0;
    std::uint64_t hash_ = 0, expected_ = 0;
};

// A cache file made in pieces, then put in place whole.
class CacheWriter {
  public:
    void Piece(const void* data, std::size_t size);
    template <typename T> void Put(const T& value) { Piece(&value, sizeof value); }
    template <typename T> void PutAll(const std::vector<T>& values) {
        Piece(values.data(), values.size() * sizeof(T));
    }
    // Writes the file at `path` (making its directory, mode 0700, where it is
    // missing); false when it could not be written.
    bool Commit(const std::string& path, const char* kind, std::uint32_t version,
                std::uint64_t signature) const;

  private:
    std::string payload_;
    std::uint64_t hash_ = 0;
};

// FNV-1a of `size` bytes folded into `hash`: for signatures.
void MixSignature(std::uint64_t& hash, const void* data, std::size_t size);
// The file at `path` folded into `hash` where it exists: its path, size,
// times, inode, device and mode, which change when it is replaced or written.
void MixFileSignature(std::uint64_t& hash, const std::string& path);
inline constexpr std::uint64_t kSignatureStart = 0xcbf29ce484222325u;
